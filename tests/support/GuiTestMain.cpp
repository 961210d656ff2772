#include "platform/Applicazione.h"

#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// The screen the tests' windows open on: the smallest the organiser is made for.
const char* const Schermo = R"({
  "screens": [ { "name": "Schermo", "x": 0, "y": 0, "width": 1024, "height": 768,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ]
})";

} // namespace

// The main of every GUI test program: windows need a QApplication set up as the programs set
// theirs, and tests run without a screen (a 1024 by 768 offscreen one) unless the environment
// picks another platform.
int main(int argc, char** argv)
{
    QTemporaryFile configurazione;
    const QByteArray piattaforma = qgetenv("QT_QPA_PLATFORM");
    if (piattaforma.isEmpty() || piattaforma == "offscreen") {
        if (configurazione.open()) {
            configurazione.write(Schermo);
            configurazione.flush();
            qputenv("QT_QPA_PLATFORM",
                    "offscreen:configfile=" + configurazione.fileName().toLocal8Bit());
        } else {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::impostaApplicazione(app);
    return RUN_ALL_TESTS();
}
