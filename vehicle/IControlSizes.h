#pragma once
// The control layer's screen margins (the component on "GuiControl"), as the speed
// read-out sees them: the small pad margin it keeps from the bottom of the screen.
namespace sp {

class IControlSizes {
public:
    virtual ~IControlSizes() = default;
    // The layer's pad_32, in pixels (32 x the interface scale on ordinary screens).
    virtual float pad32() const = 0;
};

}  // namespace sp
