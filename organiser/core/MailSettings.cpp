/*
 * Reads the mail settings from the "Generale" section of the configuration file in two groups, the
 * SMTP account and the notice mail's shape; each read reports whether its required keys are set.
 */
#include "organiser/core/MailSettings.h"

#include "base/IniFile.h"
#include "organiser/core/Supporto.h"

#include <QFileInfo>

namespace {
const QString Sezione = QStringLiteral("Generale");
}

bool TMailSettings::ReadSmtpValues()
{
    const QString file = percorsoConfigurazione();
    if (QFileInfo::exists(file)) {
        const TIniFile ini(file);
        SmtpHost = ini.ReadString(Sezione, QStringLiteral("SmtpHost"), QString());
        SmtpPort = ini.ReadString(Sezione, QStringLiteral("SmtpPort"), QString());
        SmtpUser = ini.ReadString(Sezione, QStringLiteral("SmtpUser"), QString());
        SmtpPass = ini.ReadString(Sezione, QStringLiteral("SmtpPass"), QString());
        // The stored values are assigned first, so if deciphering throws, host, port and user are
        // already read and SmtpPass keeps the stored text.
        if (DecifraPassword)
            SmtpPass = DecifraPassword(SmtpPass);
    }
    return !SmtpHost.isEmpty() && !SmtpPort.isEmpty();
}

bool TMailSettings::ReadMailValues()
{
    const QString file = percorsoConfigurazione();
    if (QFileInfo::exists(file)) {
        const TIniFile ini(file);
        MailFirma = ini.ReadString(Sezione, QStringLiteral("MailFirma"), QString());
        MailMittente = ini.ReadString(Sezione, QStringLiteral("MailMittente"), QString());
        MailDestinatario = ini.ReadString(Sezione, QStringLiteral("MailDestinatario"), QString());
        // A missing subject or body key reads as -1, not as the field's initial 0.
        MailOggetto = ini.ReadInteger(Sezione, QStringLiteral("MailOggetto"), -1);
        MailCorpo = ini.ReadInteger(Sezione, QStringLiteral("MailCorpo"), -1);
    }
    return !MailFirma.isEmpty() && !MailMittente.isEmpty() && !MailDestinatario.isEmpty();
}
