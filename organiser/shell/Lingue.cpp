/*
 * Loads and saves the texts of the organiser's windows as .lng files in the program's Langs
 * folder. FinestreCoperte is the fixed table of windows and their named components. Loading and
 * saving walk it in the same order, so the lines in a file line up with the components. Each
 * window is found through the lookup given at construction, and windows it does not find are
 * skipped in both directions. CaricaElencoLingue fills a menu with one entry per file; choosing an
 * entry loads that file, with errors reported through the message window.
 */
#include "organiser/shell/Lingue.h"

#include "base/Errors.h"
#include "base/TestiLingua.h"
#include "organiser/core/Supporto.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QSaveFile>

using platform::TComponenteLingua;

const std::vector<TFinestraLingua>& TLingue::FinestreCoperte()
{
    // The windows in the order of a file's lines, each with its components in their order.
    static const std::vector<TFinestraLingua> finestre{
    {QStringLiteral("FormMainTarvo"),
     {
      {"PannelloSinistro", "TPanel"}, {"PannelloCalendario", "TPanel"},
      {"TitoloCalendario", "TPanel"}, {"CaptionCalendario", "TLabel"}, {"Panel3", "TPanel"},
      {"Label2", "TLabel"}, {"Label1", "TLabel"}, {"PannelloPulsantiScorrimento", "TPanel"},
      {"LabelMeseAnno", "TLabel"}, {"PannelloScadenze", "TPanel"}, {"TitoloScadenze", "TPanel"},
      {"CaptionScadenze", "TLabel"}, {"PannelloDestro", "TPanel"},
      {"PannelloAgendaGiornaliera", "TPanel"}, {"TitoloGiornaliera", "TPanel"},
      {"CaptionGiornaliera", "TLabel"}, {"FakeBtnEspandiMultiplo", "TSpeedButton"},
      {"FakeBtnEspandiSingolo", "TSpeedButton"}, {"Panel6", "TPanel"},
      {"BtnEspandiTutto", "TSpeedButton"}, {"BtnCollassaTutto", "TSpeedButton"},
      {"BtnSingoloMultiplo", "TSpeedButton"}, {"PannelloModifica", "TPanel"},
      {"LavoroModifica", "TPanel"}, {"Panel1", "TPanel"}, {"Panel2", "TPanel"},
      {"Aggiungi", "TBitBtn"}, {"Modifica", "TBitBtn"}, {"Elimina", "TBitBtn"},
      {"PannelloCampi", "TPanel"}, {"Label3", "TLabel"}, {"Label11", "TLabel"},
      {"Label5", "TLabel"}, {"Label4", "TLabel"}, {"Label6", "TLabel"},
      {"BtnAvvisaPredefiniti", "TRxSpeedButton"}, {"Label7", "TLabel"},
      {"EditImportanza", "TComboBox"}, {"TitoloModifica", "TPanel"}, {"CaptionModifica", "TLabel"},
      {"FakeBtnHide", "TSpeedButton"}, {"FakeBtnShow", "TSpeedButton"}, {"Panel9", "TPanel"},
      {"BtnShowHideModifica", "TSpeedButton"}, {"PannelloAgendaSettimanale", "TPanel"},
      {"PannelloLunedi", "TPanel"}, {"TitoloLunedi", "TPanel"}, {"CaptionLunedi", "TLabel"},
      {"SpeedButton1", "TSpeedButton"}, {"SpeedButton2", "TSpeedButton"},
      {"PannelloMartedi", "TPanel"}, {"TitoloMartedi", "TPanel"}, {"CaptionMartedi", "TLabel"},
      {"SpeedButton3", "TSpeedButton"}, {"SpeedButton4", "TSpeedButton"},
      {"PannelloMercoledi", "TPanel"}, {"TitoloMercoledi", "TPanel"},
      {"CaptionMercoledi", "TLabel"}, {"SpeedButton5", "TSpeedButton"},
      {"SpeedButton6", "TSpeedButton"}, {"PannelloGiovedi", "TPanel"}, {"TitoloGiovedi", "TPanel"},
      {"CaptionGiovedi", "TLabel"}, {"SpeedButton7", "TSpeedButton"},
      {"SpeedButton8", "TSpeedButton"}, {"PannelloVenerdi", "TPanel"}, {"TitoloVenerdi", "TPanel"},
      {"CaptionVenerdi", "TLabel"}, {"SpeedButton9", "TSpeedButton"},
      {"SpeedButton10", "TSpeedButton"}, {"PannelloSabato", "TPanel"}, {"TitoloSabato", "TPanel"},
      {"CaptionSabato", "TLabel"}, {"SpeedButton11", "TSpeedButton"},
      {"SpeedButton12", "TSpeedButton"}, {"PannelloDomenica", "TPanel"},
      {"TitoloDomenica", "TPanel"}, {"CaptionDomenica", "TLabel"},
      {"SpeedButton13", "TSpeedButton"}, {"SpeedButton14", "TSpeedButton"},
      {"PannelloPulsanti", "TPanel"}, {"BtnStampa", "TSpeedButton"},
      {"BtnCategorie", "TSpeedButton"}, {"BtnRubrica", "TSpeedButton"}, {"Btn1G", "TSpeedButton"},
      {"Btn7G", "TSpeedButton"}, {"Btn1M", "TSpeedButton"}, {"BtnEsportaCSV", "TSpeedButton"},
      {"BtnLinguaggi", "TRxSpeedButton"}, {"BtnUpdater", "TRxSpeedButton"}, {"Panel5", "TPanel"},
      {"Panel10", "TPanel"}, {"Panel11", "TPanel"}, {"Panel12", "TPanel"},
      {"BarraStato", "TPanel"}, {"Panel7", "TPanel"}, {"MailMessage", "TLabel"},
      {"Panel8", "TPanel"}, {"PannelloAgendaMensile", "TPanel"}, {"TitoloMensile", "TPanel"},
      {"CaptionMensile", "TLabel"}, {"SpeedButton15", "TSpeedButton"},
      {"SpeedButton16", "TSpeedButton"}, {"Panel4", "TPanel"}, {"PannelloDivisore", "TPanel"},
      {"Opzioni1", "TMenuItem"}, {"PopupPuliziaAgenda", "TMenuItem"}, {"N1", "TMenuItem"},
      {"Backup1", "TMenuItem"}, {"PopupEsportaArchivio", "TMenuItem"},
      {"PopupImportaArchivio", "TMenuItem"}, {"N3", "TMenuItem"}, {"PopupUscita", "TMenuItem"},
      {"Visualizza1", "TMenuItem"}, {"PopupAppunti", "TMenuItem"}, {"PopupRubrica", "TMenuItem"},
      {"MenuLog", "TMenuItem"}, {"PopupImpostazioni", "TMenuItem"},
      {"PopupImpostaMail", "TMenuItem"}, {"PopupPreferenze", "TMenuItem"},
      {"PopupLingua", "TMenuItem"}, {"Aiuto1", "TMenuItem"}, {"PopupItemAutore", "TMenuItem"},
      {"PopupSpostaAppuntamento", "TMenuItem"}, {"N2", "TMenuItem"}, {"PopupCopiaIn", "TMenuItem"},
      {"Visualizzaagenda1", "TMenuItem"}, {"DisabilitaAgenda1", "TMenuItem"},
      {"PopupNonAvvisare", "TMenuItem"}, {"Inorario1", "TMenuItem"},
      {"N15minutiprima1", "TMenuItem"}, {"N30minutiprima1", "TMenuItem"},
      {"N45minutiprima1", "TMenuItem"}, {"N1oraprima1", "TMenuItem"}, {"N2oreprima1", "TMenuItem"},
      {"N4oreprima1", "TMenuItem"}, {"N8oreprima1", "TMenuItem"}, {"N16oreprima1", "TMenuItem"},
      {"PopupSpostaAppuntamenti", "TMenuItem"}, {"PopupEliminaAppuntamenti", "TMenuItem"}}},
    {QStringLiteral("FormAboutBox"),
     {
      {"Panel1", "TPanel"}, {"Label1", "TLabel"}, {"Label2", "TLabel"}, {"Panel2", "TPanel"},
      {"Panel3", "TPanel"}, {"PannelloAiuto", "TPanel"}, {"PannelloHtml", "TPanel"},
      {"PannelloHint", "TPanel"}}},
    {QStringLiteral("FormAnteprimaStampa"),
     {
      {"BarraPulsanti", "TPanel"}, {"PulsanteStampa", "TRxSpeedButton"},
      {"ImpostaStampante", "TRxSpeedButton"}, {"AvantiBottone", "TRxSpeedButton"},
      {"Normale", "TRxSpeedButton"}, {"IndietroBottone", "TRxSpeedButton"},
      {"Esci", "TRxSpeedButton"}}},
    {QStringLiteral("FormAppunti"),
     {
      {"BarraPulsanti", "TPanel"}, {"BtnAggiungi", "TSpeedButton"}, {"BtnElimina", "TSpeedButton"}}},
    {QStringLiteral("FormAppuntiCategoria"),
     {
      {"GroupBox1", "TGroupBox"}, {"Label1", "TLabel"}, {"Label2", "TLabel"}, {"Label3", "TLabel"},
      {"Label4", "TLabel"}, {"PannelloPulsanti", "TPanel"}, {"Panel1", "TPanel"},
      {"Elimina", "TBitBtn"}, {"Modifica", "TBitBtn"}, {"Aggiungi", "TBitBtn"},
      {"BarraPulsanti", "TPanel"}, {"BtnStampa", "TSpeedButton"}, {"BtnSvuota", "TSpeedButton"},
      {"PopupSpostaAppunto", "TMenuItem"}, {"PopupCopiaAppunto", "TMenuItem"}}},
    {QStringLiteral("FormCalendario"),
     {
      {"PannelloCalendario", "TPanel"}, {"TitoloCalendario", "TPanel"},
      {"CaptionCalendario", "TLabel"}, {"Panel3", "TPanel"}, {"Label2", "TLabel"},
      {"Label1", "TLabel"}, {"PannelloPulsantiScorrimento", "TPanel"}, {"LabelMeseAnno", "TLabel"},
      {"PannelloPulsanti", "TPanel"}, {"Annulla", "TBitBtn"}, {"Conferma", "TBitBtn"},
      {"PannelloOra", "TPanel"}, {"TitoloOra", "TPanel"}, {"Label3", "TLabel"},
      {"Panel1", "TPanel"}, {"Label4", "TLabel"}}},
    {QStringLiteral("FormImpostazioniMail"),
     {
      {"PannelloPulsanti", "TPanel"}, {"Panel8", "TPanel"}, {"PulsanteAnnulla", "TBitBtn"},
      {"PulsanteConferma", "TBitBtn"}, {"Panel5", "TPanel"}, {"PannelloCampi", "TPanel"},
      {"Label3", "TLabel"}, {"Label4", "TLabel"}, {"Label5", "TLabel"}, {"Label6", "TLabel"},
      {"Label7", "TLabel"}, {"EditOggetto", "TComboBox"}, {"EditCorpo", "TComboBox"},
      {"Panel3", "TPanel"}, {"Label1", "TLabel"}, {"Label2", "TLabel"}, {"GroupBox1", "TGroupBox"},
      {"Label8", "TLabel"}, {"Label9", "TLabel"}, {"Panel2", "TPanel"}}},
    {QStringLiteral("FormLog"),
     {
      {"TitoloCalendario", "TPanel"}, {"CaptionCalendario", "TLabel"},
      {"PannelloPulsanti", "TPanel"}, {"Panel1", "TPanel"}, {"Conferma", "TBitBtn"}}},
    {QStringLiteral("FormNuovaRubrica"),
     {
      {"Panel1", "TPanel"}, {"Label1", "TLabel"}, {"PannelloPulsanti", "TPanel"},
      {"Fatto", "TBitBtn"}, {"Annulla", "TBitBtn"}}},
    {QStringLiteral("FormPreferenze"),
     {
      {"PannelloPulsanti", "TPanel"}, {"Panel8", "TPanel"}, {"PulsanteAnnulla", "TBitBtn"},
      {"PulsanteConferma", "TBitBtn"}, {"Panel1", "TPanel"}, {"Panel5", "TPanel"}}},
    {QStringLiteral("FormPromemoria"),
     {
      {"PannelloAiuto", "TPanel"}, {"Label1", "TLabel"}, {"Label2", "TLabel"},
      {"LabelGiorno", "TLabel"}, {"LabelOra", "TLabel"}, {"PannelloTesto", "TPanel"},
      {"PannelloPulsanti", "TPanel"}}},
    {QStringLiteral("FormPuliziaAgenda"),
     {
      {"PannelloAiuto", "TPanel"}, {"Label3", "TLabel"}, {"Label4", "TLabel"},
      {"GroupBox1", "TGroupBox"}, {"Label1", "TLabel"}, {"PannelloPulsanti", "TPanel"},
      {"Annulla", "TBitBtn"}, {"Conferma", "TBitBtn"}}},
    {QStringLiteral("FormRubrica"),
     {
      {"PannelloRubrica", "TPanel"}, {"TitoloRubrica", "TPanel"}, {"CaptionNomeRubrica", "TLabel"},
      {"PannellinoAllineaDestra", "TPanel"}, {"ButtonListaRubriche", "TRxSpeedButton"},
      {"LavoroRubrica", "TPanel"}, {"Panel1", "TPanel"}, {"PannelloDestro", "TPanel"},
      {"PannelloModifica", "TPanel"}, {"LavoroModifica", "TPanel"}, {"Label8", "TLabel"},
      {"Label9", "TLabel"}, {"Label10", "TLabel"}, {"Label11", "TLabel"}, {"Label12", "TLabel"},
      {"Label13", "TLabel"}, {"Label14", "TLabel"}, {"Label15", "TLabel"}, {"Label1", "TLabel"},
      {"Label2", "TLabel"}, {"Label3", "TLabel"}, {"Label4", "TLabel"}, {"Label5", "TLabel"},
      {"Label6", "TLabel"}, {"Label7", "TLabel"}, {"Label16", "TLabel"}, {"Label17", "TLabel"},
      {"Label18", "TLabel"}, {"Label19", "TLabel"}, {"BtnSendMail1", "TSpeedButton"},
      {"BtnSendMail2", "TSpeedButton"}, {"EditGrado", "TComboBox"}, {"TitoloModifica", "TPanel"},
      {"CaptionModifica", "TLabel"}, {"PannelloPulsanti", "TPanel"},
      {"PannelloAllineaPulsanti", "TPanel"}, {"Elimina", "TBitBtn"}, {"Modifica", "TBitBtn"},
      {"Aggiungi", "TBitBtn"}}},
    };
    // The static table is built on the first call and the same one is returned by every later
    // call.
    return finestre;
}

