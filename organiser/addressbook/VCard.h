#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

// vCard files, the form in which address books travel between programs and phones. The reader
// takes versions 2.1, 3.0 and 4.0 as other programs write them; the writer writes 3.0 or 4.0.
// Qt Core only: a contact here is Unicode text, not yet cut to the book's Windows-1252 fields.
namespace vcard {

enum class Versione
{
    V3_0,
    V4_0,
};

// A contact as a card carries it, in the address book's fields; each has its default, so that
// one can be written naming only some fields.
struct TContatto
{
    QString Denominazione{};
    QString Cognome{};
    QString Nome{};
    QString CodiceFiscale{};
    QString PartitaIVA{};
    QString Indirizzo{};
    QString Citta{};
    QString Provincia{};
    QString CAP{};
    QString Nazione{};
    QString Cellulare1{};
    QString Cellulare2{};
    QString TelefonoCasa{};
    QString TelefonoUfficio{};
    QString Fax{};
    QString Mail1{};
    QString Mail2{};
    QString Note{};
    // The colour mark as the card gives it: 0 when it gives none, -1 when it is no number; a
    // card from elsewhere may give any number.
    int Grado = 0;
    // Not a field: the phone numbers and e-mail addresses of the card that found no field
    // left free (a third mobile, a second fax).
    int SenzaPosto = 0;

    bool operator==(const TContatto&) const = default;
};

// Every card of the file, in order. A file that holds no card, a card that never ends, or a
// line that is no property raises EError with the reason in Italian, such as "la riga 7 non è
// una proprietà vCard"; nothing is read then.
std::vector<TContatto> leggi(QByteArrayView file);

// The contacts as cards of that version: UTF-8, lines ended by CR LF and folded at 75 octets.
// Empty fields write nothing; the fields vCard has no place for go in X-TARVO- properties, so
// that reading the file back gives the same contacts.
QByteArray scrivi(const std::vector<TContatto>& contatti, Versione versione);

} // namespace vcard
