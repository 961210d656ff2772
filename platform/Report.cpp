/*
 * Implements TReport. LoadFromFile reads and parses a template file. PrepareReport finds the
 * template's dataset, checks every name the template uses and lays out the pages through
 * layoutReport. print then paints those pages on a QPrinter. Values joins a dataset and the
 * program's variable handler into the single value source the layout reads. Every failure, parser
 * and layout errors included, leaves through fail, so its text starts with the template's absolute
 * path; the calls go in the order load, prepare, print.
 */
#include "platform/Report.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace platform {

namespace {

// Template files larger than 1 MiB are refused before they are read.
constexpr qint64 MaxTemplateFile = 1 << 20;

// Fields of the dataset first, then the program's variables.
class Values : public ReportValueSource
{
public:
    // Holds references to the dataset and the handler; it is created only for the span of
    // PrepareReport's layout call.
    Values(const IReportDataSet& dataSet, const ReportGetValue& getValue)
        : m_dataSet(dataSet), m_getValue(getValue), m_fields(dataSet.fieldNames())
    {
    }

    int recordCount() const override { return m_dataSet.recordCount(); }

    // A dataset field wins over a program variable of the same name. A field asked for with no
    // record (record -1, outside the detail band) is empty, and a name the handler does not answer
    // gives an invalid QVariant.
    QVariant value(const QString& name, int record) const override
    {
        const qsizetype field = m_fields.indexOf(name);
        if (field >= 0)
            return record >= 0 ? m_dataSet.value(record, int(field)) : QVariant();
        QVariant v;
        if (m_getValue)
            m_getValue(name, v);
        return v;
    }

private:
    const IReportDataSet& m_dataSet;
    const ReportGetValue& m_getValue;
    QStringList m_fields;
};

// The page number and page count are known only after layout, so checkNames allows them only in
// the header and footer.
bool pageValue(const QString& name)
{
    return name == QLatin1String("@Pagina") || name == QLatin1String("@Pagine");
}

} // namespace

void TReport::addDataSet(const QString& name, IReportDataSet* dataSet)
{
    // The same name again replaces the earlier dataset; a null pointer is stored and later
    // reported by PrepareReport as data that does not exist.
    m_dataSets[name] = dataSet;
}

void TReport::fail(const QString& what) const
{
    throw EReportError(
        QStringLiteral("Il modello di stampa \"%1\" non si può usare: %2.").arg(m_path, what));
}

void TReport::LoadFromFile(const QString& path)
{
    // The path is set and the old template dropped before any failure, so fail names this file and
    // a failed load leaves nothing loaded; prepared pages are kept.
    m_path = QFileInfo(path).absoluteFilePath();
    m_template.reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(file.errorString());
    if (file.size() > MaxTemplateFile)
        fail(QStringLiteral("il file è troppo grande"));
    const QByteArray text = file.read(MaxTemplateFile + 1);
    try {
        // The parser's own EReportError is thrown again through fail so that its message carries
        // the file path.
        m_template = std::make_unique<ReportTemplate>(parseReportTemplate(text));
    } catch (const EReportError& e) {
        fail(e.Message());
    }
}

// Every name the template uses must be something this report can give, where it is used.
void TReport::checkNames(const IReportDataSet& dataSet) const
{
    const QStringList fields = dataSet.fieldNames();
    // Walks the bands and elements in template order and stops at the first wrong name.
    for (const ReportBand& band : m_template->bands) {
        const bool pageBand =
            band.kind == ReportBandKind::Header || band.kind == ReportBandKind::Footer;
        for (const ReportElement& e : band.elements)
            for (const ReportTextPart& part : e.parts) {
                if (!part.isValue)
                    continue;
                const QString where = QStringLiteral("riga %1: ").arg(e.line);
                // Names the report gives itself are valid in any band, except the page number and
                // count outside the header and footer.
                if (isReportOwnValue(part.text)) {
                    if (pageValue(part.text) && !pageBand)
                        fail(where +
                             QStringLiteral("[%1] si usa solo nell'intestazione e nel piede")
                                 .arg(part.text));
                    continue;
                }
                if (fields.contains(part.text)) {
                    // Fields have a record only in the detail band.
                    if (band.kind != ReportBandKind::Detail)
                        fail(where + QStringLiteral("il campo \"%1\" si usa solo nella fascia riga")
                                         .arg(part.text));
                    continue;
                }
                QVariant unused;
                // The handler is called with a throwaway value only to learn whether it knows the
                // name; layout calls it again for the real value.
                if (!m_getValue || !m_getValue(part.text, unused))
                    fail(where + QStringLiteral("campo sconosciuto \"%1\" (i dati \"%2\" hanno %3)")
                                     .arg(part.text, m_template->dataSet, fields.join(u", ")));
            }
    }
}

void TReport::PrepareReport()
{
    if (!m_template)
        fail(QStringLiteral("non è stato caricato"));
    const auto found = m_dataSets.find(m_template->dataSet);
    if (found == m_dataSets.end() || !found->second)
        fail(QStringLiteral("i dati \"%1\" non esistono").arg(m_template->dataSet));
    // Names are checked before layout, so a template with a wrong name fails before any page is
    // built.
    checkNames(*found->second);
    try {
        const Values values(*found->second, m_getValue);
        // m_prepared is replaced only after layout succeeds; a preview still holding the old
        // shared pages keeps them.
        m_prepared = std::make_shared<const PreparedReport>(layoutReport(*m_template, values));
    } catch (const EReportError& e) {
        fail(e.Message());
    }
}

bool TReport::print(QPrinter& printer) const
{
    if (!m_prepared || m_prepared->pages.empty())
        return false;
    // Converts the template's page size from report units to millimetres.
    const QSizeF paper = m_prepared->pageSize / ReportUnitsPerMm;
    // QPageSize is given the portrait shape and the orientation is set apart; for example, 297 ×
    // 210 mm becomes a 210 × 297 page in landscape.
    const bool landscape = paper.width() > paper.height();
    const QPageLayout layout(
        QPageSize(landscape ? paper.transposed() : paper, QPageSize::Millimeter),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
    printer.setDocName(m_title);
    // With a full page, coordinates start at the paper's corner, so only the template's own
    // margins decide where things go.
    printer.setFullPage(true);
    printer.setPageLayout(layout);

    const int count = int(m_prepared->pages.size());
    int first = 1, last = count;
    // Pages are counted from 1, and a range is clamped to the pages there are: 3 to 99 on a 5-page
    // report prints 3 to 5, and a toPage of 0 means up to the end.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
    }
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Printer dots per report unit: dots per inch, divided by 25.4 mm per inch, divided by report
    // units per mm.
    const double scale = printer.resolution() / 25.4 / ReportUnitsPerMm;
    painter.scale(scale, scale);
    for (int page = first; page <= last; ++page) {
        // Every page after the first needs newPage; if the printer refuses one, printing stops
        // with false.
        if (page > first && !printer.newPage())
            return false;
        paintReportPage(painter, *m_prepared, page - 1);
    }
    return painter.end() && printer.printerState() != QPrinter::Error;
}

} // namespace platform
