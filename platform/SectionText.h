#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <memory>
#include <vector>

// The text of a section list's detail line: plain text in which "<B>" and "</B>" switch bold on
// and off, and, when asked, web addresses ("http://", "https://", "www.") marked as links.
// Nothing else is markup, so a "<" anywhere else stays in the text.
namespace platform {

struct TTextRun
{
    QString text;
    bool bold = false;
    bool link = false;
    bool operator==(const TTextRun&) const = default;
};

std::vector<TTextRun> detailTextRuns(const QString& line, bool markWebAddresses);

// A laid-out block of text wrapped to a width, each line at least minLineHeight high; links
// are drawn underlined in the link colour, the rest in the painter's pen. The first line starts
// `firstIndent` pixels in (beside a picture), the lines after it use the whole width. Lines
// break between words; only a word wider than a whole line is broken inside. With
// `firstMayStartLeft`, a first word too wide for the indented first line moves the whole text
// to the left edge instead of being broken.
class TWrappedText
{
public:
    TWrappedText(const std::vector<TTextRun>& runs, const QFont& font, int width, int minLineHeight,
                 const QColor& linkColour = QColor(), int firstIndent = 0,
                 bool firstMayStartLeft = false);
    int height() const { return m_height; }
    int lineCount() const { return m_layout->lineCount(); }
    int firstLineHeight() const;
    // The text of each line, in order.
    QStringList lines() const;
    void draw(QPainter* painter, const QPoint& topLeft) const;

private:
    // Lays the text out; false when a line holds more than its width.
    bool layOut(QTextOption::WrapMode mode, int width, int firstIndent, int minLineHeight,
                bool* firstOverflows);

    std::unique_ptr<QTextLayout> m_layout;
    int m_height = 0;
};

} // namespace platform
