#include "organiser/notes/ImmaginiAppunti.h"

#include "platform/SvgImages.h"

namespace notes {

QIcon icona(const char* nome)
{
    return platform::svgIcon(QStringLiteral(":/notes/icons/%1.svg").arg(QString::fromLatin1(nome)),
                             QColor(), {16, 20, 24, 32});
}

} // namespace notes
