/*
 * Builds the appointment editing panel inside a titled panel: the fields on the left, the
 * "Aggiungi", "Modifica" and "Elimina" buttons on the right, a notice preset menu beside the
 * notice field, and a show/hide button in the title bar. The constructor first creates the buttons
 * and the fields, because the body's layout finds their containers by object name and the tab
 * order needs every widget. It then wires the signals. The panel's fixed height comes from
 * aggiornaAltezza, which reads m_mostrato and the width of the time line; the show/hide button and
 * that line's resize events both call it. The importance picker calls back into
 * EditImportanzaDrawItem to draw its entries through a guarded pointer.
 */
#include "organiser/agenda/PannelloModifica.h"

#include "base/DateTime.h"
#include "organiser/agenda/AgendaImages.h"
#include "organiser/agenda/EditImportanza.h"
#include "platform/CampoArchiviato.h"
#include "platform/Colori.h"
#include "platform/Components.h"
#include "platform/DateEdit.h"
#include "platform/FlowLayout.h"
#include "platform/PannelloTitolato.h"
#include "platform/Protetto.h"
#include "platform/TimeMaskEdit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using platform::componente;
using platform::pannello;
using platform::TPannelloTitolato;
using platform::TTimeMaskEdit;

namespace {

// The shown panel's height when the time line's groups fit on one line.
constexpr int AltezzaPannello = 200;
// Longest description kept by the textChanged handler in collega.
constexpr int LunghezzaDescrizione = 1024;

// A field's label: right-aligned beside it, its shortcut moving to the field.
QLabel* etichetta(QWidget* parent, const char* name, const QString& caption, QWidget* buddy)
{
    // With the buddy set, the label's & shortcut moves focus to the field.
    QLabel* label = platform::etichetta(parent, QString::fromLatin1(name), caption);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The presets of the notice menu: component name, caption, notice set.
const struct
{
    // The object name that the menu entry gets.
    const char* name;
    const char* caption;
    // The text PreavvisoPredefinitoClick writes into the notice field, in the same HH.MM form as
    // the time fields; the first entry writes an empty text.
    const char* testo;
} Preavvisi[] = {{"PopupNonAvvisare", "Non avvisare", ""},
                 {"Inorario1", "In orario", "00.00"},
                 {"N15minutiprima1", "15 minuti prima", "00.15"},
                 {"N30minutiprima1", "30 minuti prima", "00.30"},
                 {"N45minutiprima1", "45 minuti prima", "00.45"},
                 {"N1oraprima1", "1 ora prima", "01.00"},
                 {"N2oreprima1", "2 ore prima", "02.00"},
                 {"N4oreprima1", "4 ore prima", "04.00"},
                 {"N8oreprima1", "8 ore prima", "08.00"},
                 {"N16oreprima1", "16 ore prima", "16.00"}};

// Return in a one-line field presses the default button, "&Aggiungi".
class TTastoInvio : public QObject
{
public:
    TTastoInvio(QPushButton* predefinito, QObject* parent)
        : QObject(parent), m_predefinito(predefinito)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // When the default button is disabled, the key goes on to the field as usual.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_predefinito->isEnabled()) {
                m_predefinito->click();
                // The key is consumed, so the field does not also act on it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPushButton* m_predefinito;
};

} // namespace

TPannelloModifica::TPannelloModifica(TMemTable& agenda, TMailSettings& mailSettings,
                                     const TAzione& impostaMail, TPannelloTitolato* pannello,
                                     QObject* parent)
    : QObject(parent), m_agenda(agenda), m_mailSettings(mailSettings), m_impostaMail(impostaMail),
      m_pannello(pannello), m_immagini(agenda::immaginiImportanza())
{
    setObjectName(QStringLiteral("EditingPanel"));
    // Everything but the title lives in the body, so hiding the body hides the fields and buttons
    // together.
    QWidget* lavoro = pannello->Corpo();
    creaPulsanti(lavoro);
    creaCampi(lavoro);
    creaMenuAvvisi();
    creaShowHide(pannello);

    auto* layout = new QHBoxLayout(lavoro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the fields all spare width; the button column keeps its own size.
    layout->addWidget(lavoro->findChild<QWidget*>(QStringLiteral("PannelloCampi")), 1);
    layout->addWidget(lavoro->findChild<QWidget*>(QStringLiteral("Panel1")));

    // Tab order of the fields, then the buttons.
    QWidget* ordine[] = {m_editOra,         m_editImportanza, m_editPreavviso, m_editCommento,
                         m_editDescrizione, m_checkMail,      m_editMail,      m_editData,
                         m_aggiungi,        m_modifica,       m_elimina};
    // Each widget is linked to the next: eleven widgets make ten links.
    for (std::size_t i = 0; i + 1 < std::size(ordine); ++i)
        QWidget::setTabOrder(ordine[i], ordine[i + 1]);

    // The description and the mail check box get no filter, so Return in the description still
    // starts a new line.
    auto* invio = new TTastoInvio(m_aggiungi, this);
    const std::initializer_list<QWidget*> righe = {
        m_editOra, m_editImportanza, m_editPreavviso, m_editCommento, m_editMail, m_editData};
    for (QWidget* campo : righe)
        campo->installEventFilter(invio);

    collega();
}

void TPannelloModifica::creaPulsanti(QWidget* lavoro)
{
    QWidget* panel1 = pannello(lavoro, "Panel1");
    QWidget* panel2 = pannello(panel1, "Panel2");
    // Each button is at least 104 by 30 pixels.
    const auto pulsante = [panel2](const char* name, const QString& caption, const QString& hint) {
        QPushButton* button = platform::pulsante(panel2, QString::fromLatin1(name), caption);
        button->setToolTip(hint);
        button->setMinimumSize(104, 30);
        return button;
    };
    m_aggiungi = pulsante("Aggiungi", QStringLiteral("&Aggiungi"),
                          QStringLiteral("Aggiunge l'appuntamento specificato nell'agenda."));
    m_modifica = pulsante(
        "Modifica", QStringLiteral("&Modifica"),
        QStringLiteral("Modifica l'appuntamento indicato con i dati specificati a fianco."));
    m_elimina = pulsante("Elimina", QStringLiteral("&Elimina"),
                         QStringLiteral("Elimina l'appuntamento in data e ora specificata a "
                                        "fianco."));
    // The default button is also the one TTastoInvio clicks.
    m_aggiungi->setDefault(true);

    auto* colonna = new QVBoxLayout(panel2);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(8);
    colonna->addWidget(m_aggiungi);
    colonna->addWidget(m_modifica);
    colonna->addWidget(m_elimina);
    // The stretch keeps the buttons at the top of their column.
    colonna->addStretch(1);

    auto* layout = new QVBoxLayout(panel1);
    layout->setContentsMargins(6, 10, 10, 8);
    layout->addWidget(panel2);
}

void TPannelloModifica::creaCampi(QWidget* lavoro)
{
    QWidget* campi = pannello(lavoro, "PannelloCampi");

    // componente gives each widget its object name and a class name.
    m_editOra = componente(new TTimeMaskEdit(campi), "EditOra", "TMaskEdit");
    m_editImportanza = componente(new TEditImportanza(campi), "EditImportanza", "TComboBox");
    m_editPreavviso = componente(new TTimeMaskEdit(campi), "EditPreavviso", "TMaskEdit");
    m_editCommento = componente(new QLineEdit(campi), "EditCommento", "TEdit");
    m_editDescrizione = componente(new QPlainTextEdit(campi), "EditDescrizione", "TMemo");
    m_checkMail =
        componente(new QCheckBox(QStringLiteral("Invia Mail"), campi), "CheckMail", "TCheckBox");
    m_editMail = componente(new QLineEdit(campi), "EditMail", "TEdit");
    m_editData = componente(new platform::TDateEdit(campi), "EditData", "TDateEdit");

    for (TTimeMaskEdit* ora : {m_editOra, m_editPreavviso}) {
        // Both time fields are as wide as "00.00" in their font, plus 24 pixels.
        ora->setFixedWidth(ora->fontMetrics().horizontalAdvance(QStringLiteral("00.00")) + 24);
        ora->setAlignment(Qt::AlignCenter);
    }
    // An entry's index is its importance level.
    for (int livello = 0; livello < agenda::LivelliImportanza; ++livello)
        m_editImportanza->addItem(agenda::testoImportanza(livello));
    // The picker may outlive the panel object (the main window's parts can be replaced).
    m_editImportanza->setDisegnaVoce(
        [pannello = QPointer<TPannelloModifica>(this)](QPainter& p, int i, const QRect& r, bool s) {
            if (pannello)
                pannello->EditImportanzaDrawItem(p, i, r, s);
        });
    m_editImportanza->setCurrentIndex(0);
    // Fields whose label does not stand beside them in the same panel are named here.
    m_editOra->setAccessibleName(QStringLiteral("Ora"));
    m_editPreavviso->setAccessibleName(QStringLiteral("Preavviso"));
    m_editMail->setAccessibleName(QStringLiteral("Indirizzo mail"));
    platform::campoArchiviato(m_editCommento);
    platform::campoArchiviato(m_editDescrizione);
    platform::campoArchiviato(m_editMail);
    m_editCommento->setMaxLength(256);
    m_editDescrizione->setTabChangesFocus(true);
    // The comment field holds up to 256 characters, the mail field up to 32.
    m_editMail->setMaxLength(32);
    // The mail field starts disabled.
    m_editMail->setEnabled(false);
    // The date field starts on today's date by the clock.
    m_editData->setDate(datetime::clockNow().date());

    m_btnAvvisaPredefiniti = componente(new QToolButton(campi),
                                        QStringLiteral("BtnAvvisaPredefiniti"), "TRxSpeedButton");
    m_btnAvvisaPredefiniti->setIcon(
        agenda::iconaAgenda(QStringLiteral("preavvisi"), platform::colori::titoloScuro()));
    m_btnAvvisaPredefiniti->setToolTip(QStringLiteral("Preavvisi predefiniti"));
    m_btnAvvisaPredefiniti->setAccessibleName(m_btnAvvisaPredefiniti->toolTip());
    // A click opens the menu at once, with no separate arrow.
    m_btnAvvisaPredefiniti->setPopupMode(QToolButton::InstantPopup);
    // The button takes focus by Tab only, so a click leaves focus in the field.
    m_btnAvvisaPredefiniti->setFocusPolicy(Qt::TabFocus);

    // Importance, notice and day follow the time on its line and wrap under it when the
    // window is narrow.
    auto* riga = new QWidget(campi);
    m_rigaOra = new platform::TFlowLayout(riga, 8, 6);
    // Resizes of this line reach eventFilter, which recomputes the panel's height.
    riga->installEventFilter(this);
    // A label and its field share one group, so they wrap together.
    const auto gruppo = [riga](std::initializer_list<QWidget*> parti) {
        auto* g = new QWidget(riga);
        auto* layout = new QHBoxLayout(g);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        for (QWidget* parte : parti)
            layout->addWidget(parte);
        return g;
    };
    m_rigaOra->addWidget(gruppo({m_editOra}));
    m_rigaOra->addWidget(
        gruppo({etichetta(campi, "Label11", QStringLiteral("Importanza"), m_editImportanza),
                m_editImportanza}));
    QWidget* campoPreavviso = gruppo({m_editPreavviso, m_btnAvvisaPredefiniti});
    // One pixel of spacing keeps the preset button close against the notice field.
    campoPreavviso->layout()->setSpacing(1);
    m_rigaOra->addWidget(
        gruppo({etichetta(campi, "Label5", QStringLiteral("Preavviso"), m_editPreavviso),
                campoPreavviso}));
    m_rigaOra->addWidget(
        gruppo({etichetta(campi, "Label7", QStringLiteral("Giorno"), m_editData), m_editData}));

    auto* grid = new QGridLayout(campi);
    grid->setContentsMargins(10, 10, 6, 8);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Beside the first line of fields however many lines they take.
    QLabel* ora = etichetta(campi, "Label3", QStringLiteral("Ora"), m_editOra);
    ora->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The top margin lowers the label to the middle of the first line: a 24-pixel field and a
    // 16-pixel label give 4.
    ora->setContentsMargins(0, (m_editOra->sizeHint().height() - ora->sizeHint().height()) / 2, 0,
                            0);
    grid->addWidget(ora, 0, 0);
    grid->addWidget(riga, 0, 1);
    grid->addWidget(etichetta(campi, "Label4", QStringLiteral("Commento"), m_editCommento), 1, 0);
    grid->addWidget(m_editCommento, 1, 1);
    QLabel* descrizione =
        etichetta(campi, "Label6", QStringLiteral("Descrizione"), m_editDescrizione);
    descrizione->setAlignment(Qt::AlignRight | Qt::AlignTop);
    descrizione->setContentsMargins(0, 4, 0, 0);
    grid->addWidget(descrizione, 2, 0);
    grid->addWidget(m_editDescrizione, 2, 1);
    grid->addWidget(m_checkMail, 3, 0, Qt::AlignRight);
    grid->addWidget(m_editMail, 3, 1);
    // The description row takes any extra height; the field column takes the extra width.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
}

void TPannelloModifica::creaMenuAvvisi()
{
    m_popupAvvisi = new QMenu(m_btnAvvisaPredefiniti);
    m_popupAvvisi->setObjectName(QStringLiteral("PopupAvvisi"));
    for (const auto& p : Preavvisi) {
        QAction* voce = componente(m_popupAvvisi->addAction(QString::fromUtf8(p.caption)),
                                   QString::fromLatin1(p.name), "TMenuItem");
        const QString testo = QString::fromLatin1(p.testo);
        // Each entry captures its own text by value.
        connect(voce, &QAction::triggered, this,
                [this, testo] { PreavvisoPredefinitoClick(testo); });
    }
    m_btnAvvisaPredefiniti->setMenu(m_popupAvvisi);
}

void TPannelloModifica::creaShowHide(TPannelloTitolato* titolato)
{
    // The two hidden buttons hold the pictures that the show/hide button takes in turn.
    const QColor bianco(Qt::white);
    const auto pulsante = [](const char* name) {
        return platform::pulsanteIcona(nullptr, QString::fromLatin1(name), "TSpeedButton", QIcon(),
                                       QString(), QSize(22, 20));
    };
    m_fakeBtnHide = pulsante("FakeBtnHide");
    m_fakeBtnHide->setIcon(agenda::iconaAgenda(QStringLiteral("nascondi"), bianco));
    m_fakeBtnShow = pulsante("FakeBtnShow");
    m_fakeBtnShow->setIcon(agenda::iconaAgenda(QStringLiteral("mostra"), bianco));
    titolato->aggiungiAlTitolo(m_fakeBtnHide);
    titolato->aggiungiAlTitolo(m_fakeBtnShow);
    // They stay hidden and only supply icons to the show/hide button.
    m_fakeBtnHide->hide();
    m_fakeBtnShow->hide();

    QWidget* panel9 = pannello(nullptr, "Panel9");
    m_btnShowHide = pulsante("BtnShowHideModifica");
    m_btnShowHide->setParent(panel9);
    // The button starts with the hide picture.
    m_btnShowHide->setIcon(m_fakeBtnHide->icon());
    m_btnShowHide->setToolTip(QStringLiteral("Mostra o nasconde il pannello di modifica."));
    m_btnShowHide->setAccessibleName(m_btnShowHide->toolTip());
    auto* layout = new QHBoxLayout(panel9);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_btnShowHide);
    titolato->aggiungiAlTitolo(panel9);
}

void TPannelloModifica::collega()
{
    connect(m_aggiungi, &QPushButton::clicked, this,
            [this] { platform::eseguiProtetto(finestra(), [this] { AggiungiClick(); }); });
    connect(m_modifica, &QPushButton::clicked, this,
            [this] { platform::eseguiProtetto(finestra(), [this] { ModificaClick(); }); });
    connect(m_elimina, &QPushButton::clicked, this,
            [this] { platform::eseguiProtetto(finestra(), [this] { EliminaClick(); }); });
    connect(m_checkMail, &QCheckBox::toggled, this,
            [this] { platform::eseguiProtetto(finestra(), [this] { CheckMailClick(); }); });
    connect(m_btnShowHide, &QToolButton::clicked, this,
            &TPannelloModifica::BtnShowHideModificaClick);
    // A description holds at most 1024 characters, as the table's field does.
    connect(m_editDescrizione, &QPlainTextEdit::textChanged, this, [this] {
        const QString testo = m_editDescrizione->toPlainText();
        if (testo.size() <= LunghezzaDescrizione)
            return;
        // The blocker keeps setPlainText from running this handler again.
        const QSignalBlocker blocco(m_editDescrizione);
        m_editDescrizione->setPlainText(testo.left(LunghezzaDescrizione));
        // The cursor goes to the end of the cut text.
        m_editDescrizione->moveCursor(QTextCursor::End);
    });
}

QWidget* TPannelloModifica::finestra() const
{
    return m_pannello->window();
}

void TPannelloModifica::EditImportanzaDrawItem(QPainter& painter, int index, const QRect& rect,
                                               bool selected)
{
    const QPalette& colori = m_editImportanza->palette();
    painter.fillRect(rect, selected ? colori.highlight() : colori.base());
    if (index >= 0 && index < m_immagini.size()) {
        // One pixel in from the corner in the list; centred in the taller closed field.
        const int y = rect.top() + qMax(1, (rect.height() - 14) / 2);
        // Only indexes that have a picture get one drawn; the text is drawn in any case.
        painter.drawPixmap(rect.left() + 1, y, m_immagini[index]);
    }
    painter.setPen(selected ? colori.highlightedText().color() : colori.text().color());
    // The text starts 18 pixels in, past the picture.
    painter.drawText(rect.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     m_editImportanza->itemText(index));
}

void TPannelloModifica::PreavvisoPredefinitoClick(const QString& testo)
{
    m_editPreavviso->SetText(testo);
}

void TPannelloModifica::BtnShowHideModificaClick()
{
    // The flag decides both the body's visibility and the height that follows.
    m_mostrato = !m_mostrato;
    m_pannello->Corpo()->setVisible(m_mostrato);
    aggiornaAltezza();
    m_btnShowHide->setIcon(m_mostrato ? m_fakeBtnHide->icon() : m_fakeBtnShow->icon());
}

void TPannelloModifica::aggiornaAltezza()
{
    const QMargins bordo = m_pannello->contentsMargins();
    if (!m_mostrato) {
        // When hidden, the panel is the title's height plus the top and bottom margins.
        m_pannello->setFixedHeight(m_pannello->Titolo()->height() + bordo.top() + bordo.bottom());
        return;
    }
    // The panel's height holds the fields on one line; each line the window's width adds
    // makes it that much higher.
    const int riga = m_rigaOra->parentWidget()->width();
    const int inPiu =
        riga > 0 ? m_rigaOra->heightForWidth(riga) - m_rigaOra->heightForWidth(QWIDGETSIZE_MAX) : 0;
    // qMax keeps a smaller result from lowering the height below 200.
    m_pannello->setFixedHeight(AltezzaPannello + qMax(0, inPiu));
}

bool TPannelloModifica::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the time line's widget matter here; every event still goes on to the base
    // class.
    if (event->type() == QEvent::Resize && watched == m_rigaOra->parentWidget())
        aggiornaAltezza();
    return QObject::eventFilter(watched, event);
}
