// The address book window: its tool strip, title and book menu, the letter tabs with the list
// of names, the entry fields and the buttons; what it does when made and when shown.
#include "organiser/addressbook/Rubrica.h"

#include "organiser/addressbook/ArchivioRubrica.h"
#include "organiser/addressbook/ImmaginiRubrica.h"
#include "organiser/addressbook/Iniziali.h"
#include "organiser/addressbook/ScambioVCard.h"
#include "organiser/core/EsportazioneCSV.h"
#include "organiser/core/Schemas.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/CampoArchiviato.h"
#include "platform/Components.h"
#include "platform/PannelloTitolato.h"
#include "platform/Protetto.h"
#include "platform/TabSet95.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// The tab chosen when the program starts: "U".
constexpr int SchedaIniziale = 20;
// A note holds at most this many characters, as its field does.
constexpr int LunghezzaNote = 2048;

// An event handler of the window, run so that an error is shown and the action stops.
template <class Azione> auto protetto(QWidget* finestra, Azione azione)
{
    // The lambda ignores whatever arguments the signal passes, so it fits any signal; the action
    // runs inside eseguiProtetto with this window as the parent of any error shown.
    return [finestra, azione](auto&&...) { eseguiProtetto(finestra, azione); };
}

// Binds the label to its field, so the label's mnemonic moves focus to that field.
QLabel* etichettaDi(QWidget* gruppo, const QString& nome, const QString& testo, QWidget* campo)
{
    QLabel* label = etichetta(gruppo, nome, testo);
    label->setBuddy(campo);
    return label;
}

} // namespace

// The contacts table, the two formats and the print action are held by reference and belong to the
// caller, so they must outlive the window; the CSV export and vCard objects are owned here.
TFormRubrica::TFormRubrica(TMemTable& rubrica, TCustomStreamFormat& formato,
                           TCustomStreamFormat& formatoCSV, const TAzione& stampa,
                           TChiediNome chiediNome, QWidget* parent)
    : QDialog(parent), m_rubrica(rubrica), m_formato(formato), m_formatoCSV(formatoCSV),
      m_stampa(stampa), m_chiediNome(std::move(chiediNome)),
      m_esportazione(std::make_unique<TEsportazioneCSV>()),
      m_vcard(std::make_unique<addressbook::TScambioVCard>())
{
    setObjectName(QStringLiteral("FormRubrica"));
    setWindowTitle(QStringLiteral("Rubrica"));
    // The mark icons are drawn once here and reused for every list row and for the Grado box,
    // because addressbook::iconaGrado draws anew at each call.
    for (int grado = 0; grado < addressbook::NumeroGradi; ++grado)
        m_iconeGradi.push_back(addressbook::iconaGrado(grado));

    QWidget* barra = barraStrumenti(this, QStringLiteral("PannelloStrumenti"));
    m_btnStampa =
        pulsanteStrumento(barra, QStringLiteral("BtnStampa"), addressbook::icona("stampa"),
                          QStringLiteral("Stampa la rubrica."));
    m_btnEsportaCSV =
        pulsanteStrumento(barra, QStringLiteral("BtnEsportaCSV"), addressbook::icona("esporta-csv"),
                          QStringLiteral("Esporta in CSV."));
    m_btnEsportaVCard =
        pulsanteStrumento(barra, QStringLiteral("BtnEsportaVCard"),
                          addressbook::icona("esporta-vcard"), QStringLiteral("Esporta vCard..."));
    m_btnImportaVCard =
        pulsanteStrumento(barra, QStringLiteral("BtnImportaVCard"),
                          addressbook::icona("importa-vcard"), QStringLiteral("Importa vCard..."));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 8);
    layout->setSpacing(4);
    layout->addWidget(barra);
    // The header gets stretch 1 and takes all extra height, while the tool strip keeps its own.
    layout->addWidget(creaIntestazione(), 1);
    resize(800, 580);
    setMinimumSize(720, 540);

    // Runs after every widget it connects has been made by the calls above.
    collega();
    AttachPlacement(this);
    // No book is open until FormCreate opens the default one, which may fail.
    impostaTitolo();
    // An error from FormCreate is shown and the constructor still finishes, leaving the window on
    // no book.
    eseguiProtetto(this, [this] { FormCreate(); });
}

TFormRubrica::~TFormRubrica() = default;

