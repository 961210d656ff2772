#pragma once

#include "platform/TestiComponenti.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

// A window a language file covers and its components, in the order a file lists them.
struct TFinestraLingua
{
    QString nome;
    std::vector<platform::TComponenteLingua> componenti;
};

// The language files of Langs/ under the program folder: the menus that list them, loading
// one into every covered window and writing the windows' texts as one. The choice lasts
// until the program ends; nothing of it is stored.
class TLingue : public QObject
{
    Q_OBJECT
public:
    // Finds a covered window by name (null when it does not exist at that moment); by
    // default among the application's windows.
    using TrovaFinestra = std::function<QWidget*(const QString&)>;
    explicit TLingue(QWidget* finestraMessaggi, TrovaFinestra trova = {});

    // The covered windows in their order; the about box only while it is shown.
    static const std::vector<TFinestraLingua>& FinestreCoperte();
    static QString Cartella();

    // Adds one entry per "*.lng" file of the folder, by name, captioned with the file name
    // without its last four characters. Makes the folder when it is missing.
    void CaricaElencoLingue(QMenu* menu);
    void PopupLinguaScelta(QAction* voce);
    // Applies Langs/<nome>.lng to every covered window that exists, then tells them
    // (QEvent::LanguageChange) so that texts showing data are written again. A missing file is
    // said and changes nothing; one that cannot be read raises EError.
    void CaricaLingua(const QString& nome);
    // Writes the covered windows' texts as Langs/<nome>.lng, replacing any file of the name;
    // a file that cannot be written raises EError and leaves the old one.
    void SalvaLingua(const QString& nome);

private:
    QWidget* m_finestraMessaggi;
    TrovaFinestra m_trova;
};
