#pragma once
// One sticker of the paint shop's list: a click makes it the sticker being laid.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Image;

class OneDecal : public Component {
public:
    int ID = 0;
    Ref<Image> img;  // shows the sticker

    // SetCurrentDecal(ID) on the PaintMenu of the object "PAINT".
    void OnClickDecal();
};

}  // namespace sp
