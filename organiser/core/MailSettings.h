#pragma once

#include <QString>
#include <functional>

// The mail settings as the program holds them while it runs: the SMTP server and account and
// the shape of the notice mail, kept in section "Generale" of the configuration file. The
// mail settings dialog edits them; the appointment editor and the mail sender read them.
class TMailSettings
{
public:
    QString SmtpHost;
    QString SmtpPort;
    QString SmtpUser;
    QString SmtpPass;
    QString MailFirma;
    QString MailMittente;
    // Default recipients of a notice mail, separated by ";".
    QString MailDestinatario;
    int MailOggetto = 0;
    int MailCorpo = 0;

    // Turns the stored "SmtpPass" into the plain password. The reminders, which keep the
    // password's protection, set it while they live; without it the password stays as stored.
    std::function<QString(const QString& memorizzata)> DecifraPassword;

    // Reads the server and the account again, the password deciphered; true when both host and
    // port are set. Without a configuration file the settings keep what they hold. When the
    // password cannot be deciphered (Support.dat unreadable) the error goes on to the caller,
    // with host, port and user read and the password left as stored.
    bool ReadSmtpValues();
    // Reads signature, sender, recipients and the subject and body choices; true when the
    // first three are set.
    bool ReadMailValues();
};
