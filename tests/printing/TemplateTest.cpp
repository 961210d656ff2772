// The report engine on its own: what the template reader refuses and why, how values read, and
// how the layout wraps, leaves out and breaks.
#include "platform/ReportLayout.h"
#include "platform/ReportTemplate.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <QTime>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const char* const Testa = "pagina A4\nmargini 10\ndati Prova\n";

// One refused template: the name of the test instance, the lines after Testa, and the exact error
// message.
struct Rifiuto
{
    const char* nome;
    const char* testo; // after Testa
    const char* messaggio;
};

class RefusedTemplateTest : public ::testing::TestWithParam<Rifiuto>
{
};

TEST_P(RefusedTemplateTest, SaysWhereAndWhat)
{
    // The test fails if the template is accepted; otherwise it compares the whole message, line
    // number included.
    try {
        parseReportTemplate(QByteArray(Testa) + GetParam().testo);
        FAIL() << "accepted";
    } catch (const EReportError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().messaggio));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTemplateTest,
    ::testing::Values(
        Rifiuto{"UnknownKeyword", "colonna 3\n", "riga 4: parola chiave sconosciuta \"colonna\""},
        Rifiuto{"UnknownBand", "fascia corpo\nfine\n", "riga 4: fascia sconosciuta \"corpo\""},
        Rifiuto{"BandTwice", "fascia riga\nfine\nfascia riga\nfine\n",
                "riga 6: la fascia \"riga\" c'è già"},
        Rifiuto{"NotClosed", "fascia riga\n testo x=0 larghezza=5 \"a\"\n",
                "riga 4: la fascia non termina con \"fine\""},
        Rifiuto{"ElementOutsideABand", "testo x=0 larghezza=5 \"a\"\n",
                "riga 4: \"testo\" si usa dentro una fascia"},
        Rifiuto{"NoWidth", "fascia riga\n testo x=0 \"a\"\nfine\n", "riga 5: manca la larghezza"},
        Rifiuto{"NoText", "fascia riga\n testo x=0 larghezza=5\nfine\n",
                "riga 5: manca il testo tra virgolette"},
        Rifiuto{"BadNumber", "fascia riga\n testo x=due larghezza=5 \"a\"\nfine\n",
                "riga 5: \"due\" non è un numero (x)"},
        Rifiuto{"NegativeNumber", "fascia riga\n testo x=-1 larghezza=5 \"a\"\nfine\n",
                "riga 5: x deve stare tra 0 e 2000, non -1"},
        Rifiuto{"BadColour", "fascia riga separatore=blu\nfine\n",
                "riga 4: \"blu\" non è un colore: si scrive #rrggbb"},
        Rifiuto{"UnknownAttribute",
                "fascia riga\n testo x=0 larghezza=5 sottolineato \"a\"\nfine\n",
                "riga 5: l'elemento non ha \"sottolineato\""},
        Rifiuto{"OpenBracket", "fascia riga\n testo x=0 larghezza=5 \"[Ora\"\nfine\n",
                "riga 5: la parentesi quadra aperta non è chiusa"},
        Rifiuto{"BadName", "fascia riga\n testo x=0 larghezza=5 \"[1a]\"\nfine\n",
                "riga 5: \"[1a]\" non è il nome di un campo"},
        Rifiuto{"UnknownOwnValue", "fascia riga\n testo x=0 larghezza=5 \"[@Ora]\"\nfine\n",
                "riga 5: valore sconosciuto \"@Ora\""},
        Rifiuto{"BeyondTheMargin", "fascia riga\n testo x=150 larghezza=50 \"a\"\nfine\n",
                "riga 5: l'elemento esce dal margine destro (10.0 mm oltre)"},
        Rifiuto{"MarginsEatThePage", "margini 120\n",
                "riga 4: i margini non lasciano spazio sulla pagina"},
        Rifiuto{"HeadAndFootTooTall", "fascia piede altezza=200\nfine\n",
                "riga 4: intestazione e piede occupano più di mezza pagina"}),
    [](const ::testing::TestParamInfo<Rifiuto>& info) { return info.param.nome; });

