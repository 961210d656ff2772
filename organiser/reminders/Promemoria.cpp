/*
 * Builds and sizes the frameless reminder window: a coloured band with the day, the time and one
 * of three level pictures, a read-only text, and a bottom band with the delay menu and Ok. Riempi
 * stores the content and fills the widgets. On each change from hidden to shown, setVisible calls
 * FormShow, which measures the wrapped text to set the height and then centres the window.
 * Choosing a delay emits PosticipoScelto with the stored content and closes the window, as Ok
 * does.
 */
#include "organiser/reminders/Promemoria.h"

#include "platform/Components.h"
#include "platform/SvgImages.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// Larghezza is the fixed width; the two bands plus PerRiga pixels per text line make up the height
// that FormShow sets.
constexpr int Larghezza = 420;
constexpr int BandaSopra = 34;
constexpr int BandaSotto = 28;
constexpr int PerRiga = 15;

// Returns the same label, so the calls can be nested.
QLabel* grassetto(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The delays "Posticipa" offers: component name, caption, minutes.
const struct
{
    const char* nome;
    const char* caption;
    int minuti;
} Posticipi[] = {{"PopupPosticipa5", "5 minuti", 5},
                 {"PopupPosticipa10", "10 minuti", 10},
                 {"PopupPosticipa15", "15 minuti", 15},
                 {"PopupPosticipa30", "30 minuti", 30},
                 {"PopupPosticipa60", "1 ora", 60}};

// A button that opens its menu: Enter and Space do it as a click does, and Alt+Down too, as on
// a drop-down list.
class TPulsanteMenu : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Only when a menu is attached; any other key, or Alt+Down without a menu, goes to the
        // normal button handling.
        if (event->key() == Qt::Key_Down && event->modifiers().testFlag(Qt::AltModifier) &&
            menu()) {
            showMenu();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

TFormPromemoria::TFormPromemoria(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPromemoria"));
    setWindowTitle(QStringLiteral("Promemoria"));
    setWindowFlag(Qt::FramelessWindowHint);

    QWidget* sopra = platform::pannello(this, QStringLiteral("PannelloAiuto"));
    sopra->setFixedHeight(BandaSopra);
    sopra->setAutoFillBackground(true);
    QPalette azzurro = sopra->palette();
    azzurro.setColor(QPalette::Window, QColor(165, 192, 239));
    azzurro.setColor(QPalette::WindowText, Qt::black);
    sopra->setPalette(azzurro);
    QLabel* giorno =
        grassetto(platform::etichetta(sopra, QStringLiteral("Label1"), QStringLiteral("Giorno:")));
    m_labelGiorno = grassetto(platform::etichetta(sopra, QStringLiteral("LabelGiorno"), QString()));
    QLabel* ora =
        grassetto(platform::etichetta(sopra, QStringLiteral("Label2"), QStringLiteral("Ora:")));
    m_labelOra = grassetto(platform::etichetta(sopra, QStringLiteral("LabelOra"), QString()));
    // The three arrays run in step: index i gives the level's component name, picture file and
    // accessible name, with 0 normal, 1 important and 2 urgent.
    const char* const nomi[3] = {"ImmagineVerde", "ImmagineGiallo", "ImmagineRosso"};
    const char* const disegni[3] = {"verde", "giallo", "rosso"};
    const char* const livelli[3] = {"Normale", "Importante", "Urgente"};
    auto* immagini = new QWidget(sopra);
    immagini->setFixedSize(21, 21);
    for (int i = 0; i < 3; ++i) {
        m_immagini[i] =
            platform::componente(new QLabel(immagini), QString::fromLatin1(nomi[i]), "TImage");
        m_immagini[i]->setPixmap(platform::svgPixmap(
            QStringLiteral(":/reminders/icons/promemoria-%1.svg").arg(disegni[i]), QSize(21, 21)));
        m_immagini[i]->setFixedSize(21, 21);
        m_immagini[i]->setAccessibleName(QString::fromLatin1(livelli[i]));
        // All three stay hidden until Riempi shows the one for the level.
        m_immagini[i]->hide();
    }
    auto* riga = new QHBoxLayout(sopra);
    riga->setContentsMargins(10, 0, 8, 0);
    riga->setSpacing(6);
    riga->addWidget(giorno);
    riga->addWidget(m_labelGiorno);
    riga->addSpacing(14);
    riga->addWidget(ora);
    riga->addWidget(m_labelOra);
    riga->addStretch(1);
    riga->addWidget(immagini);

    QWidget* pannelloTesto = platform::pannello(this, QStringLiteral("PannelloTesto"));
    m_testo =
        platform::componente(new QPlainTextEdit(pannelloTesto), QStringLiteral("Testo"), "TMemo");
    m_testo->setReadOnly(true);
    m_testo->setFrameShape(QFrame::NoFrame);
    m_testo->setAccessibleName(QStringLiteral("Promemoria"));
    m_testo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette finestra = m_testo->palette();
    // The text takes the window's background, so the read-only text reads as part of the window.
    finestra.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_testo->setPalette(finestra);
    // No scroll bar: FormShow makes the window tall enough for every line.
    m_testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_testo->document()->setDocumentMargin(2);

    QWidget* sotto = platform::pannello(this, QStringLiteral("PannelloPulsanti"));
    sotto->setFixedHeight(BandaSotto);
    // Made before "Ok", so that Tab reaches them in the order they show.
    m_btnPosticipa = platform::componente(new TPulsanteMenu(QStringLiteral("Posticipa"), sotto),
                                          QStringLiteral("BtnPosticipa"), "TRxSpeedButton");
    m_btnPosticipa->setToolTip(QStringLiteral("Mostra di nuovo il promemoria più tardi"));
    m_btnPosticipa->setMinimumWidth(80);
    m_popupPosticipa = platform::componente(new QMenu(m_btnPosticipa),
                                            QStringLiteral("PopupPosticipa"), "TPopupMenu");
    for (const auto& p : Posticipi) {
        QAction* voce =
            platform::componente(m_popupPosticipa->addAction(QString::fromLatin1(p.caption)),
                                 QString::fromLatin1(p.nome), "TMenuItem");
        // Copied per entry, so each action's lambda keeps its own minutes.
        const int minuti = p.minuti;
        connect(voce, &QAction::triggered, this, [this, minuti] { PopupPosticipaClick(minuti); });
    }
    m_btnPosticipa->setMenu(m_popupPosticipa);
    m_btnOk = platform::componente(new QPushButton(QStringLiteral("Ok"), sotto),
                                   QStringLiteral("BtnOk"), "TFlatButton");
    m_btnOk->setDefault(true);
    m_btnOk->setMinimumWidth(80);
    auto* pulsanti = new QHBoxLayout(sotto);
    pulsanti->setContentsMargins(8, 0, 8, 3);
    pulsanti->setSpacing(6);
    pulsanti->addStretch(1);
    pulsanti->addWidget(m_btnPosticipa);
    pulsanti->addWidget(m_btnOk);
    connect(m_btnOk, &QPushButton::clicked, this, &TFormPromemoria::BtnOkClick);

    // The text takes 4 pixels more than its lines, room for its margin and the descenders.
    auto* testo = new QVBoxLayout(pannelloTesto);
    testo->setContentsMargins(0, 0, 0, 0);
    testo->addWidget(m_testo);

    // One pixel all round for the outline and a gap under the button: with the text's 4, the
    // 10 pixels beyond the bands and the lines.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(sopra);
    layout->addWidget(pannelloTesto, 1);
    layout->addWidget(sotto);
    layout->addSpacing(4);
    // Fixed to Larghezza, the width that FormShow wraps the text against.
    setFixedWidth(Larghezza);
}

void TFormPromemoria::Riempi(int livello, const QString& giorno, const QString& ora,
                             const QString& riga)
{
    Riempi(TContenutoPromemoria{livello, giorno, ora, riga});
}

void TFormPromemoria::Riempi(const TContenutoPromemoria& contenuto)
{
    m_contenuto = contenuto;
    for (int i = 0; i < 3; ++i)
        m_immagini[i]->setVisible(i == contenuto.livello);
    // Cleared first, since appendPlainText adds to what is already there.
    m_testo->clear();
    m_labelGiorno->setText(contenuto.giorno);
    m_labelOra->setText(contenuto.ora);
    m_testo->appendPlainText(contenuto.riga);
}

void TFormPromemoria::setVisible(bool visible)
{
    // Only on the change from hidden to shown, so the size and place are set before the window is
    // mapped.
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
}

void TFormPromemoria::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // "Ok" takes the keys: Enter or Space closes the window.
    m_btnOk->setFocus();
}

void TFormPromemoria::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Without a frame of its own the window needs an outline to stand out from the one below.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one so the right and bottom edges of the rectangle fall inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TFormPromemoria::FormShow()
{
    // One line of text gives 87 pixels; a line too long for the window counts as the lines
    // it wraps into, so that the whole text shows.
    int righe = 0;
    // The wrap width is 420 less the 2-pixel document margin on each side and 4 more, giving 412
    // pixels.
    const int larghezza = Larghezza - 2 * int(m_testo->document()->documentMargin()) - 4;
    for (QTextBlock blocco = m_testo->document()->begin(); blocco.isValid();
         blocco = blocco.next()) {
        // Each paragraph of the document is laid out on its own in the text's font, to count the
        // lines it wraps into.
        QTextLayout misura(blocco.text(), m_testo->font());
        misura.beginLayout();
        int linee = 0;
        for (QTextLine linea = misura.createLine(); linea.isValid(); linea = misura.createLine()) {
            linea.setLineWidth(larghezza);
            ++linee;
        }
        misura.endLayout();
        // An empty paragraph still takes one line.
        righe += std::max(1, linee);
    }
    // The two bands and 10 pixels add 72: one line gives 87 pixels, three lines give 117.
    setFixedHeight(PerRiga * std::max(1, righe) + BandaSotto + BandaSopra + 10);
    // Centred on the screen.
    if (const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen()) {
        // The frame geometry is centred, so the whole window, not only its contents, sits in the
        // middle.
        QRect area = frameGeometry();
        area.moveCenter(schermo->availableGeometry().center());
        move(area.topLeft());
    }
}

void TFormPromemoria::BtnOkClick()
{
    accept();
}

void TFormPromemoria::PopupPosticipaClick(int minuti)
{
    // The content comes from m_contenuto, so the delay applies to what the window was last filled
    // with.
    emit PosticipoScelto(m_contenuto, minuti);
    accept();
}
