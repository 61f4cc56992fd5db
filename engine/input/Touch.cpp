/*
 * Gives each touch phase a fixed text name, with "?" for a value outside the enum.
 */
#include "engine/input/Touch.h"

namespace sp {

const char* TouchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

}  // namespace sp
