/*
 * Runs a mission from the chosen spot to the return to free drive. PreLaunchMission checks the
 * request and starts a timer, LaunchLoadingMission opens the briefing, and onClickLaunchMission
 * places the car, creates the mission object and applies the anchor's settings. WinMission or
 * LostMission then reports one result, and the dialog buttons lead to a retry, which clears the
 * mission and opens the briefing again, or back to free drive. Config::Step and
 * Config::MissionStep carry the state between these calls, and currentMissionStart and
 * Config::currentMISSION must stay unchanged until ClearMission has undone the set-up. Refuelling
 * and the mission list use the same steps and control switches.
 */
#include "missions/ManageMission.h"

#include <cmath>

#include "core/Config.h"
#include "core/MissionCatalogue.h"
#include "core/OneMission.h"
#include "core/Utils.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Rigidbody.h"
#include "missions/LoadingMissionGui.h"
#include "missions/LostGui.h"
#include "missions/MapGui.h"
#include "missions/MissionTypes.h"
#include "missions/MissionsGui.h"
#include "missions/Misssion.h"
#include "missions/ShowMiniMap.h"
#include "missions/StartMission.h"
#include "missions/WinGui.h"
#include "platform/traffic/TrafficSystem.h"
#include "vehicle/CameraMove.h"
#include "vehicle/CarPhysics.h"
#include "vehicle/MyPlayerManager.h"
#include "vehicle/PlayerMove.h"

namespace sp {

namespace {

constexpr float kDragHeld = 0.5f;  // car held while a dialog is up
constexpr float kDragDriving = 0.05f;
constexpr float kCamAngleNormal = 8;  // camera pitch restored after a mission that changed it

void showObject(const char* name, bool yes) {
    if (GameObject* go = GameObject::FindAny(name)) go->SetActive(yes);
}

}  // namespace

// Spot 7 gives "M7-prefab". The launch names the created object this way and ClearMission searches
// for the same name, so both must go through this function.
std::string ManageMission::MissionObjectName(int spotId) {
    std::string name = "M";
    name += std::to_string(spotId);
    name += "-prefab";
    return name;
}

void ManageMission::SetTrafficDensity(float density) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return;
    // The manager's own traffic reference is tried first; the scene search covers calls made
    // before a manager exists or before it has found the traffic.
    if (auto* mm = Config::myMissionManager.get(); mm && mm->traffic) {
        mm->traffic->SetDensity(density);
        return;
    }
    if (TrafficSystem* t = rt->FindObjectOfType<TrafficSystem>(true)) t->SetDensity(density);
}

// ---------------------------------------------------------------- set-up

void ManageMission::Awake() {
    Config::myMissionManager = this;
    findPartners();
    // Anchors assigned in the scene take precedence; only an empty list is filled from the
    // children, inactive ones included.
    if (allMission.empty())
        for (StartMission* s : GetComponentsInChildren<StartMission>(true)) allMission.push_back(s);
    SetStarTab();
    showObject("IASAdvertWinLost", false);
    bindTrafficCrashes();
}

void ManageMission::findPartners() {
    // A dialog box missing from the scene leaves its field as it was. The show...Dialog helpers
    // below accept a null field and fall back to switching the box object itself.
    if (GameObject* o = GameObject::FindAny("LoadingMissionBox"))
        myLoadingMissionGui = o->GetComponent<LoadingMissionGui>();
    if (GameObject* o = GameObject::FindAny("WinBox")) myWinGui = o->GetComponent<WinGui>();
    if (GameObject* o = GameObject::FindAny("LostBox")) myLostGui = o->GetComponent<LostGui>();
    if (GameObject* o = GameObject::FindAny("MissionsBox")) myMissions = o->GetComponent<MissionsGui>();
    miniMap = runtime().FindObjectOfType<ShowMiniMap>(true);
    myMap = runtime().FindObjectOfType<MapGui>(true);
    if (GameObject* o = GameObject::FindAny("ClicButton")) audioClic = o->GetComponent<AudioSource>();
    starsMain = GameObject::FindAny("MainStars");
    if (GameObject* cam = GameObject::FindAny("Main Camera")) myCam = cam->GetComponent<CameraMove>();
    traffic = runtime().FindObjectOfType<TrafficSystem>(true);
}

