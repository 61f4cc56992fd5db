/*
 * Plays a message's opening animation on enabling, and on closing plays the other one before its
 * object goes.
 */
#include "race/GameplayNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Animator.h"

namespace sp {

void GameplayNotification::OnEnable() {
    ended = false;
    if (Animator* a = GetComponent<Animator>(); a && a->HasState("Open")) a->Play("Open");
}

void GameplayNotification::Close() {
    // A repeated call would restart the animation.
    if (closing_) return;
    closing_ = true;
    if (Animator* a = GetComponent<Animator>(); a && a->HasState("Close")) a->Play("Close");
    runtime().Destroy(gameObject(), 0.5f);
}

}  // namespace sp
