// The preview window as a person meets it: maximised, its six buttons with their captions and
// hints, the zoom rules, "Esci" kept 12 pixels from the right edge, and the printer dialog.
#include "tests/printing/PrintingFixture.h"

#include "organiser/printing/Anteprimastampa.h"
#include "platform/ReportPreview.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"

#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

namespace {

// Finds the preview's button by its object name.
QPushButton* pulsante(TFormAnteprimaStampa& f, const char* nome)
{
    return findChildNamed<QPushButton>(&f, QString::fromLatin1(nome));
}

} // namespace

class PreviewTest : public PrintingTest
{
protected:
    // Every preview test starts the organiser with the agenda and printing modules.
    void SetUp() override
    {
        PrintingTest::SetUp();
        avvia();
    }

    // Clicks the print button and runs azione on the preview while it is modal; nellAnteprima
    // closes the window afterwards.
    void apri(const std::function<void(TFormAnteprimaStampa&)>& azione)
    {
        nellAnteprima([&] { cliccaStampa(); }, azione);
    }
};

TEST_F(PreviewTest, OpensMaximisedWithItsButtonsCaptionsAndHints)
{
    // Object name, caption and tooltip of each of the six buttons.
    const struct
    {
        const char* nome;
        const char* caption;
        const char* hint;
    } pulsanti[] = {
        {"PulsanteStampa", "Stampa", "Avvia il processo di stampa."},
        {"ImpostaStampante", "Imposta", "Imposta la stampante."},
        {"AvantiBottone", "Avanti", "Ingrandisce l'anteprima sullo schermo."},
        {"Normale", "Normale", "Imposta l'anteprima alla larghezza standard."},
        {"IndietroBottone", "Indietro", "Riduce l'anteprima sullo schermo."},
        {"Esci", "Esci", "Esce dalla finestra dell'anteprima di stampa."},
    };
    apri([&](TFormAnteprimaStampa& f) {
        EXPECT_EQ(f.windowTitle(), "Anteprima Stampa");
        // A bit test, because the window state may carry other flags beside maximised.
        EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(f.Anteprima()->pageCount(), 1);
        for (const auto& p : pulsanti) {
            EXPECT_EQ(pulsante(f, p.nome)->text(), p.caption) << p.nome;
            EXPECT_EQ(pulsante(f, p.nome)->toolTip(), QString::fromUtf8(p.hint)) << p.nome;
            EXPECT_TRUE(pulsante(f, p.nome)->isVisible()) << p.nome;
        }
    });
}

TEST_F(PreviewTest, EsciStaysTwelvePixelsFromTheRightEdge)
{
    apri([&](TFormAnteprimaStampa& f) {
        QPushButton* esci = pulsante(f, "Esci");
        // Three sizes, the maximised one among them: each time Esci's x must be the width less the
        // button's width less 12.
        for (const QSize& misura : {f.size(), QSize(640, 480), QSize(1000, 700)}) {
            f.resize(misura);
            EXPECT_EQ(esci->x(), f.width() - esci->width() - 12) << misura.width();
        }
        QTest::mouseClick(esci, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
}

// da is the starting zoom, pulsante the button clicked, a the zoom expected after.
struct Zoom
{
    int da;
    const char* pulsante;
    int a;
};

class ZoomTest : public PreviewTest, public ::testing::WithParamInterface<Zoom>
{
};

TEST_P(ZoomTest, FollowsTheRules)
{
    apri([&](TFormAnteprimaStampa& f) {
        f.Anteprima()->setZoom(GetParam().da);
        QTest::mouseClick(pulsante(f, GetParam().pulsante), Qt::LeftButton);
        EXPECT_EQ(f.Anteprima()->zoom(), GetParam().a);
    });
}

// A step of 20 is taken only when the result stays between 10 and 810: 790 goes to 810 but 800
// stays, since 820 is past the top; 30 goes to 10 but 20 stays, since 0 is below the bottom.
INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomTest,
    ::testing::Values(Zoom{100, "AvantiBottone", 120}, Zoom{790, "AvantiBottone", 810},
                      Zoom{810, "AvantiBottone", 810}, Zoom{800, "AvantiBottone", 800},
                      Zoom{100, "IndietroBottone", 80}, Zoom{30, "IndietroBottone", 10},
                      Zoom{20, "IndietroBottone", 20}, Zoom{10, "IndietroBottone", 10}));

// A second step from 810 would give 830, past the top, so the zoom holds.
TEST_F(PreviewTest, AvantiFrom790GivesAndThenKeeps810)
{
    apri([&](TFormAnteprimaStampa& f) {
        f.Anteprima()->setZoom(790);
        QTest::mouseClick(pulsante(f, "AvantiBottone"), Qt::LeftButton);
        EXPECT_EQ(f.Anteprima()->zoom(), 810);
        QTest::mouseClick(pulsante(f, "AvantiBottone"), Qt::LeftButton);
        EXPECT_EQ(f.Anteprima()->zoom(), 810);
    });
}

TEST_F(PreviewTest, NormaleFitsThePageToTheWidthAndFollowsTheWindow)
{
    apri([&](TFormAnteprimaStampa& f) {
        platform::TReportPreview* area = f.Anteprima();
        // The preview opens fitted.
        EXPECT_EQ(area->zoom(), area->fitWidthZoom());
        QTest::mouseClick(pulsante(f, "AvantiBottone"), Qt::LeftButton);
        EXPECT_NE(area->zoom(), area->fitWidthZoom());
        QTest::mouseClick(pulsante(f, "Normale"), Qt::LeftButton);
        EXPECT_EQ(area->zoom(), area->fitWidthZoom());
        const int primo = area->zoom();
        // Halving the width lowers the fitted zoom, and the preview follows it.
        f.resize(f.width() / 2, f.height());
        EXPECT_LT(area->zoom(), primo);
        EXPECT_EQ(area->zoom(), area->fitWidthZoom());
    });
}

TEST_F(PreviewTest, ImpostaOpensThePrinterDialogAndPrintsNothing)
{
    apri([&](TFormAnteprimaStampa& f) {
        bool dialogo = false;
        // Records whether the next modal window is a printer dialog, then closes it without
        // printing.
        answerNextModal([&](QWidget* w) {
            dialogo = qobject_cast<QPrintDialog*>(w) != nullptr;
            w->close();
        });
        QTest::mouseClick(pulsante(f, "ImpostaStampante"), Qt::LeftButton);
        EXPECT_TRUE(dialogo);
        // Closing the printer dialog leaves the preview open and produces no message.
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(messaggi().isEmpty());
    });
}
