/*
 * Builds the day list and the seven week columns, fills them from the agenda table and routes
 * their clicks to the editing panel. Each list is filled by one positioned scan of the shared
 * table, so every refresh moves its cursor; the seven columns are filled one after another. A left
 * or right click on an entry ends in TPannelloModifica::AppuntamentoSelezionato, run through
 * eseguiProtetto; a right click also opens the list menu once setMenuListaAttivo(true) has been
 * called. Two hidden buttons carry the icons of the two expansion modes, and resizes of the weekly
 * panel lay out the seven columns by hand.
 */
#include "organiser/agenda/VisteGiorni.h"

#include "base/RegionalSettings.h"
#include "organiser/agenda/AgendaImages.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/agenda/AreaAgenda.h"
#include "organiser/agenda/PannelloModifica.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/Components.h"
#include "platform/PannelloTitolato.h"
#include "platform/Protetto.h"
#include "platform/SectionListBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using platform::setComponentClass;
using platform::TPannelloTitolato;
using platform::TSectionListBox;

namespace {

// A null icon gives a 22x20 button without a picture, to be set later.
QToolButton* pulsanteTitolo(QWidget* parent, const char* name, const char* icon,
                            const QString& hint)
{
    const QIcon immagine =
        icon ? agenda::iconaAgenda(QString::fromLatin1(icon), Qt::white) : QIcon();
    return platform::pulsanteIcona(parent, QString::fromLatin1(name), "TSpeedButton", immagine,
                                   hint, QSize(22, 20));
}

} // namespace

// Every list fills its panel body with no margins, with 24-pixel entries, 14-pixel detail lines
// and the importance pictures; single expansion is on from the start.
TSectionListBox* agenda::creaListaAppuntamenti(TPannelloTitolato* pannello, const QString& name)
{
    auto* lista =
        platform::componente(new TSectionListBox(pannello->Corpo()), name, "TSectionListBox");
    lista->SetImages(agenda::immaginiImportanza());
    lista->SetSectionHeight(24);
    lista->SetDetailHeight(14);
    lista->SetIndent(14);
    lista->SetImageSpacing(8);
    lista->SetSingleExpansion(true);
    lista->SetMarkWebAddresses(false);
    auto* layout = new QVBoxLayout(pannello->Corpo());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lista);
    return lista;
}

TVisteGiorni::TVisteGiorni(TMemTable& agenda, TAreaAgenda& area, TPannelloModifica& modifica,
                           QObject* parent)
    : QObject(parent), m_agenda(agenda), m_area(area), m_modifica(modifica)
{
    setObjectName(QStringLiteral("DayViews"));
    TPannelloTitolato* giornaliera = area.PannelloAgendaGiornaliera();
    creaPulsantiDettagli(giornaliera);
    m_listaGiornaliera = agenda::creaListaAppuntamenti(giornaliera, QStringLiteral("ListaGiornaliera"));
    // Column i is named from TAreaAgenda::nomeColonna(i).
    for (int i = 0; i < Colonne; ++i)
        m_liste[i] = agenda::creaListaAppuntamenti(area.ColonnaSettimana(i),
                               QStringLiteral("Lista") + TAreaAgenda::nomeColonna(i));
    creaMenuLista();

    connect(m_listaGiornaliera, &TSectionListBox::sectionClick, this,
            &TVisteGiorni::ListaGiornalieraSectionClick);
    connect(m_listaGiornaliera, &TSectionListBox::mouseUp, this,
            &TVisteGiorni::ListaAppuntamentiMouseUp);
    // Each column's lambdas capture its index, so one handler serves all seven.
    for (int i = 0; i < Colonne; ++i) {
        connect(m_liste[i], &TSectionListBox::sectionClick, this,
                [this, i](int index) { ListaSettimanaSectionClick(i, index); });
        connect(m_liste[i], &TSectionListBox::mouseUp, this,
                [this, i](Qt::MouseButton button, const QPoint& point) {
                    ListaSettimanaMouseUp(i, button, point);
                });
    }
    connect(m_btnEspandiTutto, &QToolButton::clicked, this, &TVisteGiorni::BtnEspandiTuttoClick);
    connect(m_btnCollassaTutto, &QToolButton::clicked, this, &TVisteGiorni::BtnCollassaTuttoClick);
    connect(m_btnSingoloMultiplo, &QToolButton::clicked, this,
            &TVisteGiorni::BtnSingoloMultiploClick);

    area.PannelloAgendaSettimanale()->installEventFilter(this);
    // The columns are laid out at once, before any resize event arrives.
    PannelloAgendaSettimanaleResize();
}

