/*
 * Builds the whole race screen in one pass and hands the pieces to PlayerCanvas,
 * NotificationManager_1 and SoundManager, which hold the pointers from then on. The HUD group,
 * message stacks, result panels, board, leaderboard and loading cover are separate children of one
 * canvas, created in that order, so later ones draw over earlier ones. Panels, board and cover
 * start inactive. The placing helpers use the anchor as pivot too, so an offset is counted from
 * the matching edge or corner. Button handlers reach PlayerCanvas through a checked reference.
 */
#include "content/race/RaceHud.h"

#include "content/DesktopOptions.h"
#include "core/Config.h"

#include <memory>
#include <string>

#include "content/UiKit.h"
#include "content/race/RaceBackKey.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "race/MainNotification.h"
#include "race/NotificationManager_1.h"
#include "race/PlayerCanvas.h"
#include "race/SmallNotification.h"
#include "race/SoundManager.h"

namespace sp {

using namespace ui;

namespace {

const Color kHudPanel{0.04f, 0.06f, 0.11f, 0.72f};
const Color kCyan{0.30f, 0.85f, 1.0f, 1};

// The 11 pixel borders are just wider than the corner radius of 10, so the corners keep their
// shape while the 10 pixel middle stretches (32 - 2 * 11).
std::shared_ptr<Sprite> roundedSprite() {
    return Sprite::Create(roundedTexture(32, 10, "race-rounded"), Rect(0, 0, 32, 32), Vector4(11, 11, 11, 11));
}

// Passing the anchor as pivot too pins the matching corner: anchor {1, 1} with offset {-10, -10}
// puts the box's top right corner ten units in from the parent's. Raycasts are off so that a
// backing does not swallow clicks.
Image* box(Component* parent, const std::string& name, const std::shared_ptr<Sprite>& sp, Color c, Vector2 anchor,
           Vector2 pos, Vector2 size) {
    Image* i = image(parent, name, sp, c);
    rectOf(i)->Place(anchor, pos, size, anchor);
    i->raycastTarget = false;
    return i;
}

// Follows the same anchor-as-pivot rule as box.
Text* text(Component* parent, const std::string& name, const std::string& s, int size, Color c, Vector2 anchor,
           Vector2 pos, Vector2 sz, TextAnchor align, FontStyle style = FontStyle::Bold) {
    Text* t = label(parent, name, s, size, c, align, style);
    rectOf(t)->Place(anchor, pos, sz, anchor);
    return t;
}

// The background keeps its raycast target, unlike in box, because the button needs a graphic that
// catches the pointer. The label stretches over it and follows its size.
Button* button(Component* parent, const std::string& name, const std::string& s, const std::shared_ptr<Sprite>& sp,
               Color c, Vector2 anchor, Vector2 pos, Vector2 size, std::function<void()> fn) {
    Image* bg = image(parent, name, sp, c);
    rectOf(bg)->Place(anchor, pos, size, anchor);
    Button* b = bg->gameObject()->AddComponent<Button>();
    b->onClick.AddListener(std::move(fn));
    Text* t = label(bg, "Text", s, 17, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    rectOf(t)->Stretch();
    return b;
}

// A message template: a rounded strip with a line of text.
Prefab notificationPrefab(bool main) {
    // The flag is captured by value and picks size, colours, component and life time, so both
    // templates share one builder.
    return Prefab{main ? "MainNotification" : "SmallNotification", [main] {
                      RectTransform* rt = RectTransform::Create(main ? "MainNotification" : "SmallNotification");
                      rt->sizeDelta = main ? Vector2(360, 64) : Vector2(230, 40);
                      Image* bg = rt->gameObject()->AddComponent<Image>();
                      bg->sprite = roundedSprite();
                      bg->type = ImageType::Sliced;
                      bg->color = main ? Color(0.05f, 0.08f, 0.16f, 0.80f) : Color(0.05f, 0.08f, 0.16f, 0.70f);
                      bg->raycastTarget = false;
                      Text* t = label(bg, "Text", "", main ? 34 : 18, main ? kGold : kWhite, TextAnchor::MiddleCenter,
                                      FontStyle::Bold);
                      rectOf(t)->Stretch(6, 6, 2, 2);
                      // The cast gives the conditional a common base type, so the text and life
                      // time can be set once for both kinds.
                      GameplayNotification* n =
                          main ? static_cast<GameplayNotification*>(rt->gameObject()->AddComponent<MainNotification>())
                               : rt->gameObject()->AddComponent<SmallNotification>();
                      n->notifText = t;
                      // Big messages stay a little longer than small ones.
                      n->lifeTime = main ? 1.4f : 1.2f;
                      return rt->gameObject();
                  }};
}

AudioSource* sound(GameObject* g, const char* clip, float volume) {
    AudioSource* s = g->AddComponent<AudioSource>();
    s->clip = Resources::Load<AudioClip>(clip);
    // Otherwise all the effects could sound at once when the race screen is created.
    s->playOnAwake = false;
    s->volume = volume;
    return s;
}

// The result rows: a caption on the left, the figure on the right.
Text* row(Component* card, const char* caption, float y) {
    // The caption's object gets "Label" added to its name, so it differs from the figure's object,
    // which carries the plain caption.
    text(card, std::string(caption) + "Label", caption, 18, kGrey, {0, 1}, {28, y}, {200, 30}, TextAnchor::MiddleLeft,
         FontStyle::Normal);
    // Starts empty and is returned so that the caller can store it. Pinned by its right edge, so
    // figures of different length line up on the right.
    return text(card, caption, "", 20, kWhite, {1, 1}, {-28, y}, {160, 30}, TextAnchor::MiddleRight);
}

}  // namespace

void RaceHud::Build() {
    Canvas* canvas = Canvas::Create("RaceHud");
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 480};
    // Expand keeps the canvas at least as large as the reference, so nothing laid out for 800 by
    // 480 is cut off. A 1600 by 900 window scales by 1.875, the smaller ratio, and gives a canvas
    // of about 853 by 480.
    canvas->screenMatch = CanvasScreenMatch::Expand;
    canvas->sortingOrder = 5;
    auto sp = roundedSprite();
    GameObject* root = canvas->gameObject();
    PlayerCanvas* pc = root->AddComponent<PlayerCanvas>();
    // Sits on the canvas root, outside the Hud group, so the back key still works while the HUD is
    // hidden.
    root->AddComponent<RaceBackKey>();

