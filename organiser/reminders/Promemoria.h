#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The reminder window: an appointment that is due, or one chosen by hand in the list of today's
// appointments. A borderless window centred on the screen, its day, time and importance picture
// on a light blue band above the text, "Ok" below.
class TFormPromemoria : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPromemoria(QWidget* parent = nullptr);

    QLabel* LabelGiorno() const { return m_labelGiorno; }
    QLabel* LabelOra() const { return m_labelOra; }
    QLabel* ImmagineVerde() const { return m_immagini[0]; }
    QLabel* ImmagineGiallo() const { return m_immagini[1]; }
    QLabel* ImmagineRosso() const { return m_immagini[2]; }
    QPlainTextEdit* Testo() const { return m_testo; }

    // The picture of the importance level (none for another level), the day and time texts
    // and the one line of text, in place of what the window showed.
    void Riempi(int livello, const QString& giorno, const QString& ora, const QString& riga);

    // Sizes the window to its text: 15 pixels a line below the two bands.
    void FormShow();
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_labelGiorno;
    QLabel* m_labelOra;
    QLabel* m_immagini[3];
    QPlainTextEdit* m_testo;
    QPushButton* m_btnOk;
};
