/*
 * Keeps handlers under increasing ids and calls them in turn with the car that is passed to Raise.
 */
#include "race/LapClearedEvent.h"

#include <algorithm>

namespace sp {

int LapClearedEvent::Subscribe(Handler h) {
    int id = nextId_++;
    handlers_.push_back({id, std::move(h)});
    return id;
}

void LapClearedEvent::Unsubscribe(int id) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                    handlers_.end());
}

void LapClearedEvent::Raise(Car* car) {
    // The ids are copied first and each is looked up again, because a handler may change the
    // vector and invalidate its iterators.
    std::vector<int> ids;
    ids.reserve(handlers_.size());
    for (const Entry& e : handlers_) ids.push_back(e.id);
    for (int id : ids) {
        auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == handlers_.end()) continue;
        Handler fn = it->fn;  // the handler may unsubscribe itself
        fn(car);
    }
}

}  // namespace sp
