#pragma once

#include "platform/ReportTemplate.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <vector>

class QPainter;

// Laying a template out on pages, and drawing the pages. A prepared page is a list of simple
// items in hundredths of a millimetre from the paper's top left corner, so that the preview,
// the printer and a PDF file draw the same page at their own resolution.
namespace platform {

constexpr double ReportUnitsPerMm = 100;

struct ReportItem
{
    enum Kind
    {
        Text,
        Line,
        Box
    };
    Kind kind = Text;
    QRectF rect; // a text line's box, a box, or a line from its top left to its bottom right
    QString text;
    int font = 0; // in PreparedReport::fonts
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color; // text, line or border; invalid: no border
    QColor fill;  // a box's inside; invalid: none
    double thickness = 0;
};

struct PreparedPage
{
    std::vector<ReportItem> items;
};

struct PreparedReport
{
    QSizeF pageSize; // in report units
    std::vector<QFont> fonts;
    std::vector<PreparedPage> pages;
};

// Where the layout finds the values of fields and variables; record is -1 outside the
// records. The report's own values ("@Pagina" ...) are the layout's.
class ReportValueSource
{
public:
    virtual ~ReportValueSource() = default;
    virtual int recordCount() const = 0;
    virtual QVariant value(const QString& name, int record) const = 0;
};

// A value as a template shows it: dates as 25/12/2004 and times as 09.30 unless the format
// says otherwise (Qt's date and time patterns, Italian names), whole numbers as they are or,
// with a format "Verde|Giallo|Rosso", as the entry of that number; true and false as "Sì" and
// "No"; nothing as an empty text.
QString formatReportValue(const QVariant& value, const QString& format);

// Lays the records out: the title on the first page, the column heads on every page, one
// detail band per record (wrapped texts make it taller; one taller than a page goes on over
// the next), the summary after them and the footer at the bottom of every page.
PreparedReport layoutReport(const ReportTemplate& report, const ReportValueSource& values);

// Draws one page; the painter's units must be report units.
void paintReportPage(QPainter& painter, const PreparedReport& report, int page);

} // namespace platform
