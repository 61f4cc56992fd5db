#pragma once
// A list of handlers called together, in subscription order. A handler given an owner is
// dropped by itself once that owner is destroyed, so a forgotten unsubscribe never calls
// into a dead component. Handlers may subscribe or unsubscribe while the list is being
// invoked: one added during the call waits for the next, one removed is not called.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace sp {

class Object;

template <class... Args>
class HandlerList {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler and returns its id for Unsubscribe (0 for an empty handler, not added).
    int Subscribe(Handler h, Object* owner = nullptr) {
        if (!h) return 0;
        int id = nextId_++;
        handlers_.push_back({id, std::move(h), owner != nullptr, Ref<Object>(owner)});
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every handler of this owner.
    void Unsubscribe(const Object* owner) {
        if (!owner) return;
        std::erase_if(handlers_, [owner](const Entry& e) { return e.owned && e.owner.get() == owner; });
    }
    // Calls every live handler once.
    void Invoke(Args... args) {
        std::erase_if(handlers_, [this](const Entry& e) { return !alive(e); });
        // The ids taken now are looked up again before each call, so that a removal made by
        // an earlier handler is honoured.
        std::vector<int> ids;
        ids.reserve(handlers_.size());
        for (const Entry& e : handlers_) ids.push_back(e.id);
        for (int id : ids) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
            if (it == handlers_.end() || !alive(*it)) continue;
            Handler fn = it->fn;  // the call may grow the list and move the entry
            fn(args...);
        }
    }
    int count() const {
        return int(std::count_if(handlers_.begin(), handlers_.end(), [this](const Entry& e) { return alive(e); }));
    }
    void Clear() { handlers_.clear(); }

private:
    struct Entry {
        int id;
        Handler fn;
        bool owned;
        Ref<Object> owner;
    };
    bool alive(const Entry& e) const { return e.fn && (!e.owned || bool(e.owner)); }
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace sp
