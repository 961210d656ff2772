#pragma once

#include "platform/Process.h"

#include <QString>
#include <optional>

class QWidget;

// Starting another program (the news viewer) and waiting for it.

// Starts a program; on failure shows why and returns nothing.
std::optional<platform::ProcessHandle> RunProgram(const QString& commandLine);
// Waits for the program to end with the window disabled and the busy pointer, keeping the
// message loop (timers, redrawing) running.
void Wait(const std::optional<platform::ProcessHandle>& process, QWidget* window);
