#pragma once

// The user's preferences: what the preferences dialog shows and changes, and what the rest
// of the organiser reads while it runs (a reminder firing from a timer reads them with no
// window open). They live in section "Preferenze" of the configuration file.
class TPreferenze
{
public:
    // A firing reminder opens the reminder window.
    bool Promemoria = true;
    // The close box hides the main window to the tray instead of ending the program.
    bool MinimizzaChiusura = true;
    // Pop-up hints are shown throughout the program.
    bool Aiuti = true;

    // Reads the three keys; a missing key (or a missing file) reads as marked.
    void carica();
    // Writes the three keys; raises EIniFileException when the file cannot be written.
    void salva() const;
};
