/*
 * Turns a parsed template and a value source into positioned items on pages, ready to paint on
 * screen or printer. Layout::run first measures the header and footer to learn the body's height.
 * It then lays out each band (the title, one detail per record, then the empty or summary band)
 * with layBand and positions it with place, which moves to a new page or splits the band where it
 * does not fit. The header and footer are laid last on every page, once the page count is known,
 * at the tops recorded in m_headerTops. Positions are in report units; band items are relative to
 * the band's top and the body's left edge until put moves them onto a page.
 */
#include "platform/ReportLayout.h"

#include "base/DateTime.h"
#include "base/RegionalSettings.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <map>

namespace platform {

namespace {

// Template measures are in millimetres and are multiplied by U to get report units.
constexpr double U = ReportUnitsPerMm;
// Beyond this a template is laying out something no one means to print.
constexpr int MaxPages = 5000;
// The page has no column heads.
constexpr double NoHeader = -1;

// A band laid out for one record: its items with y from the band's top.
struct LaidBand
{
    // Never less than the band's own height; long texts can raise it.
    double height = 0;
    std::vector<ReportItem> items;
};

// One line of a text before wrapping, with whether its values were all empty.
struct SourceLine
{
    QString text;
    // hasValues: the line contains at least one value part; anyValue: at least one of those gave
    // non-blank text. Both serve skipEmptyLines.
    bool hasValues = false;
    bool anyValue = false;
};

// Turns CR LF and a lone CR into LF, so sourceLines splits values on a single break character.
QString withPlainBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

class Layout
{
public:
    Layout(const ReportTemplate& t, const ReportValueSource& values) : m_t(t), m_values(values)
    {
        m_out.pageSize = t.pageSize * U;
    }

    PreparedReport run()
    {
        const ReportBand* header = m_t.band(ReportBandKind::Header);
        const ReportBand* footer = m_t.band(ReportBandKind::Footer);
        // Heights first: the page numbers are known only at the end.
        m_headerHeight = header ? layBand(*header, -1, 1, 1).height : 0;
        const double footerHeight = footer ? layBand(*footer, -1, 1, 1).height : 0;
        // The footer sits just above the bottom margin, and the body ends where the footer starts.
        m_bodyBottom = (m_t.pageSize.height() - m_t.margins.bottom()) * U - footerHeight;
        // At least 10 mm of body must remain below the header on each page.
        if (m_bodyBottom - m_t.margins.top() * U - m_headerHeight < 10 * U)
            throw EReportError(QStringLiteral("intestazione e piede non lasciano spazio"));

        // The first page opens with the heads pending, so the title goes above them.
        newPage(true);
        const int records = m_values.recordCount();
        if (const ReportBand* title = m_t.band(ReportBandKind::Title))
            place(layBand(*title, -1, 0, 0), *title, -1);
        if (const ReportBand* detail = m_t.band(ReportBandKind::Detail))
            for (int r = 0; r < records; ++r)
                place(layBand(*detail, r, 0, 0), *detail, r);
        // The empty band appears only with no records and the summary only with some, so at most
        // one of the two is printed.
        if (records == 0)
            if (const ReportBand* empty = m_t.band(ReportBandKind::Empty))
                place(layBand(*empty, -1, 0, 0), *empty, -1);
        if (records > 0)
            if (const ReportBand* summary = m_t.band(ReportBandKind::Summary))
                place(layBand(*summary, -1, 0, 0), *summary, -1);
        // Nothing came after the title: the heads stand under it when there is room, and are
        // left out otherwise.
        if (m_pendingHeader) {
            m_pendingHeader = false;
            // The 0.5-unit tolerance, the same as in place, absorbs rounding in the heights.
            m_headerTops.back() = m_y + m_headerHeight <= m_bodyBottom + 0.5 ? m_y : NoHeader;
        }

        const int pages = int(m_out.pages.size());
        for (int p = 0; p < pages; ++p) {
            if (header && m_headerTops[std::size_t(p)] != NoHeader)
                put(layBand(*header, -1, p + 1, pages).items, m_headerTops[std::size_t(p)], p);
            if (footer)
                put(layBand(*footer, -1, p + 1, pages).items, m_bodyBottom, p);
        }
        return std::move(m_out);
    }

private:
    // --- Bands -------------------------------------------------------------------------------

