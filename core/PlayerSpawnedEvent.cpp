/*
 * Keeps the last raised player beside the handler list, so Subscribe can replay it to latecomers.
 */
#include "core/PlayerSpawnedEvent.h"

#include "engine/core/GameObject.h"

namespace sp {

int PlayerSpawnedEvent::Subscribe(Handler h, Object* owner) {
    if (!h) return 0;
    // Copied because `h` is moved into the list before the immediate call.
    Handler now = h;
    int id = handlers_.Subscribe(std::move(h), owner);
    if (GameObject* p = current()) now(p);
    return id;
}

void PlayerSpawnedEvent::Raise(GameObject* player) {
    // Stored before the handlers run, so current() already answers with the new player inside
    // them.
    current_ = player;
    handlers_.Invoke(player);
}

GameObject* PlayerSpawnedEvent::current() const {
    GameObject* p = current_.get();
    return p && !p->isDestroying() ? p : nullptr;
}

void PlayerSpawnedEvent::Clear() {
    handlers_.Clear();
    current_ = nullptr;
}

}  // namespace sp
