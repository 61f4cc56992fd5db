#pragma once
// The "player car spawned" event: several handlers, each called with the new player
// object. A handler that subscribes while a spawned player still exists is called at
// once with it, because mission objects and dialogs are often created after the spawn
// and would otherwise never learn about the car.
#include <functional>
#include <vector>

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
    void Unsubscribe(int id);
    // Removes every handler of this owner.
    void Unsubscribe(const Object* owner);
    // Calls every handler once with the player (in subscription order) and remembers it
    // for late subscribers. Raising with no handler does nothing else.
    void Raise(GameObject* player);

    // The last player raised, while it still exists.
    GameObject* current() const;
    int handlerCount() const;
    // Drops all handlers and the remembered player (tests and tools).
    void Clear();

private:
    struct Entry {
        int id;
        Handler fn;
        bool owned;
        Ref<Object> owner;
    };
    bool alive(const Entry& e) const { return e.fn && (!e.owned || bool(e.owner)); }
    std::vector<Entry> handlers_;
    Ref<GameObject> current_;
    int nextId_ = 1;
};

}  // namespace sp
