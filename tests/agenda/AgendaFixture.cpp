/*
 * Implements the AgendaTest helpers. SetUp adds a fake clock after the base fixture, and avvia
 * writes the ini settings before starting the agenda and reminders modules. The input helpers find
 * named widgets under the agenda area and send them real key and mouse events through QTest. Tests
 * seed the file with seminaAgenda before avvia and read state back through tabella(),
 * appuntamenti() and captions(). TearDown closes the program before it drops the clock, the
 * reverse of the setup order.
 */
#include "tests/agenda/AgendaFixture.h"

#include "base/IniFile.h"
#include "organiser/agenda/AreaAgenda.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/agenda/PannelloModifica.h"
#include "organiser/agenda/VisteAgenda.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Datamodule.h"
#include "organiser/core/Supporto.h"
#include "organiser/reminders/ModuloPromemoria.h"
#include "organiser/shell/Main.h"
#include "platform/CCalendar.h"
#include "platform/FineProgramma.h"
#include "platform/SectionListBox.h"
#include "platform/TimeMaskEdit.h"
#include "tests/support/FileBytes.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

const QDate AgendaTest::Giovedi(2024, 5, 16);

void AgendaTest::SetUp()
{
    OrganiserTest::SetUp();
    // Made after the base SetUp and reset only after chiudi(), so the program is never running
    // without a clock.
    m_clock = std::make_unique<FakeClock>(QDateTime(Giovedi, QTime(10, 0)));
}

void AgendaTest::TearDown()
{
    chiudi();
    m_clock.reset();
    OrganiserTest::TearDown();
}

void AgendaTest::avvia(bool smtp)
{
    scriviIni("Generale", "Versione", "0.2");
    // The smtp flag changes only host and port; with false both are written empty.
    scriviIni("Generale", "SmtpHost", smtp ? "posta.example.it" : "");
    scriviIni("Generale", "SmtpPort", smtp ? "25" : "");
    avviaEMostra({&agenda::creaModulo, &reminders::creaModulo});
    // An ASSERT in a helper leaves only the helper; the calling test goes on unless it checks
    // HasFatalFailure().
    ASSERT_FALSE(platform::terminateRequested());
}

void AgendaTest::riavvia()
{
    chiudi();
    platform::MessageBoxScript::clear();
    avvia();
}

// Fills a standalone TDC's agenda table and saves it with that TDC's SaveFormat, the same pair the
// tests use to read the file back.
void AgendaTest::seminaAgenda(const std::vector<Appuntamento>& appuntamenti)
{
    TDC dc;
    TMemTable& t = dc.TabellaAgenda;
    for (const Appuntamento& a : appuntamenti) {
        t.Append();
        t.FieldByName("Giorno").SetAsDateTime(datetime::fromQDate(a.giorno));
        // An empty optional leaves Ora null, which appuntamenti() shows as "00.00"; only hour and
        // minute are encoded.
        if (a.ora)
            t.FieldByName("Ora").SetAsDateTime(
                datetime::encodeTime(a.ora->hour(), a.ora->minute()));
        t.FieldByName("Commento").SetAsString(QString::fromUtf8(a.commento));
        t.FieldByName("Descrizione").SetAsString(QString::fromUtf8(a.descrizione));
        t.FieldByName("Importanza").SetAsInteger(a.importanza);
        // A null preavviso leaves the field null instead of the default blank text.
        if (a.preavviso)
            t.FieldByName("Preavviso").SetAsString(QString::fromUtf8(a.preavviso));
        t.FieldByName("InviaMail").SetAsBoolean(a.inviaMail);
        t.FieldByName("Mail").SetAsString(QString::fromUtf8(a.mail));
        t.Post();
    }
    QDir().mkpath(filePath("Agenda"));
    t.SaveToFileViaFormat(filePath("Agenda/Agenda.dat"), &dc.SaveFormat);
}

agenda::TModuloAgenda& AgendaTest::moduloAgenda()
{
    return modulo<agenda::TModuloAgenda>("agenda");
}

QObject* AgendaTest::radice()
{
    // w() searches only under this area, so widgets elsewhere in the main window are not found.
    return &moduloAgenda().area();
}

