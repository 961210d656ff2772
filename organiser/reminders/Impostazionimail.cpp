/*
 * A dialog that edits the SMTP server and the notice-mail settings kept in the shared
 * TMailSettings. The constructor builds two titled panels of label-and-field rows and a button
 * bar, then reads the stored settings into TMailSettings. Each showing copies those settings into
 * the fields, so edits dropped with Annulla are gone by the next opening. Conferma writes every
 * field to the Generale section of the configuration file, with the password enciphered by a
 * support key, then reloads the settings from the file and closes the dialog even if writing
 * failed.
 */
#include "organiser/reminders/Impostazionimail.h"

#include "base/IniFile.h"
#include "organiser/core/MailSettings.h"
#include "organiser/core/Supporto.h"
#include "organiser/reminders/PasswordSmtp.h"
#include "organiser/reminders/SecHash.h"
#include "platform/CampoArchiviato.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Protetto.h"
#include "platform/TitoloPannello.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace {

// Every key this dialog writes goes into this one section of the configuration file.
const QString Sezione = QStringLiteral("Generale");
// Every label in both grids gets this width, so within a grid all fields start at the same point.
constexpr int LarghezzaEtichette = 84;
// Twice enciphered, a password takes four letters a byte; the earlier release kept at most
// 33000 of them.
constexpr int PasswordMassima = 8250;

// A label and its field on one row of the grid; the label's text names the field for
// assistive tools and its underlined letter reaches it.
template <class Campo>
Campo* riga(QGridLayout* griglia, QWidget* parent, const char* nomeEtichetta, const QString& testo,
            Campo* campo, const char* nomeCampo, const char* classe)
{
    QLabel* etichettaCampo = etichetta(parent, QString::fromLatin1(nomeEtichetta), testo);
    etichettaCampo->setFixedWidth(LarghezzaEtichette);
    // The buddy lets the label's underlined letter move focus to the field.
    etichettaCampo->setBuddy(campo);
    componente(campo, QString::fromLatin1(nomeCampo), classe);
    // The assistive name is the caption with '&' and ':' removed, so "Pass&word:" becomes
    // "Password".
    campo->setAccessibleName(QString(testo).remove(u'&').remove(u':'));
    // Using the current row count appends the pair after the last row, so rows appear in call
    // order.
    const int r = griglia->rowCount();
    griglia->addWidget(etichettaCampo, r, 0);
    griglia->addWidget(campo, r, 1);
    return campo;
}

QLineEdit* testo(QGridLayout* griglia, QWidget* parent, const char* nomeEtichetta,
                 const QString& didascalia, const char* nomeCampo)
{
    auto* campo =
        riga(griglia, parent, nomeEtichetta, didascalia, new QLineEdit(parent), nomeCampo, "TEdit");
    campoArchiviato(campo);
    return campo;
}

QComboBox* lista(QGridLayout* griglia, QWidget* parent, const char* nomeEtichetta,
                 const QString& didascalia, const char* nomeCampo, const QStringList& voci)
{
    auto* campo = riga(griglia, parent, nomeEtichetta, didascalia, new QComboBox(parent), nomeCampo,
                       "TComboBox");
    // Entries are added after the row is laid out. Which one is selected is set later, by
    // FormShow.
    campo->addItems(voci);
    return campo;
}

QGridLayout* griglia(QWidget* parent, int margine)
{
    auto* g = new QGridLayout(parent);
    g->setContentsMargins(margine, 8, margine, 8);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    // Only the field column stretches, so labels keep their fixed width and fields take the
    // remaining space.
    g->setColumnStretch(1, 1);
    return g;
}

} // namespace

