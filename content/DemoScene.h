#pragma once
// A tiny scene that exercises the runtime end to end: objects made, updated and
// destroyed, a timed sequence and a saved preference. Used by `skidpatrol --demo loop`.
#include <string>

namespace sp {

struct DemoReport {
    int spawned = 0;
    int destroyed = 0;
    long updates = 0;
    int sequenceSteps = 0;
    int runs = 0;  // how many times the demo ran with this data folder (saved preference)
};

class DemoScene {
public:
    static void Register();
    static const DemoReport& report();
    static std::string Summary();
};

}  // namespace sp
