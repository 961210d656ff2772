/*
 * Turns a detail line into runs of text that each share one bold and one link setting, and lays
 * those runs out as wrapped lines with QTextLayout. detailTextRuns removes the bold tags, keeping
 * one bold flag per remaining character. When asked, it also marks web addresses in a parallel
 * link flag, then merges neighbouring characters with equal flags into runs. TWrappedText turns
 * the runs into format ranges over one string. It then tries up to three layouts in turn: word
 * wrap with the first-line indent, word wrap unindented when allowed, and wrapping anywhere.
 * Height, lines and drawing all read whichever layout was made last.
 */
#include "platform/SectionText.h"

#include <QPainter>
#include <QTextOption>
#include <cmath>

namespace {

// At most one of these can match at a given position, since they differ before any of them ends.
const QStringView WebPrefixes[] = {u"http://", u"https://", u"www."};

// mid clips at the end of the text, so a prefix that would run past the end compares shorter and
// fails.
bool startsAt(QStringView text, qsizetype at, QStringView what)
{
    return text.mid(at, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// The end of a web address that starts at `start`: up to the next blank, less the punctuation
// that closes a sentence around it ("vedi www.example.it.", "(www.example.it)").
qsizetype addressEnd(QStringView text, qsizetype start)
{
    qsizetype end = start;
    // Scans to the first blank, angle bracket or double quote; "<" and ">" still count as ends
    // because the bold tags were already removed.
    while (end < text.size() && !text[end].isSpace() && text[end] != u'<' && text[end] != u'>' &&
           text[end] != u'"')
        ++end;
    while (end > start) {
        const QChar last = text[end - 1];
        const QStringView address = text.mid(start, end - start);
        if (QStringView(u".,;:!?'").contains(last) ||
            (last == u')' && address.count(u'(') < address.count(u')')))
            --end;
        else
            break;
    }
    return end;
}

void markWebAddresses(QStringView text, std::vector<bool>& link)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        qsizetype prefix = 0;
        for (QStringView p : WebPrefixes) {
            if (wordStart && startsAt(text, i, p))
                prefix = p.size();
        }
        const qsizetype end = prefix ? addressEnd(text, i) : i;
        if (end > i + prefix) {
            std::fill(link.begin() + i, link.begin() + end, true);
            // Jumps past the whole address, so no prefix inside it is matched again.
            i = end;
        } else {
            ++i;
        }
    }
}

} // namespace

namespace platform {

std::vector<TTextRun> detailTextRuns(const QString& line, bool markWeb)
{
    QString plain;
    std::vector<bool> bold;
    bool on = false;
    for (qsizetype i = 0; i < line.size();) {
        // The tags match case-insensitively ("<b>" works too) and add nothing to the plain text;
        // an unmatched "</B>" just switches bold off.
        if (startsAt(line, i, u"<B>")) {
            on = true;
            i += 3;
        } else if (startsAt(line, i, u"</B>")) {
            on = false;
            i += 4;
        } else {
            plain += line[i++];
            bold.push_back(on);
        }
    }
    // Addresses are looked for in the text without tags, so one that crosses a bold boundary is
    // still found whole.
    std::vector<bool> link(bold.size(), false);
    if (markWeb)
        markWebAddresses(plain, link);

    std::vector<TTextRun> runs;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // Starts a new run wherever a flag changes: "a<B>b</B>c" gives "a", a bold "b" and "c"; an
        // empty line gives no runs.
        if (runs.empty() || runs.back().bold != bold[i] || runs.back().link != link[i])
            runs.push_back({QString(), bold[i], link[i]});
        runs.back().text += plain[i];
    }
    return runs;
}

TWrappedText::TWrappedText(const std::vector<TTextRun>& runs, const QFont& font, int width,
                           int minLineHeight, const QColor& linkColour, int firstIndent,
                           bool firstMayStartLeft)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const TTextRun& run : runs) {
        QTextLayout::FormatRange range;
        range.start = int(text.size());
        range.length = int(run.text.size());
        if (run.bold)
            range.format.setFontWeight(QFont::Bold);
        if (run.link) {
            range.format.setFontUnderline(true);
            if (linkColour.isValid())
                range.format.setForeground(linkColour);
        }
        // Only runs with a style get a range; the rest of the text uses the layout's font
        // unchanged.
        if (run.bold || run.link)
            formats.append(range);
        text += run.text;
    }

    m_layout = std::make_unique<QTextLayout>(text, font);
    m_layout->setFormats(formats);
    bool firstOverflows = false;
    if (layOut(QTextOption::WordWrap, width, firstIndent, minLineHeight, &firstOverflows))
        return;
    // The second try, with no indent, is made only when the first line itself overflowed.
    if (firstOverflows && firstMayStartLeft) {
        firstIndent = 0;
        if (layOut(QTextOption::WordWrap, width, firstIndent, minLineHeight, &firstOverflows))
            return;
    }
    // A word wider than a whole line: only then is a word broken.
    layOut(QTextOption::WrapAtWordBoundaryOrAnywhere, width, firstIndent, minLineHeight,
           &firstOverflows);
}

bool TWrappedText::layOut(QTextOption::WrapMode mode, int width, int firstIndent, int minLineHeight,
                          bool* firstOverflows)
{
    QTextOption option;
    option.setWrapMode(mode);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    qreal y = 0;
    bool fits = true;
    *firstOverflows = false;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        const bool first = line.lineNumber() == 0;
        // The indent is clamped so the first line keeps at least one pixel; a width of zero or
        // less still gives each line a width of 1.
        const int indent = first ? std::min(firstIndent, width - 1) : 0;
        const int lineWidth = std::max(1, width - indent);
        line.setLineWidth(lineWidth);
        // A line can overrun its width only when one word could not be broken; the half pixel
        // allows for fractional text widths.
        if (line.naturalTextWidth() > lineWidth + 0.5) {
            fits = false;
            if (first)
                *firstOverflows = true;
        }
        // Each line takes a whole number of pixels, at least minLineHeight, and sits centred in
        // it: with 18 and a height of 13.4 the step is 18 and the line starts floor(4.6 / 2) = 2
        // pixels down.
        const qreal step = std::max<qreal>(minLineHeight, std::ceil(line.height()));
        line.setPosition(QPointF(indent, y + std::floor((step - line.height()) / 2)));
        y += step;
    }
    m_layout->endLayout();
    // The height is never less than minLineHeight, even when no line was made.
    m_height = std::max(int(y), minLineHeight);
    return fits;
}

QStringList TWrappedText::lines() const
{
    QStringList list;
    const QString text = m_layout->text();
    for (int i = 0; i < m_layout->lineCount(); ++i) {
        const QTextLine line = m_layout->lineAt(i);
        list << text.mid(line.textStart(), line.textLength());
    }
    return list;
}

int TWrappedText::firstLineHeight() const
{
    // Gives the first line's own rounded-up height, not its step, and falls back to the whole
    // height when there are no lines.
    return m_layout->lineCount() ? int(std::ceil(m_layout->lineAt(0).height())) : m_height;
}

void TWrappedText::draw(QPainter* painter, const QPoint& topLeft) const
{
    m_layout->draw(painter, topLeft);
}

} // namespace platform
