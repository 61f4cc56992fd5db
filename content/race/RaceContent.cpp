/*
 * Fills the shared race data from constant tables and registers the scenes that use it. Register
 * makes sure a roster exists, gives its cars their race prefabs, rebuilds rivals, controller
 * templates, levels, music and titles, and ends with the scene builders. Order matters there:
 * levels take their controller from the list filled just before, and the free level has to be
 * appended last, because SelectLevel knows it by position alone. SelectLevel reads the same table,
 * so it can succeed only after the levels are in place, and it writes the choice into the
 * DataHandler.
 */
#include "content/race/RaceContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/PlayerCar.h"
#include "content/UiKit.h"
#include "content/race/HoverCar.h"
#include "content/race/RaceLevelScene.h"
#include "content/race/RaceMenuScene.h"
#include "content/race/RaceTrack.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "race/DriftManagers.h"
#include "race/GlobalCarData.h"
#include "race/KnockoutManager.h"
#include "race/RaceManager.h"
#include "race/RuntimeData.h"
#include "race/TimeTrailManager.h"

namespace sp {

namespace {

// The values are also indices into allManagerPrefabs, which Register fills in this same order;
// change both together.
enum Type { kCircuit = 0, kKnockout = 1, kTrial = 2, kDrift = 3 };

// One career level as plain data. Its place in kLevels decides its chapter and slot, so inserting
// a row moves all later levels along.
struct Row {
    const char* name;
    const char* details;
    // Becomes the level's sceneName, so it has to match a registered scene; Register names those
    // after the tracks.
    const char* track;
    Type type;
    int laps;
    // Zero in the circuit and knockout rows; time trials and drift levels set it.
    float time;
    // The drift target; zero in every row that is not a drift level.
    int drift;
    int score;
    bool traffic;
};

// The career: the first chapter is easy (short races, generous clocks), the last hard.
const Row kLevels[] = {
    // Chapter 1
    {"First Heat", "Two laps of the bowl against four rivals", "SpeedBowl", kCircuit, 2, 0, 0, 300, false},
    {"Against the Clock", "Two laps of the bowl in time", "SpeedBowl", kTrial, 2, 100, 0, 300, false},
    {"Slide School", "Drift through the pass until the gauge is full", "Serpent", kDrift, 1, 150, 600, 300, false},
    // Chapter 2
    {"Last One Out", "Knockout in the bowl, with traffic", "SpeedBowl", kKnockout, 3, 0, 0, 500, true},
    {"Serpent Cup", "Two laps of the technical pass", "Serpent", kCircuit, 2, 0, 0, 500, false},
    {"Canyon Sprint", "Two laps over the jumps in time", "CanyonJumps", kTrial, 2, 115, 0, 500, false},
    // Chapter 3
    {"Air and Angle", "Drift the canyon between the jumps", "CanyonJumps", kDrift, 1, 120, 900, 700, false},
    {"Canyon Grand Prix", "Three laps over the jumps", "CanyonJumps", kCircuit, 3, 0, 0, 700, false},
    {"Serpent Elimination", "Knockout in the pass", "Serpent", kKnockout, 3, 0, 0, 700, false},
    // Chapter 4
    {"Pass Record", "Three laps of the pass on a tight clock", "Serpent", kTrial, 3, 185, 0, 1000, false},
    {"Highland Classic", "Three laps of the hills, with traffic", "Highlands", kCircuit, 3, 0, 0, 1000, true},
    {"Highland Drift", "Drift the hills to a high target", "Highlands", kDrift, 1, 120, 1300, 1000, true},
};

const char* kTitles[] = {"Rookie", "Pilot", "Racer", "Ace", "Pro", "Champion", "Master", "Legend", "Icon"};

// The prefab's name is more than a label: RaceTypeName compares it to tell the race types apart.
// The default case serves kCircuit.
Prefab managerPrefab(Type t) {
    switch (t) {
        case kKnockout:
            return Prefab{"KnockoutManager", [] {
                              GameObject* g = GameObject::Create("KnockoutManager");
                              g->AddComponent<KnockoutManager>();
                              return g;
                          }};
        case kTrial:
            return Prefab{"TimeTrailManager", [] {
                              GameObject* g = GameObject::Create("TimeTrailManager");
                              g->AddComponent<TimeTrailManager>();
                              return g;
                          }};
        case kDrift:
            return Prefab{"DriftManagers", [] {
                              GameObject* g = GameObject::Create("DriftManagers");
                              g->AddComponent<DriftManagers>();
                              return g;
                          }};
        default:
            return Prefab{"RaceManager", [] {
                              GameObject* g = GameObject::Create("RaceManager");
                              g->AddComponent<RaceManager>();
                              return g;
                          }};
    }
}

// A leaderboard row: rank, name, time, caption and top speed, in child order.
Prefab leaderboardRow() {
    return Prefab{"LeaderboardRow", [] {
                      RectTransform* rt = RectTransform::Create("LeaderboardRow");
                      rt->sizeDelta = Vector2(240, 36);
                      Image* bg = rt->gameObject()->AddComponent<Image>();
                      bg->color = Color(0.06f, 0.08f, 0.15f, 0.9f);
                      // Keeps the row from catching clicks meant for something under it.
                      bg->raycastTarget = false;
                      struct Cell {
                          const char* name;
                          float x, w;
                          int size;
                          TextAnchor align;
                      } cells[] = {{"Rank", 6, 24, 18, TextAnchor::MiddleCenter},
                                   {"Name", 34, 80, 16, TextAnchor::MiddleLeft},
                                   {"Time", 116, 46, 16, TextAnchor::MiddleRight},
                                   {"Caption", 166, 30, 11, TextAnchor::MiddleRight},
                                   {"Speed", 198, 38, 16, TextAnchor::MiddleRight}};
                      // Cells are created in array order, which fixes the child order; code that
                      // finds them by index depends on it.
                      for (const Cell& c : cells) {
                          // Only the caption has fixed text; the other cells stay blank until
                          // someone fills the row.
                          Text* t = ui::label(bg, c.name, std::string(c.name) == "Caption" ? "TOP" : "", c.size,
                                              ui::kWhite, c.align, FontStyle::Bold);
                          // Anchor and pivot are both the left middle, so x is the cell's left
                          // edge: Speed covers 198 to 236 of the 240 wide row.
                          t->GetComponent<RectTransform>()->Place({0, 0.5f}, {c.x, 0}, {c.w, 30}, {0, 0.5f});
                      }
                      return rt->gameObject();
                  }};
}

// Draws the picture pixel by pixel: index % 3 picks the pattern and index / 9 the hue. Index 4,
// for example, gives chevrons at hue 0.44. Indices 0 to 8 keep the hue below 1, where it would
// come round to the first colour again.
std::shared_ptr<Texture2D> stickerTexture(int index, bool side) {
    auto t = std::make_shared<Texture2D>(32, 32);
    const Color a = Color::HSVToRGB(float(index) / 9.0f, 0.8f, 0.95f);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            bool on;
            switch (index % 3) {
                // Bands four pixels wide: x from 0 to 3 is coloured, 4 to 7 dark, and so on.
                case 0: on = (x / 4) % 2 == 0; break;                                                // stripes
                // Colours the diagonals where (x + y) % 16 is 6 to 10, five out of every sixteen.
                case 1: on = std::abs((x + y) % 16 - 8) < 3; break;                                  // chevrons
                // Compares squared distances from the centre, which avoids a root: 60 is a radius
                // of about 7.7 pixels, 120 about 11.
                default: on = (x - 16) * (x - 16) + (y - 16) * (y - 16) < (side ? 60 : 120); break;  // a dot
            }
            t->SetPixel(x, y, on ? a : Color(0.1f, 0.1f, 0.12f, 1));
        }
    t->Apply();
    return t;
}

// The colour is captured by value, as the factory runs later. Asphalt and dirt share all the other
// settings.
Prefab skidEmitter(const Color& c) {
    return Prefab{"SkidSmoke", [c] {
                      GameObject* g = GameObject::Create("SkidSmoke");
                      ParticleSystem* ps = g->AddComponent<ParticleSystem>(ParticlePreset::Smoke);
                      ps->playOnAwake = false;
                      ps->emissionRate = 14;
                      ps->startSize = 0.6f;
                      ps->endSizeFactor = 3;
                      ps->startLifetime = 0.8f;
                      ps->startColor = c;
                      return g;
                  }};
}

void registerGlobalCarData() {
    // Data that is already registered is extended rather than replaced; defaults are made only
    // when there is none.
    auto g = Runtime::Current().resources().Has<GlobalCarData>(GlobalCarData::ResourceName)
                 ? GlobalCarData::Instance()
                 : GlobalCarData::CreateDefault();
    g->asphaltSkidParticle = skidEmitter(Color(0.85f, 0.85f, 0.9f, 0.55f));
    g->dirtSkidParticle = skidEmitter(Color(0.55f, 0.42f, 0.28f, 0.55f));
    // Emptying the lists first keeps a second Register from doubling the stickers; the rims get
    // the same treatment.
    g->bonnetStickers.clear();
    g->sideStickers.clear();
    for (int i = 0; i < 9; ++i) g->bonnetStickers.push_back(stickerTexture(i, false));
    for (int i = 0; i < 6; ++i) g->sideStickers.push_back(stickerTexture(i, true));
    g->wheelsRims.clear();
    for (int i = 0; i < 9; ++i) {
        WheelRims r;
        // Each rim is a little wider and rounder than the last: the first has radius 0.22 and 6
        // sides, the ninth 0.34 and 14.
        r.wheelMeshes.push_back(MeshBuilder::Cylinder(0.22f + 0.015f * float(i), 0.3f, 6 + i));
        g->wheelsRims.push_back(r);
    }
    GlobalCarData::Register(g);
}

}  // namespace

