/*
 * Looks up the current runtime's renderer on each call, so the settings and the sun follow
 * whichever runtime is current.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace sp {

RenderSettingsState& RenderSettings::current() { return Renderer::GetOrCreate(Runtime::Current()).settings(); }

Light* RenderSettings::sun() { return current().sun.get(); }
void RenderSettings::SetSun(Light* l) { current().sun = l; }

}  // namespace sp
