#pragma once

#include <QString>
#include <QStringList>

// The letter tabs of the address book: "A" to "Z", then "#" for every name that begins with
// anything else.
namespace addressbook {

// The captions of the tabs, in order.
const QStringList& schede();
// The tab a contact's Denominazione is listed under. A name whose first character is a letter
// from A to Z, in either case, goes under that letter; so does one that begins with an
// accented form of it (É and é under "E", Ç under "C", Ñ under "N") or with one of the
// letters that stand for it in other alphabets (Æ under "A", Ø and Œ under "O", ß under "S",
// Ð under "D"). Anything else (a digit, a symbol, a blank, an empty name) goes under "#".
QString schedaDi(const QString& denominazione);

} // namespace addressbook
