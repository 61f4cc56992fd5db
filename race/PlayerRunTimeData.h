#pragma once
// The result of the last race in this process (created on first use, never reset).
namespace sp {

class PlayerRunTimeData {
public:
    int pos = 0;  // position score
    int levelScore = 0;
    int posScore = 0;   // not used
    int total = 0;      // not used
    int takeDowns = 0;  // nothing increments it

    static PlayerRunTimeData& Instance();
};

}  // namespace sp
