#pragma once
// Settings shared by every car controller of a runtime: the global handling preset.
// Kept as an engine module so a test's runtime starts from the defaults.
#include <cstdint>

#include "engine/core/EngineModule.h"

namespace sp {

class Runtime;

class VehicleSettings final : public EngineModule {
public:
    static VehicleSettings& Get(Runtime& rt);
    static VehicleSettings& Current();

    // Switches every car of the runtime to preset `number` at its next fixed step.
    // Unknown numbers are logged and ignored.
    static void SetBehaviorPreset(int number);
    static int behaviorPreset();

    int preset() const { return preset_; }
    void setPreset(int number);
    uint32_t version() const { return version_; }

private:
    int preset_ = 5;
    uint32_t version_ = 1;
};

}  // namespace sp
