#include "content/race/RaceMenuScene.h"

#include <memory>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "content/AdServices.h"
#include "content/UiKit.h"
#include "content/race/RaceContent.h"
#include "content/race/RaceTrack.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "race/DataHandler.h"
#include "race/RuntimeData.h"

namespace sp {

using namespace ui;

namespace {

// The race menu's banner: shown as the menu starts, taken down as it goes (a banner would
// otherwise stay over the race, like a real kit's banner view).
class RaceMenuBanner : public Component {
public:
    void Start() override {
        AdServices::Ensure();
        if (Handler* ads = FindObjectOfType<AdmobAdsManager>(true)) ads->ShowBanner();
    }
    void OnDestroy() override {
        if (Runtime* rt = Runtime::CurrentOrNull())
            if (Handler* ads = rt->FindObjectOfType<AdmobAdsManager>(true)) ads->HideSmallBannerEvent();
    }
};

// Escape goes back to the main menu.
class RaceMenuBack : public Component {
public:
    void Update() override {
        if (Input::backKeyDown()) SceneManager::LoadScene("CarMenu");
    }
};

std::string summary(const LevelData& l) {
    std::string type = RaceContent::RaceTypeName(l);
    std::string what = type;
    if (type == "Drift")
        what += ", " + std::to_string(l.driftAmount) + " in " + std::to_string(int(l.levelTime)) + " s";
    else
        what += ", " + std::to_string(l.laps) + (l.laps == 1 ? " lap" : " laps");
    return what;
}

Button* levelButton(Component* parent, const std::shared_ptr<Sprite>& sp, int index, const LevelData& l, bool open,
                    bool won, Vector2 pos, Vector2 size) {
    Image* bg = image(parent, "Level" + std::to_string(index), sp,
                      open ? Color(0.17f, 0.30f, 0.55f, 1) : Color(0.20f, 0.23f, 0.30f, 1));
    rectOf(bg)->Place({0, 1}, pos, size, {0, 1});
    Button* b = bg->gameObject()->AddComponent<Button>();
    b->interactable = open;
    const Color tc = open ? kWhite : Color(0.70f, 0.73f, 0.80f, 0.75f);
    Text* name = label(bg, "Name", (won ? "* " : "") + l.levelNames, 14, tc, TextAnchor::UpperLeft, FontStyle::Bold);
    rectOf(name)->Stretch(10, 6, 5, 0);
    const TrackDef* track = RaceTrack::Find(l.sceneName);
    Text* where = label(bg, "Track", track ? track->title : l.sceneName, 12, open ? kGold : tc, TextAnchor::MiddleLeft);
    rectOf(where)->Stretch(10, 6, 22, 22);
    Text* info = label(bg, "Info", summary(l), 12, open ? kGrey : tc, TextAnchor::LowerLeft);
    rectOf(info)->Stretch(10, 6, 0, 5);
    const std::string scene = l.sceneName;
    b->onClick.AddListener([index, scene] {
        if (RaceContent::SelectLevel(index)) SceneManager::LoadScene(scene);
    });
    return b;
}

}  // namespace

void RaceMenuScene::Build() {
    Runtime& rt = Runtime::Current();
    DataHandler* dh = DataHandler::GetOrCreate();
    rt.BeginBuild();
    GameObject* camObj = GameObject::Create("Main Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.05f, 0.07f, 0.13f, 1);
    camObj->AddComponent<RaceMenuBack>();
    camObj->AddComponent<RaceMenuBanner>();

    Canvas* canvas = Canvas::Create("RaceMenuCanvas");
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 480};
    canvas->matchWidthOrHeight = 1;
    auto sp = Sprite::Create(roundedTexture(32, 10, "race-menu-rounded"), Rect(0, 0, 32, 32), Vector4(11, 11, 11, 11));
    Text* title = label(canvas, "Title", "RACES", 40, kWhite, TextAnchor::MiddleLeft, FontStyle::Bold);
    rectOf(title)->Place({0, 1}, {28, -16}, {300, 50}, {0, 1});
    Text* sub = label(canvas, "Subtitle", "Hover cars: circuit races, knockouts, time trials and drift challenges", 14,
                      kGrey);
    rectOf(sub)->Place({0, 1}, {30, -64}, {600, 20}, {0, 1});
    Text* coins = label(canvas, "Coins", "$ " + std::to_string(dh->data.balance), 22, kGold, TextAnchor::MiddleRight,
                        FontStyle::Bold);
    rectOf(coins)->Place({1, 1}, {-24, -20}, {200, 40}, {1, 1});

    auto rd = RuntimeData::Instance();
    const int levels = rd ? int(rd->levels.size()) : 0;
    const float colW = 182, gap = 8, x0 = 28;
    for (int c = 0; c < RaceContent::kChapters; ++c) {
        bool open = c < int(dh->data.chapters.size()) && dh->data.chapters[size_t(c)].unlocked;
        Text* head = label(canvas, "Chapter" + std::to_string(c + 1),
                           "CHAPTER " + std::to_string(c + 1) + (open ? "" : "  (locked)"), 15,
                           open ? kGold : kGrey, TextAnchor::MiddleLeft, FontStyle::Bold);
        rectOf(head)->Place({0, 1}, {x0 + float(c) * (colW + gap), -94}, {colW, 22}, {0, 1});
        for (int s = 0; s < RaceContent::kLevelsPerChapter; ++s) {
            int i = c * RaceContent::kLevelsPerChapter + s;
            if (i >= levels - 1) break;
            bool won = open && s < int(dh->data.chapters[size_t(c)].completeLevels.size()) &&
                       dh->data.chapters[size_t(c)].completeLevels[size_t(s)] == 1;
            levelButton(canvas, sp, i, rd->levels[size_t(i)], open, won,
                        {x0 + float(c) * (colW + gap), -120 - float(s) * 72}, {colW, 64});
        }
    }
    if (levels > 0) {
        const LevelData& free = rd->levels.back();
        Button* b = levelButton(canvas, sp, levels - 1, free, true, false, {x0, -346}, {colW * 2 + gap, 64});
        b->GetComponent<Image>()->color = Color(0.12f, 0.45f, 0.42f, 1);
    }
    Image* back = image(canvas, "Back", sp, Color(0.30f, 0.33f, 0.42f, 1));
    rectOf(back)->Place({0, 0}, {28, 20}, {140, 44}, {0, 0});
    Button* bb = back->gameObject()->AddComponent<Button>();
    bb->onClick.AddListener([] { SceneManager::LoadScene("CarMenu"); });
    Text* bt = label(back, "Text", "Back", 19, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    rectOf(bt)->Stretch();
    Text* hint = label(canvas, "Hint", "Win all three levels of a chapter to open the next one and a new car", 13,
                       kGrey);
    rectOf(hint)->Place({0, 0}, {190, 32}, {560, 20}, {0, 0});
    rt.EndBuild();
}

}  // namespace sp
