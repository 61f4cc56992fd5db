#pragma once
// The "player car spawned" event: several handlers, each called with the new player
// object. A handler that subscribes while a spawned player still exists is called at
// once with it, because mission objects and dialogs are often created after the spawn
// and would otherwise never learn about the car.
#include "engine/core/HandlerList.h"
#include "engine/core/Ref.h"

namespace sp {

class GameObject;
class Object;

class PlayerSpawnedEvent {
public:
    using Handler = std::function<void(GameObject*)>;

    // Adds a handler and returns its id for Unsubscribe. With an `owner`, the handler is
    // dropped by itself once the owner is destroyed, so a forgotten unsubscribe never
    // calls into a dead component.
    int Subscribe(Handler h, Object* owner = nullptr);
    void Unsubscribe(int id) { handlers_.Unsubscribe(id); }
    // Removes every handler of this owner.
    void Unsubscribe(const Object* owner) { handlers_.Unsubscribe(owner); }
    // Calls every handler once with the player (in subscription order) and remembers it
    // for late subscribers. Raising with no handler does nothing else.
    void Raise(GameObject* player);

    // The last player raised, while it still exists.
    GameObject* current() const;
    int handlerCount() const { return handlers_.count(); }
    // Drops all handlers and the remembered player (tests and tools).
    void Clear();

private:
    HandlerList<GameObject*> handlers_;
    Ref<GameObject> current_;
};

}  // namespace sp
