/*
 * Holds a single message at a time: a new one replaces the text on show and restarts the
 * countdown, so it gets its full duration.
 */
#include "menus/Toast.h"

#include "core/Config.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace sp {

void Toast::Awake() {
    Config::myToast = this;
    if (popup) popup->SetActive(false);
    countdown = 0;
}

void Toast::OnDestroy() {
    // A later toast may have taken the slot, so this one clears only its own entry.
    if (Config::myToast.get() == this) Config::myToast = nullptr;
}

void Toast::showToast(const std::string& msg) {
    countdown = duration;
    if (txt) txt->text = msg;
    if (popup) popup->SetActive(true);
}

bool Toast::isShowing() const { return popup && popup->activeSelf(); }

void Toast::Update() {
    if (countdown <= 0) return;
    countdown -= Time::deltaTime();
    if (countdown <= 0) {
        countdown = 0;
        if (popup) popup->SetActive(false);
    }
}

void Toast::Show(const std::string& msg) {
    if (Toast* t = Config::myToast.get()) t->showToast(msg);
    else Debug::Log("Toast: " + msg);
}

}  // namespace sp
