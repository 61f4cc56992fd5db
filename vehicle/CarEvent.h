#pragma once
// A list of parameterless handlers called together: the car's crash and banked-drift
// callbacks, to which mission controllers subscribe while they are enabled. A handler
// given an owner is dropped by itself once that owner is destroyed, so a forgotten
// unsubscribe never calls into a dead component. Handlers may subscribe or unsubscribe
// while the list is being invoked: a handler removed during the call is not called.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace sp {

class Object;

class CarEvent {
public:
    using Handler = std::function<void()>;

    int Subscribe(Handler h, Object* owner = nullptr);
    void Unsubscribe(int id);
    void Unsubscribe(const Object* owner);
    // Calls every live handler once, in subscription order.
    void Invoke();
    bool hasSubscribers() const { return count() > 0; }
    int count() const;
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
    int nextId_ = 1;
};

}  // namespace sp
