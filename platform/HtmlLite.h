#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

namespace platform {

// The page view of the news viewer, on Qt's rich text browser. It never reads a file or the
// network by itself: every picture of a page is asked of the owner (ImageRequest, with its
// address as the page writes it) and shown once the owner hands it over; until then, and for
// one that never comes, a small empty frame stands in. Links are reported, never followed: a
// click (or Enter on a link reached with Tab) gives HotSpotClick with the address as written,
// and the pointer moving onto or off a link gives HotSpotCovered (empty when it leaves).
// Buttons of a form that carry an onclick show as bracketed links and report ObjectClick.
class THtmlLite : public QTextBrowser
{
    Q_OBJECT
public:
    static constexpr int MaxHistory = 96;

    explicit THtmlLite(QWidget* parent = nullptr);

    // Shows a page from its bytes, from its top. Its pictures are asked for anew.
    void LoadFromBytes(const QByteArray& html);
    // Each page shown has a number of its own; pictures for an older page are ignored.
    int documentNumber() const { return m_number; }
    // Hands over a picture asked for; a null image leaves the frame of a missing one.
    void setImage(int documentNumber, const QString& src, const QImage& image);
    // The pictures asked for and not yet handed over.
    qsizetype pendingImages() const { return m_requested.size() - m_supplied.size(); }
    // The picture shown for src (the frame while none has come), for checks.
    QImage image(const QString& src) const;
    static QImage missingImage();

    // The addresses the owner has recorded as visited, the oldest dropped past MaxHistory.
    void addHistory(const QString& address);
    const QStringList& history() const { return m_history; }

signals:
    void ImageRequest(int documentNumber, const QString& src);
    void HotSpotClick(const QString& href);
    void HotSpotCovered(const QString& href);
    void ObjectClick(const QString& onclick);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QString withControls(const QString& html);
    void cover(const QString& href);
    void activate(const QString& href);

    int m_number = 0;
    QHash<QString, QUrl> m_requested; // this page's pictures, by the address written
    QSet<QString> m_supplied;
    QStringList m_controls; // the onclick texts of this page's buttons
    QString m_pressed;
    QPoint m_pressedAt;
    QString m_covered;
    QStringList m_history;
    bool m_relayoutPending = false;
};

} // namespace platform
