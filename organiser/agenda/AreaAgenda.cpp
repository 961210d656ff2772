#include "organiser/agenda/AreaAgenda.h"

#include "platform/Components.h"
#include "platform/PannelloTitolato.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using platform::pannello;
using platform::setComponentClass;

namespace {

platform::TPannelloTitolato* pannelloTitolato(QWidget* parent, const QString& stem,
                                              const QString& panel, const QString& caption)
{
    return new platform::TPannelloTitolato(panel, QStringLiteral("Titolo") + stem,
                                           QStringLiteral("Caption") + stem, caption, parent);
}

const char* const NomiColonne[7] = {"Lunedi",  "Martedi", "Mercoledi", "Giovedi",
                                    "Venerdi", "Sabato",  "Domenica"};

// The title strips of the seven columns and of the month carry two hidden buttons, as the day
// view's carries its two picture holders. They do nothing; language files name them
// ("SpeedButton1" onwards), so they stay.
void pulsantiNascosti(platform::TPannelloTitolato* pannello, int& numero)
{
    for (int i = 0; i < 2; ++i) {
        auto* pulsante = platform::componente(
            new QToolButton, QStringLiteral("SpeedButton%1").arg(numero++), "TSpeedButton");
        pannello->aggiungiAlTitolo(pulsante);
        pulsante->hide();
    }
}

} // namespace

QString TAreaAgenda::nomeColonna(int index)
{
    return QString::fromLatin1(NomiColonne[index]);
}

TAreaAgenda::TAreaAgenda(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AreaAgenda"));
    // Left: calendar above today's appointments.
    m_sinistro = pannello(this, QStringLiteral("PannelloSinistro"));
    m_sinistro->setFixedWidth(262);
    m_calendario =
        pannelloTitolato(m_sinistro, QStringLiteral("Calendario"),
                         QStringLiteral("PannelloCalendario"), QStringLiteral("Calendario"));
    m_calendario->setFixedHeight(268);
    m_scadenze =
        pannelloTitolato(m_sinistro, QStringLiteral("Scadenze"), QStringLiteral("PannelloScadenze"),
                         QStringLiteral("Appuntamenti di oggi"));
    auto* sinistroLayout = new QVBoxLayout(m_sinistro);
    sinistroLayout->setContentsMargins(0, 0, 0, 0);
    sinistroLayout->setSpacing(6);
    sinistroLayout->addWidget(m_calendario);
    sinistroLayout->addWidget(m_scadenze, 1);

    QWidget* divisore = pannello(this, QStringLiteral("PannelloDivisore"));
    divisore->setFixedWidth(6);

    // Right: one of the three views, the editing panel below the day and week views.
    m_destro = pannello(this, QStringLiteral("PannelloDestro"));
    // The views' captions show their days, written when a view is filled: they have no text
    // of their own, so none is ever part of a language file.
    m_giornaliera = pannelloTitolato(m_destro, QStringLiteral("Giornaliera"),
                                     QStringLiteral("PannelloAgendaGiornaliera"), QString());

    // The seven columns have no layout: the agenda gives each a seventh of the panel's width
    // whenever the panel is resized.
    m_settimanale = pannello(m_destro, QStringLiteral("PannelloAgendaSettimanale"));
    int nascosti = 1;
    for (int i = 0; i < 7; ++i) {
        const QString stem = nomeColonna(i);
        m_colonne[i] =
            pannelloTitolato(m_settimanale, stem, QStringLiteral("Pannello") + stem, QString());
        pulsantiNascosti(m_colonne[i], nascosti);
    }

    m_mensile = pannelloTitolato(m_destro, QStringLiteral("Mensile"),
                                 QStringLiteral("PannelloAgendaMensile"), QString());
    pulsantiNascosti(m_mensile, nascosti);

    m_modifica =
        pannelloTitolato(m_destro, QStringLiteral("Modifica"), QStringLiteral("PannelloModifica"),
                         QStringLiteral("Modifica appuntamenti"));
    m_modifica->Corpo()->setObjectName(QStringLiteral("LavoroModifica"));
    setComponentClass(m_modifica->Corpo(), "TPanel");
    m_modifica->setFixedHeight(200);

    auto* destroLayout = new QVBoxLayout(m_destro);
    destroLayout->setContentsMargins(0, 0, 0, 0);
    destroLayout->setSpacing(6);
    destroLayout->addWidget(m_giornaliera, 1);
    destroLayout->addWidget(m_settimanale, 1);
    destroLayout->addWidget(m_mensile, 1);
    destroLayout->addWidget(m_modifica);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    layout->addWidget(m_sinistro);
    layout->addWidget(divisore);
    layout->addWidget(m_destro, 1);

    mostraVista(TVista::Giorno);
}

void TAreaAgenda::mostraVista(TVista vista)
{
    m_vista = vista;
    m_giornaliera->setVisible(vista == TVista::Giorno);
    m_settimanale->setVisible(vista == TVista::SetteGiorni);
    m_mensile->setVisible(vista == TVista::Mese);
    // The month view covers the editing panel too.
    m_modifica->setVisible(vista != TVista::Mese);
}