TFormImpostazioniMail::TFormImpostazioniMail(TMailSettings& mailSettings, QWidget* parent)
    : QDialog(parent), m_mailSettings(mailSettings)
{
    setObjectName(QStringLiteral("FormImpostazioniMail"));
    setWindowTitle(QStringLiteral("Impostazioni mail"));

    auto* titoloServer =
        new TTitoloPannello(QStringLiteral("Panel2"), QStringLiteral(" Server SMTP"), this);
    QWidget* server = pannello(this, QStringLiteral("Panel3"));
    QGridLayout* g = griglia(server, 12);
    m_editHost = testo(g, server, "Label1", QStringLiteral("Server &SMTP:"), "EditHost");
    m_editPorta = testo(g, server, "Label2", QStringLiteral("P&orta:"), "EditPorta");
    // The port field is narrower than the others but still starts in the shared field column.
    m_editPorta->setMaximumWidth(110);
    auto* accesso = componente(new QGroupBox(QStringLiteral("Autenticazione"), server),
                               QStringLiteral("GroupBox1"), "TGroupBox");
    QGridLayout* ga = griglia(accesso, 8);
    m_editUtente = testo(ga, accesso, "Label8", QStringLiteral("&Utente:"), "EditUtente");
    m_editPassword = testo(ga, accesso, "Label9", QStringLiteral("Pass&word:"), "EditPassword");
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // Longer text is cut at PasswordMassima characters as it is typed.
    m_editPassword->setMaxLength(PasswordMassima);
    // The authentication group takes the next row of the server grid and spans both its columns,
    // below the port.
    g->addWidget(accesso, g->rowCount(), 0, 1, 2);

    auto* titoloMail =
        new TTitoloPannello(QStringLiteral("Panel5"), QStringLiteral(" Mail di avviso"), this);
    QWidget* campi = pannello(this, QStringLiteral("PannelloCampi"));
    QGridLayout* gm = griglia(campi, 12);
    m_editMittente = testo(gm, campi, "Label3", QStringLiteral("&Mittente:"), "EditMittente");
    m_editDestinatario =
        testo(gm, campi, "Label4", QStringLiteral("&Destinatari:"), "EditDestinatario");
    m_editDestinatario->setToolTip(
        QStringLiteral("Uno o più indirizzi separati da \";\", proposti per ogni nuovo avviso"));
    m_editFirma = testo(gm, campi, "Label5", QStringLiteral("&Firma:"), "EditFirma");
    // Indices 0 and 1 are the two phrases and index 2 is an empty entry. The index itself is what
    // gets saved as MailOggetto.
    m_editOggetto = lista(gm, campi, "Label6", QStringLiteral("O&ggetto:"), "EditOggetto",
                          {QStringLiteral("Usa commento appuntamento come oggetto"),
                           QStringLiteral("Usa descrizione appuntamento come oggetto"), QString()});
    // Same layout as the subject list. The selected index is saved as MailCorpo.
    m_editCorpo = lista(gm, campi, "Label7", QStringLiteral("Cor&po:"), "EditCorpo",
                        {QStringLiteral("Usa commento appuntamento come corpo"),
                         QStringLiteral("Usa descrizione appuntamento come corpo"), QString()});

    QWidget* pulsanti = pannello(this, QStringLiteral("PannelloPulsanti"));
    QWidget* allinea = pannello(pulsanti, QStringLiteral("Panel8"));
    m_pulsanteAnnulla =
        pulsante(allinea, QStringLiteral("PulsanteAnnulla"), QStringLiteral("&Annulla"));
    m_pulsanteAnnulla->setToolTip(QStringLiteral("Chiude senza salvare le modifiche"));
    m_pulsanteAnnulla->setMinimumWidth(90);
    m_pulsanteConferma =
        pulsante(allinea, QStringLiteral("PulsanteConferma"), QStringLiteral("&Conferma"));
    m_pulsanteConferma->setToolTip(QStringLiteral("Salva le impostazioni"));
    m_pulsanteConferma->setMinimumWidth(90);
    // Default button: Enter confirms unless focus is on another button.
    m_pulsanteConferma->setDefault(true);
    pulsantiADestra(pulsanti, allinea, {m_pulsanteAnnulla, m_pulsanteConferma},
                    QMargins(10, 4, 10, 10));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titoloServer);
    layout->addWidget(server);
    layout->addWidget(titoloMail);
    layout->addWidget(campi);
    layout->addWidget(pulsanti);
    setFixedWidth(460);
    // The height is fixed to what the finished layout asks for, so this has to follow the last
    // addWidget.
    setFixedHeight(sizeHint().height());

    // Only confirming runs under eseguiProtetto. Cancelling just closes the dialog.
    connect(m_pulsanteConferma, &QPushButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { PulsanteConfermaClick(); }); });
    connect(m_pulsanteAnnulla, &QPushButton::clicked, this,
            &TFormImpostazioniMail::PulsanteAnnullaClick);

    AttachPlacement(this);
    // Runs last, once every field exists. It only loads TMailSettings; the fields are filled when
    // the dialog is shown.
    FormCreate();
}

