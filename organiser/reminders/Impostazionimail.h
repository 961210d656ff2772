#pragma once

#include <QDialog>

class TMailSettings;

// The mail settings: SMTP server, account and the shape of the notice mail. The dialog edits
// the program's TMailSettings, which the appointment editor and the mail sender read.
class TFormImpostazioniMail : public QDialog
{
    Q_OBJECT
public:
    explicit TFormImpostazioniMail(TMailSettings& mailSettings, QWidget* parent = nullptr);

    TMailSettings& MailSettings() const { return m_mailSettings; }

    void FormCreate();
    bool ReadSmtpValues();
    bool ReadMailValues();

private:
    TMailSettings& m_mailSettings;
};
