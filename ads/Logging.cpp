/*
 * Passes each message unchanged to Debug::Log and keeps no state.
 */
#include "ads/Logging.h"

#include "engine/core/Debug.h"

namespace sp {

void Logging::Log(const std::string& message) { Debug::Log(message); }

}  // namespace sp