// The message window is also the QObject parent, so this object is destroyed together with it.
TLingue::TLingue(QWidget* finestraMessaggi, TrovaFinestra trova)
    : QObject(finestraMessaggi), m_finestraMessaggi(finestraMessaggi), m_trova(std::move(trova))
{
    // With no lookup given, the default takes the first top-level widget with that object name,
    // skipping menus, which are top-level widgets too.
    if (!m_trova)
        m_trova = [](const QString& nome) -> QWidget* {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == nome && !qobject_cast<QMenu*>(w))
                    return w;
            return nullptr;
        };
}

QString TLingue::Cartella()
{
    // Every load, save and listing builds its paths from this folder.
    return percorsoProgramma(QStringLiteral("Langs"));
}

void TLingue::CaricaElencoLingue(QMenu* menu)
{
    QDir cartella(Cartella());
    // The folder is created on demand; if it still does not exist, the listing is just empty.
    if (!cartella.exists())
        QDir().mkdir(cartella.path());
    // Only *.lng files are listed, sorted by name ignoring case, so the menu order does not depend
    // on the file system.
    const QStringList file = cartella.entryList({QStringLiteral("*.lng")}, QDir::Files,
                                                QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : file) {
        // Drops the four characters of the extension, e.g. "Italiano.lng" becomes "Italiano"; that
        // caption is the name later handed to CaricaLingua.
        QAction* voce = menu->addAction(nome.left(nome.size() - 4));
        // The entry's text is read when it is triggered. With this object as the connection's
        // context, the lambda is dropped if this object is destroyed.
        connect(voce, &QAction::triggered, this, [this, voce] { PopupLinguaScelta(voce); });
    }
}

