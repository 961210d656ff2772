#pragma once

#include "platform/FileDialog.h"

class QWidget;
class TCustomStreamFormat;
class TMemTable;

// The CSV export command of a window: its own save dialog (kept for the window's life, so it
// offers the last name and filter again) with the filters "File CSV (*.csv)" and "Tutti i
// file (*.*)", and the whole table written through the CSV format.
class TEsportazioneCSV
{
public:
    TEsportazioneCSV();

    // Shows the dialog; unless it is cancelled, writes every record of `tabella` in its
    // current order to the chosen file through `formato`. A name typed without extension
    // while the CSV filter is chosen gets ".csv", and the dialog keeps the name so completed.
    // A file that cannot be written raises the record store's error.
    void Esporta(TMemTable& tabella, TCustomStreamFormat& formato, QWidget* parent);

    platform::FileDialog& SaveDialog() { return m_saveDialog; }

private:
    platform::FileDialog m_saveDialog;
};
