// Opening a result where it lives: the appointment on its day in the agenda's day view, the
// note in its category's editor, the contact in its book; from a results window that stays
// usable while the modal address book and notes editor come and go, with the keyboard alone.
#include "tests/ricerca/RicercaFixture.h"

#include "base/DateTime.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Memtable.h"
#include "organiser/ricerca/ModuloRicerca.h"
#include "organiser/ricerca/Ricerca.h"
#include "organiser/shell/Main.h"
#include "platform/DBGrid.h"
#include "platform/SectionListBox.h"
#include "platform/TabSet95.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

template <class T> T* in(QWidget* finestra, const char* nome)
{
    return findChildNamed<T>(finestra, QString::fromLatin1(nome));
}

// The agenda as a click on the appointment leaves it: its day in the day view, its entry
// chosen, its fields in the editing panel.
void agendaSu(QWidget* principale, const QDate& giorno, const QString& voce,
              const QString& commento)
{
    EXPECT_TRUE(in<QToolButton>(principale, "Btn1G")->isChecked());
    EXPECT_TRUE(in<QWidget>(principale, "PannelloAgendaGiornaliera")->isVisible());
    EXPECT_EQ(in<QLabel>(principale, "CaptionGiornaliera")->text(),
              giorno.toString(QStringLiteral("dd/MM/yyyy")));
    auto* lista = in<platform::TSectionListBox>(principale, "ListaGiornaliera");
    ASSERT_GE(lista->SelectedSection(), 0);
    EXPECT_EQ(lista->SectionCaption(lista->SelectedSection()), voce);
    EXPECT_EQ(in<QLineEdit>(principale, "EditCommento")->text(), commento);
}

// The notes editor on a category with a row chosen and its note in the fields.
void editorSu(QWidget* editor, const QString& categoria, int riga, const QString& commento)
{
    EXPECT_EQ(editor->objectName(), QStringLiteral("FormAppuntiCategoria"));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Appunti:") + categoria);
    EXPECT_EQ(in<platform::TDBGrid>(editor, "Griglia")->currentIndex().row(), riga);
    EXPECT_EQ(in<QLineEdit>(editor, "Commento")->text(), commento);
}

// The address book on a book, with the contact's tab and name chosen and its fields loaded.
void rubricaSu(QWidget* rubrica, const QString& libro, const QString& scheda,
               const QString& denominazione, const QString& citta)
{
    EXPECT_EQ(rubrica->objectName(), QStringLiteral("FormRubrica"));
    EXPECT_EQ(in<QLabel>(rubrica, "CaptionNomeRubrica")->text(),
              QStringLiteral("Rubrica ") + libro);
    auto* tabs = in<platform::TTabSet95>(rubrica, "Tabs");
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), scheda);
    auto* nomi = in<QListWidget>(rubrica, "ListaNominativi");
    ASSERT_NE(nomi->currentItem(), nullptr);
    EXPECT_TRUE(nomi->currentItem()->isSelected());
    EXPECT_EQ(nomi->currentItem()->text(), denominazione);
    EXPECT_EQ(in<QLineEdit>(rubrica, "EditDenominazione")->text(), denominazione);
    EXPECT_EQ(in<QLineEdit>(rubrica, "EditCitta")->text(), citta);
}

struct Apertura
{
    const char* testo;
    const char* voce;
    // Checks the window that opened modally; none for an appointment (the main window).
    std::function<void(QWidget* principale, QWidget* modale)> verifica;
    bool modale;
};

class ApreRisultato : public RicercaTest, public ::testing::WithParamInterface<Apertura>
{
};

