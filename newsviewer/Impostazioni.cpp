/*
 * Builds the settings dialog: one "Proxy" tab with address and port edits, their labels linked as
 * buddies, and confirm and cancel buttons from dialogoConferma. The components get their object
 * names through componente, and the two edits are registered with campoArchiviato. Confirm copies
 * both edit texts into IndirizzoProxy and PortaProxy and then accepts. Cancel rejects without
 * touching them, so the two fields hold new values only after an accepted result.
 */
#include "newsviewer/Impostazioni.h"

#include "platform/CampoArchiviato.h"
#include "platform/Components.h"
#include "platform/DialogoConferma.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace platform;

TFormImpostazioni::TFormImpostazioni(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormImpostazioni"));
    setWindowTitle(QStringLiteral("Impostazioni"));

    auto* pagine = componente(new QTabWidget(this), QStringLiteral("PageControl1"), "TPageControl");
    QWidget* proxy = componente(new QWidget(pagine), QStringLiteral("TabProxy"), "TTabSheet");
    pagine->addTab(proxy, QStringLiteral("Proxy"));

    EditIndirizzoProxy =
        componente(new QLineEdit(proxy), QStringLiteral("EditIndirizzoProxy"), "TEdit");
    EditPortaProxy = componente(new QLineEdit(proxy), QStringLiteral("EditPortaProxy"), "TEdit");
    EditIndirizzoProxy->setAccessibleName(QStringLiteral("Indirizzo"));
    EditPortaProxy->setAccessibleName(QStringLiteral("Porta"));
    // Both are kept in "Config.ini", a Windows-1252 file.
    campoArchiviato(EditIndirizzoProxy);
    campoArchiviato(EditPortaProxy);
    // The width fits eight '0' digits plus 16 pixels, more than a port number needs.
    EditPortaProxy->setMaximumWidth(EditPortaProxy->fontMetrics().horizontalAdvance(u'0') * 8 + 16);

    QLabel* indirizzo =
        etichetta(proxy, QStringLiteral("LabelIndirizzo"), QStringLiteral("Indirizzo"));
    QLabel* porta = etichetta(proxy, QStringLiteral("LabelPorta"), QStringLiteral("Porta"));
    indirizzo->setBuddy(EditIndirizzoProxy);
    porta->setBuddy(EditPortaProxy);
    auto* campi = new QFormLayout(proxy);
    campi->setContentsMargins(12, 12, 12, 12);
    campi->addRow(indirizzo, EditIndirizzoProxy);
    campi->addRow(porta, EditPortaProxy);

    const TPulsantiConferma pulsanti = dialogoConferma(this, {}, pagine, 360);
    BtnConferma = pulsanti.Conferma;
    BtnAnnulla = pulsanti.Annulla;
    BtnConferma->setObjectName(QStringLiteral("BtnConferma"));
    BtnAnnulla->setObjectName(QStringLiteral("BtnAnnulla"));
    connect(BtnConferma, &QPushButton::clicked, this, &TFormImpostazioni::BtnConfermaClick);
    connect(BtnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormImpostazioni::BtnConfermaClick()
{
    // The texts are copied before accept, so they are already set when the dialog reports an
    // accepted result.
    IndirizzoProxy = EditIndirizzoProxy->text();
    PortaProxy = EditPortaProxy->text();
    accept();
}
