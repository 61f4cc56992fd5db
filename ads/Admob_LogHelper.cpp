#include "ads/AdmobEvents.h"

#include "engine/core/Debug.h"

namespace sp {

void Admob_LogHelper::LogSender(AdmobEvents e) {
    // No analytics in this game: the step is only visible in a verbose log.
    Debug::Write(LogLevel::Verbose, "ad event " + std::to_string(int(e)));
}

}  // namespace sp
