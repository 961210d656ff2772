/*
 * Shows the note categories as a list of names read from the notes folder. It lets the user delete
 * the selected category's file and hands adding and opening a category to callbacks supplied by
 * the caller. The constructor builds the widgets, binds the window placement and scans the folder
 * once. After each successful deletion the list is rebuilt, and the same names are pushed into the
 * shared TCategorieAppunti. Every button press, double-click and Enter runs through
 * eseguiProtetto, so an error is shown and the action stops.
 */
#include "organiser/notes/Appunti.h"

#include "organiser/core/CategorieAppunti.h"
#include "organiser/core/Supporto.h"
#include "organiser/notes/ArchivioAppunti.h"
#include "organiser/notes/ComponentiAppunti.h"
#include "platform/Components.h"
#include "platform/MessageBox.h"
#include "platform/Protetto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace platform;

// Keeps a reference to the shared categories, which must outlive the window, and takes the
// callbacks by value.
TFormAppunti::TFormAppunti(TCategorieAppunti& categorie, TAgganci agganci, QWidget* parent)
    : QDialog(parent), m_categorie(categorie), m_agganci(std::move(agganci))
{
    setObjectName(QStringLiteral("FormAppunti"));
    setWindowTitle(QStringLiteral("Categorie Appunti"));

    QWidget* barra = barraStrumenti(this, QStringLiteral("BarraPulsanti"));
    m_btnAggiungi = notes::pulsanteStrumento(
        barra, QStringLiteral("BtnAggiungi"), "aggiungi",
        QStringLiteral("Aggiunge una nuova categoria per raccogliere gli appunti."));
    m_btnElimina =
        notes::pulsanteStrumento(barra, QStringLiteral("BtnElimina"), "elimina",
                                 QStringLiteral("Elimina la categoria attualmente selezionata."));

    m_lista = componente(new QListWidget(this), QStringLiteral("Categorie"), "TAHListBox");
    m_lista->setAccessibleName(QStringLiteral("Categorie"));
    // Single selection guarantees that selezionata has at most one item to choose from.
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setIconSize(QSize(16, 16));
    m_lista->setAlternatingRowColors(true);
    // Mouse double-clicks arrive at the viewport and key presses at the list itself, so both need
    // the filter.
    m_lista->viewport()->installEventFilter(this);
    m_lista->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(2);
    layout->addWidget(barra);
    layout->addWidget(m_lista, 1);
    resize(320, 380);
    setMinimumSize(240, 220);

    connect(m_btnAggiungi, &QToolButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { BtnAggiungiClick(); }); });
    connect(m_btnElimina, &QToolButton::clicked, this,
            [this] { eseguiProtetto(this, [this] { BtnEliminaClick(); }); });

    // Comes after setObjectName, because the placement section is named after the window.
    AttachPlacement(this);
    // Runs last, once m_lista exists, since the scan fills it.
    FormCreate();
}

void TFormAppunti::FormCreate()
{
    const QString cartella = TCategorieAppunti::Cartella();
    // When the folder is missing it is created and the list stays empty, since there is nothing to
    // scan.
    if (QFileInfo::exists(cartella))
        AggiornaListaCategorie();
    else
        // One level only; when it fails, the first save into it says so.
        QDir().mkdir(cartella);
}

void TFormAppunti::AggiornaListaCategorie()
{
    const QStringList nomi = notes::nomiCategorie();
    // Clearing first keeps each rescan from adding the same names twice.
    m_lista->clear();
    for (const QString& nome : nomi)
        // One picture for every category.
        new QListWidgetItem(notes::icona("categoria"), nome, m_lista);
    // The shared categories receive exactly the names shown, in the same order.
    m_categorie.SetNomi(nomi);
}

QStringList TFormAppunti::nomi() const
{
    QStringList nomi;
    for (int i = 0; i < m_lista->count(); ++i)
        nomi << m_lista->item(i)->text();
    return nomi;
}

QString TFormAppunti::selezionata() const
{
    const QList<QListWidgetItem*> scelte = m_lista->selectedItems();
    // With single selection at most one item is selected; with no selection the result is an empty
    // string.
    return scelte.isEmpty() ? QString() : scelte.first()->text();
}

void TFormAppunti::BtnAggiungiClick()
{
    // An unset callback makes the button do nothing.
    if (m_agganci.NuovaCategoria)
        m_agganci.NuovaCategoria();
}

void TFormAppunti::BtnEliminaClick()
{
    // Confirmation comes first, so with nothing selected the user is asked to confirm and then
    // warned.
    if (messageBox(QStringLiteral("Sicuri di voler eliminare la selezione corrente?"),
                   QStringLiteral("Conferma"), MsgIcon::Question, MsgButtons::YesNo,
                   this) != MsgResult::Yes)
        return;
    if (m_lista->selectedItems().isEmpty()) {
        messageBox(QStringLiteral("E' necessario selezionare una categoria"),
                   QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok, this);
        return;
    }
    // Deletes the category's file by name; on failure the list is left as it was.
    if (!QFile::remove(TCategorieAppunti::File(selezionata()))) {
        messageBox(QStringLiteral("Impossibile eliminare la categoria selezionata"),
                   QStringLiteral("Attenzione!"), MsgIcon::Warning, MsgButtons::Ok, this);
        return;
    }
    AggiornaListaCategorie();
}

void TFormAppunti::CategorieDblClick()
{
    // Without a selection, a double-click or Enter opens nothing.
    if (m_lista->selectedItems().isEmpty())
        return;
    if (m_agganci.ApriCategoria)
        m_agganci.ApriCategoria(selezionata());
}

// A double-click anywhere in the list, or Enter on it, opens the selected category.
bool TFormAppunti::eventFilter(QObject* watched, QEvent* event)
{
    const bool doppioClic =
        watched == m_lista->viewport() && event->type() == QEvent::MouseButtonDblClick;
    bool invio = false;
    if (watched == m_lista && event->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    }
    if (!doppioClic && !invio)
        return QDialog::eventFilter(watched, event);
    // Returning true consumes the event, so the list does not also handle the double-click or
    // Enter itself.
    eseguiProtetto(this, [this] { CategorieDblClick(); });
    return true;
}
