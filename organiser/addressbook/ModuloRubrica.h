#pragma once

#include "organiser/addressbook/Rubrica.h"
#include "organiser/core/Modulo.h"

class IPrincipale;
class TContesto;
class TFormNuovaRubrica;

namespace addressbook {

// The address books as a module of the organiser: the address book window, opened from the
// main window's address book button and menu entry, and the dialog that names a new book.
class TModuloRubrica : public TModulo
{
public:
    TModuloRubrica(TContesto& contesto, IPrincipale& principale);
    ~TModuloRubrica() override;

    QString nome() const override { return QStringLiteral("addressbook"); }
    std::vector<TFinestra> finestre() override;

    void BtnRubricaClick();
    // The window on that book with the contact of that name chosen
    // (TContesto::MostraContatto).
    void MostraContatto(const QString& rubrica, const QString& denominazione);

    TFormRubrica* formRubrica() const { return m_formRubrica; }
    TFormNuovaRubrica* formNuovaRubrica() const { return m_formNuovaRubrica; }

private:
    std::optional<QString> chiediNome();

    TContesto& m_contesto;
    TFormRubrica::TChiediNome m_chiediNome;
    TFormRubrica* m_formRubrica = nullptr;
    TFormNuovaRubrica* m_formNuovaRubrica = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace addressbook
