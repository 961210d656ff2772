#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class TPreferenze;

// The preferences dialog. Its three boxes show and change the program's TPreferenze at once,
// so what the user leaves marked (even after "Annulla") is what the rest of the organiser
// reads until the program ends; "Conferma" also stores it.
class TFormPreferenze : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPreferenze(TPreferenze& preferenze, QWidget* parent = nullptr);

    // Marked: a firing reminder opens the reminder window.
    QCheckBox* CheckPromemoria() const { return m_checkPromemoria; }
    // Marked: the close box hides the main window to the tray instead of ending the program.
    QCheckBox* CheckMinimizzaChiusura() const { return m_checkMinimizzaChiusura; }
    // Marked: pop-up hints are shown throughout the program.
    QCheckBox* CheckAiuti() const { return m_checkAiuti; }

    void FormCreate();
    void PulsanteConfermaClick();
    void PulsanteAnnullaClick();

private:
    TPreferenze& m_preferenze;
    QCheckBox* m_checkPromemoria;
    QCheckBox* m_checkMinimizzaChiusura;
    QCheckBox* m_checkAiuti;
    QPushButton* m_pulsanteConferma;
    QPushButton* m_pulsanteAnnulla;
};
