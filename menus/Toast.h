#pragma once
// The short message pop-up of the menu scene ("Car unlocked !", "You have not enough
// Coins"). It registers itself in Config::myToast when created and starts hidden; a
// message stays up for four seconds. The component sits on an object that stays active
// and shows or hides its `popup` child, so its countdown keeps running.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Text;

class Toast : public Component {
public:
    Ref<GameObject> popup;
    Ref<Text> txt;
    float duration = 4;
    float countdown = 0;

    void showToast(const std::string& msg);
    bool isShowing() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The scene's toast, or nothing (a missing pop-up only logs the message).
    static void Show(const std::string& msg);
};

}  // namespace sp
