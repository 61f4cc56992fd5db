// The minimap and its controls: shown and hidden through its canvas group with the two
// buttons, widened to the whole map and back by the map button, following the player
// and marking the spots; and the developer tool that writes the picture of the anchors.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "DialogRig.h"
#include "engine/io/AtomicFile.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "missions/GenerateMap.h"
#include "missions/MapGui.h"
#include "missions/ShowMiniMap.h"
#include "missions/StartMission.h"
#include "platform/minimap/MiniMap.h"

using namespace sp;
using namespace sp::test;

namespace {

// The fixture places a player, a spot and a road before the first frame, builds the map over them,
// then announces the player so the map can follow it. The map tests press buttons or call the
// controls, let frames run, and read back the canvas group, the screen rectangle and the
// world-to-screen projection. Size, zoom, marker state and view centre are read after frames have
// run, because the map works them out over time. The tool tests use a runtime and a temporary
// folder of their own, and check the written picture pixel by pixel.
struct MissionListMap : DialogRig {
    MiniMap* map = nullptr;
    ShowMiniMap* toggle = nullptr;
    MapGui* button = nullptr;
    GameObject* player = nullptr;
    GameObject* spot = nullptr;

    void beforeFirstFrame() override {
        player = GameObject::Create("Player");
        player->transform()->SetPosition({300, 0, -200});
        player->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // heading east
        spot = GameObject::Create("Spot");
        spot->transform()->SetPosition({400, 0, -200});
        MiniMapPolyline road;
        // The 5 m hop from x 100 to 105 is deliberate: it is the point the map is expected to drop
        // when it builds its strips.
        road.points = {{0, 0}, {100, 0}, {105, 0}, {200, 0}, {200, 300}};
        road.width = 12;
        map = MissionDialogs::BuildMiniMap(nullptr, {road});
        map->AddMarker(spot->transform());
        toggle = FindObjectOfType<ShowMiniMap>();
        button = FindObjectOfType<MapGui>();
        // Raised only once the map exists, since a listener registered during the build would miss
        // an earlier event. The centring test depends on it: it requires map->player to be this
        // transform.
        EventManager::OnPlayerSpawned.Raise(player);
    }
    float alpha() const { return map->group()->alpha; }
};

TEST_F(MissionListMap, ShowAndHideThroughTheCanvasGroup) {
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isShown());  // shown before the first frame
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(toggle->hideMiniMapBtn->gameObject()->activeSelf());
    EXPECT_FALSE(toggle->showMiniMapBtn->gameObject()->activeSelf());
    // Both ways of hiding must end in the same state, and each round finishes by showing the map
    // again so that the second one also starts from a visible map.
    const std::function<void()> hides[2] = {[this] { toggle->HideMap(); }, [this] { toggle->HideAll(); }};
    for (const auto& hide : hides) {
        hide();
        EXPECT_FLOAT_EQ(alpha(), 0.0f);
        // Alpha alone only makes the map invisible; blocksRaycasts has to go with it so that the
        // hidden map does not take clicks meant for what lies under it.
        EXPECT_FALSE(map->group()->blocksRaycasts);
        EXPECT_FALSE(toggle->hideMiniMapBtn->gameObject()->activeSelf());
        EXPECT_TRUE(toggle->showMiniMapBtn->gameObject()->activeSelf());
        toggle->showMiniMapBtn->Press();
        EXPECT_FLOAT_EQ(alpha(), 1.0f);
        EXPECT_TRUE(map->group()->blocksRaycasts);
    }
    toggle->hideMiniMapBtn->Press();
    EXPECT_FALSE(toggle->isShown());
}

