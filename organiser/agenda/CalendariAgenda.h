#pragma once

#include "platform/FileDialog.h"

#include <functional>

class QWidget;
class TMemTable;

// The agenda to and from other calendar programs, as iCalendar files (.ics): "Esporta
// calendario (.ics)..." writes every appointment, "Importa calendario (.ics)..." adds the
// events of a file, refusing those whose day and time are taken, and says what it did.
class TCalendariAgenda
{
public:
    // `salvaEAggiorna` writes the agenda, refreshes the views and rebuilds today's list with
    // its reminders.
    TCalendariAgenda(TMemTable& agenda, std::function<void()> salvaEAggiorna);

    // Writes every appointment to the file chosen in SaveDialog, replacing it whole or not at
    // all; a name typed without extension while the calendar filter is chosen gets ".ics".
    void PopupEsportaCalendarioClick(QWidget* finestra);
    // Reads the file chosen in OpenDialog for the period asked next, then adds its events.
    // A file that does not read whole adds nothing.
    void PopupImportaCalendarioClick(QWidget* finestra);

    platform::FileDialog& SaveDialog() { return m_esporta; }
    platform::FileDialog& OpenDialog() { return m_importa; }

private:
    TMemTable& m_agenda;
    std::function<void()> m_salvaEAggiorna;
    platform::FileDialog m_esporta;
    platform::FileDialog m_importa;
};
