/*
 * Builds a small confirmation dialog from three stacked parts: a panel of wrapped help labels, the
 * caller's group, and a panel with Annulla and Conferma at the bottom right. Every part comes from
 * the Components factories, so each one gets its name and class. The dialog is fixed to the given
 * width and to the height its layout then asks for, so it cannot be resized.
 */
#include "platform/DialogoConferma.h"

#include "platform/Components.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

TPulsantiConferma dialogoConferma(QDialog* dialogo, const QStringList& aiuti, QWidget* gruppo,
                                  int larghezza)
{
    QWidget* aiuto = pannello(dialogo, QStringLiteral("PannelloAiuto"));
    auto* testi = new QVBoxLayout(aiuto);
    testi->setContentsMargins(12, 10, 12, 6);
    testi->setSpacing(8);
    // Labels are numbered from 1: three texts give Label1, Label2 and Label3.
    for (qsizetype i = 0; i < aiuti.size(); ++i) {
        QLabel* label = etichetta(aiuto, QStringLiteral("Label%1").arg(i + 1), aiuti[i]);
        label->setWordWrap(true);
        testi->addWidget(label);
    }

    QWidget* pulsanti = pannello(dialogo, QStringLiteral("PannelloPulsanti"));
    const TPulsantiConferma scelte{
        pulsante(pulsanti, QStringLiteral("Annulla"), QStringLiteral("&Annulla")),
        pulsante(pulsanti, QStringLiteral("Conferma"), QStringLiteral("&Conferma"))};
    scelte.Conferma->setDefault(true);
    auto* bottoni = new QHBoxLayout(pulsanti);
    bottoni->setContentsMargins(12, 0, 12, 10);
    // The stretch pushes both buttons to the right edge.
    bottoni->addStretch(1);
    bottoni->addWidget(scelte.Annulla);
    bottoni->addWidget(scelte.Conferma);

    auto* layout = new QVBoxLayout(dialogo);
    // Without help texts the group stands at the top, with the same room around it.
    aiuto->setVisible(!aiuti.isEmpty());
    // The 12-pixel top margin applies only when the help panel is hidden.
    layout->setContentsMargins(0, aiuti.isEmpty() ? 12 : 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(aiuto);
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(12, 0, 12, 0);
    centro->addWidget(gruppo);
    layout->addLayout(centro);
    layout->addWidget(pulsanti);
    dialogo->setFixedWidth(larghezza);
    // The height is read after all parts are added and the width is fixed, so the wrapped labels
    // are measured at their final width.
    dialogo->setFixedHeight(dialogo->sizeHint().height());
    return scelte;
}

} // namespace platform
