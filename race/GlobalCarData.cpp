/*
 * Keeps the shared car look data as a named resource of the current runtime. Register() stores it
 * under ResourceName and Instance() looks it up by that same name, so a default set can be found
 * only after it has been registered.
 */
#include "race/GlobalCarData.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace sp {

std::shared_ptr<GlobalCarData> GlobalCarData::Instance() {
    // No runtime gives a silent null; the error line is for a runtime that lacks the resource.
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    auto data = rt->resources().Load<GlobalCarData>(ResourceName);
    if (!data) Debug::LogError("There is no global car data in the project resources folder");
    return data;
}

std::shared_ptr<GlobalCarData> GlobalCarData::CreateDefault() {
    auto d = std::make_shared<GlobalCarData>();
    // Police white, night blue, signal red, taxi yellow, graphite.
    d->colorPallets = {
        {Color(0.95f, 0.95f, 0.95f), Color(0.55f, 0.70f, 1.00f)},
        {Color(0.05f, 0.12f, 0.35f), Color(0.30f, 0.55f, 1.00f)},
        {Color(0.75f, 0.05f, 0.05f), Color(1.00f, 0.55f, 0.30f)},
        {Color(0.98f, 0.80f, 0.10f), Color(1.00f, 0.95f, 0.60f)},
        {Color(0.18f, 0.18f, 0.20f), Color(0.60f, 0.60f, 0.70f)},
    };
    return d;
}

void GlobalCarData::Register(std::shared_ptr<GlobalCarData> data) {
    Runtime::Current().resources().RegisterValue<GlobalCarData>(ResourceName, std::move(data));
}

}  // namespace sp
