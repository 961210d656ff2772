#include "organiser/agenda/AgendaImages.h"

#include "platform/SvgImages.h"

namespace {

QString percorso(const QString& name)
{
    return QStringLiteral(":/agenda/icons/%1.svg").arg(name);
}

} // namespace

namespace agenda {

QList<QPixmap> immaginiImportanza()
{
    // Drawn for each caller rather than kept, so no picture outlives the application.
    QList<QPixmap> list;
    for (const char* name : {"importanza-normale", "importanza-importante", "importanza-urgente"})
        list << platform::svgPixmap(percorso(QString::fromLatin1(name)), QSize(14, 14), Qt::black);
    return list;
}

QIcon iconaAgenda(const QString& name, const QColor& colour)
{
    return platform::svgIcon(percorso(name), colour, {16, 20, 24, 32});
}

} // namespace agenda
