#pragma once
// A reward waiting to be shown by the race menu: the name of its picture under "Images/"
// and its text.
#include <string>

namespace sp {

struct Reward {
    std::string rewardIcon;
    std::string rewardString;
};

}  // namespace sp
