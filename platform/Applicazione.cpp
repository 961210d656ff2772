#include "platform/Applicazione.h"

#include "base/RegionalSettings.h"
#include "platform/Accessibilita.h"
#include "platform/SulloSchermo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

namespace {

// The file dialogs' "Tipo" column takes its words from a context Qt's Italian file lacks, so
// they would stay in English ("Folder"); these stand in for them until Qt's own file has them.
class TraduzioniMancanti : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct
        {
            const char* inglese;
            const char* italiano;
        } voci[] = {
            {"Drive", "Unità"},          {"%1 File", "File %1"},       {"Folder", "Cartella"},
            {"File Folder", "Cartella"}, {"Shortcut", "Collegamento"}, {"Unknown", "Sconosciuto"},
        };
        for (const auto& voce : voci) {
            if (qstrcmp(sourceText, voce.inglese) == 0)
                return QString::fromUtf8(voce.italiano);
        }
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void impostaApplicazione(QApplication& application)
{
    QLocale::setDefault(regional::locale());
    // Looked up after Qt's own translation, which is installed later and so asked first.
    QCoreApplication::installTranslator(new TraduzioniMancanti(&application));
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