TVisteAgenda& AgendaTest::viste()
{
    return moduloAgenda().viste();
}

TPannelloModifica& AgendaTest::pannello()
{
    return viste().Modifica();
}

TMemTable& AgendaTest::tabella()
{
    return DC().TabellaAgenda;
}

platform::TSectionListBox* AgendaTest::lista(const char* name)
{
    return w<platform::TSectionListBox>(name);
}

// Types only the digits after clearing the field and moving the cursor to its start: "09.30"
// becomes the keys 0, 9, 3, 0, and the dot is left to the mask. An empty text leaves the field
// blank.
void AgendaTest::scriviOra(const char* campo, const QString& testo)
{
    auto* edit = w<platform::TTimeMaskEdit>(campo);
    edit->clear();
    edit->setCursorPosition(0);
    QString cifre = testo;
    cifre.remove(u'.');
    QTest::keyClicks(edit, cifre);
}

// In a QPlainTextEdit each line break becomes a Return key between lines, so "a\nb" types a,
// Return, b. A QLineEdit is emptied with select-all and Delete, then typed into; any other widget
// fails the assertion.
void AgendaTest::scriviTesto(const char* campo, const QString& testo)
{
    QWidget* widget = w(campo);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->clear();
        const QStringList righe = testo.split(u'\n');
        for (qsizetype i = 0; i < righe.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, righe[i]);
        }
        return;
    }
    auto* edit = qobject_cast<QLineEdit*>(widget);
    ASSERT_NE(edit, nullptr) << campo;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, testo);
}

void AgendaTest::clicca(const char* nome)
{
    QWidget* widget = w(nome);
    // A disabled widget fails here, because a click on it would simply be lost.
    ASSERT_TRUE(widget->isEnabled()) << nome;
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Sets date, time, notice, comment and importance in that order, then clicks Aggiungi; the
// description keeps what it had.
void AgendaTest::aggiungi(const QDate& giorno, const QString& ora, const QString& commento,
                          int importanza, const QString& preavviso)
{
    w<QDateEdit>("EditData")->setDate(giorno);
    scriviOra("EditOra", ora);
    scriviOra("EditPreavviso", preavviso);
    scriviTesto("EditCommento", commento);
    w<QComboBox>("EditImportanza")->setCurrentIndex(importanza);
    clicca("Aggiungi");
}

void AgendaTest::cliccaSezione(platform::TSectionListBox* lista, int index)
{
    const QRect rect = lista->SectionRect(index);
    // SectionRect is empty for a section out of view, where a click would land elsewhere; the
    // click itself goes to the list's viewport.
    ASSERT_FALSE(rect.isEmpty()) << "section " << index << " is not in sight";
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, rect.center());
}

void AgendaTest::cliccaGiorno(const QDate& giorno)
{
    auto* griglia = w<platform::TCCalendar>("GrigliaCalendario");
    // Moves the grid to the first day of the target month only when month or year differ, so
    // DayRect can find the day; the click must then leave the grid on exactly that day.
    if (griglia->Date().year() != giorno.year() || griglia->Date().month() != giorno.month())
        griglia->SetDate(QDate(giorno.year(), giorno.month(), 1));
    const QRect rect = griglia->DayRect(giorno);
    ASSERT_FALSE(rect.isEmpty());
    QTest::mouseClick(griglia, Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(griglia->Date(), giorno);
}

QStringList AgendaTest::appuntamenti()
{
    QStringList righe;
    TMemTable& t = tabella();
    for (t.First(); !t.Eof(); t.Next()) {
        const TField& ora = t.FieldByName("Ora");
        const QString testo =
            ora.IsNull() ? QStringLiteral("00.00") : ora.AsString().section(u'.', 0, 1);
        righe << t.FieldByName("Giorno").AsString() + u' ' + testo + u' ' +
                     t.FieldByName("Commento").AsString();
    }
    return righe;
}

QStringList AgendaTest::captions(platform::TSectionListBox* lista)
{
    QStringList list;
    for (int i = 0; i < lista->SectionCount(); ++i)
        list << lista->SectionCaption(i);
    return list;
}
