#pragma once
// The cars' shared "lap completed" event. Handlers are called in subscription order; a
// handler may subscribe or unsubscribe others while the event is being raised (the
// handlers of that moment are called, except those removed in the meantime).
#include <functional>
#include <vector>

namespace sp {

class Car;

class LapClearedEvent {
public:
    using Handler = std::function<void(Car* car)>;

    int Subscribe(Handler h);
    void Unsubscribe(int id);
    void Raise(Car* car);
    int count() const { return int(handlers_.size()); }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace sp
