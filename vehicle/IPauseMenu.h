#pragma once
// The pause dialog (on the scene object "PauseBox"), as the back key reaches it.
namespace sp {

class IPauseMenu {
public:
    virtual ~IPauseMenu() = default;
    virtual void askForPause() = 0;
};

}  // namespace sp
