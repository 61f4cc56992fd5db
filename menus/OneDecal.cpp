/*
 * Passes its ID to the PaintMenu on "PAINT"; without one the click does nothing.
 */
#include "menus/OneDecal.h"

#include "engine/core/GameObject.h"
#include "menus/PaintMenu.h"

namespace sp {

void OneDecal::OnClickDecal() {
    GameObject* shop = GameObject::Find("PAINT");
    if (PaintMenu* m = shop ? shop->GetComponent<PaintMenu>() : nullptr) m->SetCurrentDecal(ID);
}

}  // namespace sp
