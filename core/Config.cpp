/*
 * A reset assigns into the one stored copy, so references bound to its fields stay valid.
 */
#include "core/Config.h"

#include "core/OneMission.h"

namespace sp {

Config::Values Config::values_;

void Config::ResetToDefaults() { values_ = Values{}; }

}  // namespace sp
