#include "core/PlayerSpawnedEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace sp {

int PlayerSpawnedEvent::Subscribe(Handler h, Object* owner) {
    if (!h) return 0;
    int id = nextId_++;
    handlers_.push_back({id, h, owner != nullptr, Ref<Object>(owner)});
    if (GameObject* p = current()) h(p);
    return id;
}

void PlayerSpawnedEvent::Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

void PlayerSpawnedEvent::Unsubscribe(const Object* owner) {
    if (!owner) return;
    std::erase_if(handlers_, [owner](const Entry& e) { return e.owned && e.owner.get() == owner; });
}

void PlayerSpawnedEvent::Raise(GameObject* player) {
    current_ = player;
    std::erase_if(handlers_, [this](const Entry& e) { return !alive(e); });
    // Handlers may subscribe or unsubscribe while we call them: walk a snapshot of the
    // ids and call only those still registered. New ones were already called at once.
    std::vector<int> ids;
    ids.reserve(handlers_.size());
    for (const Entry& e : handlers_) ids.push_back(e.id);
    for (int id : ids) {
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == handlers_.end() || !alive(*it)) continue;
        Handler fn = it->fn;  // the entry may move if the handler subscribes
        fn(player);
    }
}

GameObject* PlayerSpawnedEvent::current() const {
    GameObject* p = current_.get();
    return p && !p->isDestroying() ? p : nullptr;
}

int PlayerSpawnedEvent::handlerCount() const {
    return int(
        std::count_if(handlers_.begin(), handlers_.end(), [this](const Entry& e) { return alive(e); }));
}

void PlayerSpawnedEvent::Clear() {
    handlers_.clear();
    current_ = nullptr;
}

}  // namespace sp
