// The address book window's vCard buttons: the open book written as a vCard file, and a vCard
// file's contacts added to the open book.
#include "organiser/addressbook/Rubrica.h"

#include "organiser/addressbook/ScambioVCard.h"
#include "platform/MessageBox.h"

void TFormRubrica::BtnEsportaVCardClick()
{
    m_vcard->Esporta(m_rubrica, this);
}

void TFormRubrica::BtnImportaVCardClick()
{
    // Like adding: with no book open there is nowhere to add to.
    if (!rubricaAperta())
        return;
    const std::optional<addressbook::TRiepilogoImportazione> riepilogo =
        m_vcard->Importa(m_rubrica, this);
    if (!riepilogo)
        return;
    // A file that added nothing leaves the book's file as it was.
    if (riepilogo->aggiunti > 0)
        salvaERinfresca();
    platform::messageBox(riepilogo->testo(), QStringLiteral("Importa vCard"),
                         platform::MsgIcon::Information, platform::MsgButtons::Ok, this);
}
