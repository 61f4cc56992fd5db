#include "vehicle/CarEvent.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace sp {

int CarEvent::Subscribe(Handler h, Object* owner) {
    if (!h) return 0;
    int id = nextId_++;
    handlers_.push_back({id, std::move(h), owner != nullptr, owner});
    return id;
}

void CarEvent::Unsubscribe(int id) {
    for (Entry& e : handlers_)
        if (e.id == id) e.fn = nullptr;  // removed for good at the next Invoke
}

void CarEvent::Unsubscribe(const Object* owner) {
    if (!owner) return;
    for (Entry& e : handlers_)
        if (e.owned && e.owner.get() == owner) e.fn = nullptr;
}

void CarEvent::Invoke() {
    std::erase_if(handlers_, [this](const Entry& e) { return !alive(e); });
    // Handlers added during the call wait for the next one; the ids taken now are checked
    // again before each call so that a removal made by an earlier handler is honoured.
    std::vector<int> ids;
    ids.reserve(handlers_.size());
    for (const Entry& e : handlers_) ids.push_back(e.id);
    for (int id : ids) {
        auto it =
            std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == handlers_.end() || !alive(*it)) continue;
        Handler fn = it->fn;  // the call may grow the list and move the entry
        fn();
    }
}

int CarEvent::count() const {
    return int(
        std::count_if(handlers_.begin(), handlers_.end(), [this](const Entry& e) { return alive(e); }));
}

void CarEvent::Clear() {
    handlers_.clear();
}

}  // namespace sp
