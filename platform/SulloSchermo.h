#pragma once

class QApplication;
class QWidget;

namespace platform {

// Moves a window, and shrinks it when it is larger (never below its smallest size), so that it
// lies wholly within the free area of the screen it opens on: the screen under its centre, or
// else its own screen.
void tieniSulloSchermo(QWidget* window);

// Every window and dialog the application shows is kept wholly on its screen as it shows.
void tieniOgniFinestraSulloSchermo(QApplication& application);

} // namespace platform