void ManageMission::bindTrafficCrashes() {
    TrafficSystem* t = traffic.get();
    if (!t) return;
    // A wrecked traffic car matters only to the running mission's type (demolition counts it).
    t->onCarCrashed = [](GameObject* car) {
        // The running type is looked up at the moment of the crash, not when the callback is
        // bound, so one binding serves every mission and does nothing when no type is running.
        if (const MissionType* type = MissionTypes::Running(); type && type->trafficCrash) type->trafficCrash(car);
    };
}

void ManageMission::Start() {
    // The catalogue may have been built after this object woke (start-up runs before the
    // first frame of the same scene).
    if (tabStar.size() != Config::AllMissions.size()) SetStarTab();
    // The spots come from the mission list when it has them, otherwise from a search of the whole
    // scene. ShowAllSpots works on this list.
    if (startMission.empty()) {
        if (MissionsGui* list = myMissions.get())
            for (const auto& m : list->misssions) startMission.push_back(m);
        if (startMission.empty())
            for (Misssion* m : runtime().FindObjectsOfType<Misssion>(true)) startMission.push_back(m);
    }
    // Everything below is the direct test launch: it skips the briefing and goes straight to
    // onClickLaunchMission.
    if (!DirectLaunch) return;
    StartMission* test = TestMission.get();
    if (!test) {
        Debug::LogWarning("ManageMission: DirectLaunch without a TestMission anchor; ignored");
        return;
    }
    if (Config::AllMissions.empty()) {
        Debug::LogWarning("ManageMission: DirectLaunch with an empty mission catalogue; ignored");
        return;
    }
    currentMissionStart = test;
    test->gameObject()->SetActive(true);
    // An anchor whose ID matches no catalogue entry leaves pos at 0, so the test then runs with
    // the first mission.
    int pos = 0;
    for (size_t i = 0; i < Config::AllMissions.size(); ++i)
        if (Config::AllMissions[i] && Config::AllMissions[i]->Id == test->ID) {
            pos = int(i);
            break;
        }
    Config::currentMISSION = Config::AllMissions[size_t(pos)];
    // With both flags set, the second result to arrive is dropped by the resultReported_ check.
    if (DirectWin) Invoke("WinMission", 5, &ManageMission::WinMission);
    if (DirectLost) Invoke("LostMission", 5, &ManageMission::LostMission);
    onClickLaunchMission();
}

void ManageMission::OnDestroy() {
    // Another manager may already have registered itself; its pointer must not be cleared by the
    // one going away.
    if (Config::myMissionManager.get() == this) Config::myMissionManager = nullptr;
}

// ---------------------------------------------------------------- the car, controls, camera

Rigidbody* ManageMission::playerBody() const {
    MyPlayerManager* p = Config::MyPlayer.get();
    if (!p) return nullptr;
    // The body known to the car physics is preferred; the component on the player object is used
    // only when that one is missing.
    if (CarPhysics* cp = p->carPhysics.get(); cp && cp->thisRigidbody) return cp->thisRigidbody.get();
    return p->GetComponent<Rigidbody>();
}

void ManageMission::setPlayerDrag(float drag) {
    if (Rigidbody* rb = playerBody()) rb->SetDrag(drag);
}

void ManageMission::resetPlayerInput(bool turn) {
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (PlayerMove* pm = p->playerMove.get()) pm->Reset(turn);
}

void ManageMission::resetCarPhysics() {
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (CarPhysics* cp = p->carPhysics.get()) cp->ResetPhysics();
}

void ManageMission::placePlayer(const Vector3& pos, const Quaternion& rot) {
    MyPlayerManager* p = Config::MyPlayer.get();
    if (!p) return;
    // Only the transform is set here. A caller that needs the car at rest has to clear the
    // velocities itself, as SpawnCar does.
    Transform* t = p->transform();
    t->SetRotation(rot);
    t->SetPosition(pos);
}

