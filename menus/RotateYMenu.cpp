/*
 * Turns the transform held in rotating a little each frame; Start falls back to this object's own,
 * and SetCarActive swaps the target.
 */
#include "menus/RotateYMenu.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace sp {

void RotateYMenu::Start() {
    if (!rotating) rotating = transform();
}

void RotateYMenu::Update() {
    // Scaled by frame time: 30 degrees a second over a 0.02 s frame gives 0.6 degrees.
    if (Transform* t = rotating.get()) t->Rotate(Vector3(0, rotationSpeedInit * Time::deltaTime(), 0));
}

void RotateYMenu::SetCarActive(int i) {
    switch (i) {
        case 0: rotating = Car1; break;
        case 1: rotating = Car2; break;
        case 2: rotating = Car3; break;
        default: break;  // no such car: keep turning the current one
    }
}

}  // namespace sp
