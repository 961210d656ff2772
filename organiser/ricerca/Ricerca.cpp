/*
 * Builds and fills the results window. The constructor lays out a label, a two-column tree and two
 * buttons. Mostra fills the tree through riempi, which adds one titled group per kind with gruppo
 * and copies each listed result into m_voci, storing its index on its row. RisultatoCorrente maps
 * the chosen row back through that index, so the rows and m_voci are always cleared and rebuilt
 * together. Opening goes through BtnApriClick, which calls the Apri hook later from the event loop
 * and then asks the Cambiato and Cerca hooks to refill the list in place when something changed.
 */
#include "organiser/ricerca/Ricerca.h"

#include "organiser/core/Supporto.h"
#include "platform/Components.h"
#include "platform/Protetto.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ricerca;

namespace {

// Where a result's index is kept on its row.
constexpr int RuoloIndice = Qt::UserRole;

// A group's title with its count, e.g. "Contatti (12)".
QString conteggio(const QString& nome, std::size_t n)
{
    return QStringLiteral("%1 (%2)").arg(nome).arg(n);
}

} // namespace

TFormRicerca::TFormRicerca(TAgganci agganci, QWidget* parent)
    : QDialog(parent), m_agganci(std::move(agganci))
{
    setObjectName(QStringLiteral("FormRicerca"));
    setWindowTitle(QStringLiteral("Risultati della ricerca"));

    m_labelEsito = platform::etichetta(this, QStringLiteral("LabelEsito"), QString());
    m_labelEsito->setWordWrap(true);
    // Plain text, so that the searched text quoted in the label is never read as rich-text markup.
    m_labelEsito->setTextFormat(Qt::PlainText);

    m_lista = new QTreeWidget(this);
    m_lista->setObjectName(QStringLiteral("ListaRisultati"));
    m_lista->setAccessibleName(QStringLiteral("Risultati della ricerca"));
    m_lista->setColumnCount(2);
    m_lista->setHeaderLabels({QStringLiteral("Risultato"), QStringLiteral("Trovato in")});
    m_lista->setAlternatingRowColors(true);
    m_lista->setUniformRowHeights(true);
    m_lista->setAllColumnsShowFocus(true);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->header()->setStretchLastSection(true);
    m_lista->setColumnWidth(0, 330);
    m_labelEsito->setBuddy(m_lista);

    m_apri = platform::pulsante(this, QStringLiteral("BtnApri"), QStringLiteral("&Apri"));
    m_apri->setToolTip(QStringLiteral("Mostra il risultato scelto dove si trova."));
    m_chiudi = platform::pulsante(this, QStringLiteral("BtnChiudi"), QStringLiteral("&Chiudi"));
    // Enter opens the result chosen in the list, never a button behind it.
    for (QPushButton* b : {m_apri, m_chiudi}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(90);
    }

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    pulsanti->addWidget(m_apri);
    pulsanti->addWidget(m_chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(m_labelEsito);
    layout->addWidget(m_lista, 1);
    layout->addLayout(pulsanti);
    resize(700, 440);
    setMinimumSize(440, 280);

    // Only result rows carry an index; activating a group title, the "… e altri" line or an unread
    // file's message does nothing.
    connect(m_lista, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, RuoloIndice).isValid())
            BtnApriClick();
    });
    // Apri is enabled only while a row that maps to a result is current.
    connect(m_lista, &QTreeWidget::currentItemChanged, this, [this] { aggiornaPulsanti(); });
    connect(m_apri, &QPushButton::clicked, this, [this] { BtnApriClick(); });
    // Closing only hides the window, so its list and m_testo stay for the next time it is shown.
    connect(m_chiudi, &QPushButton::clicked, this, &QWidget::hide);

    AttachPlacement(this);
}

void TFormRicerca::Mostra(const TRisultati& risultati)
{
    riempi(risultati);
    show();
    raise();
    activateWindow();
    m_lista->setFocus(Qt::OtherFocusReason);
}

void TFormRicerca::riempi(const TRisultati& risultati)
{
    m_testo = risultati.testo;
    // m_voci is cleared with the tree, because each row's stored index points into it.
    m_voci.clear();
    m_lista->clear();
    const std::size_t totale = risultati.totale();
    if (totale == 0)
        m_labelEsito->setText(QStringLiteral("Nessun risultato per \"%1\".").arg(m_testo));
    else
        m_labelEsito->setText((totale == 1 ? QStringLiteral("1 risultato")
                                           : QStringLiteral("%1 risultati").arg(totale)) +
                              QStringLiteral(" per \"%1\"").arg(m_testo));

    gruppo(QStringLiteral("Appuntamenti"), risultati.appuntamenti);
    gruppo(QStringLiteral("Appunti"), risultati.appunti);
    gruppo(QStringLiteral("Contatti"), risultati.contatti);
    // These rows get no index, so they can be read but never opened.
    if (!risultati.nonLetti.isEmpty()) {
        auto* titolo = new QTreeWidgetItem(
            m_lista,
            {conteggio(QStringLiteral("File non letti"), std::size_t(risultati.nonLetti.size()))});
        titolo->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
        titolo->setFirstColumnSpanned(true);
        for (const QString& messaggio : risultati.nonLetti) {
            auto* riga = new QTreeWidgetItem(titolo, {messaggio});
            riga->setFirstColumnSpanned(true);
            riga->setToolTip(0, messaggio);
        }
        titolo->setExpanded(true);
    }

    // The first result chosen, so that Enter opens it straight away.
    for (int g = 0; g < m_lista->topLevelItemCount(); ++g) {
        QTreeWidgetItem* titolo = m_lista->topLevelItem(g);
        // Only a row with an index counts, so the group of unread files is passed over.
        if (titolo->childCount() > 0 && titolo->child(0)->data(0, RuoloIndice).isValid()) {
            m_lista->setCurrentItem(titolo->child(0));
            break;
        }
    }
    // Also needed when nothing was chosen: clearing the tree leaves Apri as it was otherwise.
    aggiornaPulsanti();
}

