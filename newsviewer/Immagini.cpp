#include "newsviewer/Immagini.h"

#include <QImageReader>

namespace {

// A news page's pictures are a few hundred pixels across; this is far past any of them.
constexpr int MaxLato = 8192;
constexpr qint64 MaxPunti = 16 * 1024 * 1024;

} // namespace

namespace brasko {

QImage leggiImmagine(const QString& percorso)
{
    QImageReader lettore(percorso);
    lettore.setDecideFormatFromContent(true);
    const QByteArray formato = lettore.format();
    if (formato != "bmp" && formato != "gif" && formato != "jpeg" && formato != "jpg" &&
        formato != "png")
        return QImage();
    const QSize misura = lettore.size();
    if (!misura.isValid() || misura.width() > MaxLato || misura.height() > MaxLato ||
        qint64(misura.width()) * misura.height() > MaxPunti)
        return QImage();
    QImage immagine;
    if (!lettore.read(&immagine))
        return QImage();
    return immagine;
}

} // namespace brasko
