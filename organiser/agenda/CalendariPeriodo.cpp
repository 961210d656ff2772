/*
 * Asks for the period whose days the repetitions of recurring events are imported for. The
 * constructor lays the two date edits out in a group box, hands it to dialogoConferma with the two
 * explanatory paragraphs, and takes the cancel and confirm buttons it returns, renaming the
 * confirm button to Importa. Importa goes through ImportaClick, which accepts only an ordered
 * period, and the caller then reads periodo(); Annulla rejects.
 */
#include "organiser/agenda/CalendariPeriodo.h"

#include "platform/Components.h"
#include "platform/DateEdit.h"
#include "platform/DialogoConferma.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace platform;

TFormPeriodoCalendario::TFormPeriodoCalendario(const QDate& oggi, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormPeriodoCalendario"));
    setWindowTitle(QStringLiteral("Importa calendario"));

    auto* gruppo =
        componente(new QGroupBox(QStringLiteral("Periodo degli eventi ricorrenti"), this),
                   QStringLiteral("GroupBox1"), "TGroupBox");
    QLabel* etichettaDal = etichetta(gruppo, QStringLiteral("Label1"), QStringLiteral("&Dal"));
    m_dal = componente(new TDateEdit(gruppo), QStringLiteral("Dal"), "TDateEdit");
    // Defaults run from today to the same day a year on; QDate::addYears turns a 29 February that
    // has no match into 28 February.
    m_dal->setDate(oggi);
    // The buddy lets the label's &D mnemonic move the focus to the edit.
    etichettaDal->setBuddy(m_dal);
    QLabel* etichettaAl = etichetta(gruppo, QStringLiteral("Label2"), QStringLiteral("A&l"));
    m_al = componente(new TDateEdit(gruppo), QStringLiteral("Al"), "TDateEdit");
    m_al->setDate(oggi.addYears(1));
    etichettaAl->setBuddy(m_al);
    auto* griglia = new QGridLayout(gruppo);
    griglia->setContentsMargins(12, 6, 12, 10);
    griglia->setHorizontalSpacing(8);
    griglia->addWidget(etichettaDal, 0, 0);
    griglia->addWidget(m_dal, 0, 1);
    griglia->addWidget(etichettaAl, 0, 2);
    griglia->addWidget(m_al, 0, 3);
    griglia->setColumnStretch(4, 1);

    const TPulsantiConferma pulsanti = dialogoConferma(
        this,
        {QStringLiteral("Gli eventi che si ripetono sono importati solo nei giorni del periodo "
                        "indicato qui sotto; gli eventi singoli sono importati qualunque sia il "
                        "loro giorno."),
         QStringLiteral("Premere 'Importa' per leggere il file, 'Annulla' per tornare alla "
                        "finestra precedente senza apportare modifiche.")},
        gruppo);
    m_annulla = pulsanti.Annulla;
    m_importa = pulsanti.Conferma;
    m_importa->setObjectName(QStringLiteral("Importa"));
    m_importa->setText(QStringLiteral("&Importa"));

    connect(m_annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_importa, &QPushButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { ImportaClick(); }); });
}

agenda::ical::TPeriodo TFormPeriodoCalendario::periodo() const
{
    return {m_dal->date(), m_al->date()};
}

void TFormPeriodoCalendario::ImportaClick()
{
    // Only an Al strictly before Dal is refused: Dal equal to Al is a one-day period, since both
    // ends count.
    if (m_al->date() < m_dal->date()) {
        messageBox(QStringLiteral("Il giorno 'Al' non può precedere il giorno 'Dal'."),
                   QStringLiteral("Errore"), MsgIcon::Error, MsgButtons::Ok, this);
        // The focus goes to Al, the field to correct, and the dialog stays open because accept()
        // is not reached.
        m_al->setFocus();
        return;
    }
    accept();
}
