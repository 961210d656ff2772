// Searching from the main window's field: what is found in the appointments, the notes of
// every category and the contacts of every book, letter case and accents ignored, how the
// results are listed, and the folded texts kept between searches following every change.
#include "tests/ricerca/RicercaFixture.h"

#include "base/DateTime.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/Schemas.h"
#include "organiser/ricerca/ModuloRicerca.h"
#include "organiser/ricerca/Ricerca.h"
#include "organiser/shell/Main.h"
#include "tests/support/FileBytes.h"

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

struct Ricerca
{
    const char* testo;
    QStringList righe;
};

class TrovaIn : public RicercaTest, public ::testing::WithParamInterface<Ricerca>
{
};

TEST_P(TrovaIn, OgniTipoSenzaBadareAMaiuscoleEAccenti)
{
    avviaConDati();
    cerca(QString::fromUtf8(GetParam().testo));
    ASSERT_TRUE(risultati().isVisible());
    EXPECT_EQ(righe(), GetParam().righe);
    EXPECT_EQ(testiMessaggi(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Ricerca, TrovaIn,
    ::testing::Values(
        // An appointment's description, a note's comment in the second category and a
        // contact's note, each written with another case and accent.
        Ricerca{"UNIVERSITA",
                {"Appuntamenti (1)",
                 "  16/05/2024 9.30 - Riunione | Descrizione: Relazione per l'UNIVERSITÀ di "
                 "Bologna",
                 "Appunti (1)", "  Lavoro - 05/01/2024 - Università | Commento: Università",
                 "Contatti (1)", "  Predefinita - Rossi Mario | Note: Compagno di università"}},
        // A note's description and a contact's city in the second book.
        Ricerca{"forlì",
                {"Appunti (1)",
                 "  Lavoro - 10/01/2024 - Trasferta | Descrizione: Albergo a Forlì, già pagato",
                 "Contatti (1)", "  Amici - Bianchi Élodie | Città: FORLÌ"}},
        Ricerca{"  Elodie ",
                {"Contatti (1)", "  Amici - Bianchi Élodie | Denominazione: Bianchi Élodie"}},
        // The line of a longer text where the match is; an empty time is midnight.
        Ricerca{"VINO",
                {"Appuntamenti (1)", "  20/05/2024 00.00 - Cena | Descrizione: Portare il vino"}},
        Ricerca{"mario",
                {"Appuntamenti (1)", "  20/05/2024 00.00 - Cena | Descrizione: Da Mario",
                 "Contatti (1)", "  Predefinita - Rossi Mario | Denominazione: Rossi Mario"}},
        Ricerca{"example.ORG",
                {"Contatti (1)", "  Amici - Bianchi Élodie | E-mail 1: elodie@example.org"}},
        // Several of a kind, in the agenda's order and in the categories' order.
        Ricerca{"e",
                {"Appuntamenti (3)", "  16/05/2024 9.30 - Riunione | Commento: Riunione",
                 "  20/05/2024 00.00 - Cena | Commento: Cena",
                 "  21/05/2024 14.00 - Dentista | Commento: Dentista", "Appunti (4)",
                 "  Casa - 01/02/2024 - Bollette | Commento: Bollette",
                 "  Casa - 15/03/2024 - Tetto | Commento: Tetto",
                 "  Lavoro - 05/01/2024 - Università | Commento: Università",
                 "  Lavoro - 10/01/2024 - Trasferta | Commento: Trasferta", "Contatti (4)",
                 "  Amici - Bianchi Élodie | Denominazione: Bianchi Élodie",
                 "  Amici - Zanni Luca | Città: Lecce",
                 "  Predefinita - Rossi Mario | Note: Compagno di università",
                 "  Predefinita - Verdi Anna | Denominazione: Verdi Anna"}}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST_F(RicercaTest, IlConteggioDelGruppoDiceQuantiSonoAncheOltreQuelliElencati)
{
    std::vector<Appuntamento> molti;
    for (int i = 0; i < 600; ++i)
        molti.push_back({QDate(2024, 1, 1).addDays(i), QTime(8, 0), "Palestra"});
    seminaAgenda(molti);
    avvia();
    cerca(QStringLiteral("palestra"));
    const QStringList elenco = righe();
    ASSERT_FALSE(elenco.isEmpty());
    EXPECT_EQ(elenco.first(), QStringLiteral("Appuntamenti (600)"));
    EXPECT_EQ(elenco.size(), 1 + 500 + 1);
    EXPECT_EQ(elenco.last(), QStringLiteral("  … e altri 100: precisare la ricerca per vederli."));
    EXPECT_EQ(risultati().LabelEsito()->text(), QStringLiteral("600 risultati per \"palestra\""));
}

TEST_F(RicercaTest, UnTestoDiSoliSpaziNonFaNulla)
{
    avviaConDati();
    for (const char* testo : {"", "   ", "\t "}) {
        cerca(QString::fromLatin1(testo));
        EXPECT_FALSE(risultati().isVisible()) << testo;
    }
    EXPECT_EQ(testiMessaggi(), QStringList());
}

TEST_F(RicercaTest, NessunRisultatoLoDice)
{
    avviaConDati();
    cerca(QStringLiteral("zanzara"));
    ASSERT_TRUE(risultati().isVisible());
    EXPECT_EQ(risultati().LabelEsito()->text(),
              QStringLiteral("Nessun risultato per \"zanzara\"."));
    EXPECT_EQ(righe(), QStringList());
    EXPECT_EQ(risultati().RisultatoCorrente(), nullptr);
}

// A file that cannot be read is passed over, said once among the results and left as it was;
// the other files of its folder are searched.
TEST_F(RicercaTest, UnFileDanneggiatoSiSaltaESiDiceUnaVolta)
{
    seminaCategoria("Buona.ctg", {{"01/01/2024", "Vino rosso"}});
    creaFile(QStringLiteral("Appunti/Rotta.ctg"), "non è una tabella");
    seminaRubrica("Predefinita.rbr", {{"Cantina del vino"}});
    creaFile(QStringLiteral("Rubrica/Vuota.rbr"), QByteArray());
    avvia();
    const QByteArray rotta = readFileBytes(percorso(QStringLiteral("Appunti/Rotta.ctg")));
    for (int volta = 0; volta < 2; ++volta) {
        cerca(QStringLiteral("vino"));
        EXPECT_EQ(
            righe(),
            QStringList({"Appunti (1)", "  Buona - 01/01/2024 - Vino rosso | Commento: Vino rosso",
                         "Contatti (1)",
                         "  Predefinita - Cantina del vino | Denominazione: Cantina del vino",
                         "File non letti (2)",
                         "  Impossibile leggere il file \"Rotta.ctg\": è danneggiato o non "
                         "contiene appunti",
                         "  Impossibile leggere il file \"Vuota.rbr\": è danneggiato o non "
                         "contiene una rubrica"}))
            << "volta " << volta;
    }
    EXPECT_EQ(testiMessaggi(), QStringList());
    EXPECT_EQ(readFileBytes(percorso(QStringLiteral("Appunti/Rotta.ctg"))), rotta);
}

// The folded texts are kept between searches: what changed since is read again, whoever
// changed it and however little.
TEST_F(RicercaTest, LeRicercheSeguonoOgniCambiamento)
{
    avviaConDati();
    cerca(QStringLiteral("palestra"));
    EXPECT_EQ(righe(), QStringList());

    // An appointment added to the agenda, as the editing panel adds one.
    TMemTable& agenda = DC().TabellaAgenda;
    agenda.Append();
    agenda.FieldByName(campi::Giorno).SetAsDateTime(datetime::fromQDate(QDate(2024, 6, 3)));
    agenda.FieldByName(campi::Ora).SetAsDateTime(datetime::encodeTime(18, 0));
    agenda.FieldByName(campi::Commento).SetAsString(QStringLiteral("Palestra"));
    agenda.Post();
    EXPECT_TRUE(moduloRicerca().motore().cambiato());
    cerca(QStringLiteral("palestra"));
    EXPECT_EQ(righe(), QStringList({"Appuntamenti (1)",
                                    "  03/06/2024 18.00 - Palestra | Commento: Palestra"}));
    EXPECT_FALSE(moduloRicerca().motore().cambiato());

    // A category file written again with a note of the same length; a new category; a book
    // deleted.
    cerca(QStringLiteral("tetto"));
    EXPECT_EQ(righe(),
              QStringList({"Appunti (1)", "  Casa - 15/03/2024 - Tetto | Commento: Tetto"}));
    seminaCategoria("Casa.ctg", {{"15/03/2024", "Tetti", "Chiamare il muratore"},
                                 {"01/02/2024", "Bollette", "Luce e gas"}});
    seminaCategoria("Garage.ctg", {{"02/02/2024", "Tettoia"}});
    ASSERT_TRUE(QFile::remove(percorso(QStringLiteral("Rubrica/Amici.rbr"))));
    EXPECT_TRUE(moduloRicerca().motore().cambiato());
    cerca(QStringLiteral("tett"));
    EXPECT_EQ(righe(), QStringList({"Appunti (2)", "  Casa - 15/03/2024 - Tetti | Commento: Tetti",
                                    "  Garage - 02/02/2024 - Tettoia | Commento: Tettoia"}));
    cerca(QStringLiteral("forli"));
    EXPECT_EQ(righe(), QStringList({"Appunti (1)",
                                    "  Lavoro - 10/01/2024 - Trasferta | Descrizione: Albergo a "
                                    "Forlì, già pagato"}));
}

// Coming to the field folds what changed, so that Enter finds it all folded already.
TEST_F(RicercaTest, IlCampoPreparaLaRicercaQuandoPrendeIlFuoco)
{
    avviaConDati();
    principale().activateWindow();
    eventi();
    EXPECT_FALSE(moduloRicerca().motore().pronto());
    campo()->setFocus();
    eventi();
    EXPECT_TRUE(moduloRicerca().motore().pronto());
    seminaCategoria("Garage.ctg", {{"02/02/2024", "Tettoia"}});
    EXPECT_FALSE(moduloRicerca().motore().pronto());
    moduloRicerca().motore().Prepara();
    EXPECT_TRUE(moduloRicerca().motore().pronto());
    DC().TabellaAgenda.EmptyTable();
    EXPECT_FALSE(moduloRicerca().motore().pronto());
}

} // namespace
