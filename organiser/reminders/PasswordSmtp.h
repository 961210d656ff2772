#pragma once

#include <QByteArray>
#include <QString>

// The SMTP password as "SmtpPass" keeps it: enciphered with TSimpleCrypt under the fixed key
// built into the program, then under the installation key (MakeSupportKey), so that a copied
// configuration file yields the password only beside its own Support.dat.

// The fixed key of the first pass.
inline const QByteArray ChiaveFissa = QByteArrayLiteral("KWT83#ZBRXFLJ9$4");

// A password of n bytes (Windows-1252) as 4n letters "a".."p"; empty for an empty password.
QString cifraPassword(const QString& password, const QByteArray& chiaveInstallazione);
// The plain password from its stored form. A stored text with anything but the letters "a"
// to "p" is no password this program wrote: it gives an empty one.
QString decifraPassword(const QString& memorizzata, const QByteArray& chiaveInstallazione);
// The same under this installation's key; raises ESecHashException "File not found !" when
// Support.dat cannot be read.
QString decifraPasswordMemorizzata(const QString& memorizzata);
