/*
 * Passes the preset to the connected callback, or logs and drops it; nothing is kept for a
 * callback connected later.
 */
#include "core/HandlingPresetSwitch.h"

#include "engine/core/Debug.h"

namespace sp {

void HandlingPresetSwitch::Select(int preset) {
    if (apply) apply(preset);
    else
        Debug::Log("HandlingPresetSwitch: no car controller connected, preset " + std::to_string(preset) +
                   " not applied");
}

}  // namespace sp
