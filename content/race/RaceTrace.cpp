/*
 * Turns the running race into two small text files that another process can poll. AttachIfAsked
 * adds the component only when the environment variable names a folder that can be made. Update
 * then tries the road file each frame until a marshal with a centre line is found, after which it
 * leaves that file alone. It replaces the car file whenever Line finds a player's car to report.
 * Both files go through replaceFile.
 */
#include "content/race/RaceTrace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/AtomicFile.h"
#include "engine/physics/Rigidbody.h"
#include "race/Car.h"
#include "race/GameManager.h"
#include "race/PlayerCanvas.h"
#include "race/TrackMarshal.h"

namespace sp {

namespace {

// Replaced whole by rename, not flushed to disk: a trace, not a save.
bool replaceFile(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".part";
    {
        // The inner block closes the stream before the rename, so the buffered text has left the
        // program by then.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f << text;
        if (!f) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

void RaceTrace::AttachIfAsked() {
    const char* env = std::getenv("SKIDPATROL_RACE_TRACE");
    if (!env || !*env) return;
    const std::string dir = env;
    if (!AtomicFile::MakeDirs(dir)) {
        Debug::LogError("RaceTrace: cannot make the folder " + dir + "; no trace");
        return;
    }
    GameObject::Create("RaceTrace")->AddComponent<RaceTrace>()->dir = dir;
}

void RaceTrace::Start() { Debug::Log("RaceTrace: writing the race to " + dir); }

std::string RaceTrace::Line() const {
    GameManager* gm = GameManager::InstanceIfAny();
    Car* car = gm ? gm->playerCar.get() : nullptr;
    if (!car) return {};
    const Transform* t = car->transform();
    const Vector3 p = t->position();
    const Rigidbody* rb = car->GetComponent<Rigidbody>();
    const float speed = rb ? rb->velocity().magnitude() : 0;
    const PlayerCanvas* hud = Runtime::Current().FindObjectOfType<PlayerCanvas>();
    // The order decides when several flags hold: with the result panel up the state is "result"
    // even if gameover and gameStart are also set.
    const char* state = (hud && hud->resultShown()) ? "result"
                        : gm->gameover              ? "over"
                        : gm->gameStart             ? "racing"
                                                    : "grid";
    char b[256];
    std::snprintf(b, sizeof b,
                  "frame=%ld time=%.3f x=%.2f z=%.2f heading=%.2f speed=%.2f lap=%d laps=%d position=%d state=%s\n",
                  Time::frameCount(), double(Time::realtimeSinceStartup()), double(p.x), double(p.z),
                  double(t->eulerAngles().y), double(speed), car->currentLap, gm->lapsCount, gm->playerPosition, state);
    return b;
}

void RaceTrace::writeRoad() {
    TrackMarshal* m = runtime().FindObjectOfType<TrackMarshal>();
    // Returns with roadWritten_ still false, so Update asks again on the next frame.
    if (!m || m->centreLine.empty()) return;
    std::string text;
    char b[64];
    for (const Vector3& p : m->centreLine) {
        std::snprintf(b, sizeof b, "%.2f %.2f\n", double(p.x), double(p.z));
        text += b;
    }
    if (!replaceFile(dir + "/road.txt", text)) Debug::LogError("RaceTrace: cannot write " + dir + "/road.txt");
    // Set even after a failed write, so the error is logged once and not every frame.
    roadWritten_ = true;
}

void RaceTrace::Update() {
    if (!roadWritten_) writeRoad();
    const std::string line = Line();
    // A failed write is not reported; the next frame tries again with a newer line.
    if (!line.empty()) replaceFile(dir + "/car.txt", line);
}

}  // namespace sp
