#include "platform/CampoArchiviato.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>

namespace {

// Types the text a character at a time, as a keyboard or an input method hands it over.
void digita(QWidget* campo, const QString& testo)
{
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const qsizetype n = testo[i].isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
        QKeyEvent premuto(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, testo.mid(i, n));
        QApplication::sendEvent(campo, &premuto);
        QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, testo.mid(i, n));
        QApplication::sendEvent(campo, &rilasciato);
        i += n - 1;
    }
}

struct Battitura
{
    const char* name;
    const char* typed;
    const char* kept;
    // The characters the explanation names; empty: none shows.
    const char* refused;
};

void PrintTo(const Battitura& b, std::ostream* os)
{
    *os << b.name;
}

class StoredFieldTest : public ProgramFolderTest, public ::testing::WithParamInterface<Battitura>
{
protected:
    void TearDown() override
    {
        QToolTip::hideText();
        ProgramFolderTest::TearDown();
    }

    // A paste is refused at once and names every character; typing refuses each key as it
    // comes, naming the last.
    static void atteso(const Battitura& b, bool paste)
    {
        if (!*b.refused) {
            EXPECT_FALSE(QToolTip::isVisible());
            return;
        }
        EXPECT_TRUE(QToolTip::isVisible());
        if (paste)
            EXPECT_EQ(QToolTip::text(),
                      platform::spiegazioneCaratteriRifiutati(QString::fromUtf8(b.refused)));
        else
            EXPECT_TRUE(QToolTip::text().startsWith("Carattere non ammesso: «"))
                << QToolTip::text().toStdString();
    }
};

// Typed and pasted, into a one-line field and into a memo: what Windows-1252 holds goes in,
// the rest never does and is named.
TEST_P(StoredFieldTest, RefusesWhatCannotBeStoredAndSaysWhat)
{
    const Battitura& b = GetParam();
    const QString typed = QString::fromUtf8(b.typed);

    for (bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "typed");
        QToolTip::hideText();
        QLineEdit riga;
        platform::campoArchiviato(&riga);
        riga.show();
        riga.setText("A");
        riga.setCursorPosition(1);
        if (paste) {
            QApplication::clipboard()->setText(typed);
            riga.paste();
        } else {
            digita(&riga, typed);
        }
        EXPECT_EQ(riga.text(), "A" + QString::fromUtf8(b.kept));
        EXPECT_EQ(riga.cursorPosition(), riga.text().size());
        atteso(b, paste);

        QToolTip::hideText();
        QPlainTextEdit memo;
        platform::campoArchiviato(&memo);
        memo.show();
        memo.setPlainText("A");
        memo.moveCursor(QTextCursor::End);
        if (paste) {
            QApplication::clipboard()->setText(typed);
            memo.paste();
        } else {
            digita(&memo, typed);
        }
        EXPECT_EQ(memo.toPlainText(), "A" + QString::fromUtf8(b.kept));
        atteso(b, paste);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StoredFieldTest,
    ::testing::Values(Battitura{"Latin", "Caffè, 5 € – “ok”", "Caffè, 5 € – “ok”", ""},
                      Battitura{"Greek", "Cena con Ελένη", "Cena con ", "Ελένη"},
                      Battitura{"Japanese", "会議 alle 9", " alle 9", "会議"},
                      Battitura{"Emoji", "Pizza 🍕!", "Pizza !", "🍕"},
                      Battitura{"Mixed", "Œuvre Ωmega Šárka", "Œuvre mega Šárka", "Ω"}),
    [](const auto& info) { return std::string(info.param.name); });

// A memo holds several lines: its line breaks are stored text, whether set, typed or pasted,
// also beside a character that is refused.
TEST(StoredMemoTest, KeepsItsLineBreaks)
{
    QPlainTextEdit memo;
    platform::campoArchiviato(&memo);
    memo.show();
    memo.setPlainText("Riga 1\nRiga 2");
    EXPECT_EQ(memo.toPlainText(), "Riga 1\nRiga 2");

    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    digita(&memo, "Riga 3");
    EXPECT_EQ(memo.toPlainText(), "Riga 1\nRiga 2\nRiga 3");

    QApplication::clipboard()->setText(QString::fromUtf8("\nΩ4\n5"));
    memo.paste();
    EXPECT_EQ(memo.toPlainText(), "Riga 1\nRiga 2\nRiga 3\n4\n5");
    QToolTip::hideText();
}

} // namespace
