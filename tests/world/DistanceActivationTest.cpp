// Distance-based activation: the four markers switched by the camera's ground distance,
// detail groups switched by the car's, and the short prop lists checked every frame.
#include <gtest/gtest.h>

#include <memory>

#include "core/Config.h"
#include "core/EventManager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "missions/ManageQuality.h"
#include "support/game/GameTest.h"
#include "world/DistanceObject.h"
#include "world/DistanceObjectMini.h"
#include "world/DistanceObjectMission.h"
#include "world/DistanceObjectTrack.h"
#include "world/ManageObject.h"
#include "world/ManageObjectDetail.h"
#include "world/ManageProps.h"

namespace sp {
namespace {

// Places objects at known offsets from the camera or the car, runs frames and reads back which
// ones are active. Distance is |dx| + |dz| throughout, with height ignored. ManageObject switches
// marked objects by the camera, while ManageObjectDetail and ManageProps measure from the player's
// car. The first two act on a refresh, which refresh() requests and frame() does not; the prop
// list is checked in plain frames too. An object exactly at the limit stays on for markers and
// props, but a detail group goes off there.
struct DistanceActivation : test::GameTest {
    GameObject* cam = nullptr;

    // Keeps the base options except for a fixed random seed and the screen size, which goes back
    // to the RuntimeOptions defaults.
    RuntimeOptions options() const override {
        RuntimeOptions o = GameTest::options();
        o.seed = 11;
        o.screenWidth = RuntimeOptions{}.screenWidth;
        o.screenHeight = RuntimeOptions{}.screenHeight;
        return o;
    }
    void SetUp() override {
        GameTest::SetUp();
        start();
        // The camera stands at the origin, so an object's position is also its offset from the
        // camera until a test moves one of them.
        cam = object("Main Camera");
        cam->AddComponent<Camera>();
    }

    static GameObject* object(const char* name, Vector3 at = Vector3::zero(), Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->SetPosition(at);
        return go;
    }
    template <class Marker>
    GameObject* marked(Vector3 at) {
        GameObject* go = object("Prop", at);
        go->AddComponent<Marker>();
        return go;
    }
    // Raises the flag for one tick and lowers it again, so that a following frame() runs without a
    // refresh request.
    void refresh() {
        Config::refreshObjectQuality = true;
        rt->Tick(1.0f / 45.0f);
        Config::refreshObjectQuality = false;
    }
    void frame() { rt->Tick(1.0f / 45.0f); }
};

TEST_F(DistanceActivation, MarkersUseGroundDistanceAndKeepTheThresholdInside) {
    // Gives a limit of 60 to the object and mission markers and 60 / 3 = 20 to the mini ones. The
    // rows sit on both sides of a limit: 60 and 60.5, 20 and 20.25, and for the track marker,
    // which ignores this setting, 800 and 801.
    Config::ObjectDistance = 60;
    struct Case {
        const char* what;
        const char* kind;
        Vector3 at;
        bool active;
    } cases[] = {
        {"exactly at the draw distance", "object", {60, 0, 0}, true},
        {"just beyond it", "object", {60.5f, 0, 0}, false},
        {"10 east and 10 north count 20", "mini", {10, 0, 10}, true},  // limit 60 / 3
        {"a little more is out of a third", "mini", {10.25f, 0, 10}, false},
        {"diagonal 40 + 40 is past 60", "object", {40, 0, 40}, false},
        {"height does not count", "object", {0, 500, -59}, true},
        {"behind the camera as well", "object", {-30, 0, -30}, true},
        {"a track marker has its own distance", "track", {0, 0, -800}, true},
        {"and nothing past it", "track", {400, 0, 401}, false},
        {"mission markers follow the draw distance", "mission", {0, 0, 61}, false},
        {"mission markers inside it", "mission", {30, 0, 30}, true},
    };
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        GameObject* go = object(c.what, c.at);
        ASSERT_NE(ManageObject::AttachDistanceMarker(go, c.kind), nullptr) << c.kind;
        // Start each in the wrong state, so every case is a switch.
        go->SetActive(!c.active);
        objects.push_back(go);
    }
    // By now the objects expected to end up active have been switched off, so the manager must
    // reach inactive objects as well.
    object("World")->AddComponent<ManageObject>();
    frame();
    // The deliberately wrong states must survive a plain frame; otherwise the check after
    // refresh() would not show that the refresh made the switch.
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_NE(objects[i]->activeSelf(), cases[i].active) << "no refresh yet";
    refresh();
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i]->activeSelf(), cases[i].active) << cases[i].what;
}

