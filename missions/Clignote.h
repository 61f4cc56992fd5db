#pragma once
// Blinking marker (finish lines, targets): while warning, the object's material shows
// the warning colour for 1 s, then white for 0.6 s, and so on. A marker that warns when
// the scene starts begins with the warning colour.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace sp {

class MeshRenderer;

class Clignote : public Component {
public:
    static constexpr float WarnTime = 1.0f;   // s in the warning colour
    static constexpr float WhiteTime = 0.6f;  // s in white

    bool isWarning = true;
    Color colorWarn{1.0f, 0.15f, 0.1f, 1.0f};
    Ref<MeshRenderer> myRenderer;  // the object's renderer when not set

    // false: stop blinking and show white. true: drop the pending switch and restart the
    // alternation at once, in the warning colour.
    void setWarning(bool yes);
    // The colour shown now (the renderer's material colour).
    Color currentColor() const;

    void Awake() override;
    void Start() override;

private:
    void showWarn();
    void showWhite();
    void setColor(const Color& c);
};

}  // namespace sp
