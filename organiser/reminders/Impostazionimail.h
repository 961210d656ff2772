#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TMailSettings;

// The mail settings: SMTP server, account and the shape of the notice mail. The dialog edits
// the program's TMailSettings, which the appointment editor and the mail sender read; only
// "Conferma" changes them, through the configuration file.
class TFormImpostazioniMail : public QDialog
{
    Q_OBJECT
public:
    explicit TFormImpostazioniMail(TMailSettings& mailSettings, QWidget* parent = nullptr);

    TMailSettings& MailSettings() const { return m_mailSettings; }

    void FormCreate();
    // Fills the fields from MailSettings.
    void FormShow();
    // Saves the fields into the configuration file (the password enciphered), reads them back
    // into MailSettings and closes.
    void PulsanteConfermaClick();
    void PulsanteAnnullaClick();
    bool ReadSmtpValues();
    bool ReadMailValues();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void salva();

    TMailSettings& m_mailSettings;
    QLineEdit* m_editHost;
    QLineEdit* m_editPorta;
    QLineEdit* m_editUtente;
    QLineEdit* m_editPassword;
    QLineEdit* m_editMittente;
    QLineEdit* m_editDestinatario;
    QLineEdit* m_editFirma;
    QComboBox* m_editOggetto;
    QComboBox* m_editCorpo;
    QPushButton* m_pulsanteAnnulla;
    QPushButton* m_pulsanteConferma;
};
