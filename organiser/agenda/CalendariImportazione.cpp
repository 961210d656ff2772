/*
 * Turns the events read from a calendar file into agenda appointments and writes the message that
 * closes the import. aggiungiEventi goes through the events in order. It skips any whose day and
 * time are already taken and appends the rest field by field, counting each change it makes to fit
 * them. If anything throws, it discards the pending record, deletes what it appended and rethrows.
 * riepilogoImportazione then joins the reading counts with those of the adding into one text. The
 * text has a headline, then a "Non aggiunti" list and an "Adattamenti" list, each shown only when
 * it has at least one item.
 */
#include "organiser/agenda/CalendariImportazione.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"

#include <QStringList>

namespace agenda::ical {

namespace {

// Formatted by the regional locale, so digit grouping follows the user's settings rather than
// being fixed.
QString numero(int n)
{
    return regional::locale().toString(n);
}

// "1 evento annullato" or "3 eventi annullati": the count with the singular or plural text.
QString conta(int n, const QString& uno, const QString& molti)
{
    // Only the count of one is written as a literal; conta(3, "evento", "eventi") gives numero(3)
    // + " eventi".
    return n == 1 ? QStringLiteral("1 ") + uno : numero(n) + u' ' + molti;
}

// The date goes through the program's own date type so it appears in the regional format.
QString data(const QDate& giorno)
{
    return regional::dateToStr(datetime::fromQDate(giorno));
}

} // namespace

TEsitoImportazione aggiungiEventi(TMemTable& agenda, const std::vector<TEvento>& eventi)
{
    TEsitoImportazione esito;
    // Each field is looked up once here; the loop then fills these references for every appended
    // record.
    TField& giorno = agenda.FieldByName(campi::Giorno);
    TField& ora = agenda.FieldByName(campi::Ora);
    TField& commento = agenda.FieldByName(campi::Commento);
    TField& descrizione = agenda.FieldByName(campi::Descrizione);
    TField& importanza = agenda.FieldByName(campi::Importanza);
    TField& preavviso = agenda.FieldByName(campi::Preavviso);
    TField& inviaMail = agenda.FieldByName(campi::InviaMail);
    TField& mail = agenda.FieldByName(campi::Mail);

    std::vector<TChiave> aggiunti;
    try {
        for (const TEvento& e : eventi) {
            // The key is the day number plus milliseconds since midnight, so 09:30 gives
            // 34,200,000. The same key serves the duplicate check and the rollback.
            const TChiave chiave{datetime::dayNumber(e.giorno), e.ora.msecsSinceStartOfDay()};
            // The table already holds the appointments appended earlier in this loop, so a second
            // event at the same day and time counts as already present.
            if (TrovaAppuntamento(agenda, chiave.giorno, chiave.msecs)) {
                ++esito.giaPresenti;
                continue;
            }
            agenda.Append();
            giorno.SetAsDateTime(chiave.giorno);
            // The time is stored as a fraction of a day. For 09:30 that is 34,200,000 / 86,400,000
            // ≈ 0.3958.
            ora.SetAsDateTime(double(chiave.msecs) / datetime::MSecsPerDay);
            // Truncations and replaced characters from every text field build up in the one
            // esito.testi.
            commento.SetAsString(adattaTesto(e.commento, commento.Size(), esito.testi));
            descrizione.SetAsString(adattaTesto(e.descrizione, descrizione.Size(), esito.testi));
            importanza.SetAsInteger(e.importanza);
            preavviso.SetAsString(testoPreavviso(e.preavviso));
            inviaMail.SetAsBoolean(e.inviaMail);
            // The address is kept, and fitted, only when sending mail is on; otherwise the field
            // is cleared.
            mail.SetAsString(e.inviaMail ? adattaTesto(e.mail, mail.Size(), esito.testi)
                                         : QString());
            agenda.Post();
            // A key is recorded only after Post succeeds, so the rollback deletes only posted
            // records. Cancel handles the one still being edited.
            aggiunti.push_back(chiave);
            ++esito.aggiunti;
            // These counts cover only events actually added, never those skipped as already
            // present.
            esito.commentiSuUnaRiga += e.commentoSuUnaRiga ? 1 : 0;
            esito.secondiTolti += e.secondiTolti ? 1 : 0;
            esito.zoneIgnote += e.fusoSconosciuto ? 1 : 0;
            esito.promemoriaPersi += e.promemoriaPerso ? 1 : 0;
        }
    } catch (...) {
        // The record in edit is discarded before any lookup, so the searches below work on posted
        // data only.
        agenda.Cancel();
        for (const TChiave& c : aggiunti)
            if (TrovaAppuntamento(agenda, c.giorno, c.msecs))
                agenda.Delete();
        // The same exception goes on, and the counts gathered so far are dropped.
        throw;
    }
    return esito;
}

QString riepilogoImportazione(const QString& nomeFile, const TPeriodo& periodo,
                              const TLettura& lettura, const TEsitoImportazione& esito)
{
    const QString calendario = QStringLiteral("dal calendario \"%1\"").arg(nomeFile);
    // There are three headlines. With 5 added: "Aggiunti all'agenda 5 appuntamenti dal calendario
    // "nome"."
    QString testo =
        esito.aggiunti == 0
            ? QStringLiteral("Nessun appuntamento aggiunto all'agenda ") + calendario + u'.'
            : (esito.aggiunti == 1 ? QStringLiteral("Aggiunto all'agenda 1 appuntamento ")
                                   : QStringLiteral("Aggiunti all'agenda %1 appuntamenti ")
                                         .arg(numero(esito.aggiunti))) +
                  calendario + u'.';

    const QString nelPeriodo =
        QStringLiteral("dal %1 al %2").arg(data(periodo.dal), data(periodo.al));
    // The reasons an event was not added appear in this fixed order, each only when its count is
    // not zero.
    QStringList esclusi;
    if (esito.giaPresenti)
        esclusi << conta(esito.giaPresenti,
                         QStringLiteral("già presente nello stesso giorno e "
                                        "orario"),
                         QStringLiteral("già presenti nello stesso giorno e orario"));
    if (lettura.fuoriPeriodo)
        esclusi << conta(lettura.fuoriPeriodo,
                         QStringLiteral("ripetizione fuori dal periodo ") + nelPeriodo,
                         QStringLiteral("ripetizioni fuori dal periodo ") + nelPeriodo);
    // The end of the period is named here because repetitions after it were not read.
    if (lettura.senzaFine)
        esclusi << conta(lettura.senzaFine, QStringLiteral("evento che si ripete senza fine"),
                         QStringLiteral("eventi che si ripetono senza fine")) +
                       QStringLiteral(": le ripetizioni dopo il %1 non sono state considerate")
                           .arg(data(periodo.al));
    // The limit is formatted like the counts, so it uses the same grouping.
    if (lettura.troppeRipetizioni)
        esclusi << conta(lettura.troppeRipetizioni, QStringLiteral("evento"),
                         QStringLiteral("eventi")) +
                       QStringLiteral(" con più di %1 ripetizioni: le successive non sono state "
                                      "considerate")
                           .arg(numero(MaxRipetizioni));
    if (lettura.ripetizioniNonGestite)
        esclusi << conta(lettura.ripetizioniNonGestite, QStringLiteral("evento"),
                         QStringLiteral("eventi")) +
                       QStringLiteral(" che si ripetono più volte al giorno con regole non "
                                      "gestite: considerata solo la prima volta");
    if (lettura.senzaInizio)
        esclusi << conta(lettura.senzaInizio,
                         QStringLiteral("evento senza un giorno di inizio valido"),
                         QStringLiteral("eventi senza un giorno di inizio valido"));
    if (lettura.annullati)
        esclusi << conta(lettura.annullati, QStringLiteral("evento annullato nel calendario"),
                         QStringLiteral("eventi annullati nel calendario"));

    // These are changes made while reading the file or fitting texts to fields.
    QStringList adattati;
    if (esito.testi.troncati)
        adattati << conta(esito.testi.troncati,
                          QStringLiteral("testo tagliato alla lunghezza del suo campo"),
                          QStringLiteral("testi tagliati alla lunghezza del loro campo"));
    if (esito.testi.sostituiti)
        adattati << conta(esito.testi.sostituiti,
                          QStringLiteral("carattere che l'agenda non può conservare sostituito "
                                         "da \"?\""),
                          QStringLiteral("caratteri che l'agenda non può conservare sostituiti "
                                         "da \"?\""));
    if (esito.commentiSuUnaRiga)
        adattati << conta(esito.commentiSuUnaRiga,
                          QStringLiteral("commento su più righe riportato su una riga"),
                          QStringLiteral("commenti su più righe riportati su una riga"));
    if (esito.secondiTolti)
        adattati << conta(esito.secondiTolti,
                          QStringLiteral("orario con i secondi, preso al minuto"),
                          QStringLiteral("orari con i secondi, presi al minuto"));
    if (esito.zoneIgnote)
        adattati << conta(esito.zoneIgnote,
                          QStringLiteral("orario in un fuso orario sconosciuto, preso come "
                                         "scritto"),
                          QStringLiteral("orari in un fuso orario sconosciuto, presi come "
                                         "scritti"));
    if (esito.promemoriaPersi)
        adattati << conta(esito.promemoriaPersi, QStringLiteral("promemoria non riportato"),
                          QStringLiteral("promemoria non riportati")) +
                        QStringLiteral(" (oltre 24 ore prima, dopo l'inizio o a un'ora fissa)");
    // This is a single note about the whole file, not a count.
    if (lettura.windows1252)
        adattati << QStringLiteral("il file non era in UTF-8: letto come Windows-1252");

    // Items are joined with ";\n- " and end with a period. Two reasons a and b give "\n\nNon
    // aggiunti:\n- a;\n- b.".
    if (!esclusi.isEmpty())
        testo +=
            QStringLiteral("\n\nNon aggiunti:\n- ") + esclusi.join(QStringLiteral(";\n- ")) + u'.';
    if (!adattati.isEmpty())
        testo +=
            QStringLiteral("\n\nAdattamenti:\n- ") + adattati.join(QStringLiteral(";\n- ")) + u'.';
    return testo;
}

} // namespace agenda::ical
