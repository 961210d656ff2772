/*
 * Builds the main window's menu bar and returns pointers to its menus and entries. Each entry,
 * separator and sub-menu entry is registered through componente as a "TMenuItem" with its name.
 * Because the main window turns every named entry into a command, separators also become commands
 * that nothing binds. The order of the calls is the order on screen.
 */
#include "organiser/shell/MainMenu.h"

#include "platform/Components.h"

#include <QMenu>
#include <QMenuBar>

using platform::componente;

namespace {

// The menu takes ownership of the added action. The name comes from a Latin-1 literal.
QAction* voce(QMenu* menu, const char* name, const QString& caption)
{
    return componente(menu->addAction(caption), QString::fromLatin1(name), "TMenuItem");
}

// The separator is named like any other entry, so it is also gathered as a command.
QAction* separatore(QMenu* menu, const char* name)
{
    return componente(menu->addSeparator(), QString::fromLatin1(name), "TMenuItem");
}

// The parent owns the new menu, but the menu stays off screen until addMenu places it.
QMenu* sottomenu(QWidget* parent, const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    componente(menu->menuAction(), QString::fromLatin1(name), "TMenuItem");
    return menu;
}

} // namespace

TMenuPrincipale creaMenuPrincipale(QMenuBar* bar)
{
    bar->setObjectName(QStringLiteral("MainMenu"));
    TMenuPrincipale m;

    m.Opzioni1 = sottomenu(bar, "Opzioni1", QStringLiteral("&Opzioni"));
    m.PopupPuliziaAgenda =
        voce(m.Opzioni1, "PopupPuliziaAgenda", QStringLiteral("&Pulizia agenda"));
    m.N1 = separatore(m.Opzioni1, "N1");
    m.Backup1 = sottomenu(m.Opzioni1, "Backup1", QStringLiteral("&Backup"));
    m.PopupEsportaArchivio =
        voce(m.Backup1, "PopupEsportaArchivio", QStringLiteral("&Esporta Archivio"));
    m.PopupImportaArchivio =
        voce(m.Backup1, "PopupImportaArchivio", QStringLiteral("&Importa Archivio"));
    // A sub-menu appears where addMenu is called, so Backup follows the N1 separator.
    m.Opzioni1->addMenu(m.Backup1);
    // Calendars to and from other programs (iCalendar).
    m.N4 = separatore(m.Opzioni1, "N4");
    m.PopupEsportaCalendario = voce(m.Opzioni1, "PopupEsportaCalendario",
                                    QStringLiteral("&Esporta calendario (.ics)..."));
    m.PopupImportaCalendario = voce(m.Opzioni1, "PopupImportaCalendario",
                                    QStringLiteral("&Importa calendario (.ics)..."));
    m.N3 = separatore(m.Opzioni1, "N3");
    // The main window binds this entry to PopupUscitaClick, which ends the program instead of
    // hiding it to the tray.
    m.PopupUscita = voce(m.Opzioni1, "PopupUscita", QStringLiteral("&Uscita"));
    bar->addMenu(m.Opzioni1);

    m.Visualizza1 = sottomenu(bar, "Visualizza1", QStringLiteral("&Visualizza"));
    m.PopupAppunti = voce(m.Visualizza1, "PopupAppunti", QStringLiteral("&Appunti"));
    m.PopupRubrica = voce(m.Visualizza1, "PopupRubrica", QStringLiteral("&Rubrica"));
    m.MenuLog = voce(m.Visualizza1, "MenuLog", QStringLiteral("&Log"));
    bar->addMenu(m.Visualizza1);

    m.PopupImpostazioni = sottomenu(bar, "PopupImpostazioni", QStringLiteral("Impostazioni"));
    m.PopupImpostaMail =
        voce(m.PopupImpostazioni, "PopupImpostaMail", QStringLiteral("Imposta mail"));
    m.PopupPreferenze = voce(m.PopupImpostazioni, "PopupPreferenze", QStringLiteral("Preferenze"));
    // Left empty here. TLingue fills it with one entry per language file while the window is
    // created.
    m.PopupLingua = sottomenu(m.PopupImpostazioni, "PopupLingua", QStringLiteral("Lingua"));
    m.PopupImpostazioni->addMenu(m.PopupLingua);
    bar->addMenu(m.PopupImpostazioni);

    m.Aiuto1 = sottomenu(bar, "Aiuto1", QStringLiteral("&Aiuto"));
    m.PopupItemAutore = voce(m.Aiuto1, "PopupItemAutore", QStringLiteral("&Autore"));
    bar->addMenu(m.Aiuto1);
    // The struct only points at objects whose Qt parents own them.
    return m;
}
