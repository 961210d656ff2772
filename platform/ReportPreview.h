#pragma once

#include "platform/ReportLayout.h"

#include <QAbstractScrollArea>
#include <memory>

namespace platform {

// The preview area of a report: the prepared pages one under the other on a grey ground, at a
// zoom in percent of their real size. Pages are drawn as they come into view, so a large zoom
// costs no memory. The arrow and page keys scroll.
class TReportPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TReportPreview(QWidget* parent = nullptr);

    void setReport(std::shared_ptr<const PreparedReport> report);
    const PreparedReport* report() const { return m_report.get(); }
    int pageCount() const;

    int zoom() const { return m_zoom; }
    // Any zoom from 1 percent up; the view keeps the same part of the pages in its middle.
    void setZoom(int percent);
    // The zoom at which a page is as wide as the view.
    int fitWidthZoom() const;
    void fitWidth() { setZoom(fitWidthZoom()); }

    // The page in the middle of the view, from 1; 0 without pages.
    int currentPage() const;

signals:
    void zoomChanged(int percent);
    void currentPageChanged(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double pixelsPerUnit(int zoom) const;
    QSizeF pagePixels(int zoom) const;
    double contentHeight(int zoom) const;
    void updateScrollBars();
    void pageMaybeChanged();

    std::shared_ptr<const PreparedReport> m_report;
    int m_zoom = 100;
    int m_lastPage = 0;
};

} // namespace platform
