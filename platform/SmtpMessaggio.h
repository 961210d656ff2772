#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace platform {

// One plain-text mail as the SMTP client sends it: the envelope and the few header values the
// program gives, the body as lines.
struct TSmtpMessaggio
{
    // The envelope sender (MAIL FROM).
    QString mittente;
    // The envelope recipients (RCPT TO), one address each.
    QStringList destinatari;
    QString from;
    QString to;
    QString subject;
    // The body, one entry a line; an entry that holds line breaks makes several lines.
    QStringList righe;
    // The character set the texts are written in when they fit it; a text that does not is
    // written in UTF-8.
    QString charset = QStringLiteral("iso-8859-1");
};

// The message as it travels after DATA: header lines, an empty line and the body, CR LF line
// ends, every line beginning with "." doubled, and the closing "." line. `adesso` stamps the
// Date and the Message-ID.
QByteArray testoSmtp(const TSmtpMessaggio& messaggio, const QDateTime& adesso);

// A header value as RFC 2047 words when it is not plain ASCII (or is too long for one line),
// folded so that no line passes 78 characters; otherwise the text as it is.
QByteArray intestazioneCodificata(const QString& valore, const QString& charset);

} // namespace platform