TEST_F(MissionListMap, TheMapButtonWidensToTheWholeMapAndBack) {
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->wMiniMap, 150.0f);
    EXPECT_FLOAT_EQ(button->wWholeMap, 480.0f);  // 3.3 x 150 = 495, held to the screen height
    Rect r = map->screenRect();
    EXPECT_FLOAT_EQ(r.x, 650.0f);
    EXPECT_FLOAT_EQ(r.y, 0.0f);
    EXPECT_FLOAT_EQ(r.width, 150.0f);
    EXPECT_FLOAT_EQ(map->zoom, button->ZoomMiniMap);

    button->wholemapShow();
    EXPECT_EQ(button->Step, MapGui::StepGrowing);
    // Two frames land in the middle of the animation, so the width must be strictly between both
    // ends; a jump straight to 480 would fail here.
    frames(2);
    EXPECT_GT(button->currentW, 150.0f);
    EXPECT_LT(button->currentW, 480.0f);
    seconds(0.12f);
    EXPECT_EQ(button->Step, MapGui::StepWhole);
    r = map->screenRect();
    // The map stays against the right edge while it grows: 650 + 150 and 320 + 480 both give 800.
    EXPECT_FLOAT_EQ(r.x, 320.0f);
    EXPECT_FLOAT_EQ(r.width, 480.0f);
    EXPECT_FLOAT_EQ(r.height, 480.0f);
    EXPECT_FLOAT_EQ(map->zoom, 1.0f);

    button->wholemapHide();
    seconds(0.15f);
    EXPECT_EQ(button->Step, MapGui::StepSmall);
    EXPECT_FLOAT_EQ(map->screenRect().width, 150.0f);
    EXPECT_FLOAT_EQ(map->zoom, button->ZoomMiniMap);

    // With isActive off the request is dropped and the step stays small, so no animation starts.
    button->isActive = false;
    button->wholemapShow();
    EXPECT_EQ(button->Step, MapGui::StepSmall);
}

// The press goes through the button here, where Config::Step decides; the test above calls
// wholemapShow directly and never sets that step.
TEST_F(MissionListMap, TappingTheMapWorksOnlyWhileDriving) {
    Config::Step = Config::stepLoadingMission;
    button->button->Press();
    EXPECT_EQ(button->Step, MapGui::StepSmall);
    Config::Step = Config::stepInGame;
    button->button->Press();
    EXPECT_EQ(button->Step, MapGui::StepGrowing);
    // Long enough for the growing to finish, so the next press finds a whole map and turns it
    // back.
    seconds(0.2f);
    button->button->Press();
    EXPECT_EQ(button->Step, MapGui::StepShrinking);
}

TEST_F(MissionListMap, ThePlayerIsCentredNorthIsUp) {
    ASSERT_EQ(map->player.get(), player->transform());
    frames(1);
    const Rect r = map->screenRect();
    Vector2 c = map->WorldToScreen(player->transform()->position());
    EXPECT_NEAR(c.x, r.x + r.width / 2, 0.01f);
    EXPECT_NEAR(c.y, r.y + r.height / 2, 0.01f);
    Vector2 east = map->WorldToScreen({400, 0, -200});
    Vector2 north = map->WorldToScreen({300, 0, -100});
    EXPECT_GT(east.x, c.x);
    EXPECT_NEAR(east.y, c.y, 0.01f);
    EXPECT_LT(north.y, c.y);  // up the screen
    // 100 m is a third of the small map's 1020 m across... of 144 inner pixels.
    EXPECT_NEAR(east.x - c.x, 100 * (150 - 6) / (0.3f * 3400), 0.05f);

    // The arrow is drawn there, turned to the heading (east: a quarter turn clockwise).
    Transform* arrowT = map->frame()->transform()->Find("Mask/Markers/Player");
    ASSERT_NE(arrowT, nullptr);
    Image* arrow = arrowT->gameObject()->GetComponent<Image>();
    ASSERT_TRUE(arrow && arrow->sprite && arrow->sprite->texture);
    EXPECT_TRUE(arrowT->gameObject()->activeSelf());
    EXPECT_NEAR(Mathf::DeltaAngle(arrow->rectTransform()->rotationZ(), -90.0f), 0.0f, 0.01f);
    auto* tex = static_cast<Texture2D*>(arrow->sprite->texture.get());
    EXPECT_EQ(tex->GetPixel32(tex->width() / 2, tex->height() / 2).a, 255);  // a solid arrow
    EXPECT_EQ(tex->GetPixel32(1, tex->height() - 2).a, 0);                   // on a clear ground

    // Near the world's edge the view stops at the edge instead of showing nothing.
    player->transform()->SetPosition({1690, 0, 0});
    frames(1);
    EXPECT_NEAR(map->viewCenter().x, 1700 - 0.3f * 1700, 0.01f);
}

