#include "organiser/core/Contesto.h"

TContesto::TContesto()
{
    // The mail settings are read by their dialog when it is made, with the password's
    // protection.
    Preferenze.carica();
}
