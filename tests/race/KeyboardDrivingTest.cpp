// A race driven on the keys, as a player drives it: W, A, D and Space, pressed and let go
// at a human pace (a look at the road every 0.1 s) by a driver who only sees the road
// ahead. Every track must go round that way without the marshal's help; the marshal's own
// rescues (cars crawling in a jam, cars put back at one waypoint) and the jump kickers a
// slow car has to get over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "RaceRig.h"
#include "content/race/RaceTrace.h"
#include "content/race/RaceTrack.h"
#include "engine/input/Input.h"
#include "engine/io/AtomicFile.h"
#include "engine/physics/Rigidbody.h"
#include "race/TrackMarshal.h"

using namespace sp;
using namespace sp::test;

namespace {

constexpr int kTrialLevel = 1;  // the bowl's time trial: the player alone on the track

struct KeyDriving : RaceRig {
    KeyDriving() { seed = 1; }
    bool left = false, right = false, up = false, slide = false;

    TrackMarshal* marshal() const { return rt->FindObjectOfType<TrackMarshal>(); }
    void key(KeyCode k, bool& held, bool want) {
        if (held != want) Input::InjectKey(k, want);
        held = want;
    }
    // The time trial on `track`, `laps` long, with a clock no driver runs out of.
    void trialOn(const std::string& track, int laps) {
        auto rd = RuntimeData::Instance();
        LevelData& l = rd->levels[kTrialLevel];
        l.sceneName = track;
        l.laps = laps;
        l.levelTime = 1000;
        load(kTrialLevel);
    }
    // One look at the road: steer for a point ahead along the middle of the road (further
    // ahead the faster the car goes), slide (Space) into a bend that is sharp for the
    // speed, come off the throttle when the road turns a lot.
    void look() {
        const auto& line = marshal()->centreLine;
        Car* car = player();
        const Vector3 p = car->transform()->position();
        size_t near = 0;
        float best = 1e30f;
        for (size_t i = 0; i < line.size(); ++i) {
            Vector3 d = line[i] - p;
            d.y = 0;
            if (d.sqrMagnitude() < best) {
                best = d.sqrMagnitude();
                near = i;
            }
        }
        const float speed = car->GetComponent<Rigidbody>()->velocity().magnitude();
        Vector3 to = line[(near + size_t((10 + 0.6f * speed) / 2)) % line.size()] - p;
        Vector3 fwd = car->transform()->forward();
        to.y = fwd.y = 0;
        const float bearing = Vector3::SignedAngle(fwd, to, Vector3::up());
        key(KeyCode::D, right, bearing > 3);
        key(KeyCode::A, left, bearing < -3);
        key(KeyCode::W, up, std::fabs(bearing) < 45);
        key(KeyCode::Space, slide, std::fabs(bearing) > 20 && speed > 40);
    }
    // Drives until the race ends or `limit` seconds have gone; the seconds driven.
    float drive(float limit) {
        float t = 0;
        for (int f = 0; t < limit && !gm()->gameover; ++f, t += kGameFrame) {
            if (f % 4 == 0) look();
            frames(1);
        }
        return t;
    }
};

TEST_F(KeyDriving, EveryTrackGoesRoundOnTheKeysWithoutTheMarshal) {
    for (const TrackDef& track : RaceTrack::All()) {
        SCOPED_TRACE(track.name);
        trialOn(track.name, 1);
        release();
        const float t = drive(150);
        EXPECT_EQ(player()->currentLap, 1) << "a lap in " << t << " s";
        EXPECT_EQ(marshal()->resets, 0) << "the car had to be put back on the road";
        key(KeyCode::W, up, false);
        key(KeyCode::A, left, false);
        key(KeyCode::D, right, false);
        key(KeyCode::Space, slide, false);
    }
}

TEST_F(KeyDriving, AStandingStartJustBeforeAKickerGetsOverIt) {
    // The marshal puts a car back at the last waypoint short of a ramp, standing: it takes
    // the crest slowly and rolls down the landing (a steep drop held such a car nose down
    // at its foot, put back again and again).
    trialOn("CanyonJumps", 3);
    release();
    const TrackDef* def = RaceTrack::Find("CanyonJumps");
    ASSERT_TRUE(def && !def->jumps.empty());
    Car* car = player();
    const TrackShape shape = RaceTrack::Shape(*def);
    const float crest = def->jumps[1].at * shape.length;
    int before = 0;
    for (int i = 0; i < int(car->wayPoints.size()); ++i)
        if (car->DistanceTo(i) < crest - def->jumps[1].length) before = i;
    car->currentWayPoint = before;
    car->ResetCar();
    const int resets = marshal()->resets;
    float t = 0;
    key(KeyCode::W, up, true);
    for (; t < 20 && car->currentWayPoint <= before; t += kGameFrame) frames(1);
    for (; t < 20 && car->currentWayPoint <= before + 1; t += kGameFrame) frames(1);
    EXPECT_GT(car->currentWayPoint, before + 1) << "past the kicker in " << t << " s";
    EXPECT_EQ(marshal()->resets, resets);
}

TEST_F(KeyDriving, TheMarshalPutsBackACarCrawlingInAJamButNotASlowRacer) {
    trialOn("SpeedBowl", 2);
    release();
    TrackMarshal* m = marshal();
    Car* car = player();
    Rigidbody* rb = car->GetComponent<Rigidbody>();
    const Vector3 start = car->transform()->position();
    struct Case {
        float speed;
        bool putBack;
    } cases[] = {{3, true}, {1, true}, {m->crawlSpeed + 2, false}};
    int waypoint = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        // Racing on from a new waypoint: the marshal's watch starts over.
        car->currentWayPoint = ++waypoint;
        rb->SetVelocity(car->transform()->forward() * 30);
        m->Check();
        const int before = m->resets;
        for (float s = 0; s < m->stuckSeconds + 1; s += m->checkEvery) {
            rb->SetVelocity(car->transform()->forward() * c.speed);  // pushed along by the jam
            m->Check();
        }
        EXPECT_EQ(m->resets - before, c.putBack ? 1 : 0);
        rb->SetPosition(start);
        car->transform()->SetPosition(start);
    }
}

