/*
 * Gives the address book tests their fixture. Book files are written and read under the program
 * folder's "Rubrica" subfolder through an in-memory table, saved or loaded with the binary stream
 * format built from the settings save format. The running window is driven by finding its children
 * by object name and clicking them with QTest. Cases seed files before avvia so that the started
 * program reads them, and the widget helpers, which all go through c, are used after avvia has
 * shown the window; c fails the case and throws when a name is missing.
 */
#include "tests/addressbook/RubricaFixture.h"

#include "organiser/addressbook/ModuloRubrica.h"
#include "organiser/addressbook/Nuovarubrica.h"
#include "organiser/addressbook/Rubrica.h"
#include "organiser/core/Schemas.h"
#include "organiser/recordstore/Membinarystreamformat.h"
#include "organiser/recordstore/Memtable.h"
#include "platform/TabSet95.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Modal.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writer and reader build the format the same way, so the files written here are the ones read
// back.
TBinaryStreamFormat formato()
{
    return TBinaryStreamFormat(schemi::impostazioniSaveFormat());
}

QString percorsoRubrica(const QString& file)
{
    return QStringLiteral("Rubrica/") + file;
}

} // namespace

// Starts the program with the address book module alone; a failed start ends the function at the
// assertion, before the window is shown.
void RubricaTest::avvia()
{
    OrganiserTest::avvia({&addressbook::creaModulo});
    ASSERT_TRUE(avviato());
    rubrica().show();
}

// Each contact becomes one appended and posted row; name, surname, first name and grade are always
// set, so they are never null in the file, while other fields are set only when listed in altri.
void RubricaTest::seminaRubrica(const QString& file, const std::vector<Contatto>& contatti)
{
    TMemTable t(QStringLiteral("Seme"));
    // The book's fields are defined before Open so that FieldByName finds them.
    schemi::definisciRubrica(t);
    t.Open();
    for (const Contatto& c : contatti) {
        t.Append();
        t.FieldByName(campi::Denominazione).SetAsString(QString::fromUtf8(c.denominazione));
        t.FieldByName(campi::Cognome).SetAsString(QString::fromUtf8(c.cognome));
        t.FieldByName(campi::Nome).SetAsString(QString::fromUtf8(c.nome));
        t.FieldByName(campi::Grado).SetAsInteger(c.grado);
        for (const auto& [campo, valore] : c.altri)
            t.FieldByName(campo).SetAsString(valore);
        t.Post();
    }
    // The subfolder is made first so that the save has a folder to write into.
    QDir().mkpath(percorso(QStringLiteral("Rubrica")));
    TBinaryStreamFormat f = formato();
    t.SaveToFileViaFormat(percorso(percorsoRubrica(file)), &f);
}

// Rows come out in file order, each joined with '|', so a contact seeded with only a name reads
// "Zorro|||0".
QStringList RubricaTest::contattiNelFile(const QString& file)
{
    TMemTable t(QStringLiteral("Lettura"));
    TBinaryStreamFormat f = formato();
    t.LoadFromFileViaFormat(percorso(percorsoRubrica(file)), &f);
    QStringList contatti;
    for (t.First(); !t.Eof(); t.Next())
        contatti << QStringList{t.FieldByName(campi::Denominazione).AsString(),
                                t.FieldByName(campi::Cognome).AsString(),
                                t.FieldByName(campi::Nome).AsString(),
                                t.FieldByName(campi::Grado).AsString()}
                        .join(u'|');
    return contatti;
}

QString RubricaTest::campoNelFile(const QString& file, const QString& denominazione,
                                  const QString& campo)
{
    TMemTable t(QStringLiteral("Lettura"));
    TBinaryStreamFormat f = formato();
    t.LoadFromFileViaFormat(percorso(percorsoRubrica(file)), &f);
    if (!t.Locate(campi::Denominazione, denominazione))
        return QStringLiteral("<none>");
    return t.FieldByName(campo).AsString();
}

// Raw bytes, which the cases compare to show that a book file is unchanged.
QByteArray RubricaTest::byteDi(const QString& file)
{
    return readFileBytes(percorso(percorsoRubrica(file)));
}

bool RubricaTest::esiste(const QString& file)
{
    // isFile is false for a folder as well as for a missing path.
    return QFileInfo(percorso(percorsoRubrica(file))).isFile();
}

