/*
 * Builds the default car roster and shares it through the current runtime's resources.
 * CreateDefault() only returns its object, with levels and enemy cars still empty, and Instance()
 * can find it once Register() has stored it under ResourceName.
 */
#include "race/RuntimeData.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace sp {

std::shared_ptr<RuntimeData> RuntimeData::Instance() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    auto data = rt->resources().Load<RuntimeData>(ResourceName);
    if (!data) Debug::LogError("There is no runtime data in the project resources folder");
    return data;
}

std::shared_ptr<RuntimeData> RuntimeData::CreateDefault(const std::function<Prefab(int index)>& prefabFor) {
    auto d = std::make_shared<RuntimeData>();
    d->playerCars.reserve(PlayerCarCount);
    for (int i = 0; i < PlayerCarCount; ++i) {
        CarTemplate t;
        t.id = i;
        t.name = "Car" + std::to_string(i + 1);
        // The default argument is an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (prefabFor) t.prefab = prefabFor(i);
        d->playerCars.push_back(std::move(t));
    }
    return d;
}

void RuntimeData::Register(std::shared_ptr<RuntimeData> data) {
    Runtime::Current().resources().RegisterValue<RuntimeData>(ResourceName, std::move(data));
}

}  // namespace sp
