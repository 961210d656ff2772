/*
 * Builds the about dialog in its constructor as three stacked panels (contact links, a picture
 * beside the credits panel, a help note) above a centred OK button, all held in a layout locked to
 * its contents' size. The object names given to the dialog and to its panels and labels match the
 * FormAboutBox entries of the language table, so a language file can rewrite their texts. Showing
 * the dialog centres it on the primary screen and then activates the credits panel. Hiding it
 * deactivates the panel, so the panel is active only while the dialog is visible.
 */
#include "organiser/shell/Aboutbox.h"

#include "base/Version.h"
#include "organiser/shell/Icons.h"
#include "organiser/shell/Maker.h"
#include "platform/Colori.h"
#include "platform/Components.h"
#include "platform/SecretPanel.h"
#include "platform/URLLabel.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using platform::componente;
using platform::etichetta;
using platform::pannello;

TFormAboutBox::TFormAboutBox(QWidget* parent) : QDialog(parent)
{
    // The language code finds windows by object name, and FormAboutBox is one of the windows its
    // table covers.
    setObjectName(QStringLiteral("FormAboutBox"));
    setWindowTitle(QStringLiteral("Autore"));
    // This only asks Windows for a fixed-size dialog frame; the size itself is locked by the
    // layout constraint set at the end.
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    // How to reach the maker.
    QWidget* contatti = pannello(this, QStringLiteral("Panel1"));
    QLabel* label1 = etichetta(contatti, QStringLiteral("Label1"),
                               QStringLiteral("Per eventuali segnalazioni scrivere a:"));
    // The shown text and the mailto: target are built from the same constant, so the address shown
    // is the one that opens.
    m_linkMail = new platform::TURLLabel(IndirizzoSupporto,
                                         QStringLiteral("mailto:") + IndirizzoSupporto, contatti);
    m_linkMail->setObjectName(QStringLiteral("LinkMail"));
    QLabel* label2 =
        etichetta(contatti, QStringLiteral("Label2"),
                  QStringLiteral("Se si desidera fare una donazione, fare riferimento\n"
                                 "all'indirizzo web sotto riportato, cliccando sull'icona \n"
                                 "'Donate', in basso a sinistra nella pagina visualizzata."));
    // For the site link, the shown text and the target are both the site address.
    m_linkWeb = new platform::TURLLabel(SitoWeb, SitoWeb, contatti);
    m_linkWeb->setObjectName(QStringLiteral("LinkWeb"));
    auto* contattiLayout = new QVBoxLayout(contatti);
    contattiLayout->setContentsMargins(14, 12, 14, 6);
    contattiLayout->setSpacing(4);
    contattiLayout->addWidget(label1);
    contattiLayout->addWidget(m_linkMail);
    // The extra gap separates the mail part from the donation part of the panel.
    contattiLayout->addSpacing(8);
    contattiLayout->addWidget(label2);
    contattiLayout->addWidget(m_linkWeb);

    // The picture beside the scrolling credits.
    QWidget* crediti = pannello(this, QStringLiteral("Panel2"));
    auto* immagine = new QLabel(crediti);
    immagine->setObjectName(QStringLiteral("Immagine"));
    // The picture is drawn at 96x96 inside a centred 104x104 label, leaving 4 pixels on each side;
    // 104 is also the credits panel's fixed height, so the two sit level.
    immagine->setPixmap(immagineTarvo(QStringLiteral("tarvo"), QSize(96, 96)));
    immagine->setFixedSize(104, 104);
    immagine->setAlignment(Qt::AlignCenter);
    // Names the frame Panel3 with the type "TPanel", as the language table lists it for this
    // window.
    auto* cornice = componente(new QFrame(crediti), QStringLiteral("Panel3"), "TPanel");
    cornice->setFrameShape(QFrame::StyledPanel);
    cornice->setFrameShadow(QFrame::Sunken);
    // Without auto-fill the white Window colour set below would not be painted, and the frame
    // would show the dialog's own background.
    cornice->setAutoFillBackground(true);
    QPalette sfondo = cornice->palette();
    sfondo.setColor(QPalette::Window, Qt::white);
    sfondo.setColor(QPalette::WindowText, platform::colori::titoloScuro());
    cornice->setPalette(sfondo);
    m_crediti = new platform::TSecretPanel(cornice);
    QFont grassetto = m_crediti->font();
    grassetto.setBold(true);
    m_crediti->setFont(grassetto);
    m_crediti->setObjectName(QStringLiteral("SecretPanel"));
    // The empty strings become blank lines that split the credits into three groups: name and
    // version, last change, site.
    m_crediti->setLines({QStringLiteral("Tarvo"), QStringLiteral("Versione ") + VersioneProgramma,
                         QString(), QStringLiteral("Ultima Modifica"), QStringLiteral("21/01/2006"),
                         QString(), QStringLiteral("Corvane web site"), SitoWeb});
    // Matches the 104-pixel picture label beside it.
    m_crediti->setFixedHeight(104);
    auto* corniceLayout = new QVBoxLayout(cornice);
    corniceLayout->setContentsMargins(2, 2, 2, 2);
    corniceLayout->addWidget(m_crediti);
    auto* creditiLayout = new QHBoxLayout(crediti);
    creditiLayout->setContentsMargins(14, 6, 14, 6);
    creditiLayout->setSpacing(10);
    creditiLayout->addWidget(immagine);
    // A stretch factor of 1 gives the frame all the width left over beside the fixed-size picture.
    creditiLayout->addWidget(cornice, 1);

    // How to help.
    QWidget* aiuto = pannello(this, QStringLiteral("PannelloAiuto"));
    // The nested panels carry the names PannelloHtml and PannelloHint that the language table
    // lists; their zero margins keep them from adding space.
    QWidget* html = pannello(aiuto, QStringLiteral("PannelloHtml"));
    QWidget* hint = pannello(html, QStringLiteral("PannelloHint"));
    // The leading newline puts an empty line above the help note.
    auto* testoAiuto = new QLabel(QStringLiteral("\nSi può contribuire segnalando errori, o "
                                                 "suggerendo migliorie e nuove funzioni, o si può "
                                                 "incentivare il progetto effettuando una "
                                                 "donazione."),
                                  hint);
    testoAiuto->setObjectName(QStringLiteral("TestoAiuto"));
    testoAiuto->setWordWrap(true);
    // A fixed width makes the wrap points independent of the window; because the dialog takes its
    // layout's size, it also sets a lower bound on the dialog's width.
    testoAiuto->setFixedWidth(392);
    auto* hintLayout = new QVBoxLayout(hint);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    hintLayout->addWidget(testoAiuto);
    auto* htmlLayout = new QVBoxLayout(html);
    htmlLayout->setContentsMargins(0, 0, 0, 0);
    htmlLayout->addWidget(hint);
    auto* aiutoLayout = new QVBoxLayout(aiuto);
    aiutoLayout->setContentsMargins(14, 0, 14, 6);
    aiutoLayout->addWidget(html);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As the default button, Enter triggers it, which accepts and closes the dialog.
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Created without a parent; addLayout below adopts it into the main layout.
    auto* pulsanti = new QHBoxLayout;
    pulsanti->setContentsMargins(14, 4, 14, 12);
    pulsanti->addStretch(1);
    pulsanti->addWidget(ok);
    pulsanti->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(contatti);
    layout->addWidget(crediti);
    layout->addWidget(aiuto);
    layout->addLayout(pulsanti);
    // The dialog takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The base class runs first. The whole frame, title bar included, is then centred on the primary
// screen's available area, which excludes the taskbar. With no primary screen the dialog stays
// where it was placed.
void TFormAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = frameGeometry();
        area.moveCenter(screen->availableGeometry().center());
        move(area.topLeft());
    }
    m_crediti->setActive(true);
}

void TFormAboutBox::hideEvent(QHideEvent* event)
{
    // Deactivated before the base class hides the dialog, so the panel is not left active while
    // hidden.
    m_crediti->setActive(false);
    QDialog::hideEvent(event);
}
