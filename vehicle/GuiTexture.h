#pragma once
// A picture of the on-screen controls: a texture drawn in a rectangle given in screen
// pixels with the origin at the BOTTOM-left (y up, like touch positions). The touch pads
// read their zones from it when they start. It draws itself in the immediate-mode pass
// unless a pad takes the drawing over (the steering wheel turns it).
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace sp {

class Texture;

class GuiTexture : public Component {
public:
    std::shared_ptr<Texture> texture;  // null: nothing drawn
    Rect pixelInset;                   // screen pixels, y up
    Color color{1, 1, 1, 0.5f};
    int depth = 5;
    bool drawn = true;

    // A y-up screen rectangle as the interface's top-left rectangle.
    static Rect ToGuiRect(const Rect& yUp);
    static Rect FromGuiRect(const Rect& topLeft);

    void OnGUI() override;
};

}  // namespace sp
