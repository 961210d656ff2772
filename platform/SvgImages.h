#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <initializer_list>

// The programs' pictures are SVG drawings built into them, so they show on any desktop with
// or without an icon theme. Line drawings may use "currentColor", which takes the colour
// asked for: one drawing serves a light working area and a dark title strip.
namespace platform {

// The drawing at `path` (a resource, ":/tarvo/icons/stampa.svg"), at `size` for the screen's
// pixel ratio; transparent when there is no such drawing.
QPixmap svgPixmap(const QString& path, const QSize& size, const QColor& colour = QColor());
// The drawing drawn at each of the square sizes rather than scaled, so thin lines stay crisp.
QIcon svgIcon(const QString& path, const QColor& colour, std::initializer_list<int> sides);

} // namespace platform