    LaidBand layBand(const ReportBand& band, int record, int page, int pages)
    {
        LaidBand out;
        double previousBottom = 0;
        for (const ReportElement& e : band.elements) {
            // An element flagged yAfterPrevious is offset from the lowest bottom of all elements
            // before it; otherwise y is from the band's top. For example, with earlier bottoms at
            // 8 and 12 mm and a y of 2 mm, it starts at 14 mm.
            const double y = (e.yAfterPrevious ? previousBottom : 0) + e.y * U;
            double end = y + e.height * U;
            switch (e.kind) {
            case ReportElementKind::Text:
                // A text raises the element's bottom when its lines need more than its set height.
                end = std::max(end, layText(e, y, record, page, pages, out.items));
                break;
            case ReportElementKind::Line: {
                ReportItem line;
                line.kind = ReportItem::Line;
                line.rect = QRectF(e.x * U, y, e.width * U, e.height * U);
                line.color = e.color;
                line.thickness = e.thickness * U;
                out.items.push_back(line);
                break;
            }
            case ReportElementKind::Box: {
                ReportItem box;
                box.kind = ReportItem::Box;
                box.rect = QRectF(e.x * U, y, e.width * U, e.height * U);
                // A box with no border thickness gets an invalid colour, which paintReportPage
                // draws without a pen.
                box.color = e.thickness > 0 ? e.color : QColor();
                box.fill = e.background;
                box.thickness = e.thickness * U;
                out.items.push_back(box);
                break;
            }
            }
            previousBottom = std::max(previousBottom, end);
        }
        // The band's height is its set height or its lowest element plus the padding, whichever is
        // larger.
        out.height = std::max(band.height * U, previousBottom + band.padding * U);
        return out;
    }

    // Lays a text's lines from y; gives the bottom of the last one.
    double layText(const ReportElement& e, double y, int record, int page, int pages,
                   std::vector<ReportItem>& items)
    {
        const int fontIndex = font(e);
        const QFont& f = m_out.fonts[std::size_t(fontIndex)];
        const QFontMetricsF metrics(f);
        const double width = e.width * U;
        // Each line takes the font's line spacing, and the element's own height is only a minimum.
        const double lineHeight = metrics.lineSpacing();

        // The background box goes in before the text so it is painted underneath; its bottom is
        // fixed once the lines are counted.
        if (e.background.isValid()) {
            ReportItem box;
            box.kind = ReportItem::Box;
            box.rect = QRectF(e.x * U, y, width, e.height * U);
            box.fill = e.background;
            items.push_back(box);
        }
        // The box's index is remembered because the text items are pushed after it.
        const std::size_t backgroundAt = items.size() - (e.background.isValid() ? 1 : 0);

        QStringList lines;
        for (SourceLine& source : sourceLines(e, record, page, pages)) {
            // With skipEmptyLines, a line whose values all came out blank is dropped even if its
            // fixed text is not; a line with no values always stays.
            if (e.skipEmptyLines && source.hasValues && !source.anyValue)
                continue;
            // Only the first character is raised; the rest stays as it is.
            if (e.capitalize && !source.text.isEmpty())
                source.text[0] = source.text[0].toUpper();
            if (!e.wrap) {
                // Without wrapping, each source line stays a single line, cut with an ellipsis to
                // the element's width.
                lines << metrics.elidedText(source.text, Qt::ElideRight, width);
                continue;
            }
            QTextLayout layout(source.text, f);
            QTextOption option;
            // Breaks at spaces, or inside a word that is too long for the width.
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                QString piece = source.text.mid(line.textStart(), line.textLength());
                // Trailing spaces are dropped so that right and centred alignment ignore them.
                while (!piece.isEmpty() && piece.back().isSpace())
                    piece.chop(1);
                lines << piece;
            }
            layout.endLayout();
            // An empty source line creates no QTextLine, so a blank line is added by hand to keep
            // its place.
            if (source.text.isEmpty())
                lines << QString();
        }
        // Trailing blank lines are dropped so they add no height; blank lines in between keep
        // their place.
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();

        double lineTop = y;
        for (const QString& text : lines) {
            ReportItem item;
            item.kind = ReportItem::Text;
            item.rect = QRectF(e.x * U, lineTop, width, lineHeight);
            item.text = text;
            item.font = fontIndex;
            item.alignment = e.alignment;
            item.color = e.color;
            // An empty line pushes no item but still moves lineTop down.
            if (!text.isEmpty())
                items.push_back(item);
            lineTop += lineHeight;
        }
        // For example, three lines of 4 units from y 10 end at 22; with a set height of 15 the
        // bottom is 25.
        const double bottom = std::max(lineTop, y + e.height * U);
        if (e.background.isValid())
            items[backgroundAt].rect.setBottom(bottom);
        return bottom;
    }

