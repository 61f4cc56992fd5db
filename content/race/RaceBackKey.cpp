/*
 * Starts the change to the menu scene once, on the first back-key press that finds the race HUD.
 */
#include "content/race/RaceBackKey.h"

#include "content/race/RaceHud.h"
#include "engine/input/Input.h"
#include "race/PlayerCanvas.h"

namespace sp {

void RaceBackKey::Update() {
    if (leaving_ || !Input::backKeyDown()) return;
    if (PlayerCanvas* hud = PlayerCanvas::Instance()) {
        leaving_ = true;
        hud->ChangeScene(RaceHud::kMenuScene);
    }
}

}  // namespace sp