TEST_F(DistanceActivation, MissionMarkersAreFrozenWhileAMissionRuns) {
    Config::ObjectDistance = 100;
    GameObject* far = marked<DistanceObjectMission>({0, 0, 400});
    GameObject* near = marked<DistanceObjectMission>({0, 0, 50});
    GameObject* plain = marked<DistanceObject>({0, 0, 400});
    object("World")->AddComponent<ManageObject>();
    refresh();
    ASSERT_FALSE(far->activeSelf());
    ASSERT_TRUE(near->activeSelf());

    Config::MissionStep = Config::mstepInGame;
    // From z = 380 the far marker is 20 away and the near one 330, against a limit of 100. Without
    // the freeze both would swap states, as the plain marker at z = 400 does.
    cam->transform()->SetPosition({0, 0, 380});
    refresh();
    EXPECT_FALSE(far->activeSelf()) << "hidden when the mission started, hidden still";
    EXPECT_TRUE(near->activeSelf()) << "shown when it started, shown still";
    EXPECT_TRUE(plain->activeSelf()) << "other markers follow the camera";

    // Ending the mission does not switch anything by itself in this test; the next refresh applies
    // the distances that were held back.
    Config::MissionStep = Config::mstepNone;
    refresh();
    EXPECT_TRUE(far->activeSelf());
    EXPECT_FALSE(near->activeSelf());
}

TEST_F(DistanceActivation, ChecksRunOnTheQualityPulseAndAForcedOne) {
    // The quality manager first, as the scene builds it.
    object("Fps")->AddComponent<ManageQuality>();
    Config::ObjectDistance = 100;
    GameObject* prop = marked<DistanceObject>({0, 0, 50});
    // Starts hidden although it is in range at 50, so the refresh in the first frame shows up as a
    // change.
    prop->SetActive(false);
    auto* manage = object("World")->AddComponent<ManageObject>();
    frame();  // the first frame is a refresh frame
    ASSERT_TRUE(prop->activeSelf());

    // Now 450 away with a limit of 100, the prop stays visible only because no check has run yet.
    cam->transform()->SetPosition({0, 0, 500});
    frame();
    EXPECT_TRUE(prop->activeSelf()) << "between pulses nothing changes";
    // Pushing the time up to 999 brings on a pulse in the very next frame, without the test
    // setting refreshObjectQuality itself.
    Config::refreshObjectQualityTime = 999;  // a teleport
    frame();
    EXPECT_FALSE(prop->activeSelf());

    // Switched off as a whole, nothing is re-evaluated.
    manage->SetEnabled(false);
    // The prop is back within range at 50, so an enabled manager would show it again on this
    // pulse.
    cam->transform()->SetPosition({0, 0, 0});
    Config::refreshObjectQualityTime = 999;
    frame();
    EXPECT_FALSE(prop->activeSelf());

    // A marker whose object was removed is skipped.
    manage->SetEnabled(true);
    Destroy(prop);
    // Lets the removal take effect before the forced pulse walks the list with the dead entry in
    // it.
    frame();
    Config::refreshObjectQualityTime = 999;
    frame();
    // The list does not shrink when an object goes: its slot stays and reads as null, so code that
    // walks allObjects has to check each entry.
    ASSERT_EQ(manage->allObjects.size(), 1u);
    EXPECT_EQ(manage->allObjects[0].get(), nullptr);
}

