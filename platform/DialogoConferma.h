#pragma once

#include <QStringList>

class QDialog;
class QPushButton;
class QWidget;

namespace platform {

// The two buttons of a confirming dialog.
struct TPulsantiConferma
{
    QPushButton* Annulla;
    QPushButton* Conferma;
};

// Lays out one of the programs' small confirming dialogs: a help panel ("PannelloAiuto") with
// its texts as wrapped labels "Label1", "Label2", ... at the top (none without texts), the
// dialog's own group below it, and "&Annulla" and "&Conferma" (the default button, names
// "Annulla" and "Conferma") at the bottom right ("PannelloPulsanti"). The dialog takes the given width and the height its
// content needs. The caller connects the buttons.
TPulsantiConferma dialogoConferma(QDialog* dialogo, const QStringList& aiuti, QWidget* gruppo,
                                  int larghezza = 420);

} // namespace platform
