#pragma once
// The line at the top of the window while the game does not save (another game holds the
// data folder, or a file of the player's could not be read): the reason, as the log has
// it, over a dark band. Kept across scenes; draws nothing while the game saves.
#include "engine/core/Component.h"

namespace sp {

class NotSavingNotice : public Component {
public:
    // Puts one on a kept object of the current runtime (once).
    static void Install();
    void OnGUI() override;
};

}  // namespace sp