    std::vector<SourceLine> sourceLines(const ReportElement& e, int record, int page, int pages)
    {
        // Starts with one empty line; each line break in a part's text opens another.
        std::vector<SourceLine> lines(1);
        for (const ReportTextPart& part : e.parts) {
            const QString text = part.isValue ? valueText(part, record, page, pages) : part.text;
            const QStringList pieces = text.split(u'\n');
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                if (i > 0)
                    lines.push_back({});
                SourceLine& line = lines.back();
                line.text += pieces[i];
                if (part.isValue) {
                    line.hasValues = true;
                    // A value made only of blanks counts as empty for skipEmptyLines.
                    line.anyValue = line.anyValue || !pieces[i].trimmed().isEmpty();
                }
            }
        }
        // A text that gives nothing at all yields no lines rather than one empty line.
        if (lines.size() == 1 && lines[0].text.isEmpty())
            lines.clear();
        return lines;
    }

    QString valueText(const ReportTextPart& part, int record, int page, int pages) const
    {
        const QString& name = part.text;
        QVariant v;
        // Built-in names are tested first, so a dataset field or variable with one of these names
        // is never asked for.
        if (name == QLatin1String("@Pagina"))
            v = page;
        else if (name == QLatin1String("@Pagine"))
            v = pages;
        else if (name == QLatin1String("@Oggi"))
            v = datetime::clockNow().date();
        else if (name == QLatin1String("@Riga"))
            v = record + 1;
        else if (name == QLatin1String("@Righe"))
            v = m_values.recordCount();
        else
            v = m_values.value(name, record);
        return withPlainBreaks(formatReportValue(v, part.format));
    }

    int font(const ReportElement& e)
    {
        const QString family = e.fontFamily.isEmpty() ? m_t.fontFamily : e.fontFamily;
        const double points = e.fontSize > 0 ? e.fontSize : m_t.fontSize;
        // Converts points to whole report units (1 pt is 25.4/72 mm), never below 1.
        const int pixels = std::max(1, qRound(points * 25.4 / 72 * U));
        // Each distinct family, size, bold and italic gets one entry in m_out.fonts, and items
        // refer to it by index.
        const auto key = std::make_tuple(family, pixels, e.bold, e.italic);
        const auto found = m_fonts.find(key);
        if (found != m_fonts.end())
            return found->second;
        QFont f(family);
        f.setPixelSize(pixels);
        f.setBold(e.bold);
        f.setItalic(e.italic);
        // The same advances at every resolution, so that what fits on paper fits on screen.
        f.setHintingPreference(QFont::PreferNoHinting);
        m_out.fonts.push_back(f);
        const int index = int(m_out.fonts.size()) - 1;
        m_fonts.emplace(key, index);
        return index;
    }

    // --- Pages -------------------------------------------------------------------------------

    void newPage(bool first = false)
    {
        // Stops runaway layouts: asking for a page beyond MaxPages raises an error.
        if (m_out.pages.size() >= std::size_t(MaxPages))
            throw EReportError(QStringLiteral("la stampa supererebbe %1 pagine").arg(MaxPages));
        // A title that runs over its page leaves no place for the heads there: they open the
        // next page, as on every later one.
        if (m_pendingHeader && !first) {
            m_pendingHeader = false;
            m_headerTops.back() = NoHeader;
        }
        m_out.pages.emplace_back();
        m_y = m_t.margins.top() * U;
        // The heads default to the top margin of each page; the first page's entry is moved once
        // the title ends.
        m_headerTops.push_back(m_y);
        // The column heads follow the title on the first page.
        if (!first)
            m_y += m_headerHeight;
        m_fresh = true;
        // m_fresh marks a page with nothing on it yet, which place uses to decide between
        // splitting and moving on.
        m_pendingHeader = first;
    }

    int currentPage() const { return int(m_out.pages.size()) - 1; }

    void put(const std::vector<ReportItem>& items, double top, int page)
    {
        const double left = m_t.margins.left() * U;
        auto& out = m_out.pages[std::size_t(page)].items;
        for (ReportItem item : items) {
            // From here the items are placed on the page: the left margin is added, and top gives
            // the band's place on the page.
            item.rect.translate(left, top);
            out.push_back(std::move(item));
        }
    }

