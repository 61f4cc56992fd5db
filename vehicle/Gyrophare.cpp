/*
 * Pulses three colour groups of lights from one running phase, red, white and blue each a quarter
 * turn apart. Update computes a brightness per group and setBright applies it to the light and to
 * the glow of its mesh, while SetActive switches the component and its lights together.
 */
#include "vehicle/Gyrophare.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace sp {

namespace {
void setBright(const Ref<Light>& l, float b, float maxBright) {
    Light* light = l.get();
    if (!light) return;
    light->intensity = b;
    if (MeshRenderer* mr = light->GetComponent<MeshRenderer>()) {
        // The lamp's own colour pulses between a dim and a full glow.
        Color c = light->color;
        // The glow never falls below a quarter: with maxBright 6, a brightness of 3 gives 0.25 +
        // 0.75 * 0.5 = 0.625. A zero maximum skips the division.
        float k = 0.25f + 0.75f * (maxBright > 0 ? Mathf::Clamp01(b / maxBright) : 0.0f);
        mr->material()->color = Color(c.r * k, c.g * k, c.b * k, 1);
    }
}
void enable(const Ref<Light>& l, bool on) {
    Light* light = l.get();
    if (!light) return;
    light->SetEnabled(on);
    if (!on)
        if (MeshRenderer* mr = light->GetComponent<MeshRenderer>()) {
            // The mesh stays visible when the light is off, so it gets the same quarter glow as
            // the bottom of the pulse.
            Color c = light->color;
            mr->material()->color = Color(c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 1);
        }
}
}  // namespace

void Gyrophare::Awake() { time_ = 0; }

void Gyrophare::SetActive(bool yes) {
    isActive = yes;
    SetEnabled(yes);
    for (const Ref<Light>* l : {&blue, &red, &white, &blue2, &red2, &white2}) enable(*l, yes);
}

void Gyrophare::Update() {
    time_ += Time::deltaTime() * PhaseSpeed;
    float h = MaxBright * 0.5f;
    // Adding h keeps the result between 0 and MaxBright. With MaxBright 6 and phase 0, red is 3,
    // white 6 and blue 3; red and blue always add up to 6.
    float r = h + h * std::sin(time_);
    float w = h + h * std::sin(time_ + Mathf::PI * 0.5f);
    float b = h + h * std::sin(time_ + Mathf::PI);
    setBright(red, r, MaxBright);
    setBright(red2, r, MaxBright);
    setBright(white, w, MaxBright);
    setBright(white2, w, MaxBright);
    setBright(blue, b, MaxBright);
    setBright(blue2, b, MaxBright);
}

}  // namespace sp
