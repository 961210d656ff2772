/*
 * Shared helpers for the calendar tests. They build iCalendar bytes, fix the process time zone and
 * run the Python peer script. They also drive the main window's import and export commands with
 * scripted file and period dialogs. Each dialog answer is registered before the command is
 * triggered, since the dialogs open while the command runs.
 */
#include "tests/agenda/CalendariFixture.h"

#include "organiser/agenda/CalendariPeriodo.h"
#include "organiser/recordstore/Memtable.h"
#include "organiser/shell/Main.h"
#include "platform/DateEdit.h"
#include "platform/FileDialog.h"
#include "tests/support/Modal.h"

#include <QAction>
#include <QJsonDocument>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <ctime>

void fusoDiRoma()
{
    qputenv("TZ", "Europe/Rome");
    // tzset makes the C library reread TZ; setting the variable alone does not change a process
    // that has already read it.
    tzset();
}

QByteArray ics(const char* testo)
{
    QByteArray bytes(testo);
    // Every line feed becomes CR LF, so text that already holds CR LF would get a doubled CR; pass
    // text with line feeds only.
    bytes.replace("\n", "\r\n");
    return bytes;
}

QByteArray calendario(const char* corpo)
{
    // The body follows a fixed three-line head, so body line n is file line n + 3, which is how
    // the reader's error line numbers are counted.
    return ics((std::string("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Altro//Prova//IT\n") + corpo +
                "END:VCALENDAR\n")
                   .c_str());
}

namespace {

void comando(TFormMainTarvo& principale, const char* nome)
{
    // Commands are found by object name among the main window's QAction children, and trigger()
    // runs them as a menu choice would.
    auto* voce = principale.findChild<QAction*>(QString::fromLatin1(nome));
    ASSERT_NE(voce, nullptr) << nome;
    voce->trigger();
}

// ical_peer.py with its arguments; its standard output.
QByteArray peer(const QStringList& argomenti)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::SeparateChannels);
    // PYTHON_SISTEMA and ICAL_PEER_PY are macros giving the interpreter and the script.
    python.start(QStringLiteral(PYTHON_SISTEMA),
                 QStringList{QStringLiteral(ICAL_PEER_PY)} + argomenti);
    // Waits up to 60 seconds; a timeout, a crash or a nonzero exit records a failure with the
    // script's error output and returns empty bytes.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        ADD_FAILURE() << "ical_peer.py " << argomenti.join(u' ').toStdString()
                      << " failed: " << python.readAllStandardError().toStdString();
        return {};
    }
    return python.readAllStandardOutput();
}

} // namespace

void CalendariTest::SetUp()
{
    // Runs before the base SetUp, so the zone is set before the fake clock and the program exist.
    fusoDiRoma();
    AgendaTest::SetUp();
}

void CalendariTest::esporta(const QString& nome, int filtro)
{
    // Scripted before the command runs; filtro picks the save dialog's filter by index.
    platform::FileDialogScript::setNextChoice(nome, filtro);
    comando(principale(), "PopupEsportaCalendario");
}

void CalendariTest::importaCon(const QString& nome,
                               std::function<void(TFormPeriodoCalendario*)> azione)
{
    platform::FileDialogScript::setNextChoice(nome);
    answerNextModal([azione = std::move(azione)](QWidget* finestra) {
        auto* dialogo = qobject_cast<TFormPeriodoCalendario*>(finestra);
        // Any other window fails the test and is closed, and azione is not called.
        if (!dialogo) {
            ADD_FAILURE() << "the period dialog did not open";
            finestra->close();
            return;
        }
        azione(dialogo);
    });
    comando(principale(), "PopupImportaCalendario");
}

void CalendariTest::importa(const QString& nome, std::optional<agenda::ical::TPeriodo> periodo,
                            bool annulla)
{
    importaCon(nome, [periodo, annulla](TFormPeriodoCalendario* dialogo) {
        if (periodo) {
            dialogo->Dal()->setDate(periodo->dal);
            dialogo->Al()->setDate(periodo->al);
        }
        QTest::mouseClick(annulla ? dialogo->Annulla() : dialogo->Importa(), Qt::LeftButton);
    });
}

QStringList CalendariTest::record()
{
    QStringList righe;
    TMemTable& t = tabella();
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList campi;
        // Fields in a fixed order, each through AsString, joined by '|'.
        for (const char* campo : {"Giorno", "Ora", "Commento", "Descrizione", "Importanza",
                                  "Preavviso", "InviaMail", "Mail"})
            campi << t.FieldByName(QString::fromLatin1(campo)).AsString();
        righe << campi.join(u'|');
    }
    return righe;
}

QJsonObject CalendariTest::leggiConPython(const QString& file)
{
    // Empty or unparsable output gives an empty object, so a failed script shows up as missing
    // keys.
    return QJsonDocument::fromJson(peer({QStringLiteral("leggi"), file})).object();
}

void CalendariTest::scriviConPython(const QString& file)
{
    peer({QStringLiteral("scrivi"), file});
}
