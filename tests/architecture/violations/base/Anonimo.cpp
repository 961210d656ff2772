// An include that does not say where it comes from: the layer check must refuse it.
#include "Cp1252.h"