// Reads the type back from the controller prefab's name. A name it does not know, even an empty
// one, counts as a circuit race.
std::string RaceContent::RaceTypeName(const LevelData& level) {
    const std::string& n = level.managerPrefab.name;
    if (n == "KnockoutManager") return "Knockout";
    if (n == "TimeTrailManager") return "Time trial";
    if (n == "DriftManagers") return "Drift";
    return "Circuit race";
}

bool RaceContent::SelectLevel(int index) {
    auto rd = RuntimeData::Instance();
    // Checked before the DataHandler is touched, so a refused index leaves the earlier selection
    // as it was. Missing race data ends here too, with the same message.
    if (!rd || index < 0 || index >= int(rd->levels.size())) {
        Debug::LogError("RaceContent: there is no race level " + std::to_string(index));
        return false;
    }
    DataHandler* dh = DataHandler::GetOrCreate();
    dh->selectedLevelIndex = index;
    // The last entry is the free level. With twelve career rows that is index 12, stored as
    // chapter 0, slot 0; index 7 becomes chapter 2, slot 1, both counted from zero.
    const bool free = index == int(rd->levels.size()) - 1;
    dh->SetFreeMode(free);
    dh->selectedChapterIndex = free ? 0 : index / kLevelsPerChapter;
    dh->selectedChapterLevel = free ? 0 : index % kLevelsPerChapter;
    return true;
}