void ManageMission::setCameraHeight(float h) {
    if (CameraMove* cam = myCam.get()) cam->currentHeight = h;
}

void ManageMission::showControls(bool yes) {
    if (GameObject* c = Config::AllControl.get()) c->SetActive(yes);
}

void ManageMission::playClic() {
    // Looked up again on demand, so the click sound works even if its object did not exist when
    // the partners were searched.
    if (!audioClic)
        if (GameObject* o = GameObject::FindAny("ClicButton")) audioClic = o->GetComponent<AudioSource>();
    if (AudioSource* a = audioClic.get()) a->Play();
}

// ---------------------------------------------------------------- dialogs

void ManageMission::hideMiniMapAll() {
    if (ShowMiniMap* m = miniMap.get()) m->HideAll();
}

void ManageMission::showMiniMap(bool yes) {
    if (ShowMiniMap* m = miniMap.get()) {
        if (yes) m->ShowMap();
        else m->HideMap();
    }
}

void ManageMission::showBriefing(bool yes, int type) {
    if (LoadingMissionGui* g = myLoadingMissionGui.get()) {
        g->showLoadingMission(yes, type);
        return;
    }
    // Without the dialog component only the object is switched, and type is lost: the briefing and
    // the refuel screen are then the same object.
    showObject("LoadingMissionBox", yes);
}

void ManageMission::showWinDialog(bool yes) {
    if (WinGui* g = myWinGui.get()) {
        g->showWin(yes);
        return;
    }
    showObject("WinBox", yes);
}

void ManageMission::showLostDialog(bool yes) {
    if (LostGui* g = myLostGui.get()) {
        g->showLost(yes);
        return;
    }
    showObject("LostBox", yes);
}

void ManageMission::showMissionList(bool yes) {
    if (MissionsGui* g = myMissions.get()) {
        g->showMissions(yes);
        return;
    }
    showObject("MissionsBox", yes);
}

void ManageMission::ShowAllSpots(bool yes) {
    for (const Ref<Misssion>& m : startMission)
        if (m) m->gameObject()->SetActive(yes);
}

// ---------------------------------------------------------------- briefing and launch

StartMission* ManageMission::GetStartMissionFromSpotId(int spot) {
    if (allMission.empty()) {
        Debug::LogError("ManageMission: the scene has no mission start anchor");
        return nullptr;
    }
    // The first non-null anchor is the fallback for a spot that no anchor carries. The result is
    // null only when the list is empty or holds nothing but null entries, and PreLaunchMission
    // rejects null.
    StartMission* first = nullptr;
    for (const Ref<StartMission>& a : allMission)
        if (a) {
            first = a.get();
            break;
        }
    // The first launch of an install is remembered. It starts at its own spot like any
    // other: starting every first mission at the first anchor put the car kilometres
    // from its track when the player's first pick was not the first mission.
    if (PlayerPrefs::GetInt(FirstLaunchKey, 0) != 1) {
        PlayerPrefs::SetInt(FirstLaunchKey, 1);
        PlayerPrefs::Save();
    }
    for (const Ref<StartMission>& a : allMission)
        if (a && a->ID == spot) return a.get();
    return first;
}

// All checks come before the first change of state, so a cancelled launch leaves the car, the
// controls and the steps as they were. After that the car is held, the controls are hidden and a
// timer leads on to the briefing.
void ManageMission::PreLaunchMission(StartMission* thisMission, int initMissionID) {
    if (!thisMission) {
        Debug::LogError("ManageMission: no start anchor for mission " + std::to_string(initMissionID) +
                        "; launch cancelled");
        return;
    }
    const auto& all = Config::AllMissions;
    if (all.empty()) {
        Debug::LogError("ManageMission: the mission catalogue is empty; launch cancelled");
        return;
    }
    // By id: the second catalogue's ids (101...) are not positions + 1. An unknown id
    // cancels the launch rather than starting the first mission in its place.
    const int found = MissionCatalogue::FindPos(initMissionID);
    if (found < 0 || !all[size_t(found)]) {
        Debug::LogError("ManageMission: mission " + std::to_string(initMissionID) +
                        " is not in the catalogue; launch cancelled");
        return;
    }
    const size_t pos = size_t(found);

    setPlayerDrag(kDragHeld);
    showControls(false);
    Config::showGUI = false;
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
    // Allows the new mission one result; without this, a result left from before would make
    // WinMission and LostMission ignore it.
    resultReported_ = false;

    if (AudioSource* jingle = GetComponent<AudioSource>()) jingle->Play();

    // SetupMission reads this anchor both when it applies the settings and when it restores them.
    currentMissionStart = thisMission;
    thisMission->gameObject()->SetActive(true);
    Config::currentMISSION = all[pos];
    resetPlayerInput(false);
    Invoke("LaunchLoadingMission", BriefingDelay, &ManageMission::LaunchLoadingMission);

    if (MyPlayerManager* p = Config::MyPlayer.get()) {
        lastRot = p->transform()->rotation();
        lastPos = p->transform()->position();
    }
}

