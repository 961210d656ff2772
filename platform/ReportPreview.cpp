/*
 * Shows a PreparedReport as a column of white sheets in a scrolled viewport, scaled from report
 * units to pixels by the screen's logical DPI and the zoom. The scroll bars hold the only position
 * state: each paint works out from their values where every sheet falls and draws just the visible
 * ones through paintReportPage. Changes of report, zoom or size refresh the scroll ranges, and
 * these changes and scrolling all end in pageMaybeChanged, which emits currentPageChanged only
 * when the middle page differs from the one last reported.
 */
#include "platform/ReportPreview.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace platform {

namespace {

// Room around and between the pages, in pixels.
constexpr int Gap = 16;

} // namespace

TReportPreview::TReportPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Strong focus lets the widget take keyboard focus, so Home and End reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette ground = viewport()->palette();
    ground.setColor(QPalette::Window, QColor(0x80, 0x84, 0x8a));
    viewport()->setPalette(ground);
    viewport()->setBackgroundRole(QPalette::Window);
    setAccessibleName(QStringLiteral("Anteprima"));
}

void TReportPreview::setReport(std::shared_ptr<const PreparedReport> report)
{
    m_report = std::move(report);
    updateScrollBars();
    // A new report always starts at its first page.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    pageMaybeChanged();
}

int TReportPreview::pageCount() const
{
    return m_report ? int(m_report->pages.size()) : 0;
}

double TReportPreview::pixelsPerUnit(int zoom) const
{
    // Logical DPI gives pixels per inch; dividing by 25.4 gives pixels per mm, then by the units
    // per mm. At 96 DPI and 100 percent this is about 0.0378, so an A4 page 21000 units wide comes
    // to about 794 pixels.
    return logicalDpiX() / 25.4 / ReportUnitsPerMm * zoom / 100.0;
}

QSizeF TReportPreview::pagePixels(int zoom) const
{
    return m_report ? m_report->pageSize * pixelsPerUnit(zoom) : QSizeF();
}

double TReportPreview::contentHeight(int zoom) const
{
    // One gap above the first page and one after each page, so no pages still leaves a gap.
    return Gap + pageCount() * (pagePixels(zoom).height() + Gap);
}

void TReportPreview::setZoom(int percent)
{
    percent = std::max(1, percent);
    if (percent == m_zoom)
        return;
    // The point in the middle of the view stays there.
    const double oldHeight = contentHeight(m_zoom);
    // Both positions are kept as fractions of the whole content, measured at the view's middle.
    // For example, a scroll value of 700 with a viewport 600 high in content 2000 high gives 0.5;
    // if the new content is 3950 high, the new value is 0.5 × 3950 − 300 = 1675.
    const double middle =
        oldHeight > 0 ? (verticalScrollBar()->value() + viewport()->height() / 2.0) / oldHeight : 0;
    const double oldWidth = pagePixels(m_zoom).width() + 2 * Gap;
    const double across =
        oldWidth > 0 ? (horizontalScrollBar()->value() + viewport()->width() / 2.0) / oldWidth : 0;
    m_zoom = percent;
    // The ranges must match the new zoom first, or the setValue calls below would be clamped to
    // the old range.
    updateScrollBars();
    verticalScrollBar()->setValue(int(middle * contentHeight(m_zoom) - viewport()->height() / 2.0));
    horizontalScrollBar()->setValue(
        int(across * (pagePixels(m_zoom).width() + 2 * Gap) - viewport()->width() / 2.0));
    viewport()->update();
    emit zoomChanged(m_zoom);
    pageMaybeChanged();
}

int TReportPreview::fitWidthZoom() const
{
    const double page = pagePixels(100).width();
    if (page <= 0)
        return m_zoom;
    // The vertical bar's width is taken off even when it is hidden, so the fitted page still fits
    // once the bar appears. For example, a viewport 900 wide with a 17-pixel bar leaves 851, and a
    // 794-pixel page gives 107 percent.
    const int available = viewport()->width() - 2 * Gap - verticalScrollBar()->sizeHint().width();
    return std::max(1, int(std::floor(available * 100.0 / page)));
}

int TReportPreview::currentPage() const
{
    const int pages = pageCount();
    if (pages == 0)
        return 0;
    const double step = pagePixels(m_zoom).height() + Gap;
    // The leading gap is removed so that pages sit at whole multiples of step. For example, with
    // 1139-pixel steps, a scroll value of 1000 and a viewport 600 high, 1000 + 300 − 16 = 1284
    // falls on page 2.
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0 - Gap;
    return std::clamp(int(middle / step) + 1, 1, pages);
}

void TReportPreview::updateScrollBars()
{
    const QSizeF page = pagePixels(m_zoom);
    const int width = int(std::ceil(page.width())) + 2 * Gap;
    const int height = int(std::ceil(contentHeight(m_zoom)));
    // The maximum is the overflow beyond the viewport, never negative, so content smaller than the
    // view does not scroll.
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
}

void TReportPreview::pageMaybeChanged()
{
    const int page = currentPage();
    if (page == m_lastPage)
        return;
    m_lastPage = page;
    setAccessibleDescription(page > 0 ? QStringLiteral("Pagina %1 di %2").arg(page).arg(pageCount())
                                      : QString());
    emit currentPageChanged(page);
}

void TReportPreview::paintEvent(QPaintEvent*)
{
    if (!m_report)
        return;
    QPainter painter(viewport());
    const QSizeF page = pagePixels(m_zoom);
    // The sheet is centred when the view is wider than the page, otherwise it sits one gap from
    // the left edge before scrolling.
    const double left = std::max(double(Gap), (viewport()->width() - page.width()) / 2) -
                        horizontalScrollBar()->value();
    double top = Gap - verticalScrollBar()->value();
    const double scale = pixelsPerUnit(m_zoom);
    for (int p = 0; p < pageCount(); ++p, top += page.height() + Gap) {
        const QRectF sheet(left, top, page.width(), page.height());
        // Sheets wholly above the view are skipped; because sheets go downward in order, the first
        // one below the view ends the loop.
        if (sheet.bottom() < 0)
            continue;
        if (sheet.top() > viewport()->height())
            break;
        // A translucent shadow offset by 3 pixels, drawn before the sheet covers all of it but its
        // lower right edge.
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 70));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        // The clip keeps items that reach beyond the paper from drawing onto the grey ground, and
        // translate plus scale give paintReportPage the report units it requires.
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        painter.scale(scale, scale);
        paintReportPage(painter, *m_report, p);
        painter.restore();
    }
}

void TReportPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    pageMaybeChanged();
}

void TReportPreview::scrollContentsBy(int, int)
{
    // The deltas are ignored because paintEvent places every sheet from the current scroll values,
    // so the whole viewport is repainted.
    viewport()->update();
    pageMaybeChanged();
}

void TReportPreview::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        verticalScrollBar()->setValue(0);
        return;
    case Qt::Key_End:
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        return;
    default:
        // Other keys, such as the arrows and Page Up/Down, keep the scroll area's own handling.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

} // namespace platform