QWidget* TFormRubrica::creaIntestazione()
{
    auto* titolato = new TPannelloTitolato(
        QStringLiteral("PannelloRubrica"), QStringLiteral("TitoloRubrica"),
        QStringLiteral("CaptionNomeRubrica"), QStringLiteral("Rubrica"), this);
    // Kept so that impostaTitolo can rewrite the book's name.
    m_captionNomeRubrica = titolato->Caption();

    // The arrow right after the book's name, not at the far end of the strip.
    QWidget* allinea = pannello(nullptr, QStringLiteral("PannellinoAllineaDestra"));
    m_buttonListaRubriche = pulsanteIcona(
        allinea, QStringLiteral("ButtonListaRubriche"), "TRxSpeedButton",
        addressbook::icona("freccia-giu", Qt::white),
        QStringLiteral("Permette di scegliere la rubrica da caricare."), QSize(22, 20));
    auto* freccia = new QHBoxLayout(allinea);
    freccia->setContentsMargins(0, 0, 0, 0);
    freccia->addWidget(m_buttonListaRubriche);
    titolato->aggiungiAlTitolo(allinea);
    // Relies on the title strip being laid out by a QHBoxLayout.
    auto* strip = static_cast<QHBoxLayout*>(titolato->Titolo()->layout());
    // With no stretch on the caption and a stretch added after the arrow, the spare width goes to
    // the end of the strip and the arrow stays beside the name.
    strip->setStretchFactor(m_captionNomeRubrica, 0);
    strip->addStretch(1);
    // The menu is a child of its button, so it is destroyed with it; AggiornaListaRubriche refills
    // it at each showing.
    m_popupListaRubriche = componente(new QMenu(m_buttonListaRubriche),
                                      QStringLiteral("PopupListaRubriche"), "TPopupMenu");

    QWidget* lavoro = componente(titolato->Corpo(), QStringLiteral("LavoroRubrica"), "TPanel");
    auto* corpo = new QHBoxLayout(lavoro);
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->setSpacing(8);
    // The list panel keeps its natural width, and the right side, added with stretch 1, takes the
    // rest.
    corpo->addWidget(creaElenco());
    QWidget* destro = pannello(lavoro, QStringLiteral("PannelloDestro"));
    auto* destra = new QVBoxLayout(destro);
    destra->setContentsMargins(0, 0, 0, 0);
    destra->setSpacing(6);
    destra->addWidget(creaCampi(), 1);
    destra->addWidget(creaPulsanti());
    corpo->addWidget(destro, 1);
    return titolato;
}

QWidget* TFormRubrica::creaElenco()
{
    QWidget* elenco = pannello(this, QStringLiteral("Panel1"));
    m_tabs = componente(new TTabSet95(elenco), QStringLiteral("Tabs"), "tTabSet95");
    m_tabs->setAccessibleName(QStringLiteral("Iniziali dei nominativi"));
    for (const QString& lettera : addressbook::schede())
        m_tabs->addTab(lettera);
    // Set before collega connects currentChanged, so no list refresh runs at this point.
    m_tabs->setCurrentIndex(SchedaIniziale);

    m_listaNominativi =
        componente(new QListWidget(elenco), QStringLiteral("ListaNominativi"), "TAHListBox");
    m_listaNominativi->setAccessibleName(QStringLiteral("Nominativi"));
    m_listaNominativi->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listaNominativi->setIconSize(QSize(16, 16));
    m_listaNominativi->setAlternatingRowColors(true);
    m_listaNominativi->setUniformItemSizes(true);
    m_listaNominativi->setMinimumWidth(190);

    auto* layout = new QHBoxLayout(elenco);
    layout->setContentsMargins(0, 0, 0, 0);
    // The chosen tab touches the list, as a tab touches its page.
    layout->setSpacing(0);
    // AlignTop keeps the tab strip at its own height instead of stretching it along the list.
    layout->addWidget(m_tabs, 0, Qt::AlignTop);
    layout->addWidget(m_listaNominativi, 1);
    return elenco;
}

QLineEdit* TFormRubrica::campo(QWidget* gruppo, const QString& nome, int lunghezza)
{
    // The object name is "Edit" plus the field name, for example "EditCognome"; m_campi records
    // each field name with its edit.
    auto* edit = componente(new QLineEdit(gruppo), QStringLiteral("Edit") + nome, "TEdit");
    // The lengths passed by creaCampi limit typing, for example 2 characters for Provincia and 5
    // for CAP.
    edit->setMaxLength(lunghezza);
    campoArchiviato(edit);
    m_campi.push_back({nome, edit});
    return edit;
}

