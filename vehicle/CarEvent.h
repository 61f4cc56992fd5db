#pragma once
// The car's crash and banked-drift callbacks, to which mission controllers subscribe while
// they are enabled: a list of parameterless handlers (see HandlerList for the rules).
#include "engine/core/HandlerList.h"

namespace sp {

class CarEvent : public HandlerList<> {
public:
    bool hasSubscribers() const { return count() > 0; }
};

}  // namespace sp
