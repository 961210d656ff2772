#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace platform {
class THttpCli;
class TFormPlacement;
} // namespace platform

// The news viewer's files, all under its own folder (the folder of its executable):
// "Config/Config.ini" (the proxy, and the news list's address when it is not the maker's),
// "Config/Appearance.ini" (the window's placement) and the downloads in "Scaricati/".
namespace brasko {

// The news list on the maker's server, unless "Config.ini" names another in [News] Address.
inline const QString IndirizzoNewsPredefinito =
    QStringLiteral("http://www.corvane.example/corvane.txt");

QString cartellaConfig();
QString fileConfig();
QString fileAspetto();
// Where every downloaded page and picture is written, with a final "/".
QString cartellaScaricati();

// The most pictures one page may have downloaded, and the most bytes of them: beyond either
// the rest show as missing.
constexpr int MaxImmaginiPagina = 200;
constexpr qint64 MaxByteImmaginiPagina = qint64(64) * 1024 * 1024;

// The address of the news list.
QString indirizzoNews();

} // namespace brasko

// The proxy of "Config.ini" into the client; a missing file leaves the client's own values
// (no proxy, port "80"), an unreadable one is reported and leaves them too.
void LoadProxyData(platform::THttpCli& client, QWidget* parent);
// The client's proxy into "Config.ini"; a failure is reported and changes nothing in use.
void SaveProxyData(const platform::THttpCli& client, QWidget* parent);
// Binds the window's placement to "Appearance.ini", section named after the window. When the
// file cannot be used it says so and ends the program (platform::EFineProgramma).
void AttachAppearance(QWidget* finestra, platform::TFormPlacement& placement);