    // ----- HUD (hidden while a result panel is up)
    RectTransform* hud = group(canvas, "Hud");
    // Whatever is parented to this group disappears with it; messages, panels and the loading
    // cover hang on the canvas and stay.
    pc->hudGroup = hud->gameObject();
    // ----- HUD: top left position and laps
    box(hud, "PosBack", sp, kHudPanel, {0, 1}, {10, -10}, {170, 74});
    pc->playerPositionTxt =
        text(hud, "Position", "POS\t\t-/-", 26, kWhite, {0, 1}, {22, -12}, {150, 40}, TextAnchor::MiddleLeft);
    pc->playerLapTxt = text(hud, "Laps", "Laps 0/0", 18, kCyan, {0, 1}, {22, -50}, {150, 28}, TextAnchor::MiddleLeft);
    // Top centre: the race time and the clock.
    box(hud, "TimeBack", sp, kHudPanel, {0.5f, 1}, {0, -10}, {200, 74});
    pc->timeTillStart =
        text(hud, "RaceTime", "0:0:0", 24, kWhite, {0.5f, 1}, {0, -12}, {190, 36}, TextAnchor::MiddleCenter);
    pc->timerText = text(hud, "TimeLeft", "", 18, kGold, {0.5f, 1}, {0, -48}, {190, 28}, TextAnchor::MiddleCenter);
    // Top right: the distance percentage, pause and menu.
    box(hud, "PctBack", sp, kHudPanel, {1, 1}, {-10, -10}, {96, 46});
    pc->disPercentage =
        text(hud, "Percentage", "0%", 22, kWhite, {1, 1}, {-14, -12}, {88, 40}, TextAnchor::MiddleCenter);
    PlayerCanvas* self = pc;
    // The handlers keep this reference and test it on each press, so a press after the component
    // is gone does nothing.
    Ref<PlayerCanvas> ref(self);
    button(hud, "PauseButton", "II", sp, Color(0.17f, 0.30f, 0.55f, 0.9f), {1, 1}, {-114, -10}, {46, 46}, [ref] {
        if (PlayerCanvas* p = ref.get()) p->Pause();
    });
    button(hud, "MenuButton", "Menu", sp, Color(0.17f, 0.30f, 0.55f, 0.9f), {1, 1}, {-168, -10}, {64, 46}, [ref] {
        if (PlayerCanvas* p = ref.get()) p->ChangeScene(kMenuScene);
    });