void ManageMission::LaunchLoadingMission() {
    resetCarPhysics();
    // Taken again because the car may have rolled on during the delay since PreLaunchMission. A
    // retry also passes here, so the saved place is then the one where the retry was asked for.
    // SpawnCar uses it when called with spawnLastPos.
    if (MyPlayerManager* p = Config::MyPlayer.get()) {
        lastRot = p->transform()->rotation();
        lastPos = p->transform()->position();
    }
    showBriefing(true, 0);
}

// An anchor without a SpawnStart leaves the car where it stands, and the mission still starts.
void ManageMission::onClickLaunchMission() {
    StartMission* anchor = currentMissionStart.get();
    if (anchor && anchor->SpawnStart) {
        Transform* s = anchor->SpawnStart.get();
        placePlayer(s->position(), s->rotation());
        setCameraHeight(s->position().y + 10);
    }
    Config::refreshObjectQualityTime = 999;
    showBriefing(false, 0);
    if (GameObject* stars = starsMain.get()) stars->SetActive(false);

    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepInGame;
    showControls(true);
    Config::showGUI = true;

    // A direct launch creates no mission object. In a normal launch a missing prefab is only
    // logged: the steps are already set and the mission goes on without its object.
    if (!DirectLaunch && Config::currentMISSION) {
        int spot = Config::currentMISSION->spotId;
        std::string path = MissionTypes::PrefabPath(*Config::currentMISSION);
        auto prefab = Resources::Load<Prefab>(path);
        if (prefab && *prefab) {
            if (GameObject* go = Instantiate(*prefab)) {
                // The name lets ClearMission find the object even if the stored reference is lost.
                go->name = MissionObjectName(spot);
                missionObject_ = go;
            }
        } else {
            Debug::LogWarning("ManageMission: no mission object \"" + path + "\"");
        }
    }
    SetupMission(true);
    showMiniMap(false);
}

// Applies the anchor's settings with true and takes them back with false. The calls must come in
// pairs: a second true in a row would store the mission's own speed as old_speed, and the car
// would keep it afterwards.
void ManageMission::SetupMission(bool setup) {
    StartMission* anchor = currentMissionStart.get();
    CarPhysics* car = Config::MyPlayer ? Config::MyPlayer->carPhysics.get() : nullptr;
    if (setup) {
        // Read before SetMaxspeed below replaces it. For an anchor with Speed_M 150 and a car at
        // 200, old_speed holds 200 and the teardown gives it back.
        if (car) old_speed = car->GetMaxspeed();
        if (anchor) {
            for (const Ref<GameObject>& o : anchor->HideObject_M)
                if (o) o->SetActive(false);
            // Zero in Speed_M or CamAngleY means the anchor does not change that value, and the
            // teardown tests the same fields so that it restores only what was changed.
            if (anchor->Speed_M != 0 && car) car->SetMaxspeed(anchor->Speed_M);
            if (anchor->CamAngleY != 0 && myCam) myCam->SetAngle(anchor->CamAngleY);
        }
        return;
    }
    if (anchor) {
        for (const Ref<GameObject>& o : anchor->HideObject_M)
            if (o) o->SetActive(true);
        if (anchor->Speed_M != 0 && car) car->SetMaxspeed(old_speed);
        // Unlike the speed, the previous camera angle is not stored; the pitch returns to a fixed
        // value.
        if (anchor->CamAngleY != 0 && myCam) myCam->SetAngle(kCamAngleNormal);
    }
    if (AudioSource* music = audioMusic.get()) music->Stop();
}

