/*
 * Helpers for the notes tests: they write category files under "Appunti" from a notes-schema
 * memory table, read them back, and drive the editor window through its children found by name. A
 * test calls `SetUp`, then `avvia` to build the module's windows, then `apri` to load a category
 * into the editor. After that, `righe`, `cliccaRiga`, `tasto` and `scegli` act on the editor's
 * grid and menus. Seeding, reading back and the empty-category reference all use the same format
 * from `formato`, so their bytes and records compare directly.
 */
#include "tests/notes/NotesFixture.h"

#include "base/RegionalSettings.h"
#include "organiser/core/Schemas.h"
#include "organiser/notes/Appunti.h"
#include "organiser/notes/Appunticategoria.h"
#include "organiser/notes/ModuloAppunti.h"
#include "organiser/notes/Nuovacategoria.h"
#include "organiser/recordstore/Membinarystreamformat.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/DBGrid.h"
#include "platform/DateEdit.h"
#include "tests/support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// One place builds the save format, from the notes settings, so files written and read by the
// tests use the same format.
TBinaryStreamFormat formato()
{
    return TBinaryStreamFormat(schemi::impostazioniSaveFormat());
}

} // namespace

void NotesTest::SetUp()
{
    OrganiserTest::SetUp();
    // The start-up upgrade would offer to delete the category files of an older release.
    scriviIni("Generale", "Versione", "0.2");
}

void NotesTest::avvia()
{
    // Starts the organiser with only the notes module's factory. The check that it started ends
    // `avvia` when it fails.
    OrganiserTest::avvia({&notes::creaModulo});
    ASSERT_TRUE(avviato());
}

void NotesTest::seminaCategoria(const QString& file, const std::vector<Nota>& note)
{
    TMemTable t(QStringLiteral("Seme"));
    schemi::definisciAppunti(t);
    t.Open();
    for (const Nota& n : note) {
        t.Append();
        // A null `data` pointer leaves Data null. Otherwise the text, such as "25/12/2004", is
        // parsed with the regional date rules.
        if (n.data)
            t.FieldByName(campi::Data)
                .SetAsDateTime(regional::strToDate(QString::fromUtf8(n.data)));
        t.FieldByName(campi::Commento).SetAsString(QString::fromUtf8(n.commento));
        t.FieldByName(campi::Descrizione).SetAsString(QString::fromUtf8(n.descrizione));
        // Without a priority the field stays null, and `noteNelFile` reads it back as empty text.
        if (n.priorita)
            t.FieldByName(campi::Priorita).SetAsInteger(*n.priorita);
        t.Post();
    }
    // Makes the "Appunti" folder first, since the save needs it to exist.
    QDir().mkpath(percorso(QStringLiteral("Appunti")));
    TBinaryStreamFormat f = formato();
    t.SaveToFileViaFormat(percorso(QStringLiteral("Appunti/") + file), &f);
}

void NotesTest::seminaCasa()
{
    // Tetto, Bollette, Affitto in this order, so the file order is not date order.
    seminaCategoria("Casa.ctg", {{"15/03/2024", "Tetto", "Chiamare il muratore", 2},
                                 {"01/02/2024", "Bollette", "Luce e gas", 5},
                                 {"20/01/2024", "Affitto", "", 7}});
}

QStringList NotesTest::noteNelFile(const QString& file)
{
    TMemTable t(QStringLiteral("Lettura"));
    TBinaryStreamFormat f = formato();
    t.LoadFromFileViaFormat(percorso(QStringLiteral("Appunti/") + file), &f);
    QStringList note;
    // Walks the records in file order. Each note becomes "data|commento|descrizione|priorita",
    // with null fields as empty text, e.g. "20/01/2024|Affitto||7".
    for (t.First(); !t.Eof(); t.Next())
        note << QStringList{t.FieldByName(campi::Data).AsString(),
                            t.FieldByName(campi::Commento).AsString(),
                            t.FieldByName(campi::Descrizione).AsString(),
                            t.FieldByName(campi::Priorita).AsString()}
                    .join(u'|');
    return note;
}

QByteArray NotesTest::byteDi(const QString& file)
{
    return readFileBytes(percorso(QStringLiteral("Appunti/") + file));
}

bool NotesTest::esiste(const QString& file)
{
    return QFileInfo(percorso(QStringLiteral("Appunti/") + file)).isFile();
}

QByteArray NotesTest::categoriaVuota()
{
    // The empty table is saved in a temporary folder, which is removed when `cartella` goes out of
    // scope. By then its bytes have already been read, and they serve as the reference for a
    // category with no notes.
    QTemporaryDir cartella;
    TMemTable t(QStringLiteral("Vuota"));
    schemi::definisciAppunti(t);
    t.Open();
    TBinaryStreamFormat f = formato();
    t.SaveToFileViaFormat(cartella.filePath(QStringLiteral("vuota.ctg")), &f);
    return readFileBytes(cartella.filePath(QStringLiteral("vuota.ctg")));
}