    // Puts a band on the pages from the current position, on the next page when it does not
    // fit here but would there, split over pages when it fits nowhere whole.
    void place(LaidBand band, const ReportBand& def, int record)
    {
        const bool detail = def.kind == ReportBandKind::Detail;
        // The room on a page that holds nothing but the heads.
        const double freshRoom = m_bodyBottom - m_t.margins.top() * U - m_headerHeight;
        for (;;) {
            afterTitle(def);
            const double room = m_bodyBottom - m_y;
            // The band fits here (within 0.5 units), so it is placed whole.
            if (band.height <= room + 0.5) {
                putFragment(band.items, band.height, detail, record, true);
                return;
            }
            // The band fits on an empty page, so it moves there whole rather than being split.
            if (!m_fresh && band.height <= freshRoom) {
                newPage();
                continue;
            }
            // The band is taller than any page, so it is cut at the lowest point within the room
            // that crosses no text line.
            double cut = cutBefore(band, room);
            // No such point exists: an occupied page is left for a fresh one, and on a fresh page
            // a cut is forced.
            if (cut <= 0) {
                if (!m_fresh) {
                    newPage();
                    continue;
                }
                cut = forcedCut(band, room);
            }
            std::vector<ReportItem> first, rest;
            split(band.items, cut, first, rest);
            putFragment(first, cut, detail, record, false);
            band.items = std::move(rest);
            // The rest, shifted up by the cut, loops onto the new page; for example, a 300-unit
            // band cut at 120 goes on as 180.
            band.height -= cut;
            newPage();
        }
    }

    // On the first page the column heads come under the title, before the first other band.
    void afterTitle(const ReportBand& def)
    {
        // Title bands go above the heads; the first other band on page one places them at the
        // current position.
        if (!m_pendingHeader || def.kind == ReportBandKind::Title)
            return;
        m_pendingHeader = false;
        m_headerTops[std::size_t(currentPage())] = m_y;
        m_y += m_headerHeight;
    }

    void putFragment(const std::vector<ReportItem>& items, double height, bool detail, int record,
                     bool last)
    {
        const ReportBand* def = m_t.band(ReportBandKind::Detail);
        std::vector<ReportItem> all;
        const double width = m_t.bodyWidth() * U;
        // Odd record indexes (the second, fourth and so on) get the detail band's alternate
        // background across the body width, on each fragment of a split band.
        if (detail && def->alternateBackground.isValid() && record % 2 == 1) {
            ReportItem fill;
            fill.kind = ReportItem::Box;
            fill.rect = QRectF(0, 0, width, height);
            fill.fill = def->alternateBackground;
            all.push_back(fill);
        }
        all.insert(all.end(), items.begin(), items.end());
        // The separator goes only under the last fragment of a record.
        if (detail && last && def->separator.isValid()) {
            ReportItem rule;
            rule.kind = ReportItem::Line;
            rule.rect = QRectF(0, height, width, 0);
            rule.color = def->separator;
            rule.thickness = 0.2 * U;
            all.push_back(rule);
        }
        put(all, m_y, currentPage());
        // m_y moves down by the fragment's height, which may be more than its items cover.
        m_y += height;
        m_fresh = false;
    }

    // The lowest cut at or above `room` that passes between the lines of every text.
    static double cutBefore(const LaidBand& band, double room)
    {
        double cut = room;
        // Repeats because moving the cut up may make it cross another line. For example, room 100
        // crosses a line at 96–104 and moves to 96, which crosses a line at 92–100, so it moves
        // again to 92.
        for (bool moved = true; moved;) {
            moved = false;
            for (const ReportItem& item : band.items)
                if (item.kind == ReportItem::Text && item.rect.top() < cut &&
                    item.rect.bottom() > cut + 0.5) {
                    cut = item.rect.top();
                    moved = true;
                }
        }
        return cut;
    }

    // A fresh page cannot hold even the first line: it takes what it can, at least one line.
    static double forcedCut(const LaidBand& band, double room)
    {
        // Cuts at the bottom of the earliest-ending text line, or at the whole band when it has
        // none. The cut is then capped at the room but kept at 1 unit or more, so each pass moves
        // on.
        double cut = band.height;
        for (const ReportItem& item : band.items)
            if (item.kind == ReportItem::Text && item.rect.bottom() > 0)
                cut = std::min(cut, item.rect.bottom());
        return std::max(std::min(cut, std::max(room, 1.0)), 1.0);
    }

