/*
 * Searches the current Runtime by type, giving null when no Runtime exists.
 */
#include "vehicle/GetButtons.h"

#include "engine/core/Runtime.h"

namespace sp {

GetButtons* GetButtons::Find() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->FindObjectOfType<GetButtons>(true) : nullptr;
}

}  // namespace sp
