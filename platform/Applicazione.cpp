#include "platform/Applicazione.h"

#include "base/RegionalSettings.h"
#include "platform/Accessibilita.h"
#include "platform/SulloSchermo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

void impostaApplicazione(QApplication& application)
{
    QLocale::setDefault(regional::locale());
    // Qt's own texts in Italian; without the translation they stay in English.
    auto* traduzione = new QTranslator(&application);
    if (traduzione->load(regional::locale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduzione);
    else
        delete traduzione;
    tieniOgniFinestraSulloSchermo(application);
    installaAccessibilita();
}

} // namespace platform
