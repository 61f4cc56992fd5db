/*
 * Awake makes the owning object persistent; the static event does not depend on that object.
 */
#include "core/EventManager.h"

#include "engine/core/Runtime.h"

namespace sp {

void EventManager::Awake() { DontDestroyOnLoad(gameObject()); }

}  // namespace sp
