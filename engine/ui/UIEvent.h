#pragma once
// A listener list (a button's onClick, a slider's onValueChanged). Listeners are kept
// in the order added; AddListener returns an id for RemoveListener. Invoke works on a
// copy, so a listener may add or remove listeners (or destroy the widget) safely.
#include <functional>
#include <utility>
#include <vector>

namespace sp {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        int id = ++next_;
        if (fn) listeners_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].first == id) {
                listeners_.erase(listeners_.begin() + long(i));
                return;
            }
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 0;
};

}  // namespace sp