void TFormRicerca::gruppo(const QString& nome, const TGruppo& gruppo)
{
    // A kind with nothing found gets no group at all.
    if (gruppo.totale == 0)
        return;
    auto* titolo = new QTreeWidgetItem(m_lista, {conteggio(nome, gruppo.totale)});
    QFont grassetto = titolo->font(0);
    grassetto.setBold(true);
    titolo->setFont(0, grassetto);
    titolo->setFirstColumnSpanned(true);
    for (const TRisultato& r : gruppo.voci) {
        const QString dove = r.campo + QStringLiteral(": ") + r.trovato;
        auto* riga = new QTreeWidgetItem(titolo, {r.voce, dove});
        // The index is the position the result is about to take in m_voci.
        riga->setData(0, RuoloIndice, int(m_voci.size()));
        riga->setToolTip(0, r.voce);
        riga->setToolTip(1, dove);
        m_voci.push_back(r);
    }
    // E.g. a total of 730 with 500 listed adds one line for the other 230.
    if (gruppo.totale > gruppo.voci.size()) {
        auto* altri = new QTreeWidgetItem(
            titolo, {QStringLiteral("… e altri %1: precisare la ricerca per vederli.")
                         .arg(gruppo.totale - gruppo.voci.size())});
        altri->setFirstColumnSpanned(true);
    }
    titolo->setExpanded(true);
}

const TRisultato* TFormRicerca::RisultatoCorrente() const
{
    const QTreeWidgetItem* item = m_lista->currentItem();
    if (!item || !item->data(0, RuoloIndice).isValid())
        return nullptr;
    const int indice = item->data(0, RuoloIndice).toInt();
    // The index is checked against m_voci, so a stale or wrong value gives no result rather than a
    // bad pointer.
    return indice >= 0 && std::size_t(indice) < m_voci.size() ? &m_voci[std::size_t(indice)]
                                                              : nullptr;
}

void TFormRicerca::aggiornaPulsanti()
{
    m_apri->setEnabled(RisultatoCorrente() != nullptr);
}

void TFormRicerca::BtnApriClick()
{
    const TRisultato* corrente = RisultatoCorrente();
    if (!corrente)
        return;
    // The result is captured by value: the hook and the refresh that follow may refill m_voci, and
    // a pointer into it would no longer be valid.
    QTimer::singleShot(0, this, [this, r = *corrente] {
        platform::eseguiProtetto(this, [&] {
            if (m_agganci.Apri)
                m_agganci.Apri(r);
        });
        // Back from the address book or the notes editor, where the user may have changed
        // what was found.
        if (isVisible())
            platform::eseguiProtetto(this, [this] { aggiornaSeCambiato(); });
    });
}

void TFormRicerca::aggiornaSeCambiato()
{
    // Nothing to redo before the first search, or when the hooks are missing or report no change.
    if (m_testo.isEmpty() || !m_agganci.Cambiato || !m_agganci.Cerca || !m_agganci.Cambiato())
        return;
    const std::optional<TRisultati> risultati = m_agganci.Cerca(m_testo);
    if (!risultati)
        return;
    // The same place in the list, as near as the new results allow.
    QTreeWidgetItem* prima = m_lista->currentItem();
    // The chosen row's group and its place in that group; -1 when nothing was chosen, or when a
    // group title was (for the row).
    const int gruppoPrima =
        prima ? m_lista->indexOfTopLevelItem(prima->parent() ? prima->parent() : prima) : -1;
    const int rigaPrima = prima && prima->parent() ? prima->parent()->indexOfChild(prima) : -1;
    riempi(*risultati);
    // With no row chosen before, topLevelItem(-1) gives nothing and riempi's own choice of the
    // first result stays.
    if (QTreeWidgetItem* g = m_lista->topLevelItem(gruppoPrima)) {
        // The row is clamped to the group's new length, e.g. row 7 in a group now of 5 rows
        // becomes row 4; with rigaPrima -1, child gives nothing and the title is chosen.
        QTreeWidgetItem* r = g->child(std::min(rigaPrima, g->childCount() - 1));
        m_lista->setCurrentItem(r ? r : g);
    }
}
