#pragma once
// Desktop players get a clear view of the road: the on-screen driving pads are drawn only
// once a finger has touched the screen, or when the player picks a touch layout in the
// options (preference "touchpads" = 1, kept). The pads keep working underneath either way,
// and a first touch shows them at once.
#include "core/TouchLayout.h"
#include "engine/core/Component.h"

namespace sp {

class TouchPadsView : public Component {
public:
    static constexpr const char* PrefKey = TouchLayout::PrefKey;
    // The player chose a touch layout: draw the pads from now on.
    static void Choose();
    static bool Wanted();

    bool shown() const { return shown_; }
    void Start() override;
    void Update() override;

private:
    void apply(bool on);
    bool shown_ = true;
};

}  // namespace sp
