#include "organiser/notes/ComponentiAppunti.h"

#include "platform/Components.h"
#include "platform/SvgImages.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace notes {

QIcon icona(const char* nome)
{
    return platform::svgIcon(QStringLiteral(":/notes/icons/%1.svg").arg(QString::fromLatin1(nome)),
                             QColor(), {16, 20, 24, 32});
}

QWidget* barraStrumenti(QWidget* parent, const QString& nome)
{
    QWidget* barra = platform::pannello(parent, nome);
    auto* layout = new QHBoxLayout(barra);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addStretch(1);
    return barra;
}

QToolButton* pulsanteStrumento(QWidget* barra, const QString& nome, const char* immagine,
                               const QString& hint)
{
    QToolButton* pulsante = platform::pulsanteIcona(barra, nome, "TSpeedButton", icona(immagine),
                                                    hint, QSize(32, 32), QSize(24, 24));
    // Before the stretch that keeps the buttons to the left.
    auto* layout = static_cast<QHBoxLayout*>(barra->layout());
    layout->insertWidget(layout->count() - 1, pulsante);
    return pulsante;
}

} // namespace notes
