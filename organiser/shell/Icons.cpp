/*
 * Maps an icon name to an SVG resource path under :/tarvo/icons and renders it either as a pixmap
 * at one size or as an icon at several sizes.
 */
#include "organiser/shell/Icons.h"

#include "platform/SvgImages.h"

namespace {

QString percorso(const QString& name)
{
    return QStringLiteral(":/tarvo/icons/%1.svg").arg(name);
}

} // namespace

QPixmap immagineTarvo(const QString& name, const QSize& size)
{
    return platform::svgPixmap(percorso(name), size);
}

QIcon iconaTarvo(const QString& name)
{
    return platform::svgIcon(percorso(name), QColor(), {16, 22, 24, 32, 48, 64});
}