void TVisteGiorni::creaPulsantiDettagli(TPannelloTitolato* pannello)
{
    // The two hidden buttons hold the pictures of the two expansion modes.
    m_fakeMultiplo =
        pulsanteTitolo(nullptr, "FakeBtnEspandiMultiplo", "espansione-multipla", QString());
    m_fakeSingolo =
        pulsanteTitolo(nullptr, "FakeBtnEspandiSingolo", "espansione-singola", QString());
    pannello->aggiungiAlTitolo(m_fakeMultiplo);
    pannello->aggiungiAlTitolo(m_fakeSingolo);
    m_fakeMultiplo->hide();
    m_fakeSingolo->hide();

    // A separate panel holds the three working buttons side by side, one pixel apart, and goes
    // into the title.
    QWidget* panel6 = platform::pannello(nullptr, QStringLiteral("Panel6"));
    m_btnEspandiTutto =
        pulsanteTitolo(panel6, "BtnEspandiTutto", "espandi-tutto",
                       QStringLiteral("Espande i dettagli di tutti gli appuntamenti."));
    m_btnCollassaTutto =
        pulsanteTitolo(panel6, "BtnCollassaTutto", "collassa-tutto",
                       QStringLiteral("Collassa i dettagli di tutti gli appuntamenti."));
    m_btnSingoloMultiplo = pulsanteTitolo(
        panel6, "BtnSingoloMultiplo", nullptr,
        QStringLiteral("Attiva/disattiva l'espansione multipla dei dettagli degli appuntamenti."));
    // Single expansion is the mode in force at start.
    m_btnSingoloMultiplo->setIcon(m_fakeSingolo->icon());
    auto* layout = new QHBoxLayout(panel6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_btnEspandiTutto);
    layout->addWidget(m_btnCollassaTutto);
    layout->addWidget(m_btnSingoloMultiplo);
    pannello->aggiungiAlTitolo(panel6);
}

void TVisteGiorni::creaMenuLista()
{
    // One menu, parented to the right panel, serves all eight lists; "Copia In" starts empty.
    m_popupLista = new QMenu(m_area.PannelloDestro());
    m_popupLista->setObjectName(QStringLiteral("PopupListaAppuntamenti"));
    m_popupSposta = m_popupLista->addAction(QStringLiteral("Sposta Appuntamento"));
    m_popupSposta->setObjectName(QStringLiteral("PopupSpostaAppuntamento"));
    setComponentClass(m_popupSposta, "TMenuItem");
    QAction* n2 = m_popupLista->addSeparator();
    n2->setObjectName(QStringLiteral("N2"));
    setComponentClass(n2, "TMenuItem");
    m_popupCopiaIn = new QMenu(QStringLiteral("Copia In"), m_popupLista);
    m_popupCopiaIn->setObjectName(QStringLiteral("PopupCopiaIn"));
    m_popupCopiaIn->menuAction()->setObjectName(QStringLiteral("PopupCopiaIn"));
    setComponentClass(m_popupCopiaIn->menuAction(), "TMenuItem");
    m_popupLista->addMenu(m_popupCopiaIn);
}

QLabel* TVisteGiorni::CaptionGiornaliera() const
{
    return m_area.PannelloAgendaGiornaliera()->Caption();
}

QLabel* TVisteGiorni::CaptionSettimana(int colonna) const
{
    return m_area.ColonnaSettimana(colonna)->Caption();
}

void TVisteGiorni::AggiornaListaAppuntamenti(TSectionListBox* lista, QLabel* label,
                                             const QDate& giorno)
{
    // The same text is the caption and the key of the same-day check below.
    const QString data = regional::dateToStr(datetime::fromQDate(giorno));
    // Refreshing the same day keeps the entry chosen in it, when it is still there.
    const QString scelta = label->text() == data && lista->SelectedSection() >= 0
                               ? lista->SectionCaption(lista->SelectedSection())
                               : QString();
    label->setText(data);
    lista->setAccessibleName(QStringLiteral("Appuntamenti del ") + data);
    // The list is emptied before positioning, so a day with no appointments, or a failed
    // positioning, leaves it empty under its new caption.
    lista->Clear();
    // One positioned scan of the table sorted on "Giorno;Ora": from the day's first
    // appointment to the first of another day.
    const std::int32_t numero = datetime::dayNumber(giorno);
    if (!agenda::posizionaGiorno(m_agenda, numero))
        return;
    const agenda::TCampiAgenda campi(m_agenda);
    for (; !m_agenda.Eof() && campi.giorno() == numero; m_agenda.Next()) {
        const agenda::TVoce voce = campi.voce(true);
        lista->AddSection(voce.caption, voce.immagine, voce.colore, voce.dettagli);
    }
    if (!scelta.isEmpty())
        lista->SelectSection(lista->IndexOfSection(scelta));
}

void TVisteGiorni::AggiornaGiorno(const QDate& selezionato)
{
    AggiornaListaAppuntamenti(m_listaGiornaliera, CaptionGiornaliera(), selezionato);
}

void TVisteGiorni::AggiornaSettimana(const QDate& selezionato)
{
    // Column i shows the selected day plus i - 3: with the 10th selected the columns show the 7th
    // to the 13th, and column 3 is the selected day.
    for (int i = 0; i < Colonne; ++i)
        AggiornaListaAppuntamenti(m_liste[i], CaptionSettimana(i), selezionato.addDays(i - 3));
}

