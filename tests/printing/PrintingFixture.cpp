/*
 * Shared machinery for the printing tests. SetUp writes the version to the ini and copies the .frf
 * report templates from the source tree into the program folder's Reports. Helpers seed the agenda
 * file before start-up, add notes and contacts to the running organiser's tables, and drive the
 * calendar and the print button. A command that opens the preview modally blocks until the window
 * closes. So nellAnteprima, stampaInPdf and apreAnteprima act on the window from an
 * answerNextModal handler or a timer inside the modal loop. stampaInPdf sends the printer's output
 * to a PDF and reads it back through pdftotext.
 */
#include "tests/printing/PrintingFixture.h"

#include "base/DateTime.h"
#include "organiser/agenda/CalendarioAgenda.h"
#include "organiser/agenda/ModuloAgenda.h"
#include "organiser/agenda/VisteAgenda.h"
#include "organiser/core/Contesto.h"
#include "organiser/core/Schemas.h"
#include "organiser/printing/ModuloStampa.h"
#include "organiser/shell/Main.h"
#include "platform/CCalendar.h"
#include "tests/support/FindChild.h"
#include "tests/support/Modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The source folder of the templates, fixed when the tests are built.
QString modelliSorgente()
{
    return QStringLiteral(TARVO_REPORTS_SOURCE);
}

// Pages are numbered from 1; a number past either end, such as 0, gives an empty string.
QString Stampato::pagina(int numero) const
{
    return testo.split(u'\f').value(numero - 1);
}

// On failure it records a test failure and returns a Stampato with no text.
Stampato leggiPdf(const QString& file)
{
    Stampato s;
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     file, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << file.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return s;
    }
    s.testo = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // pdftotext ends every page with a form feed.
    s.pagine = int(s.testo.count(u'\f'));
    return s;
}

