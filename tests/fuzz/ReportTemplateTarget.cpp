// fuzz_reporttemplate: the report template reader and the layout behind it. Each input is a
// template: refused with the engine's own message, or laid out over a few records (long texts
// that wrap and run over pages) and its first page drawn.

#include "platform/ReportLayout.h"
#include "platform/ReportTemplate.h"
#include "tests/fuzz/FuzzTarget.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// Fonts need an application; the offscreen platform is enough.
void ensureApplication()
{
    // Only one QGuiApplication may exist, and this runs on every input, so it returns once one is
    // there.
    if (QGuiApplication::instance())
        return;
    // The platform is chosen from the environment when the application is constructed, so it must
    // be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because the application keeps argc and argv and needs them for its whole life.
    static int argc = 1;
    static char name[] = "fuzz_reporttemplate";
    static char* argv[] = {name, nullptr};
    // Built on the first call and kept until the program ends.
    static QGuiApplication app(argc, argv);
}

// Gives three records; fields not named below get a text of record * 20 + 1 copies of a line, so
// record 0 holds one line and record 2 holds 41, enough to wrap and run over pages.
class Records : public platform::ReportValueSource
{
public:
    int recordCount() const override { return 3; }
    QVariant value(const QString& name, int record) const override
    {
        if (name == QLatin1String("GiornoSelezionato"))
            return QDate(2004, 12, 25);
        // Record 0 gives 9:30 and record 2 gives 11:30.
        if (name == QLatin1String("Ora"))
            return QTime(9 + record, 30);
        if (name == QLatin1String("Priorita") || name == QLatin1String("Grado"))
            return record;
        // Reached only for the other names, so a negative record gives null for them but still a
        // value for the named fields.
        if (record < 0)
            return QVariant();
        return QStringLiteral("Riga %1 di un testo lungo che va a capo più volte\r\n")
            .arg(record)
            .repeated(record * 20 + 1);
    }
};

CheckOutcome checkReportTemplate(const std::uint8_t* data, std::size_t size)
{
    ensureApplication();
    CheckOutcome outcome;
    platform::ReportTemplate report;
    try {
        // A refusal leaves loaded false and carries the engine's message back to the driver.
        report = platform::parseReportTemplate(
            QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const platform::EReportError& e) {
        outcome.refusal = e.what();
        return outcome;
    }
    // Set before layout, so a template that is parsed but then refused by the layout still counts
    // as loaded.
    outcome.loaded = true;
    try {
        const platform::PreparedReport pages = platform::layoutReport(report, Records());
        if (pages.pages.empty())
            throw FuzzFinding("a template laid out no page");
        QImage image(60, 80, QImage::Format_RGB32);
        QPainter painter(&image);
        // Both axes use the same factor, so the page keeps its proportions and its width fills the
        // image's 60 pixels.
        painter.scale(60 / pages.pageSize.width(), 60 / pages.pageSize.width());
        // Only the first page is drawn, which keeps each input quick however many pages the layout
        // gives.
        platform::paintReportPage(painter, pages, 0);
    } catch (const platform::EReportError&) {
        // A layout the engine refuses (too many pages) is an answer too.
    }
    return outcome;
}

std::vector<SeedFile> seeds()
{
    std::vector<SeedFile> out;
    // Every .frf file in the folder becomes a seed; a file that cannot be opened is skipped
    // without a message.
    const QDir shipped(QStringLiteral(TARVO_REPORTS_SOURCE));
    for (const QString& name : shipped.entryList({QStringLiteral("*.frf")}, QDir::Files)) {
        QFile file(shipped.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            out.push_back({name, file.readAll()});
    }
    // Written here so the seeds hold at least one template even when the folder has no .frf files.
    out.push_back(
        {QStringLiteral("small.frf"),
         "pagina 100x120 orizzontale\nmargini 5 5\ncarattere \"DejaVu Serif\" 8\n"
         "dati X\nfascia titolo\n  testo x=0 y=0 larghezza=40 maiuscola \"[[t]] "
         "[GiornoSelezionato:dddd]\"\nfine\nfascia riga alterna=#eee separatore=#123456 "
         "spazio=1\n  testo x=0 y=0 larghezza=20 a_capo \"[Commento]\"\n"
         "  testo x=22 y=+1 larghezza=30 salta_righe_vuote allinea=destra "
         "\"[Grado:a|b|c]\\n[Ora]\"\n  riquadro x=0 y=0 larghezza=50 altezza=3 "
         "sfondo=#abc\n  linea x=0 y=4 larghezza=50\nfine\nfascia piede altezza=5\n"
         "  testo x=0 y=0 larghezza=50 \"[@Pagina]/[@Pagine] [@Oggi] [@Righe]\"\nfine\n"});
    return out;
}

} // namespace

const ReplayTarget& fuzzTarget()
{
    // The seeds are read once, on the first call.
    static const ReplayTarget target{"fuzz_reporttemplate", &checkReportTemplate, seeds()};
    return target;
}
