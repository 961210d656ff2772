/*
 * Enciphers and deciphers the stored SMTP password in two TSimpleCrypt passes, the fixed key
 * inside the installation key; decifraPassword undoes them in reverse order.
 */
#include "organiser/reminders/PasswordSmtp.h"

#include "base/Cp1252.h"
#include "organiser/reminders/SecHash.h"
#include "organiser/reminders/SimpleCrypt.h"

QString cifraPassword(const QString& password, const QByteArray& chiaveInstallazione)
{
    TSimpleCrypt crypt;
    const QByteArray primo = crypt.EncryptText(ChiaveFissa, cp1252::fromUnicode(password));
    return QString::fromLatin1(crypt.EncryptText(chiaveInstallazione, primo));
}

QString decifraPassword(const QString& memorizzata, const QByteArray& chiaveInstallazione)
{
    // Blanks around the stored text are ignored before its letters are checked.
    const QString testo = memorizzata.trimmed();
    for (const QChar c : testo)
        if (c < u'a' || c > u'p')
            return QString();
    TSimpleCrypt crypt;
    const QByteArray primo = crypt.DecryptText(chiaveInstallazione, testo.toLatin1());
    return cp1252::toUnicode(crypt.DecryptText(ChiaveFissa, primo));
}

QString decifraPasswordMemorizzata(const QString& memorizzata)
{
    return decifraPassword(memorizzata, MakeSupportKey());
}
