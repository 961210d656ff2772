// The notes editor's window: its grid, entry fields, buttons and menus, what it shows at each
// opening, and the entry fields filled from the grid.
#include "organiser/notes/Appunticategoria.h"

#include "base/RegionalSettings.h"
#include "organiser/core/Azione.h"
#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/ModelloTabella.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/notes/ComponentiAppunti.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/CampoArchiviato.h"
#include "platform/Components.h"
#include "platform/DBGrid.h"
#include "platform/DateEdit.h"
#include "platform/Protetto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Serves both as the tag that tells AggiornaListaCategorie which menu to rebuild and as the first
// argument EsportaAppunto receives for a move. Any other tag means copy.
const QString Sposta = QStringLiteral("Sposta");

// An event handler of the editor, run so that an error is shown and the action stops.
template <class Azione> auto protetto(QWidget* finestra, Azione azione)
{
    // The returned handler ignores any arguments the signal passes, so one wrapper fits CellClick,
    // KeyUp and clicked alike.
    return [finestra, azione](auto&&...) { eseguiProtetto(finestra, azione); };
}

} // namespace

// Keeps references to both tables, the stream format, the shared categories and the print action,
// all owned elsewhere, so each must outlive the window.
TFormAppuntiCategoria::TFormAppuntiCategoria(TMemTable& appunti, TMemTable& ausiliaria,
                                             TCustomStreamFormat& formato,
                                             TCategorieAppunti& categorie, const TAzione& stampa,
                                             QWidget* parent)
    : QDialog(parent), m_appunti(appunti), m_ausiliaria(ausiliaria), m_formato(formato),
      m_categorie(categorie), m_stampa(stampa)
{
    setObjectName(QStringLiteral("FormAppuntiCategoria"));
    setWindowTitle(QStringLiteral("Appunti:"));

    QWidget* barra = barraStrumenti(this, QStringLiteral("BarraPulsanti"));
    m_btnSvuota = notes::pulsanteStrumento(
        barra, QStringLiteral("BtnSvuota"), "svuota",
        QStringLiteral("Elimina tutti gli appunti della categoria corrente"));
    m_btnStampa =
        notes::pulsanteStrumento(barra, QStringLiteral("BtnStampa"), "stampa",
                                 QStringLiteral("Stampa gli appunti della categoria corrente"));

    m_griglia = componente(new TDBGrid(this), QStringLiteral("Griglia"), "TDBGrid");
    m_griglia->setAccessibleName(QStringLiteral("Appunti della categoria"));
    // The column order here sets the indexes used below: 0 is Priorità, 1 Data, 2 Commento and 3
    // Descrizione.
    m_modello = new TModelloTabella(m_appunti,
                                    {{campi::Priorita, QStringLiteral("Priorità")},
                                     {campi::Data, QStringLiteral("Data")},
                                     {campi::Commento, QStringLiteral("Commento")},
                                     {campi::Descrizione, QStringLiteral("Descrizione")}},
                                    this);
    m_modello->collega(*m_griglia);
    // Only the first three columns get a width here; Descrizione is left as the grid sizes it.
    m_griglia->setColumnWidth(0, 70);
    m_griglia->setColumnWidth(1, 90);
    m_griglia->setColumnWidth(2, 220);

    auto* gruppo = componente(new QGroupBox(QStringLiteral("Inserimento Dati"), this),
                              QStringLiteral("GroupBox1"), "TGroupBox");
    creaCampi(gruppo);

    // The buttons keep to the right in a panel of their own (Panel1).
    QWidget* pulsanti = pannello(this, QStringLiteral("PannelloPulsanti"));
    QWidget* allinea = pannello(pulsanti, QStringLiteral("Panel1"));
    m_aggiungi = pulsante(allinea, QStringLiteral("Aggiungi"), QStringLiteral("&Aggiungi"));
    m_aggiungi->setToolTip(
        QStringLiteral("Aggiunge un appunto con i dati nei campi sopra riportati"));
    // As the default button, Aggiungi is pressed by Enter in the Commento field.
    m_aggiungi->setDefault(true);
    m_modifica = pulsante(allinea, QStringLiteral("Modifica"), QStringLiteral("&Modifica"));
    m_modifica->setToolTip(
        QStringLiteral("Modifica l'appunto corrente con i dati nei campi sopra riportati"));
    m_elimina = pulsante(allinea, QStringLiteral("Elimina"), QStringLiteral("&Elimina"));
    m_elimina->setToolTip(QStringLiteral("Elimina l'appunto corrente"));
    for (QPushButton* b : {m_aggiungi, m_modifica, m_elimina})
        b->setMinimumWidth(90);
    pulsantiADestra(pulsanti, allinea, {m_aggiungi, m_modifica, m_elimina}, QMargins());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 8);
    layout->setSpacing(6);
    layout->addWidget(barra);
    layout->addWidget(m_griglia, 1);
    layout->addWidget(gruppo);
    layout->addWidget(pulsanti);
    resize(680, 540);
    setMinimumSize(480, 420);

    creaMenu();

    // CellClick and KeyUp both copy the current note into the entry fields; only KeyUp also loads
    // its priority.
    connect(m_griglia, &TDBGrid::CellClick, this, protetto(this, [this] { GrigliaCellClick(); }));
    connect(m_griglia, &TDBGrid::KeyUp, this, protetto(this, [this] { GrigliaKeyUp(); }));
    // TitleClick carries the column, so the column is captured by value into the protected action
    // instead of going through protetto.
    connect(m_griglia, &TDBGrid::TitleClick, this, [this](int colonna) {
        eseguiProtetto(this, [this, colonna] { GrigliaTitleClick(colonna); });
    });
    connect(m_aggiungi, &QPushButton::clicked, this, protetto(this, [this] { AggiungiClick(); }));
    connect(m_modifica, &QPushButton::clicked, this, protetto(this, [this] { AggiornaClick(); }));
    connect(m_elimina, &QPushButton::clicked, this, protetto(this, [this] { EliminaClick(); }));
    connect(m_btnSvuota, &QToolButton::clicked, this, protetto(this, [this] { BtnSvuotaClick(); }));
    connect(m_btnStampa, &QToolButton::clicked, this, protetto(this, [this] { BtnStampaClick(); }));

    // Runs last, once objectName is set, so the placement reads the FormAppuntiCategoria section.
    AttachPlacement(this);
}