// Undoes what onClickLaunchMission set up. It must run while currentMissionStart and
// Config::currentMISSION still name the mission being left, since the settings and the object's
// name are derived from them.
void ManageMission::ClearMission() {
    SetupMission(false);
    int spot = Config::currentMISSION ? Config::currentMISSION->spotId : 0;
    if (GameObject* go = missionObject_.get()) Destroy(go);
    // Catches a mission object that missionObject_ does not refer to.
    if (GameObject* go = GameObject::FindAny(MissionObjectName(spot))) Destroy(go);
    missionObject_ = nullptr;
    showMiniMap(true);
}

// ---------------------------------------------------------------- back to free drive

void ManageMission::SpawnCar(StartMission* spawn, bool spawnLastPos) {
    MyPlayerManager* p = Config::MyPlayer.get();
    // Three ways to choose the place: the saved position, the given anchor, or the nearest anchor
    // when spawn is null. Whatever the choice, the code after it returns the game to free drive.
    if (spawnLastPos) {
        placePlayer(lastPos, lastRot);
        setCameraHeight(lastPos.y + 20);
    } else {
        StartMission* anchor = spawn;
        if (!anchor && p) {
            // The nearest anchor on the ground, the first one when none is nearer than 10 km.
            Vector3 car = p->transform()->position();
            float best = 10000;
            for (const Ref<StartMission>& a : allMission) {
                // Anchors without a respawn point cannot win the search, but the fallback below
                // may still pick one; the car then stays put and a warning is logged.
                if (!a || !a->ReSpawn) continue;
                float d = Utils::DistanceFast(a->ReSpawn->position(), car);
                if (d < best) {
                    best = d;
                    anchor = a.get();
                }
            }
            if (!anchor)
                for (const Ref<StartMission>& a : allMission)
                    if (a) {
                        anchor = a.get();
                        break;
                    }
        }
        if (anchor && anchor->ReSpawn) {
            Transform* r = anchor->ReSpawn.get();
            placePlayer(r->position(), r->rotation());
            setCameraHeight(r->position().y + 20);
        } else if (anchor) {
            Debug::LogWarning("ManageMission: start anchor " + std::to_string(anchor->ID) +
                              " has no respawn point; the car stays where it is");
        }
    }
    Config::refreshObjectQualityTime = 999;
    Config::Step = Config::stepInGameButNotReady;
    // From here on the game counts as free drive, so a caller that must know whether a mission was
    // running has to test MissionStep before calling SpawnCar.
    Config::MissionStep = Config::mstepNone;
    resetPlayerInput(false);
    showControls(true);
    Config::showGUI = true;
    // Without this the car would carry its old speed and spin into the new place.
    if (Rigidbody* rb = playerBody()) {
        rb->SetVelocity(Vector3::zero());
        rb->SetAngularVelocity(Vector3::zero());
    }
    // A loss in free drive also sets this flag; clearing it here lets the next fall or mission
    // report again.
    resultReported_ = false;
    ActiveAllMissions(true);
}

// ---------------------------------------------------------------- reports

void ManageMission::WinMission() {
    // Only the first result counts. A win and a loss reported close together would otherwise open
    // two dialogs and overwrite each other's step. The flag is cleared by a new launch, a retry, a
    // respawn or the close of the win dialog.
    if (resultReported_) {
        Debug::LogWarning("ManageMission: a second mission result was reported; ignored");
        return;
    }
    resultReported_ = true;
    hideMiniMapAll();
    Config::Step = Config::stepWinMission;
    // A value other than mstepNone, so the mission still counts as running until the dialog's
    // button ends it.
    Config::MissionStep = Config::mstepEnd;
    showWinDialog(true);
    resetPlayerInput(true);
    showControls(false);
    Config::showGUI = false;
    setPlayerDrag(kDragHeld);
    ShowAllSpots(true);
}