// A single template shows several reading rules: the byte 0xE0 is read as Windows-1252 "à", CRLF
// line ends are accepted, "#" starts a comment, "[[" stands for one bracket, and \" for a quote.
TEST(TemplateReaderTest, ReadsWindowsEncodedTemplatesAndCommentsAndEscapes)
{
    // "Priorità" in Windows-1252, a comment after the values, and a bracket written twice.
    const ReportTemplate t = parseReportTemplate(
        "pagina A5 orizzontale  # di traverso\r\ndati X\r\nfascia titolo\r\n"
        "  testo x=0 y=0 larghezza=50 \"Priorit\xe0 [[1] \\\"a\\\"\"\r\nfine\r\n");
    // A5 is 148×210 mm; "orizzontale" swaps the sides, so the page is 210 wide and 148 tall.
    EXPECT_EQ(t.pageSize, QSizeF(210, 148));
    ASSERT_EQ(t.bands.size(), 1u);
    const auto& parti = t.bands[0].elements.at(0).parts;
    ASSERT_EQ(parti.size(), 1u);
    // Because "[[1]" is an escape and not a field reference, the whole string stays one text part.
    EXPECT_EQ(parti[0].text, QString::fromUtf8("Priorità [1] \"a\""));
}

// A value, the format text passed with it, and the text it must produce.
struct Valore
{
    QVariant valore;
    const char* formato;
    const char* testo;
};

class ValueFormatTest : public ::testing::TestWithParam<Valore>
{
};

TEST_P(ValueFormatTest, ReadsAsTheOrganiserWritesIt)
{
    EXPECT_EQ(formatReportValue(GetParam().valore, QString::fromUtf8(GetParam().formato)),
              QString::fromUtf8(GetParam().testo));
}

// Examples: a date with no format gives dd/MM/yyyy; a time gives "09.05" with a dot. With an
// "a|b|c" format, an integer chooses from the list counting from 0, so 2 gives "Rosso", and 7, out
// of range, is printed as a number. Booleans give Sì or No, and a null value gives empty text
// whatever the format.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueFormatTest,
    ::testing::Values(Valore{QDate(2004, 12, 25), "", "25/12/2004"},
                      Valore{QDate(2004, 12, 25), "dddd d MMMM yyyy", "sabato 25 dicembre 2004"},
                      Valore{QTime(9, 5), "", "09.05"}, Valore{QTime(14, 30), "h:mm", "14:30"},
                      Valore{qlonglong(2), "Verde|Giallo|Rosso", "Rosso"},
                      Valore{qlonglong(7), "Verde|Giallo|Rosso", "7"}, Valore{42, "", "42"},
                      Valore{true, "", "Sì"}, Valore{false, "", "No"},
                      Valore{QString("testo"), "", "testo"}, Valore{QVariant(), "dd", ""}));

// Values by name for the layout: one field, "Testo", in every record.
class Testi : public ReportValueSource
{
public:
    // A value source with one record per string.
    explicit Testi(QStringList testi) : m_testi(std::move(testi)) {}
    int recordCount() const override { return int(m_testi.size()); }
    QVariant value(const QString& name, int record) const override
    {
        // Only the field "Testo" has a value; any other name, or a negative record, gives a null
        // QVariant, which the engine prints as empty text.
        return name == QLatin1String("Testo") && record >= 0 ? QVariant(m_testi[record])
                                                             : QVariant();
    }

private:
    QStringList m_testi;
};

// Collects the text of one page's text items in page order; other item kinds are skipped.
QStringList righeDi(const PreparedPage& pagina)
{
    QStringList righe;
    for (const ReportItem& item : pagina.items)
        if (item.kind == ReportItem::Text)
            righe << item.text;
    return righe;
}

TEST(LayoutTest, WrapsLongTextsAndLeavesOutLinesWithoutValues)
{
    // Two elements side by side. The first wraps its field within 30 mm. The second, a "Tel." line
    // plus a fixed line, drops any of its lines whose field is empty.
    const ReportTemplate t = parseReportTemplate(
        "pagina A4\nmargini 10\ndati X\nfascia riga\n"
        "  testo x=0 y=0 larghezza=30 a_capo \"[Testo]\"\n"
        "  testo x=40 y=0 larghezza=30 salta_righe_vuote \"Tel. [Testo]\\nfisso\"\nfine\n");
    const PreparedReport r = layoutReport(
        t, Testi({"una frase abbastanza lunga da andare a capo più di una volta", ""}));
    ASSERT_EQ(r.pages.size(), 1u);
    const QStringList righe = righeDi(r.pages[0]);
    // The first record wraps over several lines; the second has no "Tel." line.
    EXPECT_GE(righe.filter("Tel.").size(), 1);
    // Only the first record produces a "Tel." line.
    EXPECT_EQ(righe.filter("Tel.").size(), 1) << righe.join('|').toStdString();
    // More than five lines overall shows that the long sentence was broken over several lines.
    EXPECT_GT(righe.size(), 5) << righe.join('|').toStdString();
    // Each record keeps its fixed line, so there are two in all.
    EXPECT_EQ(righe.join(' ').count("fisso"), 2);
    for (const QString& riga : righe)
        EXPECT_LE(riga.size(), 30) << riga.toStdString();
}

