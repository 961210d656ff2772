#pragma once

#include <QString>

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

    // Reads the server and the account again; true when both host and port are set. Without
    // a configuration file the settings keep what they hold.
    bool ReadSmtpValues();
    // Reads signature, sender, recipients and the subject and body choices; true when the
    // first three are set.
    bool ReadMailValues();
};
