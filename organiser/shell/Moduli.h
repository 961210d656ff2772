#pragma once

#include "organiser/core/Modulo.h"

#include <QStringList>
#include <vector>

// The organiser's modules, in the order they are made.
std::vector<TCreaModulo> moduliOrganizzatore();

// The order the windows of all modules are made in (after the data module and the main
// window). A window missing from it is made after these, in the order of the modules.
const QStringList& ordineFinestre();
