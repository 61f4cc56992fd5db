#pragma once
// One line to the game's log.
#include <string>

namespace sp {

class Logging {
public:
    Logging() = delete;
    static void Log(const std::string& message);
};

}  // namespace sp
