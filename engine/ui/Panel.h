#pragma once
// A translucent backdrop filling its parent: an Image whose rect stretches over the
// parent by default (call Stretch on its RectTransform once it exists, or use Create).
#include <string>

#include "engine/ui/Image.h"

namespace sp {

class Transform;

class Panel : public Image {
public:
    Panel() { color = Color(1, 1, 1, 100.0f / 255.0f); }
    // A new panel object stretched over `parent`.
    static Panel* Create(const std::string& name, Component* parent);
};

}  // namespace sp
