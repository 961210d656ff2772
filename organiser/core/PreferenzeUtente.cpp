/*
 * Loads and saves the three preference flags as booleans under the "Preferenze" section of the
 * configuration file, one key each.
 */
#include "organiser/core/PreferenzeUtente.h"

#include "base/IniFile.h"
#include "organiser/core/Supporto.h"

namespace {

const QString Sezione = QStringLiteral("Preferenze");
const QString ChiavePromemoria = QStringLiteral("Promemoria");
const QString ChiaveMinimizzaChiusura = QStringLiteral("MinimizzaChiusura");
const QString ChiaveAiuti = QStringLiteral("Aiuti");

} // namespace

void TPreferenze::carica()
{
    const TIniFile ini(percorsoConfigurazione());
    // Each flag defaults to true when its key or the file is absent, matching the fields' initial
    // values.
    Promemoria = ini.ReadBool(Sezione, ChiavePromemoria, true);
    MinimizzaChiusura = ini.ReadBool(Sezione, ChiaveMinimizzaChiusura, true);
    Aiuti = ini.ReadBool(Sezione, ChiaveAiuti, true);
}

void TPreferenze::salva() const
{
    // Every key is written on each save, even when unchanged.
    TIniFile ini(percorsoConfigurazione());
    ini.WriteBool(Sezione, ChiavePromemoria, Promemoria);
    ini.WriteBool(Sezione, ChiaveMinimizzaChiusura, MinimizzaChiusura);
    ini.WriteBool(Sezione, ChiaveAiuti, Aiuti);
}
