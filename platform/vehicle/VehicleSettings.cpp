/*
 * Finds or creates the settings module of a runtime and changes the handling preset in it. A
 * version counter goes up with a real change, so a reader can notice one by comparing versions.
 */
#include "platform/vehicle/VehicleSettings.h"

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "platform/vehicle/HandlingPreset.h"

namespace sp {

VehicleSettings& VehicleSettings::Get(Runtime& rt) {
    if (auto* s = rt.module<VehicleSettings>()) return *s;
    return *rt.AddModule(std::make_unique<VehicleSettings>());
}

VehicleSettings& VehicleSettings::Current() { return Get(Runtime::Current()); }

void VehicleSettings::SetBehaviorPreset(int number) { Current().setPreset(number); }
int VehicleSettings::behaviorPreset() { return Current().preset(); }

void VehicleSettings::setPreset(int number) {
    if (!HandlingPreset::Exists(number)) {
        Debug::LogWarning("VehicleSettings: no handling preset " + std::to_string(number) + "; keeping " +
                          std::to_string(preset_));
        return;
    }
    // Setting the preset already in force leaves the version alone: 3 and then 3 again moves it
    // once.
    if (number == preset_) return;
    preset_ = number;
    ++version_;
}

}  // namespace sp
