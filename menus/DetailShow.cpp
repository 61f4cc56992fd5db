/*
 * Destroys the objects in details on waking, then empties the list; the two quality switches
 * differ only in the vertexLit value they record.
 */
#include "menus/DetailShow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace sp {

void DetailShow::Awake() {
    pixelLightCount = 0;
    for (const Ref<GameObject>& g : details)
        if (g) Destroy(g.get());
    details.clear();
}

void DetailShow::setLowQuality() {
    pixelLightCount = 0;
    vertexLit = true;
}

void DetailShow::setHighQuality() {
    pixelLightCount = 0;
    vertexLit = false;
}

}  // namespace sp