notes::TModuloAppunti& NotesTest::moduloAppunti()
{
    return modulo<notes::TModuloAppunti>("notes");
}

TFormAppunti& NotesTest::categorie()
{
    return *moduloAppunti().formAppunti();
}

TFormAppuntiCategoria& NotesTest::editor()
{
    return *moduloAppunti().formAppuntiCategoria();
}

TFormNuovaCategoria& NotesTest::nuovaCategoria()
{
    return *moduloAppunti().formNuovaCategoria();
}

QWidget* NotesTest::finestraEditor()
{
    return &editor();
}

// Does what a double-click on a category does: set the category, load it, show the editor. It uses
// plain `show` instead of a modal loop, so the test keeps control.
void NotesTest::apri(const QString& nome)
{
    editor().hide();
    editor().SetCategoriaCorrente(nome);
    editor().CaricaCategoria();
    editor().show();
}

platform::TDBGrid* NotesTest::griglia()
{
    return e<platform::TDBGrid>("Griglia");
}

QStringList NotesTest::righe()
{
    QStringList righe;
    const QAbstractItemModel* m = griglia()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celle;
        for (int c = 0; c < m->columnCount(); ++c)
            celle << m->index(r, c).data().toString();
        righe << celle.join(u'|');
    }
    return righe;
}

int NotesTest::rigaCorrente()
{
    return griglia()->rigaCorrente();
}

void NotesTest::cliccaRiga(int riga)
{
    platform::TDBGrid* g = griglia();
    // Clicks the centre of the row's cell in column 2. Through the grid's link to the model, this
    // moves the table's cursor to that note.
    const QRect cella = g->visualRect(g->model()->index(riga, 2));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cella.center());
}

void NotesTest::tasto(int key)
{
    // The grid gets focus first, so the key event goes to it.
    griglia()->setFocus();
    QTest::keyClick(griglia(), Qt::Key(key));
}

void NotesTest::cliccaTitolo(int colonna)
{
    // Emits the title-click signal directly instead of clicking the header.
    emit griglia()->TitleClick(colonna);
}

void NotesTest::clicca(const char* pulsante)
{
    auto* b = e<QAbstractButton>(pulsante);
    b->click();
}

void NotesTest::scrivi(const QString& data, const QString& commento, const QString& descrizione,
                       int priorita)
{
    // The date is read as dd/MM/yyyy; text in any other form gives an invalid QDate.
    e<platform::TDateEdit>("Data")->setDate(QDate::fromString(data, QStringLiteral("dd/MM/yyyy")));
    e<QLineEdit>("Commento")->setText(commento);
    e<QPlainTextEdit>("Descrizione")->setPlainText(descrizione);
    e<QSpinBox>("EditPriorita")->setValue(priorita);
}

QString NotesTest::campi()
{
    return QStringList{e<platform::TDateEdit>("Data")->text(), e<QLineEdit>("Commento")->text(),
                       e<QPlainTextEdit>("Descrizione")->toPlainText(),
                       e<QSpinBox>("EditPriorita")->text()}
        .join(u'|');
}

// Returns the action texts as shown, where a "&" in a category name appears doubled, as "A && B".
QStringList NotesTest::voci(const char* sottomenu)
{
    QStringList testi;
    for (QAction* voce : e<QMenu>(sottomenu)->actions())
        testi << voce->text();
    return testi;
}

void NotesTest::scegli(const char* sottomenu, const QString& categoria)
{
    for (QAction* voce : e<QMenu>(sottomenu)->actions()) {
        // Matches each action's data, which holds the plain category name, so names containing "&"
        // are found as typed.
        if (voce->data().toString() == categoria) {
            voce->trigger();
            return;
        }
    }
    // With no match, the failure is recorded and the function returns; nothing is triggered.
    ADD_FAILURE() << "no entry " << categoria.toStdString() << " in " << sottomenu;
}

QStringList NotesTest::lista()
{
    auto* l = categorie().findChild<QListWidget*>(QStringLiteral("Categorie"));
    QStringList nomi;
    // If the list is not found, the loop never runs and the result is empty.
    for (int i = 0; l && i < l->count(); ++i)
        nomi << l->item(i)->text();
    return nomi;
}

void NotesTest::selezionaCategoria(const QString& nome)
{
    auto* l = categorie().findChild<QListWidget*>(QStringLiteral("Categorie"));
    ASSERT_NE(l, nullptr);
    const QList<QListWidgetItem*> trovate = l->findItems(nome, Qt::MatchExactly);
    // The name must match exactly one entry; otherwise the assertion fails and nothing is
    // selected.
    ASSERT_EQ(trovate.size(), 1) << nome.toStdString();
    l->setCurrentItem(trovate.first());
}
