/*
 * Builds the program folder for the search tests and drives the search from outside. Each semina
 * method fills a table of a fresh TDC record by record and saves it, with that TDC's save format,
 * into the folder's Agenda, Appunti or Rubrica subfolder. So these methods must run before avvia,
 * which starts the main window with the agenda, address book, notes and search modules. After the
 * start, cerca types into the main window's field and presses Return. risultati, lista, righe and
 * scegli then read the results window that the search module owns, finding its parts by component
 * name.
 */
#include "tests/ricerca/RicercaFixture.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"
#include "organiser/addressbook/ModuloRubrica.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/Schemas.h"
#include "organiser/notes/ModuloAppunti.h"
#include "organiser/ricerca/ModuloRicerca.h"
#include "organiser/ricerca/Ricerca.h"
#include "organiser/shell/Main.h"
#include "tests/support/FindChild.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

void RicercaTest::SetUp()
{
    // The version must be written before any avvia call, because the start-up upgrade reads it
    // when the program starts.
    OrganiserTest::SetUp();
    // The start-up upgrade would offer to delete the category files of an older release.
    scriviIni("Generale", "Versione", "0.2");
}

void RicercaTest::avviaConDati()
{
    // The third appointment takes the empty default description. The second has no time, which
    // seminaAgenda leaves unset. Accented and upper-case words are what the search cases fold.
    seminaAgenda(
        {{QDate(2024, 5, 16), QTime(9, 30), "Riunione", "Relazione per l'UNIVERSITÀ di Bologna"},
         {QDate(2024, 5, 20), std::nullopt, "Cena", "Da Mario\nPortare il vino"},
         {QDate(2024, 5, 21), QTime(14, 0), "Dentista"}});
    // Two category files let the expected lines show which category each note came from, through
    // the file name without its extension.
    seminaCategoria("Casa.ctg", {{"15/03/2024", "Tetto", "Chiamare il muratore"},
                                 {"01/02/2024", "Bollette", "Luce e gas"}});
    // Out of date order in the file: the editor shows them sorted on Data.
    seminaCategoria("Lavoro.ctg", {{"10/01/2024", "Trasferta", "Albergo a Forlì, già pagato"},
                                   {"05/01/2024", "Università", "Esami di giugno"}});
    // One contact carries several fields, including a two-line note. The other has only a city, so
    // its remaining fields are never set.
    seminaRubrica("Predefinita.rbr", {{"Rossi Mario",
                                       {{campi::Cognome, "Rossi"},
                                        {campi::Nome, "Mario"},
                                        {campi::Citta, "Milano"},
                                        {campi::Note, "Compagno di università\nTifa Inter"}}},
                                      {"Verdi Anna", {{campi::Citta, "Roma"}}}});
    // This second book gives an accented name, an upper-case accented city and a mail field, so
    // results can be told apart by book.
    seminaRubrica("Amici.rbr", {{"Bianchi Élodie",
                                 {{campi::Cognome, "Bianchi"},
                                  {campi::Nome, "Élodie"},
                                  {campi::Citta, "FORLÌ"},
                                  {campi::Mail1, "elodie@example.org"}}},
                                {"Zanni Luca", {{campi::Citta, "Lecce"}}}});
    // Starting comes last, so every file already exists when the program first reads it.
    avvia();
}

void RicercaTest::avvia()
{
    // Only these four modules are created, and the search module is given last.
    avviaEMostra(
        {&agenda::creaModulo, &addressbook::creaModulo, &notes::creaModulo, &ricerca::creaModulo});
    // An ASSERT inside a void helper returns only from the helper. The calling test goes on after
    // a failed start.
    ASSERT_TRUE(avviato());
}

void RicercaTest::seminaAgenda(const std::vector<Appuntamento>& appuntamenti)
{
    // This TDC is a private one, used only for its table and save format. Nothing it holds reaches
    // the running program except through the saved file.
    TDC dc;
    TMemTable& t = dc.TabellaAgenda;
    for (const Appuntamento& a : appuntamenti) {
        t.Append();
        t.FieldByName(campi::Giorno).SetAsDateTime(datetime::fromQDate(a.giorno));
        // Without a time, Ora is left unset, and the search then lists the appointment at 00.00.
        if (a.ora)
            t.FieldByName(campi::Ora)
                .SetAsDateTime(datetime::encodeTime(a.ora->hour(), a.ora->minute()));
        t.FieldByName(campi::Commento).SetAsString(QString::fromUtf8(a.commento));
        t.FieldByName(campi::Descrizione).SetAsString(QString::fromUtf8(a.descrizione));
        t.FieldByName(campi::Importanza).SetAsInteger(0);
        t.FieldByName(campi::Preavviso).SetAsString(QStringLiteral("  .  "));
        t.FieldByName(campi::InviaMail).SetAsBoolean(false);
        t.Post();
    }
    // mkpath succeeds whether or not Agenda already exists, so seeding twice just writes the file
    // again.
    QDir().mkpath(percorso(QStringLiteral("Agenda")));
    t.SaveToFileViaFormat(percorso(QStringLiteral("Agenda/Agenda.dat")), &dc.SaveFormat);
}