void TLingue::PopupLinguaScelta(QAction* voce)
{
    // Errors raised while loading, such as the EError below, are handled by eseguiProtetto with
    // the message window as owner, so they do not escape the menu action.
    platform::eseguiProtetto(m_finestraMessaggi, [&] { CaricaLingua(voce->text()); });
}

void TLingue::CaricaLingua(const QString& nome)
{
    QFile file(Cartella() + u'/' + nome + QStringLiteral(".lng"));
    // A missing file only shows a warning and returns; no window's texts are changed.
    if (!file.exists()) {
        platform::messageBox(QStringLiteral("Language file not found.\nUsing default language."),
                             QStringLiteral("Error!"), platform::MsgIcon::Error,
                             platform::MsgButtons::Ok, m_finestraMessaggi);
        return;
    }
    // An existing file that cannot be opened raises EError with its native path and Qt's error
    // text.
    if (!file.open(QIODevice::ReadOnly))
        throw EError(QStringLiteral("Impossibile leggere il file di lingua \"%1\": %2")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    // The whole file is read at once and split into texts by TTestiLingua::daByte before any
    // window is touched.
    const TTestiLingua testi = TTestiLingua::daByte(file.readAll());
    QList<QWidget*> finestre;
    for (const TFinestraLingua& coperta : FinestreCoperte())
        if (QWidget* finestra = m_trova(coperta.nome)) {
            platform::SetTextAndCaption(finestra, coperta.componenti, testi);
            finestre << finestra;
        }
    // Texts that show data (a day, the open address book, the mail sender's last word) are
    // written again by their windows. The event reaches a window's children, the windows it
    // owns among them, so each window hears it once.
    for (QWidget* finestra : finestre) {
        // Walks up the parent chain. For example, with the list {main window, a window parented to
        // it}, the main window receives the event and the other is skipped, because the event
        // reaches it through its parent.
        bool posseduta = false;
        for (QWidget* w = finestra->parentWidget(); w && !posseduta; w = w->parentWidget())
            posseduta = finestre.contains(w);
        if (!posseduta) {
            // Sent synchronously, so each window has rewritten its data texts before CaricaLingua
            // returns.
            QEvent cambio(QEvent::LanguageChange);
            QCoreApplication::sendEvent(finestra, &cambio);
        }
    }
}

// Collects lines from each covered window the lookup finds, in table order; a window it does not
// find adds no lines.
void TLingue::SalvaLingua(const QString& nome)
{
    QStringList righe;
    for (const TFinestraLingua& coperta : FinestreCoperte())
        if (QWidget* finestra = m_trova(coperta.nome))
            platform::GetTextAndCaption(finestra, coperta.componenti, righe);
    // Creates the folder if missing, as CaricaElencoLingue does.
    if (!QDir(Cartella()).exists())
        QDir().mkdir(Cartella());
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file intact.
    QSaveFile file(Cartella() + u'/' + nome + QStringLiteral(".lng"));
    // A failure to open, a write returning -1 or a failed commit all raise EError with the native
    // path and the file's error text; TTestiLingua::inByte encodes the lines.
    if (!file.open(QIODevice::WriteOnly) || file.write(TTestiLingua::inByte(righe)) < 0 ||
        !file.commit())
        throw EError(QStringLiteral("Impossibile scrivere il file di lingua \"%1\": %2")
                         .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
}
