/*
 * Sizes the on-screen pads, places the centre touch zone and connects the pause button to the
 * pause dialog. Awake computes the sizes first because the zone's side margins come from them, and
 * finds the pad and its picture before the zone is written. Start repeats the search for partners
 * still missing, then binds the button.
 */
#include "missions/ManageGUI.h"

#include <algorithm>

#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "missions/MapGui.h"
#include "missions/PauseGui.h"
#include "missions/ShowMiniMap.h"
#include "vehicle/GetButtons.h"
#include "vehicle/GuiPad.h"
#include "vehicle/GuiTexture.h"

namespace sp {

void ManageGUI::Awake() {
    Config::AllControl = gameObject();
    ComputeSizes();
    findPartners();
    SetControlRect();
}

void ManageGUI::Start() {
    findPartners();
    // The stored id guards against binding twice, which would run the pause twice for one press.
    if (Button* b = pauseBtn.get(); b && !pauseListener_)
        pauseListener_ = b->onClick.AddListener([this] { OnPausedPressed(); });
    if (MapGui* m = myMap.get()) m->StartMe();
}

void ManageGUI::findPartners() {
    Runtime& rt = runtime();
    if (!pauseMenu)
        if (GameObject* box = rt.FindObject("PauseBox")) pauseMenu = box->GetComponent<PauseGui>();
    if (!pauseMenu) pauseMenu = rt.FindObjectOfType<PauseGui>(true);
    if (!padCenterPad)
        if (GetButtons* b = GetButtons::Find()) padCenterPad = b->padCenterPad.get();
    if (!guiCenterPad) {
        if (GuiPad* pad = padCenterPad.get()) {
            guiCenterPad = pad->guiCenter ? pad->guiCenter.get() : pad->GetComponent<GuiTexture>();
        }
    }
    if (!myMap) myMap = rt.FindObjectOfType<MapGui>(true);
    if (!miniMap) miniMap = rt.FindObjectOfType<ShowMiniMap>(true);
}

void ManageGUI::ComputeSizes() {
    const float s = Config::WidthRatio;
    size_Pad = 198 * s;
    size_OneBTX = 96 * s;
    pad_32 = 32 * s;
    if (Config::Tablette) {
        const float k = Config::screenDPI * 1.6f / 164;
        size_Pad = std::min(size_Pad, 145 * k);
        size_OneBTX = std::min(size_OneBTX, 85 * k);
        pad_32 = std::min(pad_32, 32 * k);
    }
    if (Config::MiniTablette) {
        const float k = Config::screenDPI * 1.6f / 306;
        size_Pad = std::min(size_Pad, 192 * k);
        size_OneBTX = std::min(size_OneBTX, 96 * k);
        pad_32 = std::min(pad_32, 32 * k);
    }
    // This case comes last because it overwrites the sizes, while the two tablet cases only lower
    // them with min and may both apply.
    if (Config::Mini) {
        pad_32 = 20 * s;
        size_Pad = 204 * s;
        size_OneBTX = 96 * s;
    }
}

Rect ManageGUI::CenterZone(float w, float h) const {
    // At scale 1, m = 198 * 1.1 + 32 * 1.5 = 265.8, so a 1280 x 720 screen gets a zone 748.4 wide
    // and 360 high, starting at y = 252.
    const float m = size_Pad * 1.1f + pad_32 * 1.5f;
    // A screen too narrow for both side pads keeps an empty zone rather than a negative one.
    return Rect(m, h * 0.35f, std::max(0.0f, w - 2 * m), h * 0.5f);
}

void ManageGUI::SetControlRect() {
    const Rect zone = CenterZone(float(Screen::width()), float(Screen::height()));
    // The zone is written before the pad restarts, because the pad reads it.
    if (GuiTexture* t = guiCenterPad.get()) t->pixelInset = zone;
    if (GuiPad* pad = padCenterPad.get()) pad->StartMe();
}

void ManageGUI::UpdateLeftMode() { SetControlRect(); }

void ManageGUI::OnPausedPressed() {
    // The pause dialog asks the ad manager for its interstitial; the pause never waits for it.
    if (ShowMiniMap* m = miniMap.get()) m->HideAll();
    if (PauseGui* p = pauseMenu.get()) p->askForPause();
}

}  // namespace sp
