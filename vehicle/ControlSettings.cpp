#include "vehicle/ControlSettings.h"

// Plain layout data; the curves are read by the command layers.
