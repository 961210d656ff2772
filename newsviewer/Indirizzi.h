#pragma once

#include <QString>
#include <QUrl>

namespace brasko {

// An address of a page made absolute against the page's own, as browsers do (RFC 3986):
// blanks at either end dropped, "." and ".." segments taken away, "/a.gif" from the server's
// root, "//host/a.gif" on another host, "#x" and "?q" on the page itself, and an address
// with a scheme of its own ("mailto:", "HTTP:", "https:") kept as it is. In http and https
// addresses a "\" counts as "/".
QUrl indirizzoAssoluto(const QUrl& base, const QString& indirizzo);

// The folder of an address: the address up to its last "/", without query or fragment.
QUrl cartellaIndirizzo(const QUrl& indirizzo);

// Whether the desktop may be handed the address: web pages and e-mail addresses only, never
// a local file or a program.
bool apribileDalDesktop(const QUrl& indirizzo);

} // namespace brasko