TEST(LayoutTest, ARecordTallerThanAPageGoesOnOverTheNext)
{
    QStringList righe;
    // 200 lines in a single record, far more than a 100 mm page with 10 mm margins can hold.
    for (int i = 0; i < 200; ++i)
        righe << QStringLiteral("riga %1").arg(i);
    const ReportTemplate t = parseReportTemplate(
        "pagina 100x100\nmargini 10\ndati X\nfascia intestazione altezza=5\n"
        "  testo x=0 y=0 larghezza=50 \"Testata\"\nfine\nfascia riga\n"
        "  testo x=0 y=0 larghezza=50 a_capo \"[Testo]\"\nfine\n"
        "fascia piede altezza=5\n  testo x=0 y=0 larghezza=50 \"[@Pagina]/[@Pagine]\"\nfine\n");
    const PreparedReport r = layoutReport(t, Testi({righe.join('\n')}));
    // The record has to spread over more than three pages.
    ASSERT_GT(r.pages.size(), 3u);
    QStringList tutte;
    for (std::size_t p = 0; p < r.pages.size(); ++p) {
        const QStringList pagina = righeDi(r.pages[p]);
        EXPECT_TRUE(pagina.contains("Testata")) << p;
        // Every page carries the header, and a footer reading "page/total", e.g. "1/4" when there
        // are four pages.
        EXPECT_TRUE(pagina.contains(QStringLiteral("%1/%2").arg(p + 1).arg(r.pages.size()))) << p;
        for (const ReportItem& item : r.pages[p].items)
            EXPECT_LE(item.rect.bottom(), 100 * ReportUnitsPerMm - 10 * ReportUnitsPerMm + 1) << p;
        tutte += pagina.filter("riga ");
    }
    // Joining the record's lines from every page in order gives back the original 200: none lost,
    // repeated or out of order.
    EXPECT_EQ(tutte, righe);
}

// The column heads never stand over the title: under it when nothing follows it, and from the
// next page on when the title runs over its own.
struct Titolo
{
    // The name of the test instance, the number of title lines, and the fewest pages the layout
    // must produce.
    const char* nome;
    int righeTitolo;
    std::size_t pagine; // at least
};

class HeadsTest : public ::testing::TestWithParam<Titolo>
{
};

TEST_P(HeadsTest, TheHeadsNeverCoverTheTitle)
{
    QStringList titolo;
    for (int i = 0; i < GetParam().righeTitolo; ++i)
        titolo << QStringLiteral("titolo %1").arg(i);
    // The title's lines are joined with the template's \n escape inside a single wrapping element;
    // there are no records, so only the title and the column heads are placed.
    const ReportTemplate t = parseReportTemplate(
        "pagina 100x100\nmargini 10\ndati X\nfascia titolo\n"
        "  testo x=0 y=0 larghezza=80 a_capo \"" + titolo.join(QStringLiteral("\\n")).toUtf8() +
        "\"\nfine\nfascia intestazione altezza=5\n"
        "  testo x=0 y=0 larghezza=50 \"Testata\"\nfine\nfascia riga\n"
        "  testo x=0 y=0 larghezza=50 \"[Testo]\"\nfine\n");
    const PreparedReport r = layoutReport(t, Testi({}));
    ASSERT_GE(r.pages.size(), GetParam().pagine);
    for (std::size_t p = 0; p < r.pages.size(); ++p) {
        std::vector<QRectF> titoli, teste;
        for (const ReportItem& item : r.pages[p].items)
            if (item.kind == ReportItem::Text)
                (item.text == QLatin1String("Testata") ? teste : titoli).push_back(item.rect);
        for (const QRectF& testa : teste)
            for (const QRectF& riga : titoli)
                EXPECT_FALSE(testa.intersects(riga)) << "page " << p;
        // Under a title that fits its page; atop every page after one that does not.
        EXPECT_EQ(teste.size(), GetParam().pagine == 1 || p > 0 ? 1u : 0u) << "page " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Titles, HeadsTest,
                         ::testing::Values(Titolo{"ShortTitleAndNoRecords", 2, 1},
                                           Titolo{"TitleLongerThanAPage", 40, 2}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