TFormAppuntiCategoria::~TFormAppuntiCategoria() = default;

void TFormAppuntiCategoria::creaCampi(QWidget* gruppo)
{
    m_data = componente(new TDateEdit(gruppo), QStringLiteral("Data"), "TDateEdit");
    m_editPriorita =
        componente(new QSpinBox(gruppo), QStringLiteral("EditPriorita"), "TRxSpinEdit");
    // Allows negative priorities. A value read from the table outside -9999 .. 9999 is clamped by
    // the spin box.
    m_editPriorita->setRange(-9999, 9999);
    m_editPriorita->setMinimumWidth(80);
    m_commento = componente(new QLineEdit(gruppo), QStringLiteral("Commento"), "TEdit");
    // Matches the 256 characters that Commento has in the notes table schema.
    m_commento->setMaxLength(256);
    m_descrizione = componente(new QPlainTextEdit(gruppo), QStringLiteral("Descrizione"), "TMemo");
    m_descrizione->setTabChangesFocus(true);
    // Starts on today's date. A later note with no readable date leaves the field unchanged.
    m_data->setDate(datetime::clockNow().date());
    // Makes the field tall enough for four lines of text plus a small margin.
    m_descrizione->setFixedHeight(m_descrizione->fontMetrics().lineSpacing() * 4 + 12);
    campoArchiviato(m_commento);
    campoArchiviato(m_descrizione);

    QLabel* etichettaData = etichetta(gruppo, QStringLiteral("Label1"), QStringLiteral("Data"));
    QLabel* etichettaPriorita =
        etichetta(gruppo, QStringLiteral("Label4"), QStringLiteral("Priorità"));
    QLabel* etichettaCommento =
        etichetta(gruppo, QStringLiteral("Label2"), QStringLiteral("Commento"));
    QLabel* etichettaDescrizione =
        etichetta(gruppo, QStringLiteral("Label3"), QStringLiteral("Descrizione"));
    // Ties each label to its field for focus and for accessibility.
    etichettaData->setBuddy(m_data);
    etichettaPriorita->setBuddy(m_editPriorita);
    etichettaCommento->setBuddy(m_commento);
    etichettaDescrizione->setBuddy(m_descrizione);
    etichettaDescrizione->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* campi = new QGridLayout(gruppo);
    campi->setContentsMargins(10, 8, 10, 10);
    campi->setHorizontalSpacing(8);
    campi->setVerticalSpacing(6);
    auto* primaRiga = new QHBoxLayout;
    primaRiga->setSpacing(8);
    primaRiga->addWidget(m_data);
    primaRiga->addSpacing(16);
    primaRiga->addWidget(etichettaPriorita);
    primaRiga->addWidget(m_editPriorita);
    primaRiga->addStretch(1);
    campi->addWidget(etichettaData, 0, 0);
    campi->addLayout(primaRiga, 0, 1);
    campi->addWidget(etichettaCommento, 1, 0);
    campi->addWidget(m_commento, 1, 1);
    campi->addWidget(etichettaDescrizione, 2, 0);
    campi->addWidget(m_descrizione, 2, 1);
    campi->setColumnStretch(1, 1);
}