    static void split(const std::vector<ReportItem>& items, double cut,
                      std::vector<ReportItem>& first, std::vector<ReportItem>& rest)
    {
        for (const ReportItem& item : items) {
            // Normalized so that a rectangle with negative width or height is tested by its real
            // extent.
            const QRectF r = item.rect.normalized();
            if (item.kind == ReportItem::Text) {
                // A text line goes wholly to the side where its top lies.
                if (r.top() < cut)
                    first.push_back(item);
                else {
                    ReportItem moved = item;
                    moved.rect.translate(0, -cut);
                    rest.push_back(moved);
                }
                continue;
            }
            // Lines and boxes are cut in two where they cross.
            if (r.top() < cut || (r.height() == 0 && r.top() <= cut)) {
                ReportItem top = item;
                top.rect.setBottom(std::min(item.rect.bottom(), cut));
                first.push_back(top);
            }
            if (r.bottom() > cut) {
                ReportItem bottom = item;
                bottom.rect.setTop(std::max(item.rect.top(), cut));
                bottom.rect.translate(0, -cut);
                rest.push_back(bottom);
            }
        }
    }

    const ReportTemplate& m_t;
    const ReportValueSource& m_values;
    PreparedReport m_out;
    std::map<std::tuple<QString, int, bool, bool>, int> m_fonts;
    // One entry per page: where its header band goes, or NoHeader.
    std::vector<double> m_headerTops;
    double m_headerHeight = 0;
    double m_bodyBottom = 0;
    double m_y = 0;
    bool m_fresh = true;
    // True only on the first page while the heads are not yet placed, because title bands may
    // still come.
    bool m_pendingHeader = false;
};

} // namespace

QString formatReportValue(const QVariant& value, const QString& format)
{
    // Null and invalid values print as empty text.
    if (!value.isValid() || value.isNull())
        return QString();
    const QLocale locale = regional::locale();
    switch (value.typeId()) {
    case QMetaType::QDate:
        // Dates without a format use the regional date format; with one, Qt's format codes in the
        // regional locale.
        return format.isEmpty() ? regional::dateToStr(datetime::fromQDate(value.toDate()))
                                : locale.toString(value.toDate(), format);
    case QMetaType::QTime:
        // Times without a format print as hours.minutes, for example 09.30.
        return locale.toString(value.toTime(), format.isEmpty() ? QStringLiteral("hh.mm") : format);
    case QMetaType::QDateTime:
        return format.isEmpty()
                   ? regional::dateTimeToStr(datetime::fromQDateTime(value.toDateTime()))
                   : locale.toString(value.toDateTime(), format);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sì") : QStringLiteral("No");
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qlonglong n = value.toLongLong();
        // A format with '|' picks among choices by the value; for example, "No|Sì|Forse" gives
        // "Sì" for 1, while 5 falls back to "5".
        if (format.contains(u'|')) {
            const QStringList choices = format.split(u'|');
            if (n >= 0 && n < choices.size())
                return choices[qsizetype(n)];
        }
        return QString::number(n);
    }
    default:
        // Any other type, doubles included, uses QVariant's own conversion to text.
        return value.toString();
    }
}

PreparedReport layoutReport(const ReportTemplate& report, const ReportValueSource& values)
{
    return Layout(report, values).run();
}

void paintReportPage(QPainter& painter, const PreparedReport& report, int page)
{
    // A page out of range paints nothing.
    if (page < 0 || std::size_t(page) >= report.pages.size())
        return;
    // save and restore leave the painter's pen, brush, font and hints as the caller had them.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const ReportItem& item : report.pages[std::size_t(page)].items) {
        switch (item.kind) {
        case ReportItem::Box:
            painter.setPen(item.color.isValid() ? QPen(item.color, item.thickness)
                                                : QPen(Qt::NoPen));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(item.rect);
            break;
        case ReportItem::Line:
            // Lines go from the top-left to the bottom-right corner of their rectangle, with flat
            // caps so they end exactly there.
            painter.setPen(QPen(item.color, item.thickness, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case ReportItem::Text:
            painter.setFont(report.fonts.at(std::size_t(item.font)));
            painter.setPen(item.color);
            // Each item is a single line drawn from its top, never wrapped and not clipped to its
            // rectangle.
            painter.drawText(item.rect,
                             int(item.alignment | Qt::AlignTop) | Qt::TextSingleLine |
                                 Qt::TextDontClip,
                             item.text);
            break;
        }
    }
    painter.restore();
}

} // namespace platform
