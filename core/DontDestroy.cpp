/*
 * Registers the owning object as persistent from Awake, so attaching the component is enough.
 */
#include "core/DontDestroy.h"

#include "engine/core/Runtime.h"

namespace sp {

void DontDestroy::Awake() { DontDestroyOnLoad(gameObject()); }

}  // namespace sp