TEST_F(MissionListMap, RoadsAndSpotMarkers) {
    // Points closer than the map can show are dropped: 0-100, 100-200, 200-200/300.
    EXPECT_EQ(map->roadStripCount(), 3u);
    EXPECT_EQ(map->markerCount(), 1u);
    frames(1);
    GameObject* marker = nullptr;
    // The marker carries the same name as the spot it stands for, so the spot itself has to be
    // excluded to find it.
    for (GameObject* go : rt->objects())
        if (go && go->name == "Spot" && go != spot) marker = go;
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    spot->SetActive(false);  // the spots hide while a mission runs
    // The marker copies the spot's active state during a frame, so the change cannot be seen
    // before one has run.
    frames(1);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(map->hasWorldPicture());  // headless: no renderer, roads drawn as strips
}

// The tool writes beside the game's data folder: a temporary folder holding "data".
struct GenerateMapTool : test::GameTest {
    test::TempDataDir folder{"genmap"};
    std::string dir = folder.path();
    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::create_directories(dir + "/data");
    }
};

TEST_F(GenerateMapTool, MarksTheAnchorsBesideTheDataFolder) {
    Runtime& game = start();
    game.app().dataPath = dir + "/data";
    game.BeginBuild();
    GameObject* missions = GameObject::Create("Missions");
    const Vector3 at[3] = {{0, 0, 0}, {-1000, 5, 850}, {1699, 0, -1699}};
    for (const Vector3& p : at) {
        GameObject* a = GameObject::Create("Start", missions->transform());
        a->transform()->SetPosition(p);
        a->AddComponent<StartMission>();
    }
    GenerateMap* tool = GameObject::Create("GenerateMap")->AddComponent<GenerateMap>();
    tool->sizePNG = 340;
    game.EndBuild();
    ASSERT_EQ(tool->anchors.size(), 3u);
    EXPECT_EQ(GenerateMap::DefaultPath(), dir + "/Minimap.png");
    ASSERT_TRUE(tool->Generate());

    auto png = AtomicFile::Read(dir + "/Minimap.png");
    ASSERT_TRUE(png.has_value());
    Texture2D pic;
    ASSERT_TRUE(pic.LoadImage(*png));
    ASSERT_EQ(pic.width(), 340);
    auto red = [&](int x, int y) { return pic.GetPixel32(x, y).r == 255 && pic.GetPixel32(x, y).a == 255; };
    // (0, 0) -> 170, 170 with its four neighbours; nothing on the diagonal.
    for (auto [x, y] : {std::pair{170, 170}, {169, 170}, {171, 170}, {170, 169}, {170, 171}}) EXPECT_TRUE(red(x, y));
    EXPECT_FALSE(red(171, 171));
    // (-1000, 850) -> 0.1 * -1000 + 170 = 70, 0.1 * 850 + 170 = 255 (north is up the file).
    EXPECT_TRUE(red(70, 255));
    EXPECT_EQ(pic.GetPixel32(5, 5).a, 0);  // the rest is clear
    // (1699, -1699) -> 339.9 rounds to 340, outside: only its neighbour 339 lies inside.
    EXPECT_TRUE(red(339, 0));
    EXPECT_EQ(tool->ToPixel(-1699), 0);
}

TEST_F(GenerateMapTool, AnOutOfRangeSizeIsHeldToALimit) {
    Runtime& game = start();
    game.BeginBuild();
    GenerateMap* tool = GameObject::Create("GenerateMap")->AddComponent<GenerateMap>();
    tool->sizePNG = -5;
    game.EndBuild();
    EXPECT_EQ(tool->sizePNG, GenerateMap::MinSize);
    EXPECT_EQ(tool->picture->width(), GenerateMap::MinSize);
}

}  // namespace

// The tab that brings the map back sits under the corner: a running mission writes its goal and
// clock in the top-right corner, where the tab used to hide them.
TEST_F(MissionListMap, TheShowTabLeavesTheGoalCornerFree) {
    ASSERT_NE(toggle, nullptr);
    toggle->HideMap();
    frames(1);
    ASSERT_TRUE(toggle->showMiniMapBtn->gameObject()->activeSelf());
    const Rect tab = toggle->showMiniMapBtn->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(tab.y, 150.0f) << "the goal and clock lines fill the top of the right edge";
    EXPECT_LE(tab.x + tab.width, 800.0f);
    EXPECT_LE(tab.y + tab.height, 480.0f);
}
