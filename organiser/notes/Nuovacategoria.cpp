/*
 * Builds the "Nuova Categoria" dialog and creates a category by writing an empty notes table under
 * the typed name. Conferma runs ConfermaClick through eseguiProtetto, and Annulla only rejects.
 * The shared notes table is emptied before the write, so whatever it held in memory is lost after
 * a confirmed creation. The category list is rebuilt through the callback given at construction,
 * and only then is the dialog accepted.
 */
#include "organiser/notes/Nuovacategoria.h"

#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/Supporto.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/CampoArchiviato.h"
#include "platform/Components.h"
#include "platform/DialogoConferma.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace platform;

TFormNuovaCategoria::TFormNuovaCategoria(TMemTable& appunti, TCustomStreamFormat& formato,
                                         std::function<void()> aggiornaLista, QWidget* parent)
    : QDialog(parent), m_appunti(appunti), m_formato(formato),
      m_aggiornaLista(std::move(aggiornaLista))
{
    setObjectName(QStringLiteral("FormNuovaCategoria"));
    setWindowTitle(QStringLiteral("Nuova Categoria"));

    auto* gruppo = componente(new QGroupBox(QStringLiteral("Inserimento nuova categoria"), this),
                              QStringLiteral("GroupBox1"), "TGroupBox");
    QLabel* etichettaNome =
        etichetta(gruppo, QStringLiteral("Label3"), QStringLiteral("Nome Categoria"));
    m_nomeCategoria = componente(new QLineEdit(gruppo), QStringLiteral("NomeCategoria"), "TEdit");
    m_nomeCategoria->setAccessibleName(QStringLiteral("Nome Categoria"));
    campoArchiviato(m_nomeCategoria);
    etichettaNome->setBuddy(m_nomeCategoria);
    auto* riga = new QHBoxLayout(gruppo);
    riga->setContentsMargins(12, 6, 12, 10);
    riga->addWidget(etichettaNome);
    riga->addWidget(m_nomeCategoria, 1);

    // dialogoConferma shows the two instruction lines with the group and returns the Annulla and
    // Conferma buttons it makes, which are wired below.
    const TPulsantiConferma pulsanti = dialogoConferma(
        this,
        {QStringLiteral("Digitare nella casella sottostante il nome della categoria che si "
                        "desidera aggiungere."),
         QStringLiteral("Premere 'Conferma' per rendere effettiva la modifica, 'Annulla' per "
                        "tornare alla finestra precedente senza apportare modifiche.")},
        gruppo);
    m_annulla = pulsanti.Annulla;
    m_conferma = pulsanti.Conferma;

    connect(m_annulla, &QPushButton::clicked, this, &TFormNuovaCategoria::AnnullaClick);
    connect(m_conferma, &QPushButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { ConfermaClick(); }); });

    AttachPlacement(this);
}

void TFormNuovaCategoria::AnnullaClick()
{
    reject();
}

void TFormNuovaCategoria::ConfermaClick()
{
    // Taken as typed: a name of blanks is a name.
    const QString nome = m_nomeCategoria->text();
    // The warning is followed by a return, so the dialog stays open and the name can be corrected.
    if (nome.isEmpty()) {
        messageBox(QStringLiteral("E' necessario inserire un nome di categoria."),
                   QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok, this);
        return;
    }
    const QString percorso = TCategorieAppunti::File(nome);
    // A name already in use is refused before the table is touched, so an existing category is
    // never overwritten with an empty one. The check goes by file, so where file names ignore
    // letter case, "casa" is refused when "Casa" exists.
    if (QFileInfo::exists(percorso)) {
        messageBox(QStringLiteral("Una categoria con il nome indicato è già presente."),
                   QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok, this);
        return;
    }
    // A name the file system refuses fails here, with the store's error; the dialog stays.
    m_appunti.EmptyTable();
    // What gets written is the empty table, so the new file holds the notes' fields and no
    // records. Unlike notes::salvaCategoria, nothing here makes the notes folder first.
    m_appunti.SaveToFileViaFormat(percorso, &m_formato);
    // The list is rebuilt only when the folder exists and a refresher was given. In the module,
    // the refresher itself does nothing until the categories window exists.
    if (QFileInfo::exists(TCategorieAppunti::Cartella()) && m_aggiornaLista)
        m_aggiornaLista();
    // accept() is reached only after the write succeeded, so exec() returns Accepted only when the
    // file was made.
    accept();
}
