/*
 * Exercises the agenda's day, seven-day and month views through the main window's widgets, each
 * looked up by object name. SetUp seeds a week of appointments and starts the window, which opens
 * on 16 May 2024, as the first test's caption shows. Each test then clicks view buttons, calendar
 * days, pickers or accessibility actions, and checks captions, list entries, colours, panel
 * visibility and which button is checked. Two parameterised suites cover the week shown for a
 * selected day and every way of moving the calendar out of the month view.
 */
#include "tests/agenda/AgendaFixture.h"

#include "organiser/agenda/AreaAgenda.h"
#include "organiser/agenda/VisteAgenda.h"
#include "organiser/agenda/VisteGiorni.h"
#include "organiser/shell/Main.h"
#include "platform/CCalendar.h"
#include "platform/SectionListBox.h"
#include "platform/StringsCalendar.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

// Column names run Monday to Sunday, so index i names column i. They are joined to "Caption",
// "Lista" or "Pannello" to find that column's widgets.
const char* const Colonne[7] = {"Lunedi",  "Martedi", "Mercoledi", "Giovedi",
                                "Venerdi", "Sabato",  "Domenica"};

// Formats a date the way the captions show it, e.g. 16 May 2024 gives "16/05/2024".
QString testo(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Adds name-based helpers over the agenda fixture. Giorni is both the seed titles and the expected
// captions.
class ViewsTest : public AgendaTest
{
protected:
    // One appointment a day from Monday 13 to Monday 20 May 2024, named after its day.
    void SetUp() override
    {
        AgendaTest::SetUp();
        std::vector<Appuntamento> settimana;
        // Eight days from 13 to 20 May, each at 8.00, titled Giorni[i]; i = 3 gives 16 May, "gio
        // 16".
        for (int i = 0; i < 8; ++i)
            settimana.push_back({QDate(2024, 5, 13 + i), QTime(8, 0), Giorni[i]});
        // Thursday gets two more entries, so its list has three in time order. The fourth field is
        // the importance: left out gives normal, 1 important and 2 urgent, as the colours and
        // month counts below show.
        settimana.push_back({QDate(2024, 5, 16), QTime(12, 0), "Pranzo", 1, "Con Paola", "00.30",
                             true, "paola@example.it"});
        settimana.push_back({QDate(2024, 5, 16), QTime(18, 0), "Palestra", 2});
        seminaAgenda(settimana);
        avvia();
    }

    // Text of the QLabel with that object name.
    QString caption(const char* name) { return w<QLabel>(name)->text(); }
    QToolButton* pulsante(const char* name)
    {
        // findChild returns nullptr when no button has that name, so a mistyped name crashes the
        // click rather than failing an expectation.
        return principale().findChild<QToolButton*>(QString::fromLatin1(name));
    }
    void vista(const char* button) { QTest::mouseClick(pulsante(button), Qt::LeftButton); }

    // Index k is 13 + k May, so index 0 is Monday 13 and index 7 is Monday 20.
    static constexpr const char* Giorni[8] = {"lun 13", "mar 14", "mer 15", "gio 16",
                                              "ven 17", "sab 18", "dom 19", "lun 20"};
};

TEST_F(ViewsTest, DayListShowsEveryPartOfAnEntry)
{
    auto* giornaliera = lista("ListaGiornaliera");
    // Each caption is the hour without a leading zero, then the title: "8.00: gio 16".
    ASSERT_EQ(captions(giornaliera),
              QStringList({"8.00: gio 16", "12.00: Pranzo", "18.00: Palestra"}));
    EXPECT_EQ(caption("CaptionGiornaliera"), "16/05/2024");
    EXPECT_EQ(giornaliera->SectionImage(1), 1);
    // Section colours follow importance: green for normal, yellow for important, red for urgent.
    EXPECT_EQ(giornaliera->SectionColor(0), QColor(202, 255, 202));
    EXPECT_EQ(giornaliera->SectionColor(1), QColor(255, 255, 196));
    EXPECT_EQ(giornaliera->SectionColor(2), QColor(255, 202, 202));
    // Details are two lines with bold HTML labels: the description, then importance, notice, mail
    // flag and address.
    EXPECT_EQ(giornaliera->SectionDetails(1),
              QStringList({"<B>Descrizione:</B> Con Paola",
                           "<B>Importanza:</B> Importante, <B>Prevviso:</B> 00.30, <B>Invia "
                           "mail:</B> Si, <B>Indirizzo:</B> paola@example.it"}));
    // Palestra has no notice, mail or address, so the notice shows as a blank mask, mail as "No"
    // and the address as empty. value(1) returns an empty string on a short list, so a missing
    // line fails as a mismatch instead of crashing.
    EXPECT_EQ(giornaliera->SectionDetails(2).value(1),
              "<B>Importanza:</B> Urgente, <B>Prevviso:</B>   .  , <B>Invia mail:</B> No, "
              "<B>Indirizzo:</B> ");
}

// One seven-day case: the day clicked and the date expected in the column labelled Monday.
struct CasoSettimana
{
    const char* name;
    QDate selezionato;
    QDate primo; // shown in the Monday column
};

void PrintTo(const CasoSettimana& c, std::ostream* os)
{
    *os << c.name;
}

class SevenColumnsTest : public ViewsTest, public ::testing::WithParamInterface<CasoSettimana>
{
};

// The columns keep their weekday labels but their dates start three days before the selected day,
// which lands in the Thursday column. Selecting Monday 20 therefore puts Friday 17 under "Lunedi".
TEST_P(SevenColumnsTest, AreCentredOnTheSelectedDay)
{
    const CasoSettimana& c = GetParam();
    vista("Btn7G");
    cliccaGiorno(c.selezionato);

    for (int i = 0; i < 7; ++i) {
        const QDate giorno = c.primo.addDays(i);
        const QString nome = QString::fromLatin1(Colonne[i]);
        EXPECT_EQ(caption(qPrintable("Caption" + nome)), testo(giorno)) << Colonne[i];
        const QStringList voci = captions(lista(qPrintable("Lista" + nome)));
        // Offset of this column's date from 13 May, the first seeded day. In the Monday case primo
        // is 17, so i = 0 gives 4 ("ven 17"), i = 3 gives 7 ("lun 20") and i = 4 gives 8, which is
        // out of range, so the 21st's list must be empty.
        const int indice = int(c.primo.daysTo(giorno)) + int(QDate(2024, 5, 13).daysTo(c.primo));
        if (indice >= 0 && indice < 8)
            EXPECT_EQ(voci.value(0), QStringLiteral("8.00: ") + Giorni[indice]) << Colonne[i];
        else
            EXPECT_TRUE(voci.isEmpty()) << Colonne[i];
    }
    EXPECT_TRUE(w("PannelloAgendaSettimanale")->isVisible());
}

// The name generator uses each case's name, so names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(
    Views, SevenColumnsTest,
    ::testing::Values(CasoSettimana{"Thursday", QDate(2024, 5, 16), QDate(2024, 5, 13)},
                      CasoSettimana{"Monday", QDate(2024, 5, 20), QDate(2024, 5, 17)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewsTest, SevenColumnsShareThePanelWidth)
{
    vista("Btn7G");
    QWidget* pannello = w("PannelloAgendaSettimanale");
    // A width of 703 splits into seven columns of 703 / 7 = 100, at x = 0, 100, ..., 600. The 3
    // pixels left over must not widen any column.
    pannello->resize(703, 300);
    for (int i = 0; i < 7; ++i) {
        QWidget* colonna = w(qPrintable(QStringLiteral("Pannello") + Colonne[i]));
        EXPECT_EQ(colonna->width(), 100) << Colonne[i];
        EXPECT_EQ(colonna->x(), i * 100) << Colonne[i];
    }
}

TEST_F(ViewsTest, MonthTableCountsEveryDayByImportance)
{
    vista("Btn1M");
    auto* mese = w<platform::TStringsCalendar>("CalendarioAppuntamentiMese");
    EXPECT_EQ(caption("CaptionMensile"), "Maggio 2024");
    // Every day carries four lines: total, then normal, important and urgent. The 16th counts its
    // three entries one per importance; the 13th has a single normal entry.
    EXPECT_EQ(mese->Lines(16),
              QStringList({"3 appuntamenti.", "1 normali.", "1 importanti.", "1 urgenti."}));
    EXPECT_EQ(mese->Lines(13),
              QStringList({"1 appuntamenti.", "1 normali.", "0 importanti.", "0 urgenti."}));
    // Days with no appointments, such as 1 and 31 May, still show the four lines with zeros rather
    // than nothing.
    for (int giorno : {1, 31})
        EXPECT_EQ(mese->Lines(giorno),
                  QStringList({"0 appuntamenti.", "0 normali.", "0 importanti.", "0 urgenti."}))
            << giorno;
    // The editing panel is hidden while the month view is shown.
    EXPECT_FALSE(w("PannelloModifica")->isVisible());
}

// The month table's own arrows change only the table's month. The main calendar keeps its date, as
// the Giovedi check shows.
TEST_F(ViewsTest, MonthTableMovesOnlyWithItsOwnButtons)
{
    vista("Btn1M");
    QTest::mouseClick(pulsante("BtnNextMonthAppuntamenti"), Qt::LeftButton);
    auto* mese = w<platform::TStringsCalendar>("CalendarioAppuntamentiMese");
    EXPECT_EQ(caption("CaptionMensile"), "Giugno 2024");
    EXPECT_EQ(mese->Lines(16).value(0), "0 appuntamenti.");
    // June 30 exists in the table even though June has no entries, so it has the four lines too.
    EXPECT_EQ(mese->Lines(30).size(), 4);
    EXPECT_EQ(w<platform::TCCalendar>("GrigliaCalendario")->Date(), Giovedi);

    // Previous year, next year, then previous month, applied in this order from June 2024.
    for (const auto& [button, atteso] : {std::pair{"BtnPrevYearAppuntamenti", "Giugno 2023"},
                                         std::pair{"BtnNextYearAppuntamenti", "Giugno 2024"},
                                         std::pair{"BtnPrevMonthAppuntamenti", "Maggio 2024"}}) {
        QTest::mouseClick(pulsante(button), Qt::LeftButton);
        EXPECT_EQ(caption("CaptionMensile"), atteso) << button;
    }

    // A new selected day leaves the table on its month.
    QTest::mouseClick(pulsante("BtnNextMonthAppuntamenti"), Qt::LeftButton);
    // Clicking a day switches to the day view (see CalendarMoveTest). Returning to the month view
    // must still show June, not the clicked day's May.
    cliccaGiorno(QDate(2024, 5, 14));
    vista("Btn1M");
    EXPECT_EQ(caption("CaptionMensile"), "Giugno 2024");
}

TEST_F(ViewsTest, DoubleClickInTheMonthTableShowsThatDay)
{
    vista("Btn1M");
    auto* mese = w<platform::TStringsCalendar>("CalendarioAppuntamentiMese");
    // Double-clicks the centre of day 14's cell, as DayRect reports it.
    QTest::mouseDClick(mese, Qt::LeftButton, {}, mese->DayRect(14).center());

    // The double-click switches to the day view and moves the main calendar, its captions and the
    // list to that day.
    EXPECT_TRUE(pulsante("Btn1G")->isChecked());
    EXPECT_TRUE(w("PannelloAgendaGiornaliera")->isVisible());
    EXPECT_EQ(w<platform::TCCalendar>("GrigliaCalendario")->Date(), QDate(2024, 5, 14));
    EXPECT_EQ(caption("CaptionGiornaliera"), "14/05/2024");
    EXPECT_EQ(caption("LabelMeseAnno"), "14/05/2024");
    EXPECT_EQ(captions(lista("ListaGiornaliera")), QStringList{"8.00: mar 14"});
}

// Double-clicking the day already selected has no date change to react to, yet it must still
// switch to the day view and show that day's three entries.
TEST_F(ViewsTest, DoubleClickOnTheSelectedDayStillShowsIt)
{
    vista("Btn1M");
    auto* mese = w<platform::TStringsCalendar>("CalendarioAppuntamentiMese");
    QTest::mouseDClick(mese, Qt::LeftButton, {}, mese->DayRect(16).center());
    EXPECT_TRUE(w("PannelloAgendaGiornaliera")->isVisible());
    EXPECT_EQ(captions(lista("ListaGiornaliera")).size(), 3);
}

// Every way of moving the calendar switches the month view back to the day view.
enum class Mossa
{
    Pulsante,
    Mese,
    Anno,
    Giorno
};

// One way of leaving the month view, with the date expected after it.
struct CasoSpostamento
{
    const char* name;
    Mossa mossa;
    // The button name for Pulsante or the combo entry for Mese and Anno. It is empty for Giorno,
    // where atteso itself is clicked.
    const char* oggetto; // the button, or the picker's entry
    QDate atteso;
};

void PrintTo(const CasoSpostamento& c, std::ostream* os)
{
    *os << c.name;
}

class CalendarMoveTest : public ViewsTest, public ::testing::WithParamInterface<CasoSpostamento>
{
protected:
    // Picks a combo entry as a user would. setCurrentIndex does not emit activated, which Qt sends
    // only on user interaction, so it is emitted by hand. The ASSERT leaves only this helper, and
    // the test then goes on.
    void scegli(const char* picker, const QString& voce)
    {
        auto* combo = w<QComboBox>(picker);
        const int indice = combo->findText(voce);
        ASSERT_GE(indice, 0) << voce.toStdString();
        combo->setCurrentIndex(indice);
        emit combo->activated(indice);
    }
};

TEST_P(CalendarMoveTest, SwitchesTheMonthViewToTheDayOfTheNewDay)
{
    const CasoSpostamento& c = GetParam();
    vista("Btn1M");
    switch (c.mossa) {
    case Mossa::Pulsante:
        QTest::mouseClick(pulsante(c.oggetto), Qt::LeftButton);
        break;
    case Mossa::Mese:
        scegli("Mese", QString::fromLatin1(c.oggetto));
        break;
    case Mossa::Anno:
        scegli("Anno", QString::fromLatin1(c.oggetto));
        break;
    case Mossa::Giorno:
        cliccaGiorno(c.atteso);
        break;
    }

    // The move must raise no messages; on failure the collected ones are printed.
    EXPECT_TRUE(messaggi().isEmpty()) << messaggi().join('\n').toStdString();
    EXPECT_TRUE(pulsante("Btn1G")->isChecked());
    EXPECT_TRUE(w("PannelloAgendaGiornaliera")->isVisible());
    EXPECT_FALSE(w("PannelloAgendaMensile")->isVisible());
    EXPECT_TRUE(w("PannelloModifica")->isVisible());
    EXPECT_EQ(caption("CaptionGiornaliera"), testo(c.atteso));
    EXPECT_EQ(caption("LabelMeseAnno"), testo(c.atteso));
    // The month combo is zero-based, so September is index 8.
    EXPECT_EQ(w<QComboBox>("Mese")->currentIndex(), c.atteso.month() - 1);
    EXPECT_EQ(w<QComboBox>("Anno")->currentText(), QString::number(c.atteso.year()));
}

// Buttons and pickers keep the day of the month: from 16 May 2024, next month gives 16 June and
// the year picker gives 16 May 2030.
INSTANTIATE_TEST_SUITE_P(
    Views, CalendarMoveTest,
    ::testing::Values(
        CasoSpostamento{"NextMonth", Mossa::Pulsante, "BtnAvantiMese", QDate(2024, 6, 16)},
        CasoSpostamento{"PreviousMonth", Mossa::Pulsante, "BtnIndietroMese", QDate(2024, 4, 16)},
        CasoSpostamento{"NextYear", Mossa::Pulsante, "BtnAvantiAnno", QDate(2025, 5, 16)},
        CasoSpostamento{"PreviousYear", Mossa::Pulsante, "BtnIndietroAnno", QDate(2023, 5, 16)},
        CasoSpostamento{"MonthPicker", Mossa::Mese, "Settembre", QDate(2024, 9, 16)},
        CasoSpostamento{"YearPicker", Mossa::Anno, "2030", QDate(2030, 5, 16)},
        CasoSpostamento{"DayClicked", Mossa::Giorno, "", QDate(2024, 5, 20)}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the month view, the seven-day view stays put. The selected 16 June appears in the
// Thursday column.
TEST_F(ViewsTest, CalendarMoveInTheSevenDayViewStaysThere)
{
    vista("Btn7G");
    QTest::mouseClick(pulsante("BtnAvantiMese"), Qt::LeftButton);
    EXPECT_TRUE(pulsante("Btn7G")->isChecked());
    EXPECT_EQ(caption("CaptionGiovedi"), "16/06/2024");
}

TEST_F(ViewsTest, ExpandingAllOpensOnlyTheDayList)
{
    vista("Btn7G");
    vista("Btn1G");
    // Expand-all acts on the day list only. The Thursday week column holds the same three entries
    // but must stay collapsed.
    QTest::mouseClick(pulsante("BtnEspandiTutto"), Qt::LeftButton);
    auto* giornaliera = lista("ListaGiornaliera");
    for (int i = 0; i < giornaliera->SectionCount(); ++i)
        EXPECT_TRUE(giornaliera->IsExpanded(i)) << i;
    auto* giovedi = lista("ListaGiovedi");
    ASSERT_EQ(giovedi->SectionCount(), 3);
    for (int i = 0; i < giovedi->SectionCount(); ++i)
        EXPECT_FALSE(giovedi->IsExpanded(i)) << i;

    QTest::mouseClick(pulsante("BtnCollassaTutto"), Qt::LeftButton);
    for (int i = 0; i < giornaliera->SectionCount(); ++i)
        EXPECT_FALSE(giornaliera->IsExpanded(i)) << i;
}

TEST_F(ViewsTest, ExpansionToggleChangesTheDayAndWeekListsTogether)
{
    auto* toggle = pulsante("BtnSingoloMultiplo");
    // Icons are compared as 16-pixel images. The hidden Fake buttons hold the two reference
    // pictures.
    const auto picture = [](QToolButton* b) { return b->icon().pixmap(16).toImage(); };
    EXPECT_EQ(picture(toggle), picture(pulsante("FakeBtnEspandiSingolo")));
    QStringList liste = {"ListaGiornaliera"};
    for (const char* c : Colonne)
        liste << QStringLiteral("Lista") + c;

    // The window starts in single-expansion mode, shown by the Singolo picture. The first click
    // turns every day and week list to multiple expansion and the second turns them back, each
    // time with the matching picture.
    for (bool singola : {false, true}) {
        QTest::mouseClick(toggle, Qt::LeftButton);
        for (const QString& l : liste)
            EXPECT_EQ(lista(qPrintable(l))->SingleExpansion(), singola) << l.toStdString();
        EXPECT_EQ(picture(toggle),
                  picture(pulsante(singola ? "FakeBtnEspandiSingolo" : "FakeBtnEspandiMultiplo")));
    }
}

// Folding leaves only the title strip, allowing up to 2 pixels of frame. Unfolding restores
// exactly the height from before.
TEST_F(ViewsTest, EditingPanelCollapsesToItsTitleAndBack)
{
    QWidget* pannello = w("PannelloModifica");
    const int titolo = w("TitoloModifica")->height();
    const int aperto = pannello->height();
    QTest::mouseClick(pulsante("BtnShowHideModifica"), Qt::LeftButton);
    EXPECT_FALSE(w("LavoroModifica")->isVisible());
    EXPECT_LE(pannello->height(), titolo + 2);
    EXPECT_GE(pannello->height(), titolo);

    QTest::mouseClick(pulsante("BtnShowHideModifica"), Qt::LeftButton);
    EXPECT_TRUE(w("LavoroModifica")->isVisible());
    EXPECT_EQ(pannello->height(), aperto);
}

// Moves away to the 20th first, so the return to the starting day and its three entries is
// visible.
TEST_F(ViewsTest, TrayDoubleClickBringsTheCalendarBackToToday)
{
    cliccaGiorno(QDate(2024, 5, 20));
    principale().TrayIconDblClick();
    EXPECT_EQ(w<platform::TCCalendar>("GrigliaCalendario")->Date(), Giovedi);
    EXPECT_EQ(captions(lista("ListaGiornaliera")).size(), 3);
}

namespace {

double luminanza(QRgb p)
{
    // Luminance with the ITU-R BT.601 weights, from 0 for black to 255 for white.
    return 0.299 * qRed(p) + 0.587 * qGreen(p) + 0.114 * qBlue(p);
}

} // namespace

// The title strips' buttons draw white pictures: under the pointer they must still stand out
// against what is around them, never on a white box of their own.
TEST_F(ViewsTest, TitleStripButtonsKeepTheirPictureUnderThePointer)
{
    const char* const nomi[] = {"BtnEspandiTutto",          "BtnCollassaTutto",
                                "BtnSingoloMultiplo",       "BtnShowHideModifica",
                                "BtnPrevYearAppuntamenti",  "BtnPrevMonthAppuntamenti",
                                "BtnNextMonthAppuntamenti", "BtnNextYearAppuntamenti"};
    for (const char* nome : nomi) {
        SCOPED_TRACE(nome);
        QToolButton* pulsante = w<QToolButton>(nome);
        // The month arrows live in the month view and the others in the day view, so the matching
        // view is shown before grabbing.
        vista(QByteArray(nome).contains("Appuntamenti") ? "Btn1M" : "Btn1G");
        // Marking the button as under the mouse and sending Enter makes the style paint its hover
        // state without moving a real pointer. The attribute is cleared after the grab.
        pulsante->setAttribute(Qt::WA_UnderMouse, true);
        QEvent entra(QEvent::Enter);
        QApplication::sendEvent(pulsante, &entra);
        QWidget* finestra = pulsante->window();
        // The grab comes from the window at the button's place, so it contains what is actually
        // painted there.
        const QImage immagine =
            finestra->grab(QRect(pulsante->mapTo(finestra, QPoint()), pulsante->size())).toImage();
        pulsante->setAttribute(Qt::WA_UnderMouse, false);

        // The ring just inside the button's edge is the hover background; the brightest
        // pixels are the picture's.
        double fondo = 0;
        int anello = 0;
        double piuChiaro = 0;
        for (int y = 0; y < immagine.height(); ++y)
            for (int x = 0; x < immagine.width(); ++x) {
                const double l = luminanza(immagine.pixel(x, y));
                piuChiaro = qMax(piuChiaro, l);
                // The ring is the pixels two in from each edge. Their mean luminance stands for
                // the hover background.
                const bool bordo =
                    x == 2 || y == 2 || x == immagine.width() - 3 || y == immagine.height() - 3;
                if (bordo) {
                    fondo += l;
                    ++anello;
                }
            }
        fondo /= anello;
        // The picture must reach near white, and the background must be at least 60 darker than
        // it.
        EXPECT_GT(piuChiaro, 235);
        EXPECT_LT(fondo, piuChiaro - 60);
    }
}

namespace {

// The interface of the widget of that name, found as a screen reader finds it: walking the
// main window's tree.
QAccessibleInterface* trovaNelAlbero(QAccessibleInterface* nodo, const QString& nome, int fondo = 0)
{
    // A null node ends the branch, and the depth limit of 40 bounds the recursion. The search is
    // depth-first, so the first match in child order wins.
    if (!nodo || fondo > 40)
        return nullptr;
    if (nodo->object() && nodo->object()->objectName() == nome)
        return nodo;
    for (int i = 0; i < nodo->childCount(); ++i)
        if (QAccessibleInterface* trovato = trovaNelAlbero(nodo->child(i), nome, fondo + 1))
            return trovato;
    return nullptr;
}

} // namespace

TEST_F(ViewsTest, AScreenReaderReadsTheDaysAppointmentsAndSwitchesTheView)
{
    QAccessibleInterface* finestra = QAccessible::queryAccessibleInterface(&principale());
    QAccessibleInterface* giorno = trovaNelAlbero(finestra, "ListaGiornaliera");
    ASSERT_NE(giorno, nullptr);
    // The day list's accessible name is "Appuntamenti del" followed by the shown date.
    EXPECT_EQ(giorno->text(QAccessible::Name), "Appuntamenti del 16/05/2024");
    QStringList letti;
    for (int i = 0; i < giorno->childCount(); ++i)
        letti << giorno->child(i)->text(QAccessible::Name);
    // Each child of the list reads as the same text as its visible caption.
    EXPECT_EQ(letti, captions(lista("ListaGiornaliera")));
    ASSERT_FALSE(letti.isEmpty());
    // The description is plain text: it starts "Descrizione: " without the bold HTML used on
    // screen.
    EXPECT_TRUE(giorno->child(0)->text(QAccessible::Description).startsWith("Descrizione: "));

    // The view buttons' own action switches the view, as a click does.
    for (const char* nome : {"Btn7G", "Btn1M", "Btn1G"}) {
        QAccessibleInterface* pulsanteVista = trovaNelAlbero(finestra, nome);
        ASSERT_NE(pulsanteVista, nullptr) << nome;
        EXPECT_FALSE(pulsanteVista->text(QAccessible::Name).isEmpty()) << nome;
        QAccessibleActionInterface* azioni = pulsanteVista->actionInterface();
        ASSERT_NE(azioni, nullptr) << nome;
        ASSERT_FALSE(azioni->actionNames().isEmpty()) << nome;
        // Runs the button's first accessible action, which must switch the view just as a click
        // does.
        azioni->doAction(azioni->actionNames().first());
        const char* pannello = QByteArray(nome) == "Btn7G"   ? "PannelloAgendaSettimanale"
                               : QByteArray(nome) == "Btn1M" ? "PannelloAgendaMensile"
                                                             : "PannelloAgendaGiornaliera";
        EXPECT_TRUE(w(pannello)->isVisible()) << nome;
        EXPECT_TRUE(pulsante(nome)->isChecked()) << nome;
    }
}
