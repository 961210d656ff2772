#pragma once

#include "newsviewer/Mainbrasko.h"
#include "platform/HtmlLite.h"
#include "platform/MessageBox.h"
#include "tests/newsviewer/Servers.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/QtPrinters.h"

#include <QImage>
#include <QTemporaryDir>
#include <memory>

class QTabBar;

// The site the tests' web server serves (written at the first use of the server):
//   corvane.txt        three tabs, Novità, Prodotti and Contatti, with three kinds of line end
//   lento.txt          the same with a second page that comes after 1.5 seconds
//   collegamenti.txt   one tab, the page of links below
//   guasto.txt         a good page and a missing one
//   nomi.txt           pages stored as "document.htm" and under a name with "../" in it
//   pagine/novita.htm  a page with pictures in BMP, GIF, JPEG and PNG (one named .jpeg, one
//                      PNG named .jpg, a JPEG named .JPG), written relative, from the root, with "..", absolute
//                      and with blanks around, plus one missing and one damaged
//   pagine/prodotti.htm, pagine/contatti.htm   short pages, the first with one picture
//   pagine/collegamenti.htm   the links of Links() below and a button with an onclick
//   cartella/index.html       served for "cartella/"
//   molte.txt, pagine/molte.htm   one tab, a page asking for 12 pictures
namespace sito {

struct Immagine
{
    const char* src; // as the page writes it
    QSize misura;    // empty: shown as missing
};
// The pictures of pagine/novita.htm; "{server}" stands for the server's address.
const std::vector<Immagine>& immaginiNovita();

struct Collegamento
{
    const char* href;   // as the page writes it
    const char* testo;  // the link's text
    const char* aperto; // what the desktop is handed ("{server}" as above); empty: nothing
};
// The links of pagine/collegamenti.htm.
const std::vector<Collegamento>& collegamenti();

} // namespace sito

// A program folder of Brasko's own (its downloads, its "Config/"), and the web server with
// the site, started at its first use.
class BraskoTest : public ProgramFolderTest
{
protected:
    void TearDown() override;

    TServerWeb& server();
    // The folder the server serves, with a final "/".
    QString sito() const { return m_sito.path() + u'/'; }
    // The news list the viewer reads: the site's file at `percorso`, or any address.
    void elencoNews(const QString& percorso);
    void scriviIni(const QString& file, const QString& sezione, const QString& chiave,
                   const QString& valore);

    // A new window (the one before is closed), made but not shown: nothing is downloaded.
    TFormBrasko& crea();
    // A new window, shown, with its first downloads done.
    TFormBrasko& apri();
    // Waits (within bounds) until no download runs or waits and every picture asked for has
    // been handed over.
    bool attendi();
    TFormBrasko& finestra() { return *m_finestra; }
    platform::THtmlLite& vista();
    QTabBar& schede();
    QStringList titoliSchede();
    QString titoloPagina();
    QString testoPagina();
    QString etichettaUrl();
    // The downloads folder's file.
    QString scaricato(const QString& nome) const;

    // The pointer onto the first place the view shows `testo`, or a click there.
    void spostaSu(const QString& testo);
    void clicca(const QString& testo);

    const QList<platform::RecordedMessage>& messaggi() const
    {
        return platform::MessageBoxScript::recorded();
    }

private:
    QPoint puntoDi(const QString& testo);
    std::unique_ptr<TServerWeb> m_server;
    QTemporaryDir m_sito;
    std::unique_ptr<TFormBrasko> m_finestra;
};

// A GIF of one colour, written by hand: Qt reads GIF but does not write it.
QByteArray gif(QSize misura, QColor colore);
