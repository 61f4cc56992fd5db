#pragma once
// The no-escape mission (mission type 25), on the mission object "Mission": a group of
// opponent cars (AIMain) drives for the end of its route; each one the player stops
// (crashed, in the water) counts, each one that gets through escapes. When every opponent
// (the mission's opt2) is stopped or escaped the mission ends: won with at least one
// stopped (stars: at least star3 stopped three, at least star2 two, else one), lost when
// all escaped.
#include "engine/core/Ref.h"
#include "missions/PursuitMission.h"

namespace sp {

class AudioSource;

class NoescapeMain : public PursuitMission {
public:
    Ref<AudioSource> outSound;

    void isOUT(bool playMusic);  // an opponent is out: stopped by the player
    void finishOK();             // an opponent reached the end of its route: escaped
    void missionFin();
    void missionFailed(const std::string& msg);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void checkEnd();
};

}  // namespace sp
