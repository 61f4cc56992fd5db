#pragma once
// The on-screen control layer (on the scene object "GuiControl"): the car tells it which
// picture the brake/lights button shows.
namespace sp {

class IControlLayer {
public:
    virtual ~IControlLayer() = default;
    virtual void RefreshBreakTexture(bool on) = 0;
};

}  // namespace sp
