/*
 * Turns a picture name into an icon from the notes' SVG resources, and puts such icons on
 * tool-strip buttons.
 */
#include "organiser/notes/ComponentiAppunti.h"

#include "platform/Components.h"
#include "platform/SvgImages.h"

namespace notes {

QIcon icona(const char* nome)
{
    // For example "stampa" gives ":/notes/icons/stampa.svg", drawn at the four sizes listed.
    return platform::svgIcon(QStringLiteral(":/notes/icons/%1.svg").arg(QString::fromLatin1(nome)),
                             QColor(), {16, 20, 24, 32});
}

QToolButton* pulsanteStrumento(QWidget* barra, const QString& nome, const char* immagine,
                               const QString& hint)
{
    return platform::pulsanteStrumento(barra, nome, icona(immagine), hint);
}

} // namespace notes