QWidget* TFormRubrica::creaCampi()
{
    // The fields under a title, as the main window's editing panel.
    auto* modifica = new TPannelloTitolato(
        QStringLiteral("PannelloModifica"), QStringLiteral("TitoloModifica"),
        QStringLiteral("CaptionModifica"), QStringLiteral("Dati del nominativo"), this);
    QWidget* gruppo = componente(modifica->Corpo(), QStringLiteral("LavoroModifica"), "TPanel");
    auto* griglia = new QGridLayout(gruppo);
    griglia->setContentsMargins(10, 8, 10, 10);
    griglia->setHorizontalSpacing(8);
    griglia->setVerticalSpacing(6);
    // Columns 1 and 3 hold the fields and share the extra width, while columns 0 and 2 hold the
    // labels.
    griglia->setColumnStretch(1, 1);
    griglia->setColumnStretch(3, 1);

    int riga = 0;
    // A labelled field in column pair 0 or 1 of the current row.
    const auto metti = [&](int coppia, const QString& etichettaNome, const QString& testo,
                           QWidget* widget, int colonne = 1) {
        // Pair 0 uses columns 0 and 1 and pair 1 uses columns 2 and 3; with colonne 3, a field in
        // pair 0 spans columns 1 to 3, as Denominazione and Indirizzo do.
        griglia->addWidget(etichettaDi(gruppo, etichettaNome, testo, widget), riga, coppia * 2);
        griglia->addWidget(widget, riga, coppia * 2 + 1, 1, colonne);
    };
    const auto nominato = [](QLineEdit* edit, const QString& nome) {
        edit->setAccessibleName(nome);
        return edit;
    };

    m_editDenominazione =
        nominato(campo(gruppo, campi::Denominazione, 64), QStringLiteral("Denominazione"));
    metti(0, QStringLiteral("Label1"), QStringLiteral("Denominazione:"), m_editDenominazione, 3);
    ++riga;
    metti(0, QStringLiteral("Label2"), QStringLiteral("Cognome:"),
          nominato(campo(gruppo, campi::Cognome, 32), QStringLiteral("Cognome")));
    metti(1, QStringLiteral("Label3"), QStringLiteral("Nome:"),
          nominato(campo(gruppo, campi::Nome, 32), QStringLiteral("Nome")));
    ++riga;
    metti(0, QStringLiteral("Label4"), QStringLiteral("Codice fiscale:"),
          nominato(campo(gruppo, campi::CodiceFiscale, 16), QStringLiteral("Codice fiscale")));
    metti(1, QStringLiteral("Label5"), QStringLiteral("Partita IVA:"),
          nominato(campo(gruppo, campi::PartitaIVA, 16), QStringLiteral("Partita IVA")));
    ++riga;
    metti(0, QStringLiteral("Label6"), QStringLiteral("Indirizzo:"),
          nominato(campo(gruppo, campi::Indirizzo, 32), QStringLiteral("Indirizzo")), 3);
    ++riga;
    metti(0, QStringLiteral("Label7"), QStringLiteral("Città:"),
          nominato(campo(gruppo, campi::Citta, 32), QStringLiteral("Città")));
    {
        QLineEdit* provincia =
            nominato(campo(gruppo, campi::Provincia, 2), QStringLiteral("Provincia"));
        QLineEdit* cap = nominato(campo(gruppo, campi::CAP, 5), QStringLiteral("CAP"));
        // Room for two wide letters plus 16 pixels for the frame; the postcode gets five digits
        // plus 18.
        provincia->setFixedWidth(provincia->fontMetrics().horizontalAdvance(u'W') * 2 + 16);
        cap->setFixedWidth(cap->fontMetrics().horizontalAdvance(u'0') * 5 + 18);
        griglia->addWidget(
            etichettaDi(gruppo, QStringLiteral("Label8"), QStringLiteral("PV:"), provincia), riga,
            2);
        auto* pvCap = new QHBoxLayout;
        pvCap->setSpacing(8);
        pvCap->addWidget(provincia);
        pvCap->addSpacing(8);
        pvCap->addWidget(
            etichettaDi(gruppo, QStringLiteral("Label9"), QStringLiteral("CAP:"), cap));
        pvCap->addWidget(cap);
        pvCap->addStretch(1);
        // Province and postcode share column 3 through one row layout, with the "PV:" label in
        // column 2.
        griglia->addLayout(pvCap, riga, 3);
        // The two columns of fields are as wide as each other: the row of province and postcode
        // sets the width, so that a telephone number or an address fits on the left as well.
        const int larghezza = pvCap->sizeHint().width();
        // Both field columns get the same minimum: with a row hint of 200 pixels, each stays at
        // least 200 wide.
        griglia->setColumnMinimumWidth(1, larghezza);
        griglia->setColumnMinimumWidth(3, larghezza);
    }
    ++riga;
    metti(0, QStringLiteral("Label10"), QStringLiteral("Nazione:"),
          nominato(campo(gruppo, campi::Nazione, 16), QStringLiteral("Nazione")));
    // The combo box is not made through campo, so it is not in m_campi; each item's index equals
    // the mark's number.
    m_editGrado = componente(new QComboBox(gruppo), QStringLiteral("EditGrado"), "TComboBox");
    m_editGrado->setAccessibleName(QStringLiteral("Grado"));
    m_editGrado->setIconSize(QSize(14, 14));
    for (int grado = 0; grado < addressbook::NumeroGradi; ++grado)
        m_editGrado->addItem(iconaGrado(grado), addressbook::nomeGrado(grado));
    metti(1, QStringLiteral("Label18"), QStringLiteral("Grado:"), m_editGrado);
    ++riga;
    metti(0, QStringLiteral("Label11"), QStringLiteral("Cellulare 1:"),
          nominato(campo(gruppo, campi::Cellulare1, 16), QStringLiteral("Cellulare 1")));
    metti(1, QStringLiteral("Label12"), QStringLiteral("Cellulare 2:"),
          nominato(campo(gruppo, campi::Cellulare2, 16), QStringLiteral("Cellulare 2")));
    ++riga;
    metti(0, QStringLiteral("Label13"), QStringLiteral("Telefono casa:"),
          nominato(campo(gruppo, campi::TelefonoCasa, 16), QStringLiteral("Telefono casa")));
    metti(1, QStringLiteral("Label14"), QStringLiteral("Telefono ufficio:"),
          nominato(campo(gruppo, campi::TelefonoUfficio, 16), QStringLiteral("Telefono ufficio")));
    ++riga;
    metti(0, QStringLiteral("Label15"), QStringLiteral("Fax:"),
          nominato(campo(gruppo, campi::Fax, 16), QStringLiteral("Fax")));
    ++riga;
    // Each address with its button beside it, which writes to it.
    const auto indirizzo = [&](int coppia, const QString& nome, const QString& etichettaNome,
                               const QString& testo, QLineEdit*& edit, QToolButton*& bottone) {
        // The address edit goes into m_campi like the other fields; its button is named "BtnSend"
        // plus the field name.
        edit = nominato(campo(gruppo, nome, 32), testo);
        bottone = pulsanteIcona(gruppo, QStringLiteral("BtnSend") + nome, "TSpeedButton",
                                addressbook::icona("posta"),
                                QStringLiteral("Scrive un messaggio all'indirizzo %1.").arg(testo),
                                QSize(26, 24), QSize(18, 18));
        auto* coppiaLayout = new QHBoxLayout;
        coppiaLayout->setSpacing(2);
        coppiaLayout->addWidget(edit, 1);
        coppiaLayout->addWidget(bottone);
        griglia->addWidget(etichettaDi(gruppo, etichettaNome, testo + u':', edit), riga,
                           coppia * 2);
        griglia->addLayout(coppiaLayout, riga, coppia * 2 + 1);
    };
    indirizzo(0, campi::Mail1, QStringLiteral("Label16"), QStringLiteral("E-Mail 1"), m_editMail1,
              m_btnSendMail1);
    indirizzo(1, campi::Mail2, QStringLiteral("Label17"), QStringLiteral("E-Mail 2"), m_editMail2,
              m_btnSendMail2);
    ++riga;
    // The note is not made through campo either, so it is not in m_campi and has no length limit
    // of its own; collega keeps it within LunghezzaNote.
    m_editNote = componente(new QPlainTextEdit(gruppo), QStringLiteral("EditNote"), "TMemo");
    m_editNote->setAccessibleName(QStringLiteral("Note"));
    // Tab moves focus to the next control instead of typing a tab character into the note.
    m_editNote->setTabChangesFocus(true);
    // Tall enough for three lines of text plus 12 pixels.
    m_editNote->setMinimumHeight(m_editNote->fontMetrics().lineSpacing() * 3 + 12);
    campoArchiviato(m_editNote);
    QLabel* etichettaNote =
        etichettaDi(gruppo, QStringLiteral("Label19"), QStringLiteral("Note:"), m_editNote);
    etichettaNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    griglia->addWidget(etichettaNote, riga, 0);
    griglia->addWidget(m_editNote, riga, 1, 1, 3);
    // The note's row takes the extra height of the grid.
    griglia->setRowStretch(riga, 1);
    return modifica;
}

