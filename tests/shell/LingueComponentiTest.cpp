// The components a language file names, on the live windows: each found by its name and its
// exact class, in the windows' order, and what one window writes.
#include "tests/shell/LingueFixture.h"

#include "organiser/shell/Aboutbox.h"
#include "platform/Components.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// Every component of a window a file may name that the window lacks.
QStringList mancanti(QWidget* finestra, const TFinestraLingua& coperta)
{
    // Collects one "name class" entry for each component the window lacks, so an empty list means
    // every name a file may use was found with exactly its class; componenteDi is given both the
    // name and the class.
    QStringList elenco;
    for (const platform::TComponenteLingua& c : coperta.componenti)
        if (!platform::componenteDi(finestra, QString::fromLatin1(c.nome), c.classe))
            elenco << QStringLiteral("%1 %2").arg(QString::fromLatin1(c.nome),
                                                  QString::fromLatin1(c.classe));
    return elenco;
}

} // namespace

TEST_F(LingueTest, TheCoveredWindowsComeInTheirOrderWithTheirNumbersOfComponents)
{
    // The expected windows in order, each with its component count. They add up to 279 (140 + 8 +
    // 7 + 3 + 15 + 16 + 20 + 5 + 5 + 6 + 7 + 8 + 39), the total checked after the loop.
    const std::pair<const char*, std::size_t> attese[] = {
        {"FormMainTarvo", 140},       {"FormAboutBox", 8},
        {"FormAnteprimaStampa", 7},   {"FormAppunti", 3},
        {"FormAppuntiCategoria", 15}, {"FormCalendario", 16},
        {"FormImpostazioniMail", 20}, {"FormLog", 5},
        {"FormNuovaRubrica", 5},      {"FormPreferenze", 6},
        {"FormPromemoria", 7},        {"FormPuliziaAgenda", 8},
        {"FormRubrica", 39}};
    const auto& coperte = TLingue::FinestreCoperte();
    // This is asserted rather than expected because the loop indexes attese with the same i and
    // would run past its end on a longer list.
    ASSERT_EQ(coperte.size(), std::size(attese));
    std::size_t totale = 0;
    for (std::size_t i = 0; i < coperte.size(); ++i) {
        EXPECT_EQ(coperte[i].nome, attese[i].first);
        EXPECT_EQ(coperte[i].componenti.size(), attese[i].second) << attese[i].first;
        totale += coperte[i].componenti.size();
    }
    EXPECT_EQ(totale, 279u);
}

TEST_F(LingueTest, EveryWindowHasEachComponentAFileMayNameWithItsClass)
{
    avvia();
    for (const TFinestraLingua& f : TLingue::FinestreCoperte()) {
        // The about box is not looked up among the live windows; it is checked instead on a box
        // built here.
        if (f.nome == QLatin1String("FormAboutBox"))
            continue;
        QWidget* finestra = coperta(f.nome);
        ASSERT_NE(finestra, nullptr) << f.nome.toStdString();
        EXPECT_EQ(mancanti(finestra, f), QStringList()) << f.nome.toStdString();
    }
    TFormAboutBox box(&principale());
    // Index 1 is FormAboutBox only because of the window order the first test asserts.
    EXPECT_EQ(mancanti(&box, TLingue::FinestreCoperte().at(1)), QStringList());
}

TEST_F(LingueTest, TheAboutBoxTakesPartOnlyWhileItIsShown)
{
    avviaEMostra();
    // Before the box has been shown, a saved file holds no line of it.
    EXPECT_FALSE(salva("Senza").contains("FormAboutBox."));
    scriviLingua("Autore", "FormAboutBox.Label1.Caption=Write to:\r\n");

    bool vista = false;
    // The handler runs while the box is open modally. Saving then includes the box's designed
    // caption, and loading the file changes the shown label. Clicking OK closes the box so that
    // trigger returns.
    answerNextModal([&](QWidget* box) {
        vista = true;
        EXPECT_TRUE(salva("Con").contains(
            "FormAboutBox.Label1.Caption=Per eventuali segnalazioni scrivere a:\r\n"));
        lingue().CaricaLingua("Autore");
        EXPECT_EQ(findChildNamed<QLabel>(box, "Label1")->text(), "Write to:");
        findChildNamed<QPushButton>(box, "OKButton")->click();
    });
    findChildNamed<QAction>(&principale(), "PopupItemAutore")->trigger();
    // Proves the handler ran; otherwise the checks inside it would pass unseen.
    EXPECT_TRUE(vista);
}

// One window's lines, written by hand: the design order (the buttons from the right), hints
// after captions, nothing for panels without a caption, Windows-1252 and CR LF.
TEST_F(LingueTest, OneWindowIsWrittenLineByLine)
{
    avvia();
    // A TLingue whose window lookup answers only FormAppuntiCategoria and nullptr for every other
    // name, so the saved file holds that window's lines alone.
    TLingue soloAppunti(&principale(), [this](const QString& nome) {
        return nome == QLatin1String("FormAppuntiCategoria") ? finestra("FormAppuntiCategoria")
                                                             : nullptr;
    });
    soloAppunti.SalvaLingua("Appunti");

    // Compared as raw bytes, so the order, the CR LF endings and the single-byte accent all count.
    EXPECT_EQ(leggiLingua("Appunti"),
              QByteArray("FormAppuntiCategoria.GroupBox1.Caption=Inserimento Dati\r\n"
                         "FormAppuntiCategoria.Label1.Caption=Data\r\n"
                         "FormAppuntiCategoria.Label2.Caption=Commento\r\n"
                         "FormAppuntiCategoria.Label3.Caption=Descrizione\r\n"
                         "FormAppuntiCategoria.Label4.Caption=Priorit\xe0\r\n"
                         "FormAppuntiCategoria.Elimina.Caption=&Elimina\r\n"
                         "FormAppuntiCategoria.Elimina.Hint=Elimina l'appunto corrente\r\n"
                         "FormAppuntiCategoria.Modifica.Caption=&Modifica\r\n"
                         "FormAppuntiCategoria.Modifica.Hint=Modifica l'appunto corrente con i "
                         "dati nei campi sopra riportati\r\n"
                         "FormAppuntiCategoria.Aggiungi.Caption=&Aggiungi\r\n"
                         "FormAppuntiCategoria.Aggiungi.Hint=Aggiunge un appunto con i dati nei "
                         "campi sopra riportati\r\n"
                         "FormAppuntiCategoria.BtnStampa.Hint=Stampa gli appunti della categoria "
                         "corrente\r\n"
                         "FormAppuntiCategoria.BtnSvuota.Hint=Elimina tutti gli appunti della "
                         "categoria corrente\r\n"
                         "FormAppuntiCategoria.PopupSpostaAppunto.Caption=Sposta appunto\r\n"
                         "FormAppuntiCategoria.PopupCopiaAppunto.Caption=Copia appunto\r\n"));
}