void ManageMission::LostMission() {
    if (resultReported_) {
        Debug::LogWarning("ManageMission: a second mission result was reported; ignored");
        return;
    }
    resultReported_ = true;
    hideMiniMapAll();
    setPlayerDrag(kDragHeld);
    // MissionStep is left alone on purpose of the retry button: onClickLostEndRetry reads it to
    // tell a lost mission from a failure in free drive.
    Config::Step = Config::stepFinFailed;
    showControls(false);
    Config::showGUI = false;
    resetPlayerInput(false);
    showLostDialog(true);
    ShowAllSpots(true);
}

// ---------------------------------------------------------------- dialog buttons

void ManageMission::onClickWinEndMission() {
    resetCarPhysics();
    showWinDialog(false);
    // Needs Config::currentMISSION, so it comes before anything that could choose another mission.
    ClearMission();
    Config::Step = Config::stepInGameButNotReady;
    Config::MissionStep = Config::mstepNone;
    resultReported_ = false;
    ActiveAllMissions(true);
    showControls(true);
    Config::showGUI = true;
    if (MyPlayerManager* p = Config::MyPlayer.get()) {
        Transform* t = p->transform();
        // A zero vector means no forced position. The limit is on the squared length, so 1e-10
        // stands for 0.00001 units from the origin. The value is reset after use, or the next win
        // would move the car there again.
        if (Config::ForcePositionCopter.sqrMagnitude() >= 1e-10f) {
            t->SetPosition(Config::ForcePositionCopter);
            setCameraHeight(t->position().y + 30);
            Config::ForcePositionCopter = Vector3::zero();
        }
        // The identity means no forced rotation. The absolute value is taken because q and -q are
        // the same rotation; 0.999999 lets differences below about 0.16 degrees count as identity.
        if (std::fabs(Quaternion::Dot(Config::ForceRotationCopter, Quaternion::identity())) <= 0.999999f) {
            t->SetRotation(Config::ForceRotationCopter);
            Config::ForceRotationCopter = Quaternion::identity();
        }
    }
    Config::refreshObjectQualityTime = 999;
    ShowAllSpots(true);
    // Back in free drive: the traffic a spot launch switched off comes back.
    SetTrafficDensity(TrafficFree);
}

// Keeps the mission and its anchor, clears the old run and opens the briefing at once, without the
// delay of PreLaunchMission. The go button then places the car and builds the mission object
// afresh. The clearing comes first so that the next set-up reads the car's normal speed.
void ManageMission::RetryMission() {
    ClearMission();
    Config::MissionStep = Config::mstepLoading;
    Config::Step = Config::stepLoadingMission;
    resultReported_ = false;
    LaunchLoadingMission();
}

void ManageMission::onClickRetryMission() {
    resetCarPhysics();
    showWinDialog(false);
    RetryMission();
}

void ManageMission::onClickRetryingMission() {
    // This retry hides the controls itself; on the way through the win dialog WinMission has
    // already done so.
    showControls(false);
    Config::showGUI = false;
    resetCarPhysics();
    resetPlayerInput(false);
    RetryMission();
}

void ManageMission::onClickLostEndRetry() {
    resetCarPhysics();
    showLostDialog(false);
    // After a lost mission MissionStep still holds the mission's step and the briefing opens
    // again; after a failure in free drive it is mstepNone and the car goes to the nearest respawn
    // point.
    if (Config::MissionStep != Config::mstepNone) RetryMission();
    else SpawnCar(nullptr, false);
}

void ManageMission::onClickLostEndAbort() {
    resetCarPhysics();
    showLostDialog(false);
    SetTrafficDensity(TrafficFree);
    onClickAbortMission();
}