QWidget* TFormRubrica::creaPulsanti()
{
    // The buttons keep to the right in a panel of their own.
    QWidget* pulsanti = pannello(this, QStringLiteral("PannelloPulsanti"));
    QWidget* allinea = pannello(pulsanti, QStringLiteral("PannelloAllineaPulsanti"));
    m_aggiungi = pulsante(allinea, QStringLiteral("Aggiungi"), QStringLiteral("&Aggiungi"));
    m_aggiungi->setToolTip(
        QStringLiteral("Aggiunge alla rubrica il nominativo specificato nei campi."));
    m_modifica = pulsante(allinea, QStringLiteral("Modifica"), QStringLiteral("&Modifica"));
    m_modifica->setToolTip(QStringLiteral("Modifica il nominativo corrente con i dati nei campi."));
    m_elimina = pulsante(allinea, QStringLiteral("Elimina"), QStringLiteral("&Elimina"));
    m_elimina->setToolTip(QStringLiteral("Elimina il nominativo corrente."));
    for (QPushButton* b : {m_aggiungi, m_modifica, m_elimina}) {
        // Enter in a field does not add or change a contact behind the user's back.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    pulsantiADestra(pulsanti, allinea, {m_aggiungi, m_modifica, m_elimina}, QMargins());
    return pulsanti;
}

void TFormRubrica::collega()
{
    // A note holds at most its field's length.
    connect(m_editNote, &QPlainTextEdit::textChanged, this, [this] {
        // Text of up to 2048 characters is left alone; a longer paste is cut to its first 2048.
        const QString testo = m_editNote->toPlainText();
        if (testo.size() <= LunghezzaNote)
            return;
        // The blocker stops setPlainText from running this handler again, and the cursor is then
        // moved to the end of the cut text.
        const QSignalBlocker blocco(m_editNote);
        m_editNote->setPlainText(testo.left(LunghezzaNote));
        m_editNote->moveCursor(QTextCursor::End);
    });
    // Written out instead of with protetto, which drops the signal's arguments, because the tab
    // index is needed.
    connect(m_tabs, &QTabBar::currentChanged, this,
            [this](int tab) { eseguiProtetto(this, [this, tab] { TabsChange(tab); }); });
    // A name chosen with the pointer or the keyboard, or clicked again.
    connect(m_listaNominativi, &QListWidget::itemSelectionChanged, this, protetto(this, [this] {
                // Selection changes with nothing selected are ignored; a click on a new name
                // raises this signal and itemClicked, so ListaNominativiClick can run for both.
                if (!selezionato().isNull())
                    ListaNominativiClick();
            }));
    connect(m_listaNominativi, &QListWidget::itemClicked, this,
            protetto(this, [this] { ListaNominativiClick(); }));
    connect(m_aggiungi, &QPushButton::clicked, this, protetto(this, [this] { AggiungiClick(); }));
    connect(m_modifica, &QPushButton::clicked, this, protetto(this, [this] { ModificaClick(); }));
    connect(m_elimina, &QPushButton::clicked, this, protetto(this, [this] { EliminaClick(); }));
    connect(m_btnSendMail1, &QToolButton::clicked, this,
            protetto(this, [this] { BtnSendMail1Click(); }));
    connect(m_btnSendMail2, &QToolButton::clicked, this,
            protetto(this, [this] { BtnSendMail2Click(); }));
    connect(m_btnStampa, &QToolButton::clicked, this, protetto(this, [this] { BtnStampaClick(); }));
    connect(m_btnEsportaCSV, &QToolButton::clicked, this,
            protetto(this, [this] { BtnEsportaCSVClick(); }));
    connect(m_btnEsportaVCard, &QToolButton::clicked, this,
            protetto(this, [this] { BtnEsportaVCardClick(); }));
    connect(m_btnImportaVCard, &QToolButton::clicked, this,
            protetto(this, [this] { BtnImportaVCardClick(); }));
    connect(m_buttonListaRubriche, &QToolButton::clicked, this, [this] {
        // The menu opens at the arrow's lower-left corner, mapped to screen coordinates.
        m_popupListaRubriche->popup(
            m_buttonListaRubriche->mapToGlobal(m_buttonListaRubriche->rect().bottomLeft()));
    });
}

void TFormRubrica::showEvent(QShowEvent* event)
{
    // FormShow runs before the base class shows the window; if it fails, the error is shown and
    // the window still opens.
    eseguiProtetto(this, [this] { FormShow(); });
    QDialog::showEvent(event);
}

void TFormRubrica::changeEvent(QEvent* event)
{
    // The base class handles the event first, and the caption is then rebuilt from
    // m_rubricaCorrente.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        impostaTitolo();
}

void TFormRubrica::FormShow()
{
    AggiornaListaRubriche();
}

void TFormRubrica::TabsChange(int tab)
{
    AggiornaListaNominativi(tab);
}

void TFormRubrica::AggiornaListaNominativi(int tab)
{
    // value gives an empty string for an index outside the tabs, such as -1; schedaDi never
    // returns an empty string, so the list then stays empty.
    const QString scheda = addressbook::schede().value(tab);
    // With the list's signals blocked, clearing it does not fire the selection handlers;
    // m_corrente is reset because no name is chosen any more.
    const QSignalBlocker blocco(m_listaNominativi);
    m_listaNominativi->clear();
    m_corrente.reset();
    // Every contact is looked at, in the book's order: accented initials do not sort beside
    // their letter's plain ones, so the tab's names need not stand together.
    const TField& denominazione = m_rubrica.FieldByName(campi::Denominazione);
    const TField& grado = m_rubrica.FieldByName(campi::Grado);
    // The loop moves the table's current record and leaves it at the end, so code that needs a
    // current record afterwards has to position it again.
    for (m_rubrica.First(); !m_rubrica.Eof(); m_rubrica.Next()) {
        const QString nome = denominazione.AsString();
        if (addressbook::schedaDi(nome) != scheda)
            continue;
        // A Grado outside 0..5 gives a row with no icon; rows follow the book's order, so on tab
        // "E" a name starting with "É" can come before one starting with "E".
        new QListWidgetItem(iconaGrado(grado.AsInteger()), nome, m_listaNominativi);
    }
}

QString TFormRubrica::selezionato() const
{
    const QList<QListWidgetItem*> scelti = m_listaNominativi->selectedItems();
    // With single selection there is at most one item; no selection gives a null string.
    return scelti.isEmpty() ? QString() : scelti.first()->text();
}

QIcon TFormRubrica::iconaGrado(int grado) const
{
    // For example, a grado of 6 or -1 gives an empty icon.
    return grado >= 0 && grado < int(m_iconeGradi.size()) ? m_iconeGradi[std::size_t(grado)]
                                                          : QIcon();
}

void TFormRubrica::impostaTitolo()
{
    // With no book open, the caption reads "Rubrica (nessuna aperta)".
    m_captionNomeRubrica->setText(m_rubricaCorrente
                                      ? QStringLiteral("Rubrica ") + *m_rubricaCorrente
                                      : QStringLiteral("Rubrica (nessuna aperta)"));
}

void TFormRubrica::AggiornaListaRubriche()
{
    // The old entries are removed and deleted, so that entries and their connections do not pile
    // up over repeated showings.
    const QList<QAction*> voci = m_popupListaRubriche->actions();
    for (QAction* voce : voci) {
        m_popupListaRubriche->removeAction(voce);
        delete voce;
    }
    // The names are read from the folder again at each showing, so a book file added on disk shows
    // up the next time.
    for (const QString& nome : addressbook::nomiRubriche()) {
        // A "&" in a name is a letter, not a mnemonic.
        QString testo = nome;
        // For example, "Casa & Lavoro" is given as "Casa && Lavoro", which the menu displays with
        // a single "&"; data and the lambda keep the name unchanged.
        QAction* voce = m_popupListaRubriche->addAction(testo.replace(u'&', QStringLiteral("&&")));
        voce->setData(nome);
        connect(voce, &QAction::triggered, this,
                protetto(this, [this, nome] { RubricaSelezionataClick(nome); }));
    }
    m_popupListaRubriche->addSeparator();
    // Added after the separator, so it is always the last entry.
    QAction* aggiungi = m_popupListaRubriche->addAction(QStringLiteral("Aggiungi rubrica..."));
    aggiungi->setObjectName(QStringLiteral("AggiungiRubrica"));
    connect(aggiungi, &QAction::triggered, this,
            protetto(this, [this] { AggiungiRubricaClick(); }));
}