    // Bottom centre: the boost gauge, and the drift figure above it.
    Text* nosLabel =
        text(hud, "BoostLabel", "BOOST", 13, kCyan, {0.5f, 0}, {-150, 18}, {60, 16}, TextAnchor::MiddleLeft);
    (void)nosLabel;
    RectTransform* gauge = RectTransform::Create("Boost", hud);
    gauge->Place({0.5f, 0}, {30, 20}, {240, 14}, {0.5f, 0});
    Image* gaugeBack = gauge->gameObject()->AddComponent<Image>();
    gaugeBack->color = Color(0.10f, 0.12f, 0.18f, 0.85f);
    gaugeBack->raycastTarget = false;
    RectTransform* fill = RectTransform::Create("Fill", gauge);
    // Leaves a rim of two units of the dark backing around the fill.
    fill->Stretch(2, 2, 2, 2);
    Image* fillImg = fill->gameObject()->AddComponent<Image>();
    fillImg->color = kCyan;
    fillImg->raycastTarget = false;
    Slider* slider = gauge->gameObject()->AddComponent<Slider>();
    // A display only: the player cannot drag the gauge, code sets its value.
    slider->interactable = false;
    // The slider resizes this rect to show its value, so the fill needs no code of its own.
    slider->fillRect = fill;
    slider->minValue = 0;
    // With this range a value of 1 fills half the bar.
    slider->maxValue = 2;  // the reserve a drift can build up
    pc->boostSlider = slider;
    RectTransform* drift = RectTransform::Create("DriftObject", hud);
    drift->Place({0.5f, 0}, {0, 44}, {240, 40}, {0.5f, 0});
    label(drift, "DriftText", "", 28, kOrange, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->GetComponent<RectTransform>()
        ->Stretch();
    pc->drifObject = drift->gameObject();
    // The label was not kept when it was created, so it is looked up again. It is the only text
    // under the drift object, so the first one found is the right one.
    pc->hudDriftText = drift->GetComponentInChildren<Text>(true);
    // The grid count.
    pc->startCountText =
        text(hud, "StartCount", "GET READY", 56, kGold, {0.5f, 0.5f}, {0, 60}, {400, 80}, TextAnchor::MiddleCenter);
    text(hud, "Help", "Arrows drive  Space drift  Shift boost  Esc menu", 12, Color(1, 1, 1, 0.8f), {0, 1}, {14, -88},
         {300, 16}, TextAnchor::MiddleLeft, FontStyle::Normal);

    // ----- message stacks
    RectTransform* smallBox = RectTransform::Create("SmallNotifications", canvas);
    // The containers are only small mounting points; each message brings its own size. A 230 wide
    // strip centred here, 130 in from the right edge, ends 15 units short of that edge (130 -
    // 115).
    smallBox->Place({1, 0.5f}, {-130, -40}, {10, 10}, {0.5f, 0.5f});
    RectTransform* mainBox = RectTransform::Create("MainNotifications", canvas);
    mainBox->Place({0.5f, 0.5f}, {0, 120}, {10, 10}, {0.5f, 0.5f});
    // Made without a parent, so it is not part of the canvas; it reaches the screen through the
    // two container transforms set below.
    GameObject* notes = GameObject::Create("NotificationManager");
    NotificationManager_1* nm = notes->AddComponent<NotificationManager_1>();
    nm->smallNotifPrefab = notificationPrefab(false);
    nm->mainNotifPrefab = notificationPrefab(true);
    nm->smallNotifContainer = smallBox->transform();
    nm->mainNotifContainer = mainBox->transform();

    // ----- result panels and the result board
    auto makePanel = [&](const char* name, const char* title) {
        RectTransform* p = RectTransform::Create(name, canvas);
        p->Stretch();
        Image* dim = p->gameObject()->AddComponent<Image>();
        dim->color = Color(0, 0, 0, 0.45f);
        CanvasGroup* g = p->gameObject()->AddComponent<CanvasGroup>();
        // The panel is hidden twice, by a transparent group that takes no input and by being
        // inactive. Whoever shows it has to activate it and also raise the alpha and turn input
        // on.
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
        text(p, "Title", title, 34, kGold, {0.5f, 1}, {-90, -28}, {420, 46}, TextAnchor::MiddleCenter);
        p->gameObject()->SetActive(false);
        return p;
    };
    RectTransform* endPanel = makePanel("EndLevelPanel", "RACE RESULT");
    RectTransform* detailPanel = makePanel("DetailPanel", "FREE RACE");
    pc->endLevelPanel = endPanel->gameObject();
    pc->DetailPanel = detailPanel->gameObject();
    // Both panels get the same two buttons, so either kind of race can end in the menu or show the
    // leaderboard.
    for (RectTransform* p : {endPanel, detailPanel}) {
        button(p, "Continue", "Continue", sp, kGreen, {0.5f, 0}, {-90, 40}, {200, 50}, [ref] {
            if (PlayerCanvas* c = ref.get()) c->ChangeScene(kMenuScene);
        });
        button(p, "LeaderboardButton", "Leaderboard", sp, Color(0.17f, 0.30f, 0.55f, 1), {0.5f, 0}, {130, 40},
               {180, 50}, [ref] {
                   if (PlayerCanvas* c = ref.get()) c->ShowLeaderboard();
               });
    }
    // The board, shared by both panels (above them; shown with either).
    RectTransform* board = RectTransform::Create("ResultBoard", canvas);
    board->Place({0.5f, 0.5f}, {-90, 6}, {400, 270}, {0.5f, 0.5f});
    Image* card = board->gameObject()->AddComponent<Image>();
    card->sprite = sp;
    card->type = ImageType::Sliced;
    card->color = Color(0.06f, 0.08f, 0.15f, 0.94f);
    card->raycastTarget = false;
    // Rows step down by 38 units. The thin rule at -204 falls in a wider gap before the total at
    // -222, whose row ends at 252 of the card's 270.
    pc->positionText = row(card, "Position", -22);
    pc->timeText = row(card, "Time", -60);
    pc->levelRewardText = row(card, "Level reward", -98);
    pc->positionReward = row(card, "Position reward", -136);
    pc->takeDownText = row(card, "Take downs", -174);
    // No sprite is passed, as the line is just a flat strip of colour.
    image(card, "Rule", nullptr, Color(1, 1, 1, 0.25f))
        ->GetComponent<RectTransform>()
        ->Place({0.5f, 1}, {0, -204}, {344, 2}, {0.5f, 1});
    pc->totalText = row(card, "Total", -222);
    pc->totalText->color = kGold;
    // Hidden by its own switch: the board is a child of the canvas, so showing a panel does not
    // bring it up.
    board->gameObject()->SetActive(false);
    pc->resultBoard = board->gameObject();
    // The leaderboard column, right of the board.
    RectTransform* lb = RectTransform::Create("Leaderboard", canvas);
    // The board covers -290 to 110 from the centre and this column starts at 120, which leaves a
    // gap of ten. The panel titles and the Continue button share the board's shift of -90.
    lb->Place({0.5f, 0.5f}, {240, 6}, {240, 270}, {0.5f, 0.5f});
    pc->leaderboardContainer = lb->transform();
    // Stacks the rows as children are added, so whoever fills the column need not place them.
    VerticalLayoutGroup* rows = lb->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->spacing = 4;
    rows->childExpand = true;
    // Created last on the canvas, so it covers the HUD, the panels and the board when switched on.
    RectTransform* loading = RectTransform::Create("Loading", canvas);
    loading->Stretch();
    loading->gameObject()->AddComponent<Image>()->color = Color(0.02f, 0.03f, 0.07f, 0.96f);
    text(loading, "Text", "LOADING...", 30, kWhite, {0.5f, 0.5f}, {0, 0}, {400, 60}, TextAnchor::MiddleCenter);
    loading->gameObject()->SetActive(false);
    pc->loading = loading->gameObject();

    // ----- sounds
    GameObject* sounds = GameObject::Create("SoundManager");
    SoundManager* sm = sounds->AddComponent<SoundManager>();
    // Each effect has a source of its own, so a volume or clip change on one leaves the others
    // alone.
    sm->notificationSmall = sound(sounds, "sounds/click", 0.5f);
    sm->notificationMain = sound(sounds, "sounds/coin", 0.6f);
    sm->finishLine = sound(sounds, "sounds/jingle", 0.8f);
    sm->carCrash = sound(sounds, "sounds/crash", 0.7f);
    // Both fields point at one source, so a change made through either shows in both.
    sm->carImapact = sm->carCrash;
    sm->carEliminated = sound(sounds, "sounds/whoosh", 0.7f);
    // The music: its own looping source, silent when the player muted the music, scaled
    // by the options' music volume; the sound manager picks the tune when the race starts.
    GameObject* musicObj = GameObject::Create("RaceMusic", sounds->transform());
    AudioSource* music = musicObj->AddComponent<AudioSource>();
    music->playOnAwake = false;
    music->loop = true;
    // The mute flag is read once, here; this line does not follow a later change of it.
    music->volume = Config::muteMusic ? 0.0f : 0.5f;
    musicObj->AddComponent<MusicVolume>();
    sm->BGM = music;
}

}  // namespace sp
