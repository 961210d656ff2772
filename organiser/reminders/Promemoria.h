#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// What the reminder window shows: the importance level whose picture is on show (none for
// another), the day and time texts and the one line of text.
struct TContenutoPromemoria
{
    int livello = -1;
    QString giorno;
    QString ora;
    QString riga;
};

// The reminder window: an appointment that is due, or one chosen by hand in the list of today's
// appointments. A borderless window centred on the screen, its day, time and importance picture
// on a light blue band above the text; below, "Posticipa" with its choice of delays and "Ok".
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
    QPushButton* BtnPosticipa() const { return m_btnPosticipa; }
    QMenu* PopupPosticipa() const { return m_popupPosticipa; }

    // The picture of the importance level (none for another level), the day and time texts
    // and the one line of text, in place of what the window showed.
    void Riempi(int livello, const QString& giorno, const QString& ora, const QString& riga);
    void Riempi(const TContenutoPromemoria& contenuto);
    // What it was last filled with.
    const TContenutoPromemoria& Contenuto() const { return m_contenuto; }

    // Sizes the window to its text: 15 pixels a line below the two bands.
    void FormShow();
    void BtnOkClick();
    // A delay chosen under "Posticipa": said to whoever puts the reminder off, then the
    // window closes.
    void PopupPosticipaClick(int minuti);
    // The window is sized and centred before it shows: a window without a frame moved while
    // it shows keeps, under some window managers, the place it had before in the windowing
    // system's eyes, and its pop-ups (the "Posticipa" menu) open in the wrong place.
    void setVisible(bool visible) override;

signals:
    // The user put off what the window shows by that many minutes.
    void PosticipoScelto(const TContenutoPromemoria& contenuto, int minuti);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_labelGiorno;
    QLabel* m_labelOra;
    QLabel* m_immagini[3];
    QPlainTextEdit* m_testo;
    QPushButton* m_btnPosticipa;
    QMenu* m_popupPosticipa;
    QPushButton* m_btnOk;
    TContenutoPromemoria m_contenuto;
};
