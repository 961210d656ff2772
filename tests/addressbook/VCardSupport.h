#pragma once

#include "organiser/addressbook/VCard.h"
#include "tests/addressbook/RubricaFixture.h"

#include <QByteArray>
#include <QStringList>
#include <ostream>
#include <vector>

namespace vcard {
// Every field that is not empty, by name, so that a failed comparison shows which one differs.
void PrintTo(const TContatto& contatto, std::ostream* os);
} // namespace vcard

// The peer of the vCard tests: Python's vobject, run through tests/addressbook/vcard_peer.py by
// Debian's python3, given `ingresso` on its standard input. Its standard output; the test fails
// when it does not end well.
QByteArray eseguiPeerVCard(const QStringList& argomenti, const QByteArray& ingresso = {});

// The address book window with its vCard buttons, and books written and read field by field.
class VCardRubricaTest : public RubricaTest
{
protected:
    // The export's save dialog answered with that file and filter position, then the button.
    void esporta(const QString& file, int filtro = 1);
    // The import's open dialog answered with that file, then the button.
    void importa(const QString& file);
    // "Rubrica/<file>" holding these contacts, every field as given.
    void seminaContatti(const QString& file, const std::vector<vcard::TContatto>& contatti);
    // A book file's contacts as the record store reads them, every field, in the file's order.
    std::vector<vcard::TContatto> contattiDelLibro(const QString& file);
};