TEST_F(DistanceActivation, MarkerClassesFromLayoutData) {
    GameObject* go = object("Group");
    EXPECT_NE(dynamic_cast<DistanceObject*>(ManageObject::AttachDistanceMarker(go, "object")), nullptr);
    EXPECT_NE(dynamic_cast<DistanceObjectMini*>(ManageObject::AttachDistanceMarker(go, "mini")), nullptr);
    EXPECT_NE(dynamic_cast<DistanceObjectMission*>(ManageObject::AttachDistanceMarker(go, "mission")), nullptr);
    // The optional last argument becomes the track marker's own limit.
    auto* track = dynamic_cast<DistanceObjectTrack*>(ManageObject::AttachDistanceMarker(go, "track", 650));
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(track->DistanceMax, 650);
    EXPECT_EQ(ManageObject::AttachDistanceMarker(go, "none"), nullptr);
    EXPECT_EQ(ManageObject::AttachDistanceMarker(go, ""), nullptr);
    // Capturing starts only here, so the message found below comes from the unknown word and not
    // from the calls above. That word still yields null, just like "none" and the empty string.
    LogCapture cap;
    EXPECT_EQ(ManageObject::AttachDistanceMarker(go, "sometimes"), nullptr);
    EXPECT_TRUE(cap.contains("unknown distance class \"sometimes\""));
    // A valid kind does not help without an object: the result is null again.
    EXPECT_EQ(ManageObject::AttachDistanceMarker(nullptr, "object"), nullptr);
}

TEST_F(DistanceActivation, DetailGroupsSwitchOnChangesWithTheirMultiplier) {
    Config::ObjectDistance = 100;
    GameObject* player = object("Player");
    rt->BeginBuild();
    GameObject* groupObj = object("Yard", {0, 0, 150});
    GameObject* a = object("Bench", {0, 0, 150}, groupObj->transform());
    GameObject* b = object("Bin", {2, 0, 150}, groupObj->transform());
    auto* group = groupObj->AddComponent<ManageObjectDetail>();
    group->DistanceMult = 1.5f;  // threshold 150
    rt->EndBuild();
    // Carries the player whose distance will count, and is raised after EndBuild, once the group
    // exists.
    EventManager::OnPlayerSpawned.Raise(player);
    frame();
    ASSERT_EQ(group->allActive.size(), 2u) << "the group's children when none are given";

    refresh();  // exactly at the threshold: an active group goes off
    EXPECT_FALSE(group->isActive);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    refresh();  // and an inactive one stays off there
    EXPECT_FALSE(a->activeSelf());

    // 0.25 + 149.5 = 149.75, just under the threshold of 150, so the whole group comes back on.
    player->transform()->SetPosition({0.25f, 0, 0.5f});  // 149.75 away
    refresh();
    EXPECT_TRUE(group->isActive);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());

    // Only changes touch the objects: one hidden by someone else stays hidden.
    b->SetActive(false);
    // At 140 the group is still inside its threshold, so isActive does not change and the hidden
    // bin is not switched back on.
    player->transform()->SetPosition({0, 0, 10});
    refresh();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(DistanceActivation, PropsNearRoadsFollowTheCarEveryFrame) {
    GameObject* car = object("Car");
    rt->BeginBuild();
    auto* props = object("Road props")->AddComponent<ManageProps>();
    GameObject* exact = object("Cone", {7.5f, 0, -7.5f});
    // 15.5 along the ground is just past the limit of 15; the height of 3 adds nothing.
    GameObject* beyond = object("Sign", {0, 3, 15.5f});
    GameObject* gone = object("Barrel", {1, 0, 1});
    props->allObjects = {exact, beyond, gone};
    rt->EndBuild();
    frame();
    EXPECT_TRUE(exact->activeSelf()) << "nothing is checked before a player is known";
    EXPECT_TRUE(beyond->activeSelf());

    props->Init(car->transform());
    // Destroyed while still listed in allObjects, so the next check has to step over a dead entry.
    Destroy(gone);
    frame();  // no refresh pulse needed
    EXPECT_TRUE(exact->activeSelf()) << "7.5 + 7.5 is the 15 m limit";
    EXPECT_FALSE(beyond->activeSelf());

    // Ten units on, the cone is 7.5 + 17.5 = 25 away and goes off, while the sign is 5.5 away and
    // returns, so hidden props are still being checked.
    car->transform()->SetPosition({0, 0, 10});
    frame();
    EXPECT_FALSE(exact->activeSelf());
    EXPECT_TRUE(beyond->activeSelf());
}

}  // namespace
}  // namespace sp