QByteArray RubricaTest::rubricaVuota()
{
    // The temporary folder is removed when it goes out of scope, so its file is read before
    // returning.
    QTemporaryDir cartella;
    TMemTable t(QStringLiteral("Vuota"));
    schemi::definisciRubrica(t);
    t.Open();
    TBinaryStreamFormat f = formato();
    t.SaveToFileViaFormat(cartella.filePath(QStringLiteral("vuota.rbr")), &f);
    return readFileBytes(cartella.filePath(QStringLiteral("vuota.rbr")));
}

addressbook::TModuloRubrica& RubricaTest::moduloRubrica()
{
    return modulo<addressbook::TModuloRubrica>("addressbook");
}

TFormRubrica& RubricaTest::rubrica()
{
    return *moduloRubrica().formRubrica();
}

QWidget* RubricaTest::finestraRubrica()
{
    return &rubrica();
}

TFormNuovaRubrica& RubricaTest::nuovaRubrica()
{
    return *moduloRubrica().formNuovaRubrica();
}

QListWidget* RubricaTest::lista()
{
    return c<QListWidget>("ListaNominativi");
}

QStringList RubricaTest::nomi()
{
    QStringList testi;
    for (int i = 0; i < lista()->count(); ++i)
        testi << lista()->item(i)->text();
    return testi;
}

QString RubricaTest::scheda()
{
    auto* tabs = c<platform::TTabSet95>("Tabs");
    return tabs->tabText(tabs->currentIndex());
}

// Clicks the centre of the tab so the window reacts as it would to a user; a caption that matches
// no tab fails the case.
void RubricaTest::scegliScheda(const QString& lettera)
{
    auto* tabs = c<platform::TTabSet95>("Tabs");
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == lettera) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            ASSERT_EQ(tabs->currentIndex(), i) << lettera.toStdString();
            return;
        }
    }
    ADD_FAILURE() << "no tab " << lettera.toStdString();
}

void RubricaTest::scegliNome(const QString& nome)
{
    // The name must be listed exactly once; the click goes to the row's centre in viewport
    // coordinates.
    const QList<QListWidgetItem*> trovati = lista()->findItems(nome, Qt::MatchExactly);
    ASSERT_EQ(trovati.size(), 1) << nome.toStdString();
    const QRect riga = lista()->visualItemRect(trovati.first());
    QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, riga.center());
}

QString RubricaTest::titolo()
{
    return c<QLabel>("CaptionNomeRubrica")->text();
}

void RubricaTest::scrivi(const char* campo, const QString& testo)
{
    // Memo fields are plain text edits and are tried first; any other name is taken as a line
    // edit, and a missing one fails the case through c.
    if (auto* memo = finestraRubrica()->findChild<QPlainTextEdit*>(QString::fromLatin1(campo))) {
        memo->setPlainText(testo);
        return;
    }
    c<QLineEdit>(campo)->setText(testo);
}

QString RubricaTest::testo(const char* campo)
{
    if (auto* memo = finestraRubrica()->findChild<QPlainTextEdit*>(QString::fromLatin1(campo)))
        return memo->toPlainText();
    return c<QLineEdit>(campo)->text();
}

void RubricaTest::clicca(const char* pulsante)
{
    // Takes any QAbstractButton, so tool buttons and push buttons alike.
    QTest::mouseClick(c<QAbstractButton>(pulsante), Qt::LeftButton);
}

QStringList RubricaTest::vociMenu()
{
    QStringList testi;
    for (QAction* voce : c<QMenu>("PopupListaRubriche")->actions())
        testi << (voce->isSeparator() ? QStringLiteral("-") : voce->text());
    return testi;
}

void RubricaTest::scegliVoce(const QString& voce)
{
    for (QAction* a : c<QMenu>("PopupListaRubriche")->actions()) {
        if (!a->isSeparator() && a->text() == voce) {
            // The action is triggered directly, without opening the menu.
            a->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no menu entry " << voce.toStdString();
}

void RubricaTest::creaRubrica(const QString& nome, bool fatto)
{
    // The answer is registered before the menu entry opens the modal dialog; it checks the dialog
    // is the new book form, types the name and clicks "Fatto" or "Annulla" by object name.
    answerNextModal([this, nome, fatto](QWidget* dialogo) {
        EXPECT_EQ(dialogo, static_cast<QWidget*>(&nuovaRubrica()));
        dialogo->findChild<QLineEdit*>(QStringLiteral("EditNomeRubrica"))->setText(nome);
        dialogo->findChild<QPushButton*>(QString::fromLatin1(fatto ? "Fatto" : "Annulla"))->click();
    });
    scegliVoce(QStringLiteral("Aggiungi rubrica..."));
}