void PrintingTest::SetUp()
{
    OrganiserTest::SetUp();
    scriviIni("Generale", "Versione", "0.2");
    QDir().mkpath(percorso("Reports"));
    const QDir sorgente(modelliSorgente());
    // QFile::copy does not overwrite, and a failed copy stops SetUp at that template.
    for (const QString& nome : sorgente.entryList({QStringLiteral("*.frf")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(sorgente.filePath(nome), percorso("Reports/" + nome)));
}

void PrintingTest::avvia()
{
    // Starts with the agenda and printing modules and shows the main window.
    avviaEMostra({&agenda::creaModulo, &printing::creaModulo});
    ASSERT_TRUE(avviato());
}

printing::TModuloStampa& PrintingTest::moduloStampa()
{
    return modulo<printing::TModuloStampa>("printing");
}

// Throws instead of asserting, so it can return a reference; there is nothing to return while no
// preview is open.
TFormAnteprimaStampa& PrintingTest::anteprima()
{
    TFormAnteprimaStampa* f = moduloStampa().anteprima();
    if (!f)
        throw std::runtime_error("no preview window");
    return *f;
}

void PrintingTest::seminaAgenda(const std::vector<Appuntamento>& appuntamenti)
{
    // A TDC of its own writes the agenda file before the organiser starts and reads it.
    TDC dc;
    TMemTable& t = dc.TabellaAgenda;
    for (const Appuntamento& a : appuntamenti) {
        t.Append();
        t.FieldByName(campi::Giorno).SetAsDateTime(datetime::fromQDate(a.giorno));
        // An appointment without a time leaves Ora unset.
        if (a.ora)
            t.FieldByName(campi::Ora)
                .SetAsDateTime(datetime::encodeTime(a.ora->hour(), a.ora->minute()));
        t.FieldByName(campi::Commento).SetAsString(QString::fromUtf8(a.commento));
        t.FieldByName(campi::Descrizione).SetAsString(QString::fromUtf8(a.descrizione));
        t.FieldByName(campi::Importanza).SetAsInteger(0);
        t.Post();
    }
    QDir().mkpath(percorso("Agenda"));
    t.SaveToFileViaFormat(percorso("Agenda/Agenda.dat"), &dc.SaveFormat);
}

void PrintingTest::aggiungiNota(const QDate& data, const QString& commento,
                                const QString& descrizione, int priorita)
{
    // Goes into the running organiser's table; nothing is saved to disk here.
    TMemTable& t = DC().TabellaAppunti;
    t.Append();
    t.FieldByName(campi::Data).SetAsDateTime(datetime::fromQDate(data));
    t.FieldByName(campi::Commento).SetAsString(commento);
    t.FieldByName(campi::Descrizione).SetAsString(descrizione);
    t.FieldByName(campi::Priorita).SetAsInteger(priorita);
    t.Post();
}

void PrintingTest::aggiungiContatto(const QStringList& campiEValori)
{
    TMemTable& t = DC().TabellaRubrica;
    t.Append();
    // Takes the list as name and value pairs; a last name without a value is skipped, so {"A",
    // "x", "B"} sets only A.
    for (qsizetype i = 0; i + 1 < campiEValori.size(); i += 2)
        t.FieldByName(campiEValori[i]).SetAsString(campiEValori[i + 1]);
    t.Post();
}

void PrintingTest::scegliGiorno(const QDate& giorno)
{
    findChildNamed<platform::TCCalendar>(&principale(), "GrigliaCalendario")->SetDate(giorno);
}

void PrintingTest::cliccaStampa()
{
    QTest::mouseClick(findChildNamed<QToolButton>(&principale(), "BtnStampa"), Qt::LeftButton);
}

void PrintingTest::nellAnteprima(const std::function<void()>& comando,
                                 const std::function<void(TFormAnteprimaStampa&)>& azione)
{
    bool aperta = false;
    // Runs when the next modal window appears: checks it is the preview, runs azione while it is
    // open, then closes it so the command's modal loop can return.
    answerNextModal([&](QWidget* finestra) {
        aperta = finestra == &anteprima();
        EXPECT_TRUE(aperta) << finestra->objectName().toStdString();
        if (aperta)
            azione(anteprima());
        finestra->close();
    });
    // Returns only after the handler has closed the modal window.
    comando();
    EXPECT_TRUE(aperta) << "the preview did not open";
}

Stampato PrintingTest::stampaInPdf(const std::function<void()>& comando)
{
    // The millisecond stamp keeps several prints in one test from sharing a file.
    const QString pdf =
        percorso(QStringLiteral("stampa-%1.pdf").arg(QDateTime::currentMSecsSinceEpoch()));
    nellAnteprima(comando, [&](TFormAnteprimaStampa& f) {
        // The printer writes to the PDF file instead of a device.
        f.Stampante().setOutputFormat(QPrinter::PdfFormat);
        f.Stampante().setOutputFileName(pdf);
        QTest::mouseClick(findChildNamed<QPushButton>(&f, "PulsanteStampa"), Qt::LeftButton);
        EXPECT_TRUE(messaggi().isEmpty()) << testiMessaggi().join('\n').toStdString();
    });
    if (!QFile::exists(pdf)) {
        ADD_FAILURE() << "no PDF was printed";
        return {};
    }
    return leggiPdf(pdf);
}

bool PrintingTest::apreAnteprima(const std::function<void()>& comando)
{
    // Turns only while a modal window runs its loop: a command that opens nothing returns
    // before it ever fires.
    bool aperta = false;
    QTimer guardia;
    guardia.setInterval(0);
    // On each tick, any active modal window is closed, and aperta records whether one of them was
    // the preview; once true it stays true.
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        if (QWidget* finestra = QApplication::activeModalWidget()) {
            aperta = aperta || finestra == &anteprima();
            finestra->close();
        }
    });
    guardia.start();
    comando();
    // Stopped as soon as the command returns, so no tick fires after it.
    guardia.stop();
    return aperta;
}
