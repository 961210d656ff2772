#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The dialog "Impostazioni": the proxy every download goes through, on its page "Proxy".
// "Conferma" copies the two texts, as typed, into IndirizzoProxy and PortaProxy and closes the
// dialog as accepted; "Annulla" and Esc close it and nothing changes. Made for each use.
class TFormImpostazioni : public QDialog
{
    Q_OBJECT
public:
    explicit TFormImpostazioni(QWidget* parent = nullptr);

    void BtnConfermaClick();

    QLineEdit* EditIndirizzoProxy;
    QLineEdit* EditPortaProxy;
    QPushButton* BtnConferma;
    QPushButton* BtnAnnulla;

    QString IndirizzoProxy;
    QString PortaProxy;
};
