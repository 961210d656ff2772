#pragma once

#include <QImage>
#include <QString>

namespace brasko {

// A downloaded picture read as its bytes say it is, whatever its name or the server claim:
// BMP, GIF (its first frame), JPEG or PNG. Anything else, a damaged file, or a picture too
// large to be a page's, gives a null image.
QImage leggiImmagine(const QString& percorso);

} // namespace brasko