void TFormAppuntiCategoria::creaMenu()
{
    // The popup is a child of the grid, and the two submenus are children of the popup, so each is
    // destroyed with its parent.
    m_popupGriglia = componente(new QMenu(m_griglia), QStringLiteral("PopupGriglia"), "TPopupMenu");
    m_popupSpostaAppunto = componente(new QMenu(QStringLiteral("Sposta appunto"), m_popupGriglia),
                                      QStringLiteral("PopupSpostaAppunto"), "TMenuItem");
    m_popupCopiaAppunto = componente(new QMenu(QStringLiteral("Copia appunto"), m_popupGriglia),
                                     QStringLiteral("PopupCopiaAppunto"), "TMenuItem");
    m_popupGriglia->addMenu(m_popupSpostaAppunto);
    m_popupGriglia->addMenu(m_popupCopiaAppunto);

    m_griglia->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is in viewport coordinates, so it is mapped from the viewport, not from
    // the grid.
    connect(m_griglia, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        m_popupGriglia->popup(m_griglia->viewport()->mapToGlobal(punto));
    });
}

const QString& TFormAppuntiCategoria::CategoriaCorrente() const
{
    return m_categorie.CategoriaCorrente();
}

void TFormAppuntiCategoria::SetCategoriaCorrente(const QString& nome)
{
    m_categorie.SetCategoriaCorrente(nome);
}

void TFormAppuntiCategoria::showEvent(QShowEvent* event)
{
    // FormShow runs on every show, before the base class handles the event, so a reopened editor
    // refreshes its title, rows and menus.
    eseguiProtetto(this, [this] { FormShow(); });
    QDialog::showEvent(event);
}

void TFormAppuntiCategoria::FormShow()
{
    // There is no space between the prefix and the name: a category Lavoro gives the title
    // Appunti:Lavoro.
    setWindowTitle(QStringLiteral("Appunti:") + CategoriaCorrente());
    m_modello->aggiorna();
    // Both menus are rebuilt from the shared names, so categories added or deleted since the last
    // show are reflected.
    AggiornaListaCategorie(Sposta);
    AggiornaListaCategorie(QStringLiteral("Copia"));
    // Fills the entry fields from the current row and leaves the priority field unchanged.
    GrigliaCellClick();
}

void TFormAppuntiCategoria::AggiornaListaCategorie(const QString& tipo)
{
    const bool sposta = tipo == Sposta;
    QMenu* menu = sposta ? m_popupSpostaAppunto : m_popupCopiaAppunto;
    const QList<QAction*> voci = menu->actions();
    // Each old action is removed and deleted, so rebuilding on every show neither piles up entries
    // nor leaves old actions behind.
    for (auto voce = voci.rbegin(); voce != voci.rend(); ++voce) {
        menu->removeAction(*voce);
        delete *voce;
    }
    // The open category stays in both: copying into it adds a copy, moving into it leaves the
    // note where it is.
    for (const QString& nome : m_categorie.Nomi()) {
        // A "&" in a name is a letter, not a mnemonic.
        QString testo = nome;
        // The doubled ampersand is shown as a single &: a category named A&B appears as A&B, not
        // as AB with the B underlined.
        QAction* voce = menu->addAction(testo.replace(u'&', QStringLiteral("&&")));
        // The action's data keeps the raw name, without the doubled ampersand.
        voce->setData(nome);
        // The name is captured by value, so each action acts on the category it was built for,
        // even after the list changes.
        connect(voce, &QAction::triggered, this, [this, sposta, nome] {
            eseguiProtetto(this, [&] {
                if (sposta)
                    PopupSpostaAppuntoClick(nome);
                else
                    PopupCopiaAppuntoClick(nome);
            });
        });
    }
}

void TFormAppuntiCategoria::PopupSpostaAppuntoClick(const QString& categoria)
{
    // Moving and copying differ only in the tag passed on.
    EsportaAppunto(Sposta, categoria);
}

void TFormAppuntiCategoria::PopupCopiaAppuntoClick(const QString& categoria)
{
    EsportaAppunto(QStringLiteral("Copia"), categoria);
}

void TFormAppuntiCategoria::mostraAppunto(bool conPriorita)
{
    // Texts as the table gives them; with no note they are empty.
    if (const auto data = regional::tryStrToDate(m_appunti.FieldByName(campi::Data).AsString()))
        m_data->setDate(datetime::toQDate(*data));
    m_commento->setText(m_appunti.FieldByName(campi::Commento).AsString());
    m_descrizione->setPlainText(m_appunti.FieldByName(campi::Descrizione).AsString());
    if (conPriorita) {
        const QString priorita = m_appunti.FieldByName(campi::Priorita).AsString();
        // An empty priority shows 0; text that toInt cannot parse also gives 0.
        m_editPriorita->setValue(priorita.isEmpty() ? 0 : priorita.toInt());
    }
}

void TFormAppuntiCategoria::GrigliaCellClick()
{
    // A click keeps whatever value the priority field already holds.
    mostraAppunto(false);
}

void TFormAppuntiCategoria::GrigliaKeyUp()
{
    mostraAppunto(true);
}

void TFormAppuntiCategoria::BtnStampaClick()
{
    // Runs the print action given to the constructor.
    m_stampa();
}
