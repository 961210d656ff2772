// The platform layer reaching up into the organiser: the layer check must refuse it.
#include "organiser/core/Datamodule.h"