void TFormImpostazioniMail::FormCreate()
{
    // Each reading on its own: a Support.dat that cannot be read is reported and spoils only
    // the password, not the rest of the settings or the start of the program.
    eseguiProtetto(parentWidget(), [this] { ReadSmtpValues(); });
    eseguiProtetto(parentWidget(), [this] { ReadMailValues(); });
}

bool TFormImpostazioniMail::ReadSmtpValues()
{
    // The result is not used by FormCreate or salva.
    return m_mailSettings.ReadSmtpValues();
}

bool TFormImpostazioniMail::ReadMailValues()
{
    return m_mailSettings.ReadMailValues();
}

void TFormImpostazioniMail::showEvent(QShowEvent* event)
{
    // Refills the fields before the base show, so every opening starts from the current settings.
    FormShow();
    QDialog::showEvent(event);
}

void TFormImpostazioniMail::FormShow()
{
    const TMailSettings& s = m_mailSettings;
    m_editHost->setText(s.SmtpHost);
    // An empty stored port shows as "smtp", and confirming then saves that text.
    m_editPorta->setText(s.SmtpPort.isEmpty() ? QStringLiteral("smtp") : s.SmtpPort);
    m_editUtente->setText(s.SmtpUser);
    m_editPassword->setText(s.SmtpPass);
    m_editMittente->setText(s.MailMittente);
    m_editDestinatario->setText(s.MailDestinatario);
    m_editFirma->setText(s.MailFirma);
    // A stored index past the entries, e.g. 5 with three entries, gives -1: nothing is selected,
    // and confirming saves -1.
    m_editOggetto->setCurrentIndex(s.MailOggetto < m_editOggetto->count() ? s.MailOggetto : -1);
    m_editCorpo->setCurrentIndex(s.MailCorpo < m_editCorpo->count() ? s.MailCorpo : -1);
    m_editHost->setFocus();
}

void TFormImpostazioniMail::PulsanteConfermaClick()
{
    try {
        salva();
    } catch (const std::exception&) {
        // Whatever was written before the failure stays written; the dialog closes all the same.
        messageBox(QStringLiteral("Si è verificato un errore nella scrittura del file. "
                                  "Impossibile salvare."),
                   QStringLiteral("Errore scrittura file"), MsgIcon::Error, MsgButtons::Ok, this);
    }
    // Reached after success or after a reported failure, so the dialog closes either way.
    accept();
}

void TFormImpostazioniMail::salva()
{
    // If the folder cannot be made, nothing is written. PulsanteConfermaClick reports the
    // exception and still closes.
    if (!ensureFolder(percorsoProgramma(QStringLiteral("Config"))))
        throw EIniFileException(QStringLiteral("Config"));
    TIniFile ini(percorsoConfigurazione());
    ini.WriteString(Sezione, QStringLiteral("SmtpHost"), m_editHost->text());
    ini.WriteString(Sezione, QStringLiteral("SmtpPort"), m_editPorta->text());
    ini.WriteString(Sezione, QStringLiteral("SmtpUser"), m_editUtente->text());
    // The key is made before any password is written, and the enciphered password is the last
    // value written.
    const QByteArray chiave = MakeSupportKey();
    ini.WriteString(Sezione, QStringLiteral("MailFirma"), m_editFirma->text());
    ini.WriteString(Sezione, QStringLiteral("MailMittente"), m_editMittente->text());
    ini.WriteString(Sezione, QStringLiteral("MailDestinatario"), m_editDestinatario->text());
    ini.WriteInteger(Sezione, QStringLiteral("MailOggetto"), m_editOggetto->currentIndex());
    ini.WriteInteger(Sezione, QStringLiteral("MailCorpo"), m_editCorpo->currentIndex());
    ini.WriteString(Sezione, QStringLiteral("SmtpPass"),
                    cifraPassword(m_editPassword->text(), chiave));
    // Host and port go straight into the settings. Everything else, including the password,
    // reaches them through the two readings that follow the writes.
    m_mailSettings.SmtpHost = m_editHost->text();
    m_mailSettings.SmtpPort = m_editPorta->text();
    ReadSmtpValues();
    ReadMailValues();
}

void TFormImpostazioniMail::PulsanteAnnullaClick()
{
    // Neither the file nor TMailSettings is changed, and the edits are overwritten at the next
    // showing.
    reject();
}
