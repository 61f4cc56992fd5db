/*
 * Keeps score of a chase in which opponents are either stopped or escape. Both kinds of report
 * arrive through isOUT and finishOK, which raise the shared Config counters and then let checkEnd
 * decide whether the mission is over. The result is settled once, and later reports are ignored.
 */
#include "missions/NoescapeMain.h"

#include <cmath>

#include "core/Config.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "missions/Write.h"

namespace sp {

void NoescapeMain::Awake() {
    // currentScore counts stopped opponents and currentScore2 those stopped or escaped; winScore
    // is the first as text.
    Config::winScore.assign(1, '0');
    Config::currentScore = 0;
    Config::currentScore2 = 0;
}

void NoescapeMain::Start() {
    findPartners();
    if (Write* w = myWrite.get()) {
        w->ecrireTopLeft(opt(3) == 1 ? "Crash all the gangsters !" : "Push the opponents off the bridge !", 0, false);
        w->InstructionMsg("The gang is on the road. Stop them before they get away !", 8, 0.5f);
    }
}

void NoescapeMain::isOUT(bool playMusic) {
    if (Config::Step != Config::stepInGame || decided()) return;
    Config::currentScore += 1;
    Config::currentScore2 += 1;
    Config::winScore = std::to_string(Mathf::RoundToInt(Config::currentScore));
    if (playMusic)
        if (AudioSource* a = outSound.get()) a->Play();
    checkEnd();
}

void NoescapeMain::finishOK() {
    if (Config::Step != Config::stepInGame || decided()) return;
    Config::currentScore2 += 1;
    checkEnd();
}

void NoescapeMain::Update() {}

void NoescapeMain::checkEnd() {
    // With opt(2) at 4, three stopped and one escaped give currentScore 3 and currentScore2 4,
    // which ends the mission.
    if (Config::currentScore2 >= opt(2)) missionFin();
}

void NoescapeMain::missionFin() {
    if (decided()) return;
    // Tested before decideWin, so a mission with nobody stopped is reported as a loss.
    if (Config::currentScore == 0) {
        missionFailed("All opponents are escaped...");
        return;
    }
    decideWin(true);
    const float a = Config::currentScore;
    // With star(2) at 3 and star(3) at 5, four stopped opponents earn 2 stars.
    const int stars = a >= star(3) ? 3 : a >= star(2) ? 2 : 1;
    reportWin(stars, std::to_string(Mathf::RoundToInt(a)));
}

void NoescapeMain::missionFailed(const std::string& msg) { reportLoss(msg); }

}  // namespace sp
