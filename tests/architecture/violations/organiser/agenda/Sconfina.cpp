// A subsystem reaching into another one's windows: the layer check must refuse it.
#include "organiser/notes/Appunti.h"
