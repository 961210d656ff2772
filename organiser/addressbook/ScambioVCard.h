#pragma once

#include "platform/FileDialog.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class TMemTable;

namespace addressbook {

// What one import did, for the message that ends it.
struct TRiepilogoImportazione
{
    QString file; // the file's name, without its folder
    int aggiunti = 0;
    int giaPresenti = 0; // a Denominazione the book has
    int ripetuti = 0;    // a Denominazione an earlier card of the file gave
    int senzaNome = 0;
    int accorciati = 0;          // texts cut to their field's size
    QStringList campiAccorciati; // the fields they were in, as the window labels them
    int sostituiti = 0;          // characters Windows-1252 has not, written as "?"
    int gradiAzzerati = 0;
    int senzaPosto = 0; // phones and e-mail addresses with no field left

    // The summary in Italian, one line a count; counts of nothing are left out.
    QString testo() const;
};

// The address book's vCard commands: each has its dialog, kept for the window's life so that
// it offers the last name and filter again, with the filters "vCard 4.0", "vCard 3.0" and
// "Tutti i file".
class TScambioVCard
{
public:
    TScambioVCard();

    // Writes every contact of `rubrica`, in its order, as a vCard file of the version of the
    // chosen filter (4.0 for "Tutti i file"; ".vcf" added to a name without extension when a
    // vCard filter is chosen), then says how many it wrote. The file is replaced whole or not
    // at all.
    void Esporta(TMemTable& rubrica, QWidget* parent);

    // Reads the whole chosen file, then appends its contacts to `rubrica` (not saved): those
    // whose Denominazione the book or an earlier card has, and those without a name, are left
    // out; texts are made what the fields hold. A file that cannot be read or is no vCard file
    // is refused with a message and nothing changes. Nothing when cancelled or refused.
    std::optional<TRiepilogoImportazione> Importa(TMemTable& rubrica, QWidget* parent);

    platform::FileDialog& SaveDialog() { return m_esporta; }
    platform::FileDialog& OpenDialog() { return m_importa; }

private:
    platform::FileDialog m_esporta;
    platform::FileDialog m_importa;
};

} // namespace addressbook
