#pragma once

#include "organiser/core/Modulo.h"
#include "organiser/printing/Anteprimastampa.h"
#include "organiser/printing/ArchivioDati.h"
#include "organiser/printing/Stampe.h"

class IPrincipale;
class TContesto;

namespace printing {

// Printing and the archives as a module of the organiser: the preview window, the main
// window's print button, the print actions the notes and the address book call, and the
// archive commands of the "Backup" menu.
class TModuloStampa : public TModulo
{
public:
    TModuloStampa(TContesto& contesto, IPrincipale& principale);
    ~TModuloStampa() override;

    QString nome() const override { return QStringLiteral("printing"); }
    std::vector<TFinestra> finestre() override;

    TFormAnteprimaStampa* anteprima() const { return m_anteprima; }
    TStampe& stampe() { return m_stampe; }
    TArchivioDati& archivio() { return m_archivio; }

private:
    TContesto& m_contesto;
    TFormAnteprimaStampa::TVariabili m_variabili;
    TStampe m_stampe;
    TArchivioDati m_archivio;
    TFormAnteprimaStampa* m_anteprima = nullptr;
};

std::unique_ptr<TModulo> creaModulo(TContesto& contesto, IPrincipale& principale);

} // namespace printing
