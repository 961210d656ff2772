/*
 * Deletes every appointment whose day comes before a date the user picks, then calls the
 * save-and-refresh callback it was given. The constructor builds three parts: a help strip, a
 * group holding the date field, and the "Annulla" and "Conferma" buttons. Each time the dialog is
 * shown, the date is reset to today. "Conferma" asks for confirmation, walks the whole table
 * deleting the older records, calls the callback and closes the dialog as accepted. "Annulla"
 * closes it as rejected without touching the table.
 */
#include "organiser/agenda/Puliziaagenda.h"

#include "base/DateTime.h"
#include "organiser/agenda/Appuntamento.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/Components.h"
#include "platform/DateEdit.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"
#include "platform/TitoloPannello.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

TFormPuliziaAgenda::TFormPuliziaAgenda(TMemTable& agenda,
                                       const std::function<void()>& salvaEAggiorna,
                                       QWidget* parent)
    : QDialog(parent), m_agenda(agenda), m_salvaEAggiorna(salvaEAggiorna)
{
    setObjectName(QStringLiteral("FormPuliziaAgenda"));
    setWindowTitle(QStringLiteral("Pulizia agenda"));

    // The help stands on the fields' colour, apart from the controls below it.
    QWidget* aiuto = pannello(this, QStringLiteral("PannelloAiuto"));
    aiuto->setAutoFillBackground(true);
    aiuto->setBackgroundRole(QPalette::Base);
    // The second sentence starts a line of its own through a "<br>": a language file holds
    // one line per text, and a line break would cut the text there.
    QLabel* label3 = etichetta(
        aiuto, QStringLiteral("Label3"),
        QStringLiteral("Selezionare nella casella sottostante una data. <br>Premere il pulsante "
                       "'Conferma' per eliminare tutti gli appuntamenti antecedenti tale giorno."));
    QLabel* label4 = etichetta(aiuto, QStringLiteral("Label4"),
                               QStringLiteral("Premere 'Annulla' per tornare alla finestra "
                                              "precedente senza effettuare modifiche."));
    // Wrapping lets the long texts fit inside the fixed width set below.
    for (QLabel* label : {label3, label4})
        label->setWordWrap(true);
    auto* testi = new QVBoxLayout(aiuto);
    testi->setContentsMargins(12, 10, 12, 10);
    testi->setSpacing(8);
    testi->addWidget(label3);
    testi->addWidget(label4);

    auto* gruppo = componente(new QGroupBox(QStringLiteral("Selezione data limite"), this),
                              QStringLiteral("GroupBox1"), "TGroupBox");
    QLabel* etichettaData = etichetta(gruppo, QStringLiteral("Label1"), QStringLiteral("Data"));
    m_data = componente(new TDateEdit(gruppo), QStringLiteral("Data"), "TDateEdit");
    etichettaData->setBuddy(m_data);
    auto* riga = new QHBoxLayout(gruppo);
    riga->setContentsMargins(12, 6, 12, 10);
    riga->addWidget(etichettaData);
    riga->addWidget(m_data);
    riga->addStretch(1);

    QWidget* pulsanti = pannello(this, QStringLiteral("PannelloPulsanti"));
    m_annulla = pulsante(pulsanti, QStringLiteral("Annulla"), QStringLiteral("&Annulla"));
    m_conferma = pulsante(pulsanti, QStringLiteral("Conferma"), QStringLiteral("&Conferma"));
    m_conferma->setDefault(true);
    auto* bottoni = new QHBoxLayout(pulsanti);
    bottoni->setContentsMargins(12, 0, 12, 10);
    bottoni->addStretch(1);
    bottoni->addWidget(m_annulla);
    bottoni->addWidget(m_conferma);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(aiuto);
    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(12, 0, 12, 0);
    centro->addWidget(gruppo);
    layout->addLayout(centro);
    layout->addWidget(pulsanti);
    // The height is fixed from the layout's size hint once the width is fixed, so the wrapped
    // labels decide it.
    setFixedWidth(420);
    setFixedHeight(sizeHint().height());

    connect(m_annulla, &QPushButton::clicked, this, &TFormPuliziaAgenda::AnnullaClick);
    connect(m_conferma, &QPushButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { ConfermaClick(); }); });

    AttachPlacement(this);
}

void TFormPuliziaAgenda::showEvent(QShowEvent* event)
{
    // The date is reset before the base class shows the dialog, so every opening starts from today
    // rather than the last choice.
    FormShow();
    QDialog::showEvent(event);
}

void TFormPuliziaAgenda::FormShow()
{
    m_data->setDate(datetime::clockNow().date());
}

void TFormPuliziaAgenda::AnnullaClick()
{
    reject();
}

void TFormPuliziaAgenda::ConfermaClick()
{
    if (messageBox(QStringLiteral("Tutti gli appuntamenti precedenti la data specficata saranno "
                                  "eliminati. Continuare?"),
                   QStringLiteral("Conferma"), MsgIcon::Question, MsgButtons::YesNo,
                   this) != MsgResult::Yes)
        return;
    // Only days strictly before the limit are deleted. With a limit of 10 March, 9 March is
    // deleted and 10 March is kept.
    const std::int32_t limite = datetime::dayNumber(m_data->date());
    const agenda::TCampiAgenda campi(m_agenda);
    m_agenda.First();
    // The loop relies on Delete leaving the table on the following record; calling Next after a
    // deletion as well would skip a record.
    while (!m_agenda.Eof()) {
        if (campi.giorno() < limite)
            m_agenda.Delete();
        else
            m_agenda.Next();
    }
    // A file that cannot be written is reported and the dialog stays open: "Conferma" tries
    // again.
    m_salvaEAggiorna();
    // The dialog closes as accepted only once the callback has returned without failing.
    accept();
}
