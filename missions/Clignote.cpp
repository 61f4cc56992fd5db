/*
 * showWarn and showWhite each schedule the other while isWarning holds, giving a 1.6 s cycle with
 * one switch pending at a time.
 */
#include "missions/Clignote.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace sp {

void Clignote::Awake() {
    // A renderer assigned beforehand is kept.
    if (!myRenderer) myRenderer = GetComponent<MeshRenderer>();
}

void Clignote::Start() {
    if (isWarning) showWarn();
}

void Clignote::setWarning(bool yes) {
    isWarning = yes;
    // Comes before showWarn: a switch still pending would otherwise start a second chain beside
    // the new one, or bring the warning colour back after a stop.
    CancelInvoke();
    if (yes) showWarn();
    else setColor(Color::white());
}

void Clignote::showWarn() {
    setColor(colorWarn);
    if (isWarning) Invoke("showWhite", WarnTime, &Clignote::showWhite);
}

void Clignote::showWhite() {
    setColor(Color::white());
    if (isWarning) Invoke("showWarn", WhiteTime, &Clignote::showWarn);
}

void Clignote::setColor(const Color& c) {
    // The renderer's own material copy, so markers sharing a material blink apart.
    if (MeshRenderer* r = myRenderer.get()) r->material()->color = c;
}

Color Clignote::currentColor() const {
    if (MeshRenderer* r = myRenderer.get()) return r->material()->color;
    return Color::white();
}

}  // namespace sp