TEST_F(KeyDriving, CarsPutBackAtOneWaypointStandApartOnTheRoad) {
    load(0);  // the bowl's circuit race: five cars
    release();
    TrackMarshal* m = marshal();
    m->Check();  // the marshal watches every car
    std::vector<Car*> cars;
    for (const Ref<Car>& c : gm()->cars) cars.push_back(c.get());
    ASSERT_EQ(cars.size(), 5u);
    for (Car* c : cars) {
        c->currentWayPoint = 12;
        c->ResetCar();
        m->ClearSpot(c);
    }
    for (size_t i = 0; i < cars.size(); ++i) {
        const Vector3 p = cars[i]->transform()->position();
        EXPECT_LE(m->DistanceToTrack(p), m->halfWidth - 1) << cars[i]->gameObject()->name;
        for (size_t j = 0; j < i; ++j) {
            Vector3 d = cars[j]->transform()->position() - p;
            d.y = 0;
            EXPECT_GE(d.magnitude(), m->spotClearance - 0.01f) << i << " and " << j;
        }
    }
}

}  // namespace

namespace {

TEST_F(KeyDriving, TheRaceTraceTellsTheRoadAndTheCarFrameByFrame) {
    load(0);
    const std::string dir = dataDir() + "/trace";
    ASSERT_TRUE(AtomicFile::MakeDirs(dir));
    GameObject::Create("RaceTrace")->AddComponent<RaceTrace>()->dir = dir;
    frames(2);
    auto road = AtomicFile::Read(dir + "/road.txt");
    ASSERT_TRUE(road);
    EXPECT_EQ(size_t(std::count(road->begin(), road->end(), '\n')), marshal()->centreLine.size());
    auto grid = AtomicFile::Read(dir + "/car.txt");
    ASSERT_TRUE(grid);
    EXPECT_NE(grid->find("state=grid"), std::string::npos) << *grid;
    EXPECT_NE(grid->find("laps=2"), std::string::npos) << *grid;
    release();
    key(KeyCode::W, up, true);
    seconds(2);
    key(KeyCode::W, up, false);
    auto racing = AtomicFile::Read(dir + "/car.txt");
    ASSERT_TRUE(racing);
    EXPECT_NE(racing->find("state=racing"), std::string::npos) << *racing;
    const Vector3 p = player()->transform()->position();
    char x[32];
    std::snprintf(x, sizeof x, "x=%.2f ", double(p.x));
    EXPECT_NE(racing->find(x), std::string::npos) << "the car where it is now: " << *racing;
    EXPECT_EQ(std::count(racing->begin(), racing->end(), '\n'), 1) << "one line, replaced whole";
}

}  // namespace