void RaceContent::Register() {
    Runtime& rt = Runtime::Current();
    // The roster is registered only when absent, so one that is already there keeps its cars. If
    // there is still no data afterwards, Register returns without registering any scene.
    if (!rt.resources().Has<RuntimeData>(RuntimeData::ResourceName)) PlayerCar::RegisterTemplates();
    auto rd = RuntimeData::Instance();
    if (!rd) return;
    // The roster position picks the look; PlayerPrefab wraps, so an eleventh car would look like
    // the first.
    for (size_t i = 0; i < rd->playerCars.size(); ++i) rd->playerCars[i].racePrefab = HoverCar::PlayerPrefab(int(i));
    // Rivals, and the levels further down, are cleared and rebuilt, so calling Register again does
    // not add them twice.
    rd->enemyCars.clear();
    for (int i = 0; i < HoverCar::OpponentCount; ++i) {
        CarTemplate t;
        t.id = i;
        t.name = HoverCar::OpponentName(i);
        t.racePrefab = HoverCar::OpponentPrefab(i);
        rd->enemyCars.push_back(std::move(t));
    }
    // Has to come before the level loop, which indexes this list by Type.
    rd->allManagerPrefabs = {managerPrefab(kCircuit), managerPrefab(kKnockout), managerPrefab(kTrial),
                             managerPrefab(kDrift)};
    rd->levels.clear();
    int n = 0;
    for (const Row& r : kLevels) {
        LevelData l;
        // n counts from 0, the level number from 1. Row n = 7 becomes level 8 in "Chapter03" with
        // enemyLevel 2, since 7 / 3 is 2.
        l.level = n + 1;
        l.chapterName = "Chapter0" + std::to_string(n / kLevelsPerChapter + 1);
        l.levelNames = r.name;
        l.levelDetails = r.details;
        l.sceneName = r.track;
        l.laps = r.laps;
        l.levelTime = r.time;
        l.driftAmount = r.drift;
        l.enemyLevel = n / kLevelsPerChapter;
        l.levelScore = r.score;
        l.managerPrefab = rd->allManagerPrefabs[size_t(r.type)];
        l.hasTraffic = r.traffic;
        rd->levels.push_back(std::move(l));
        ++n;
    }
    // The free-mode level, last: rewritten in memory by a free-mode menu; as it stands, a
    // two-lap circuit race of the bowl with traffic.
    LevelData free;
    // After the loop n is the number of career rows, so the free level's number follows on as 13.
    free.level = n + 1;
    free.chapterName = "FreeMode";
    free.levelNames = "Free Race";
    free.levelDetails = "A free race: no progress is saved";
    free.sceneName = "SpeedBowl";
    free.laps = 2;
    // Written out for the two laps: 60 for each plus 40 gives 160. The drift amount below is 500
    // for each, so 1000.
    free.levelTime = 60 * 2 + 40;
    free.driftAmount = 500 * 2;
    free.levelScore = 0;
    free.managerPrefab = rd->allManagerPrefabs[0];
    free.hasTraffic = true;
    rd->levels.push_back(std::move(free));
    rd->leaderboardPrefab = leaderboardRow();
    rd->gameplayMusic = {"sounds/race_music_1", "sounds/race_music_2"};
    rd->titles.assign(std::begin(kTitles), std::end(kTitles));
    registerGlobalCarData();

    for (const TrackDef& t : RaceTrack::All()) {
        // Copied into a string that the lambda owns, because the builder runs long after this loop
        // has ended.
        std::string name = t.name;
        rt.RegisterScene(name, -1, [name] { RaceLevelScene::Build(name); });
    }
    rt.RegisterScene(kMenuScene, -1, [] { RaceMenuScene::Build(); });
    // The same menu opened on its career or free-race page (for a look in the window).
    rt.RegisterScene("RaceMenuCareer", -1, [] { RaceMenuScene::Build(1); });
    rt.RegisterScene("RaceMenuChapter2", -1, [] { RaceMenuScene::Build(1, 1); });
    rt.RegisterScene("RaceMenuFree", -1, [] { RaceMenuScene::Build(2); });
}

}  // namespace sp
