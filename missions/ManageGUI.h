#pragma once
// The on-screen control layer (on the scene object "GuiControl", which becomes
// Config::AllControl when it is created). It sizes the on-screen pads by screen class,
// lays out the centre touch zone (the camera drag area between the side pads) and
// binds the pause button.
//
// Sizes are in screen pixels: with s = Config::WidthRatio, size_Pad = 198 s,
// size_OneBTX = 96 s, pad_32 = 32 s, then capped by the screen density on tablets
// (k = dpi * 1.6 / 164: 145 k, 85 k, 32 k) and small tablets (k = dpi * 1.6 / 306:
// 192 k, 96 k, 32 k), or set for small screens (204 s, 96 s, 20 s). The centre zone
// leaves m = size_Pad * 1.1 + pad_32 * 1.5 on each side and covers the screen from 35 %
// to 85 % of its height. The left-hand option does not move these zones.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "vehicle/IControlLayer.h"
#include "vehicle/IControlSizes.h"

namespace sp {

class Button;
class GuiPad;
class GuiTexture;
class MapGui;
class PauseGui;
class ShowMiniMap;

class ManageGUI : public Component, public IControlLayer, public IControlSizes {
public:
    static constexpr const char* ObjectName = "GuiControl";

    Ref<GuiTexture> guiCenterPad;  // its pixel rectangle carries the centre touch zone
    Ref<GuiPad> padCenterPad;      // the camera drag pad that reads the zone
    Ref<MapGui> myMap;
    Ref<ShowMiniMap> miniMap;
    Ref<Button> pauseBtn;
    Ref<PauseGui> pauseMenu;  // on "PauseBox"
    float size_Pad = 208;
    float size_OneBTX = 80;
    float pad_32 = 32;
    float pad32() const override { return pad_32; }

    // Pad sizes for the current screen class and scale (Config).
    void ComputeSizes();
    // Lays out the centre touch zone and restarts the centre pad on it.
    void SetControlRect();
    // The centre touch zone for a screen, in pixels with y up.
    Rect CenterZone(float screenWidth, float screenHeight) const;

    void OnPausedPressed();
    void UpdateLeftMode();
    // The control pictures are fixed: both are accepted and ignored.
    void RefreshBreakTexture(bool /*on*/) override {}
    void RefreshSecondBTTexture(bool /*on*/) {}

    void Awake() override;
    void Start() override;

private:
    void findPartners();
    int pauseListener_ = 0;
};

}  // namespace sp
