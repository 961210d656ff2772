/*
 * Loads an SVG drawing from a file or resource, optionally recolours it by replacing the text
 * "currentColor", and paints it onto a transparent pixmap sized for the screen's pixel ratio.
 * svgIcon reads the drawing once and paints it afresh at each requested square size.
 */
#include "platform/SvgImages.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace {

QByteArray drawing(const QString& path, const QColor& colour)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray svg = file.readAll();
    if (colour.isValid())
        svg.replace("currentColor", colour.name().toLatin1());
    return svg;
}

QPixmap render(const QByteArray& svg, const QSize& size)
{
    // With a ratio of 2, a 16×16 request makes a 32×32 pixmap marked with ratio 2, so it still
    // lays out as 16×16. Without an application the ratio is 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(size * ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

namespace platform {

QPixmap svgPixmap(const QString& path, const QSize& size, const QColor& colour)
{
    return render(drawing(path, colour), size);
}

QIcon svgIcon(const QString& path, const QColor& colour, std::initializer_list<int> sides)
{
    const QByteArray svg = drawing(path, colour);
    QIcon icon;
    for (int side : sides)
        icon.addPixmap(render(svg, QSize(side, side)));
    return icon;
}

} // namespace platform
