/*
 * Builds the "Nuova rubrica" dialog from a labelled line edit in a panel and the confirm and
 * cancel buttons made by dialogoConferma. The confirm button is renamed "Fatto" and only accepts
 * the dialog. The dialog keeps no state of its own apart from the edit's text, which the caller
 * reads with NomeRubrica once exec returns Accepted.
 */
#include "organiser/addressbook/Nuovarubrica.h"

#include "organiser/core/Supporto.h"
#include "platform/CampoArchiviato.h"
#include "platform/Components.h"
#include "platform/DialogoConferma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

TFormNuovaRubrica::TFormNuovaRubrica(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormNuovaRubrica"));
    setWindowTitle(QStringLiteral("Nuova rubrica"));

    QWidget* gruppo = pannello(this, QStringLiteral("Panel1"));
    QLabel* etichettaNome =
        etichetta(gruppo, QStringLiteral("Label1"), QStringLiteral("Nome Rubrica"));
    m_editNomeRubrica =
        componente(new QLineEdit(gruppo), QStringLiteral("EditNomeRubrica"), "TEdit");
    m_editNomeRubrica->setAccessibleName(QStringLiteral("Nome Rubrica"));
    campoArchiviato(m_editNomeRubrica);
    // The label is bound to the edit, so focus reaches the edit through its label.
    etichettaNome->setBuddy(m_editNomeRubrica);
    auto* riga = new QHBoxLayout(gruppo);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(8);
    riga->addWidget(etichettaNome);
    riga->addWidget(m_editNomeRubrica, 1);

    // The buttons are made by the shared helper around the panel; only their names and wiring are
    // set here.
    const TPulsantiConferma pulsanti = dialogoConferma(this, {}, gruppo, 360);
    m_annulla = pulsanti.Annulla;
    m_fatto = pulsanti.Conferma;
    m_fatto->setObjectName(QStringLiteral("Fatto"));
    m_fatto->setText(QStringLiteral("&Fatto"));

    connect(m_annulla, &QPushButton::clicked, this, &TFormNuovaRubrica::AnnullaClick);
    // The name is not checked here: an empty or repeated name reaches the caller as typed.
    connect(m_fatto, &QPushButton::clicked, this, &QDialog::accept);

    AttachPlacement(this);
}

QString TFormNuovaRubrica::NomeRubrica() const
{
    // Surrounding blanks are kept, and it is an empty string when nothing was typed.
    return m_editNomeRubrica->text();
}

void TFormNuovaRubrica::AnnullaClick()
{
    reject();
}