TEST_P(ApreRisultato, DoveSiTrovaConInvioEConDoppioClic)
{
    avviaConDati();
    for (const bool doppioClic : {false, true}) {
        // From the month view too: the day view comes back.
        in<QToolButton>(&principale(), "Btn1M")->click();
        cerca(QString::fromUtf8(GetParam().testo));
        scegli(QString::fromUtf8(GetParam().voce));
        bool aperta = false;
        if (GetParam().modale)
            answerNextModal([&](QWidget* modale) {
                aperta = true;
                GetParam().verifica(&principale(), modale);
                modale->close();
            });
        // The list laid out, as it is by the time a person points at it.
        eventi();
        if (doppioClic) {
            // As the system delivers one: the first click's press, then the second as a
            // double-click, then its release.
            const QPoint punto = lista()->visualItemRect(lista()->currentItem()).center();
            QTest::mousePress(lista()->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseDClick(lista()->viewport(), Qt::LeftButton, {}, punto);
            QTest::mouseRelease(lista()->viewport(), Qt::LeftButton, {}, punto);
        } else
            QTest::keyClick(lista(), Qt::Key_Return);
        eventi();
        SCOPED_TRACE(doppioClic ? "doppio clic" : "Invio");
        if (GetParam().modale) {
            EXPECT_TRUE(aperta);
            // Back to the results, which stayed open under the modal window.
            EXPECT_TRUE(risultati().isVisible());
            ASSERT_NE(risultati().RisultatoCorrente(), nullptr);
            EXPECT_EQ(risultati().RisultatoCorrente()->voce, QString::fromUtf8(GetParam().voce));
        } else {
            // The results step aside for the agenda behind them.
            EXPECT_FALSE(risultati().isVisible());
            GetParam().verifica(&principale(), nullptr);
        }
        EXPECT_EQ(testiMessaggi(), QStringList()) << "doppio clic " << doppioClic;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ricerca, ApreRisultato,
    ::testing::Values(Apertura{"università", "16/05/2024 9.30 - Riunione",
                               [](QWidget* p, QWidget*) {
                                   agendaSu(p, QDate(2024, 5, 16), QStringLiteral("9.30: Riunione"),
                                            QStringLiteral("Riunione"));
                               },
                               false},
                      // An empty time: the entry the day list shows at "00.00".
                      Apertura{"vino", "20/05/2024 00.00 - Cena",
                               [](QWidget* p, QWidget*) {
                                   agendaSu(p, QDate(2024, 5, 20), QStringLiteral("00.00: Cena"),
                                            QStringLiteral("Cena"));
                               },
                               false},
                      // The second category, whose file holds the notes out of date order.
                      Apertura{"FORLI", "Lavoro - 10/01/2024 - Trasferta",
                               [](QWidget*, QWidget* m) {
                                   editorSu(m, QStringLiteral("Lavoro"), 1,
                                            QStringLiteral("Trasferta"));
                               },
                               true},
                      Apertura{"muratore", "Casa - 15/03/2024 - Tetto",
                               [](QWidget*, QWidget* m) {
                                   editorSu(m, QStringLiteral("Casa"), 1, QStringLiteral("Tetto"));
                               },
                               true},
                      // A book other than the one open, and a tab other than the one chosen.
                      Apertura{"forlì", "Amici - Bianchi Élodie",
                               [](QWidget*, QWidget* m) {
                                   rubricaSu(m, QStringLiteral("Amici"), QStringLiteral("B"),
                                             QStringLiteral("Bianchi Élodie"),
                                             QStringLiteral("FORLÌ"));
                               },
                               true},
                      Apertura{"ROMA", "Predefinita - Verdi Anna",
                               [](QWidget*, QWidget* m) {
                                   rubricaSu(m, QStringLiteral("Predefinita"), QStringLiteral("V"),
                                             QStringLiteral("Verdi Anna"), QStringLiteral("Roma"));
                               },
                               true}),
    [](const auto& info) { return "caso" + std::to_string(info.index); });

// The results window stays usable between modal windows, and shows again what the user
// changed in one of them.
TEST_F(RicercaTest, DopoUnaFinestraModaleIRisultatiSiAggiornano)
{
    avviaConDati();
    cerca(QStringLiteral("forli"));
    scegli(QStringLiteral("Amici - Bianchi Élodie"));
    answerNextModal([&](QWidget* rubrica) {
        in<QLineEdit>(rubrica, "EditCitta")->setText(QStringLiteral("Cesena"));
        in<QPushButton>(rubrica, "Modifica")->click();
        rubrica->close();
    });
    risultati().BtnApriClick();
    eventi();
    ASSERT_TRUE(risultati().isVisible());
    EXPECT_EQ(righe(), QStringList({"Appunti (1)",
                                    "  Lavoro - 10/01/2024 - Trasferta | Descrizione: Albergo a "
                                    "Forlì, già pagato"}));
    // And the next result opens as the first did.
    scegli(QStringLiteral("Lavoro - 10/01/2024 - Trasferta"));
    bool aperta = false;
    answerNextModal([&](QWidget* editor) {
        aperta = true;
        editorSu(editor, QStringLiteral("Lavoro"), 1, QStringLiteral("Trasferta"));
        editor->close();
    });
    QTest::keyClick(lista(), Qt::Key_Return);
    eventi();
    EXPECT_TRUE(aperta);
    EXPECT_EQ(testiMessaggi(), QStringList());
}

TEST_F(RicercaTest, UnAppuntamentoNonPiuInAgendaLoDice)
{
    avviaConDati();
    cerca(QStringLiteral("dentista"));
    TMemTable& agenda = DC().TabellaAgenda;
    ASSERT_TRUE(agenda.Locate(campi::Commento, QStringLiteral("Dentista")));
    agenda.Delete();
    risultati().BtnApriClick();
    eventi();
    EXPECT_EQ(prendiMessaggi(),
              QStringList({"Attenzione!: L'appuntamento cercato non è più in agenda."}));
    EXPECT_EQ(in<QLabel>(&principale(), "CaptionGiornaliera")->text(),
              QStringLiteral("21/05/2024"));
}

TEST_F(RicercaTest, DaTastieraSiCercaSiScorreESiApre)
{
    avviaConDati();
    principale().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&principale()));
    campo()->setText(QStringLiteral("testo di prima"));
    in<QToolButton>(&principale(), "Btn7G")->setFocus();

    QTest::keyClick(&principale(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(campo()->hasFocus());
    EXPECT_EQ(campo()->selectedText(), QStringLiteral("testo di prima"));

    // What is typed replaces the selected text; Enter searches.
    QTest::keyClicks(campo(), QStringLiteral("forli"));
    QTest::keyClick(campo(), Qt::Key_Return);
    ASSERT_TRUE(risultati().isVisible());
    EXPECT_EQ(campo()->text(), QStringLiteral("forli"));
    // The window comes in front once the system has activated it.
    eventi();
    EXPECT_TRUE(lista()->hasFocus());
    ASSERT_NE(risultati().RisultatoCorrente(), nullptr);
    EXPECT_EQ(risultati().RisultatoCorrente()->voce,
              QStringLiteral("Lavoro - 10/01/2024 - Trasferta"));

    // Down over the title of the contacts to the contact.
    QTest::keyClick(lista(), Qt::Key_Down);
    QTest::keyClick(lista(), Qt::Key_Down);
    ASSERT_NE(risultati().RisultatoCorrente(), nullptr);
    EXPECT_EQ(risultati().RisultatoCorrente()->voce, QStringLiteral("Amici - Bianchi Élodie"));
    bool aperta = false;
    answerNextModal([&](QWidget* rubrica) {
        aperta = true;
        rubricaSu(rubrica, QStringLiteral("Amici"), QStringLiteral("B"),
                  QStringLiteral("Bianchi Élodie"), QStringLiteral("FORLÌ"));
        rubrica->close();
    });
    QTest::keyClick(lista(), Qt::Key_Return);
    eventi();
    EXPECT_TRUE(aperta);

    // Esc in the field clears it; Esc in the results closes them.
    QTest::keyClick(lista(), Qt::Key_Escape);
    EXPECT_FALSE(risultati().isVisible());
    principale().activateWindow();
    eventi();
    campo()->setFocus();
    QTest::keyClick(campo(), Qt::Key_Escape);
    EXPECT_EQ(campo()->text(), QString());
}

} // namespace
