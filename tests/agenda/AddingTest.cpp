/*
 * Drives the agenda's editing panel through the AgendaTest fixture and checks each add in three
 * places: the message boxes recorded, the live agenda table, and Agenda/Agenda.dat read back
 * through a separate TDC. A parameterised suite sends pairs of time and notice texts through one
 * test body. The other tests type into named widgets, click Aggiungi and compare fields, day-list
 * captions or the appuntamenti() summary. Every test calls avvia() before touching a widget,
 * because w() searches under the running agenda module's area.
 */
#include "tests/agenda/AgendaFixture.h"
#include "tests/agenda/Messages.h"

#include "organiser/core/Datamodule.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// One row of the time-check table: the texts typed as time and notice, the exact message list
// expected, and whether a record must then exist; name is all PrintTo prints, so a failing case is
// shown by it.
struct CasoAggiunta
{
    const char* name;
    const char* ora;
    const char* preavviso;
    // Compared whole with messaggi(), so an empty list asserts that no box at all was shown.
    QStringList messaggi;
    bool aggiunto;
};

// GoogleTest finds this through argument-dependent lookup, since it shares the anonymous namespace
// with CasoAggiunta.
void PrintTo(const CasoAggiunta& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace

class TimeChecksOnAddingTest : public AgendaTest, public ::testing::WithParamInterface<CasoAggiunta>
{
};

TEST_P(TimeChecksOnAddingTest, RefusesOrAddsWithTheRightMessage)
{
    const CasoAggiunta& c = GetParam();
    avvia();
    // Giovedi is the fixture's today, so every accepted case lands in the day list on screen;
    // importance is 0.
    aggiungi(Giovedi, QString::fromLatin1(c.ora), "Dentista", 0, QString::fromLatin1(c.preavviso));

    EXPECT_EQ(messaggi(), c.messaggi);
    // Every recorded box must carry the error icon, whatever its text; with no boxes the loop
    // checks nothing.
    for (const auto& m : registrati())
        EXPECT_EQ(m.icon, platform::MsgIcon::Error);
    if (c.aggiunto) {
        ASSERT_EQ(tabella().RecordCount(), 1);
        tabella().First();
        // The stored notice must equal the text the mask edit shows, e.g. "23.59", so nothing is
        // reformatted on the way to the table.
        EXPECT_EQ(tabella().FieldByName("Preavviso").AsString(),
                  w<platform::TTimeMaskEdit>("EditPreavviso")->Text());
        EXPECT_EQ(captions(lista("ListaGiornaliera")).size(), 1);
    } else {
        EXPECT_EQ(tabella().RecordCount(), 0);
        // A refused add must leave no file behind, not even an empty one.
        EXPECT_FALSE(QFileInfo::exists(filePath("Agenda/Agenda.dat")));
    }
}

// The lambda turns each case's name into the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Adding, TimeChecksOnAddingTest,
    ::testing::Values(
        CasoAggiunta{"BlankTime", "", "", {msg::FormatoOra}, false},
        CasoAggiunta{"HourOf24", "24.30", "", {msg::FormatoOra}, false},
        CasoAggiunta{"MinuteOf60", "09.60", "", {msg::FormatoOra}, false},
        CasoAggiunta{"NoticeOf2459", "10.00", "24.59", {msg::Ventiquattro}, false},
        CasoAggiunta{"NoticeOf2500", "10.00", "25.00", {msg::Ventiquattro}, false},
        // 24.00 to 24.58 pass the 24-hour bound and fail as times.
        CasoAggiunta{"NoticeOf2430", "10.00", "24.30", {msg::FormatoPreavviso}, false},
        CasoAggiunta{"NoticeOf2400", "10.00", "24.00", {msg::FormatoPreavviso}, false},
        CasoAggiunta{"NoticeOf2359", "10.00", "23.59", {}, true},
        CasoAggiunta{"BlankNoticeMeansNoReminder", "10.00", "", {}, true},
        // The 24-hour bound is looked at before the time.
        CasoAggiunta{"BlankTimeAndNoticeOf2459", "", "24.59", {msg::Ventiquattro}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every panel field gets a non-default value, then the file is read with its own TDC, so the
// checks see what was written rather than the live table.
TEST_F(AgendaTest, AddedAppointmentIsSavedAtOnceWithEveryField)
{
    avvia();
    // The day after today, so the stored Giorno must read 17/05/2024.
    w<QDateEdit>("EditData")->setDate(Giovedi.addDays(1));
    scriviOra("EditOra", "16.00");
    w<QComboBox>("EditImportanza")->setCurrentIndex(2);
    scriviOra("EditPreavviso", "00.30");
    scriviTesto("EditCommento", "Riunione");
    // Leading blanks plus a line break and blanks at the end; the stored Descrizione is expected
    // trimmed at both ends.
    scriviTesto("EditDescrizione", "  Portare i conti\n  ");
    clicca("Aggiungi");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();

    TDC letto;
    TMemTable& t = letto.TabellaAgenda;
    t.LoadFromFileViaFormat(filePath("Agenda/Agenda.dat"), &letto.SaveFormat);
    ASSERT_EQ(t.RecordCount(), 1);
    t.First();
    EXPECT_EQ(t.FieldByName("Giorno").AsString(), "17/05/2024");
    // Typed as "16.00", the Ora field prints it back with seconds.
    EXPECT_EQ(t.FieldByName("Ora").AsString(), "16.00.00");
    EXPECT_EQ(t.FieldByName("Commento").AsString(), "Riunione");
    EXPECT_EQ(t.FieldByName("Descrizione").AsString(), "Portare i conti");
    EXPECT_EQ(t.FieldByName("Importanza").AsInteger(), 2);
    EXPECT_EQ(t.FieldByName("Preavviso").AsString(), "00.30");
    EXPECT_FALSE(t.FieldByName("InviaMail").AsBoolean());
    EXPECT_EQ(t.FieldByName("Mail").AsString(), "");
}

// After a language file gives the picker its entries again it shows no choice: the
// appointment is stored at the first level, never at none.
TEST_F(AgendaTest, AnImportancePickerWithoutAChoiceStoresTheFirstLevel)
{
    avvia();
    scriviOra("EditOra", "16.00");
    scriviTesto("EditCommento", "Riunione");
    w<QComboBox>("EditImportanza")->setCurrentIndex(-1);
    clicca("Aggiungi");
    ASSERT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();

    TDC letto;
    TMemTable& t = letto.TabellaAgenda;
    t.LoadFromFileViaFormat(filePath("Agenda/Agenda.dat"), &letto.SaveFormat);
    ASSERT_EQ(t.RecordCount(), 1);
    t.First();
    EXPECT_EQ(t.FieldByName("Importanza").AsInteger(), 0);
}

TEST_F(AgendaTest, BlankNoticeIsStoredAsTheBlankTimeText)
{
    avvia();
    aggiungi(Giovedi, "10.00", "Senza avviso");
    tabella().First();
    // An empty notice is stored as the mask's blank text, not as an empty string.
    EXPECT_EQ(tabella().FieldByName("Preavviso").AsString(), "  .  ");
}

TEST_F(AgendaTest, SecondAppointmentAtTheSameDayAndTimeIsRefused)
{
    seminaAgenda({{Giovedi, QTime(9, 30), "Dentista"}});
    avvia();
    aggiungi(Giovedi, "09.30", "Altro");

    EXPECT_EQ(messaggi(), QStringList{msg::GiaPresenti});
    EXPECT_EQ(registrati().value(0).icon, platform::MsgIcon::Error);
    // Ora prints hours without a leading zero, so the row reads 9.30 although "09.30" was typed.
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 9.30 Dentista"});

    // The same time on another day is another appointment.
    prendiMessaggi();
    aggiungi(Giovedi.addDays(1), "09.30", "Altro");
    EXPECT_TRUE(messaggi().isEmpty());
    EXPECT_EQ(appuntamenti(), QStringList({"16/05/2024 9.30 Dentista", "17/05/2024 9.30 Altro"}));
}

TEST_F(AgendaTest, DayListIsInTimeOrderWhateverTheOrderOfAdding)
{
    avvia();
    aggiungi(Giovedi, "14.00", "Pomeriggio");
    // Typed as shown: the new entry is selected.
    EXPECT_EQ(lista("ListaGiornaliera")->SelectedSection(), 0);
    aggiungi(Giovedi, "09.30", "Mattina");

    EXPECT_EQ(captions(lista("ListaGiornaliera")),
              QStringList({"9.30: Mattina", "14.00: Pomeriggio"}));
    // "09.30" typed, "9.30" shown: no entry has that caption, none is selected.
    EXPECT_EQ(lista("ListaGiornaliera")->SelectedSection(), -1);
}

// Thursday plus three days is Sunday 19 May; the day list still shows Thursday, so it stays empty
// while the table holds the row.
TEST_F(AgendaTest, AppointmentForAnotherDayIsSavedButNotListed)
{
    avvia();
    aggiungi(Giovedi.addDays(3), "08.00", "Treno");
    EXPECT_TRUE(captions(lista("ListaGiornaliera")).isEmpty());
    EXPECT_EQ(appuntamenti(), QStringList{"19/05/2024 8.00 Treno"});
}

TEST_F(AgendaTest, SaveFailureIsShownAndTheAppointmentStaysInMemory)
{
    avvia();
    // A folder where the file should be: the file cannot be created.
    ASSERT_TRUE(QDir().mkpath(filePath("Agenda/Agenda.dat")));
    aggiungi(Giovedi, "11.00", "Non salvato");

    // Exactly one box, the save error, with no check message before it; on failure all box texts
    // are printed.
    ASSERT_EQ(registrati().size(), 1) << messaggi().join('\n').toStdString();
    EXPECT_EQ(registrati()[0].caption, "Tarvo");
    EXPECT_EQ(registrati()[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(registrati()[0].text.startsWith("Cannot create file"))
        << registrati()[0].text.toStdString();
    // The record is added before the save fails and is kept both in the table and in the day list.
    EXPECT_EQ(appuntamenti(), QStringList{"16/05/2024 11.00 Non salvato"});
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"11.00: Non salvato"});
}

// Characters the file cannot hold never reach the fields, so what is saved is what the user
// sees: nothing turns into "?".
TEST_F(AgendaTest, CharactersTheFileCannotHoldAreRefusedAndNothingChangesBehindTheUser)
{
    avvia();
    scriviOra("EditOra", "18.00");
    // Each field receives the same three key events, each event carrying a whole piece of text.
    for (const char* campo : {"EditCommento", "EditDescrizione"}) {
        QWidget* widget = w(campo);
        widget->setFocus();
        for (const QString& parte : {QStringLiteral("Cena con "), QStringLiteral("Ελένη"),
                                     QStringLiteral(" 🍕 è già alle 20 €")}) {
            // Key_unknown with a text: the widget inserts the event's text, so a whole string
            // arrives in one event, as from an input method.
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, parte);
            QApplication::sendEvent(widget, &tasto);
        }
    }
    // The Greek word and the emoji are dropped but the spaces beside them stay, three in a row; è,
    // à and € are kept.
    EXPECT_EQ(w<QLineEdit>("EditCommento")->text(), "Cena con   è già alle 20 €");
    EXPECT_EQ(w<QPlainTextEdit>("EditDescrizione")->toPlainText(), "Cena con   è già alle 20 €");
    clicca("Aggiungi");

    TDC letto;
    TMemTable& t = letto.TabellaAgenda;
    t.LoadFromFileViaFormat(filePath("Agenda/Agenda.dat"), &letto.SaveFormat);
    t.First();
    EXPECT_EQ(t.FieldByName("Commento").AsString(), "Cena con   è già alle 20 €");
    EXPECT_EQ(t.FieldByName("Descrizione").AsString(), "Cena con   è già alle 20 €");
}