void RicercaTest::seminaCategoria(const QString& file, const std::vector<Nota>& note)
{
    TDC dc;
    TMemTable& t = dc.TabellaAppunti;
    for (const Nota& n : note) {
        t.Append();
        // The date is given as text and converted with regional::strToDate, so it must be in the
        // form the regional settings parse, as in 15/03/2024.
        t.FieldByName(campi::Data).SetAsDateTime(regional::strToDate(QString::fromUtf8(n.data)));
        t.FieldByName(campi::Commento).SetAsString(QString::fromUtf8(n.commento));
        t.FieldByName(campi::Descrizione).SetAsString(QString::fromUtf8(n.descrizione));
        t.FieldByName(campi::Priorita).SetAsInteger(0);
        t.Post();
    }
    // The name passed in, extension included, becomes the file name. For example, Casa.ctg gives
    // Appunti/Casa.ctg.
    QDir().mkpath(percorso(QStringLiteral("Appunti")));
    t.SaveToFileViaFormat(percorso(QStringLiteral("Appunti/") + file), &dc.SaveFormat);
}

void RicercaTest::seminaRubrica(const QString& file, const std::vector<Contatto>& contatti)
{
    TDC dc;
    TMemTable& t = dc.TabellaRubrica;
    for (const Contatto& c : contatti) {
        t.Append();
        // Denominazione is set before the map entries. A map entry with that field name would
        // overwrite it. The entries are applied in the map's key order.
        t.FieldByName(campi::Denominazione).SetAsString(QString::fromUtf8(c.denominazione));
        for (const auto& [nome, valore] : c.campi)
            t.FieldByName(nome).SetAsString(valore);
        t.FieldByName(campi::Grado).SetAsInteger(0);
        t.Post();
    }
    // Books follow the same rule as categories, one file per name under Rubrica.
    QDir().mkpath(percorso(QStringLiteral("Rubrica")));
    t.SaveToFileViaFormat(percorso(QStringLiteral("Rubrica/") + file), &dc.SaveFormat);
}

ricerca::TModuloRicerca& RicercaTest::moduloRicerca()
{
    return modulo<ricerca::TModuloRicerca>("ricerca");
}

QLineEdit* RicercaTest::campo()
{
    // The search field belongs to the main window, not to the results window, so it is looked up
    // from principale.
    return findChildNamed<QLineEdit>(&principale(), QStringLiteral("EditCerca"));
}

TFormRicerca& RicercaTest::risultati()
{
    // A null form becomes an exception, so a test fails at this point instead of dereferencing
    // null.
    TFormRicerca* form = moduloRicerca().formRicerca();
    if (!form)
        throw std::runtime_error("no results window");
    return *form;
}

QTreeWidget* RicercaTest::lista()
{
    // The list is looked up through risultati on every call, so it throws the same way when there
    // is no results window.
    return findChildNamed<QTreeWidget>(&risultati(), QStringLiteral("ListaRisultati"));
}

void RicercaTest::cerca(const QString& testo)
{
    // The text is not trimmed here, so blank and padded texts reach the module exactly as given.
    // The search runs on Return, not while typing.
    campo()->setText(testo);
    QTest::keyClick(campo(), Qt::Key_Return);
}

QStringList RicercaTest::righe()
{
    QStringList righe;
    // The top-level count is read again on each pass. The loop therefore assumes the list does not
    // change while it is being read.
    for (int g = 0; g < lista()->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* gruppo = lista()->topLevelItem(g);
        righe << gruppo->text(0);
        for (int i = 0; i < gruppo->childCount(); ++i) {
            const QTreeWidgetItem* voce = gruppo->child(i);
            // A child with column 0 set to "16/05/2024 9.30 - Riunione" and column 1 set to
            // "Descrizione: …" gives "  16/05/2024 9.30 - Riunione | Descrizione: …". An empty
            // column 1 drops the " | " part, as on the "… e altri 100" line.
            righe << QStringLiteral("  ") + voce->text(0) +
                         (voce->text(1).isEmpty() ? QString()
                                                  : QStringLiteral(" | ") + voce->text(1));
        }
    }
    return righe;
}

void RicercaTest::scegli(const QString& voce)
{
    // The iterator visits group titles as well as their children, depth first. The first item
    // whose text equals voce wins, even if it is a title.
    for (QTreeWidgetItemIterator it(lista()); *it; ++it)
        if ((*it)->text(0) == voce) {
            // Setting the current item is what chooses the result. Work queued by the choice runs
            // only when eventi is called.
            lista()->setCurrentItem(*it);
            return;
        }
    // The failure is recorded with the missing text, then the throw stops the test, since there is
    // nothing to act on.
    ADD_FAILURE() << "no result " << voce.toStdString();
    throw std::runtime_error("missing result");
}

void RicercaTest::eventi()
{
    // Three passes also run events posted while handling earlier ones. A longer chain stays
    // queued.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}