void TVisteGiorni::sezioneCliccata(TSectionListBox* lista, int index, QLabel* label)
{
    // The editing panel gets the list, the entry's index and the caption that holds the list's
    // date.
    platform::eseguiProtetto(lista->window(),
                             [&] { m_modifica.AppuntamentoSelezionato(lista, index, label); });
}

void TVisteGiorni::ListaGiornalieraSectionClick(int index)
{
    sezioneCliccata(m_listaGiornaliera, index, CaptionGiornaliera());
}

bool TVisteGiorni::ScegliAppuntamento(std::int32_t giorno, std::int32_t msecs)
{
    // TrovaAppuntamento puts the cursor on the record, whose caption is then looked up in the day
    // list; if that list shows another day the lookup gives -1 and the result is false.
    if (!agenda::TrovaAppuntamento(m_agenda, giorno, msecs))
        return false;
    // Captions are unique within a day: one appointment per time.
    const int index =
        m_listaGiornaliera->IndexOfSection(agenda::TCampiAgenda(m_agenda).voce(false).caption);
    if (index < 0)
        return false;
    m_listaGiornaliera->SelectSection(index);
    m_listaGiornaliera->FocusSection(index);
    ListaGiornalieraSectionClick(index);
    return true;
}

void TVisteGiorni::ListaSettimanaSectionClick(int colonna, int index)
{
    sezioneCliccata(m_liste.at(colonna), index, CaptionSettimana(colonna));
}

void TVisteGiorni::ListaAppuntamentiMouseUp(Qt::MouseButton button, const QPoint& point)
{
    if (button == Qt::RightButton)
        AppuntamentoMouseDestro(m_listaGiornaliera, point.x(), point.y());
}

void TVisteGiorni::ListaSettimanaMouseUp(int colonna, Qt::MouseButton button, const QPoint& point)
{
    if (button == Qt::RightButton)
        AppuntamentoMouseDestro(m_liste.at(colonna), point.x(), point.y());
}

void TVisteGiorni::AppuntamentoMouseDestro(TSectionListBox* lista, int x, int y)
{
    // Outside any entry hit.section is negative: the two commands are disabled, yet the menu still
    // opens.
    const TSectionListBox::THit hit = lista->SectionAt(QPoint(x, y));
    const bool suVoce = hit.section >= 0;
    m_popupSposta->setEnabled(suVoce);
    m_popupCopiaIn->menuAction()->setEnabled(suVoce);
    if (suVoce) {
        // The entry and detail under the pointer are chosen and focused, then loaded into the
        // editing panel as a left click does.
        lista->SelectSection(hit.section, hit.detail);
        lista->FocusSection(lista->SelectedSection());
        if (lista == m_listaGiornaliera) {
            ListaGiornalieraSectionClick(hit.section);
        } else {
            // The clicked list is matched against the seven columns to find its index.
            for (int i = 0; i < Colonne; ++i)
                if (m_liste[i] == lista)
                    ListaSettimanaSectionClick(i, hit.section);
        }
    }
    // The menu opens at the click point, mapped from the list's viewport to the screen.
    if (m_menuListaAttivo)
        m_popupLista->popup(lista->viewport()->mapToGlobal(QPoint(x, y)));
}

void TVisteGiorni::BtnEspandiTuttoClick()
{
    m_listaGiornaliera->ExpandAll();
}

void TVisteGiorni::BtnCollassaTuttoClick()
{
    m_listaGiornaliera->CollapseAll();
}

void TVisteGiorni::BtnSingoloMultiploClick()
{
    // The new mode is the opposite of the day list's; all eight lists take it, and the button
    // shows its picture.
    const bool singola = !m_listaGiornaliera->SingleExpansion();
    m_listaGiornaliera->SetSingleExpansion(singola);
    for (TSectionListBox* lista : m_liste)
        lista->SetSingleExpansion(singola);
    m_btnSingoloMultiplo->setIcon(singola ? m_fakeSingolo->icon() : m_fakeMultiplo->icon());
}

void TVisteGiorni::PannelloAgendaSettimanaleResize()
{
    QWidget* pannello = m_area.PannelloAgendaSettimanale();
    // Each column a seventh of the width; the few pixels left over stay empty.
    const int larghezza = pannello->width() / Colonne;
    for (int i = 0; i < Colonne; ++i)
        m_area.ColonnaSettimana(i)->setGeometry(i * larghezza, 0, larghezza, pannello->height());
}

bool TVisteGiorni::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the weekly panel are acted on; the event still goes to the base filter.
    if (watched == m_area.PannelloAgendaSettimanale() && event->type() == QEvent::Resize)
        PannelloAgendaSettimanaleResize();
    return QObject::eventFilter(watched, event);
}