// Three cases: before the go button, during a mission and in free drive. The steps are tested
// first because SpawnCar resets them.
void ManageMission::onClickAbortMission() {
    if (Config::Step == Config::stepLoadingMission) {
        CancelInvoke();  // the briefing was not shown yet
        // No ClearMission here: SetupMission has not run yet at this step, and on a retry the old
        // run is already cleared.
        SpawnCar(nullptr, false);
        showBriefing(false, 0);
    } else if (Config::MissionStep != Config::mstepNone) {
        // The car returns to the respawn point of the mission's own anchor, not to the nearest
        // one.
        SpawnCar(currentMissionStart.get(), false);
        ClearMission();
    } else {
        SpawnCar(nullptr, false);
    }
    SetTrafficDensity(TrafficFree);
    ShowAllSpots(true);
}

// ---------------------------------------------------------------- refuel

void ManageMission::LoadingRefuel() {
    showControls(false);
    Config::showGUI = false;
    Config::Step = Config::stepRefuel;
    resetPlayerInput(false);
    setPlayerDrag(kDragHeld);
    if (NoFuelObj) {
        // The effect removes itself; the timer is a safety net for one that does not.
        if (GameObject* fx = Instantiate(NoFuelObj)) Destroy(fx, RefuelDelay);
    }
    // The drift state is sampled once, now; a drift that ends during the wait does not change the
    // delay already chosen.
    bool drifting = false;
    if (MyPlayerManager* p = Config::MyPlayer.get())
        if (CarPhysics* cp = p->carPhysics.get()) drifting = cp->isDrifting;
    Invoke("LoadingFuelStart", drifting ? RefuelDelayDrift : RefuelDelay, &ManageMission::LoadingFuelStart);
}

void ManageMission::LoadingFuelStart() { showBriefing(true, 1); }

void ManageMission::onClickLoadingRefuelEnd() {
    showBriefing(false, 1);
    Config::Step = Config::stepInGameButNotReady;
    // Play resumes as free drive after a refuel.
    Config::MissionStep = Config::mstepNone;
    showControls(true);
    Config::showGUI = true;
}

// ---------------------------------------------------------------- mission list

void ManageMission::onClickMissionsShow() {
    // Opening the list changes Step to stepShowMissions, which fails this test, so a second press
    // while the list is up is ignored.
    if (Config::MissionStep != Config::mstepNone ||
        (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady)) {
        Debug::LogWarning("ManageMission: the mission list opens only in free drive; ignored in step " +
                          std::to_string(Config::Step));
        return;
    }
    playClic();
    Config::Step = Config::stepShowMissions;
    showControls(false);
    showMissionList(true);
}

void ManageMission::onClickMissionsHide() {
    playClic();
    // Closing the list passes through the not-ready step, the same one used after a dialog or a
    // respawn; onClickMissionsShow accepts it, so the list can be opened again at once.
    Config::Step = Config::stepInGameButNotReady;
    showControls(true);
    showMissionList(false);
}

// ---------------------------------------------------------------- stars

void ManageMission::ActiveAllMissions(bool yes) {
    // The stars are read again before they are shown, so a result saved by the last mission is
    // included.
    if (yes) SetStarTab();
    if (GameObject* stars = starsMain.get()) stars->SetActive(yes);
}

void ManageMission::SetStarTab() {
    const auto& all = Config::AllMissions;
    // tabStar has the same order and length as the catalogue. A null entry keeps its place with 0
    // stars, so an index into one is valid in the other.
    tabStar.assign(all.size(), 0);
    // Counted from zero each time, because this runs again after every return to free drive.
    nbMissionFinished = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!all[i]) continue;
        // The key uses the mission's Id, not its position: Id 101 reads "mission_101".
        std::string key = "mission_" + std::to_string(all[i]->Id);
        int s = PlayerPrefs::GetInt(key, 0);
        if (s < 0 || s > 3) {
            Debug::LogWarning("ManageMission: preference " + key + " = " + std::to_string(s) +
                              " is not a star count; read as " + std::to_string(s < 0 ? 0 : 3));
            // A stored 5 becomes 3 and a stored -1 becomes 0; only the table is corrected, the
            // preference itself is not rewritten.
            s = s < 0 ? 0 : 3;
        }
        tabStar[i] = s;
        if (s > 0) ++nbMissionFinished;
    }
}

}  // namespace sp
