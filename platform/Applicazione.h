#pragma once

class QApplication;

namespace platform {

// What every program and test program of ours sets on its application before making a window:
// the organiser's language and regional forms for Qt's own widgets too (the date pop-ups'
// month and day names and week, the standard buttons and dialogs), whatever the machine's
// locale, and every window kept wholly on its screen.
void impostaApplicazione(QApplication& application);

} // namespace platform
