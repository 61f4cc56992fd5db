#pragma once
// The low-frame-rate guard (on the scene object "Fps"): the back key answers its dialog
// with "no".
namespace sp {

class ILowFpsGuard {
public:
    virtual ~ILowFpsGuard() = default;
    virtual void onClick_FpsNo() = 0;
};

}  // namespace sp
