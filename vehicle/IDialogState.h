#pragma once
// The dialog manager (on the scene object "GuiManager"), as the car's command layer sees
// it: while an achievement is shown the view cannot be dragged.
namespace sp {

class IDialogState {
public:
    virtual ~IDialogState() = default;
    virtual bool activeAchievement() const = 0;
};

}  // namespace sp
