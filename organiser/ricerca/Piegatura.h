#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Texts as the search compares them, letter case and accents ignored: "È", "e" and "é" are
// the same letter, "ß" is "ss", "Æ" is "ae". Both the text typed and the stored texts go
// through the same folding, and one is then looked for inside the other.
namespace ricerca {

// Unicode compatibility decomposition, every combining mark dropped, case folding, and the
// few letters and signs that stand for others ("ß", "æ", "œ", "ø", typographic quotes and
// dashes). A NUL becomes a blank.
QString piega(QStringView testo);

// The same for stored Windows-1252 bytes, appended to `piegato` as UTF-8. Each byte folds on
// its own (Windows-1252 has no combining marks), so this is a table lookup per byte.
void piegaCp1252(std::string_view byte, std::string& piegato);
// How many bytes of UTF-8 one stored byte folds to.
std::size_t lunghezzaPiegata(unsigned char byte);

} // namespace ricerca
