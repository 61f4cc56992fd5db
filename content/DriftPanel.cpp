/*
 * Builds the drift display in code and hands its pieces to a DriftManager, which drives them
 * afterwards. Small helpers make boxes, labels and full-screen groups that let touches through,
 * and two more give the animators their clips. Build then assembles the drift in progress, the
 * last result, the free-drive coins, the track panel and the wrong-way sign, storing each piece in
 * the manager's fields as it goes. All of it happens between BeginBuild and EndBuild, so the
 * manager starts with its references in place.
 */
#include "content/DriftPanel.h"

#include <memory>
#include <string>

#include "content/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "vehicle/DriftManager.h"

namespace sp {

namespace {

const Color kBackdrop(0.05f, 0.07f, 0.12f, 0.55f);
const Color kDriftYellow(1.0f, 0.86f, 0.15f, 1.0f);
const Color kDriftGreen(0.45f, 1.0f, 0.45f, 1.0f);

// Anchors as fractions of the parent, with y = 1 at the top, so positions measured from the top
// edge are negative.
const Vector2 kTop{0.5f, 1.0f};
const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopRight{1.0f, 1.0f};
const Vector2 kCentre{0.5f, 0.5f};

// Makes a plain coloured rectangle. The pivot is the point of the box that lands on pos: with {0,
// 1} it is the top left corner.
Image* driftBox(const std::string& name, Component* parent, const Vector2& anchor, const Vector2& pos,
                const Vector2& size, const Color& c, const Vector2& pivot) {
    Image* img = RectTransform::CreateWith<Image>(name, parent);
    img->rectTransform()->Place(anchor, pos, size, pivot);
    img->color = c;
    // Boxes are display only; as raycast targets they could catch touches meant for controls
    // beneath them.
    img->raycastTarget = false;
    return img;
}

Text* driftLabel(const std::string& name, Component* parent, const Vector2& anchor, const Vector2& pos,
                 const Vector2& size, int fontSize, const Color& c, TextAnchor align, const Vector2& pivot) {
    Text* t = RectTransform::CreateWith<Text>(name, parent);
    t->rectTransform()->Place(anchor, pos, size, pivot);
    t->fontSize = fontSize;
    t->fontStyle = FontStyle::Bold;
    t->color = c;
    t->alignment = align;
    // Text longer than its box runs past the edge instead of wrapping or being cut, so the boxes
    // needn't fit the longest score.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    t->verticalOverflow = VerticalWrapMode::Overflow;
    t->raycastTarget = false;
    return t;
}

// Makes an empty parent that fills the canvas, so children anchor to the screen edges and the
// whole group can be shown or hidden through the returned object.
GameObject* driftGroup(const std::string& name, Component* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    rt->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    return rt->gameObject();
}

// The multiplier pops up large and settles; replayed on every raise.
void addFactorPulse(Animator* a) {
    AnimatorClip pulse("Pulse", 0.35f);
    // Starts at 1.45 times the size, dips to 0.92 at 0.12 s and settles at 1 when the clip ends,
    // leaving the label at its normal size.
    pulse.Add(AnimatedProperty::Scale,
              AnimationCurve({Keyframe(0, 1.45f), Keyframe(0.12f, 0.92f), Keyframe(0.35f, 1)}));
    a->AddState(pulse);
    a->defaultState = "Pulse";
}

// A good drift jumps out and rises; a failed one shakes and fades.
void addPointEndStates(Animator* a) {
    AnimatorClip good("PointGood", 1.5f);
    good.Add(AnimatedProperty::Scale, AnimationCurve({Keyframe(0, 0.4f), Keyframe(0.15f, 1.35f), Keyframe(0.35f, 1)}));
    // Starts at -118, the height Build gives the label, and rises 28 units over the clip. Move the
    // label in Build and this start value has to follow.
    good.Add(AnimatedProperty::PositionY, AnimationCurve::Linear(0, -118, 1.5f, -90));
    // Stays opaque until 1.1 s, so the score can be read, then fades out over the last 0.4 s.
    good.Add(AnimatedProperty::Alpha, AnimationCurve({Keyframe(0, 1), Keyframe(1.1f, 1), Keyframe(1.5f, 0)}));
    a->AddState(good);
    AnimatorClip bad("PointBad", 1.5f);
    // Swings 12 units to each side, then 8, and is back at x = 0, the label's place, by 0.25 s;
    // the fade goes on to 1.5 s.
    bad.Add(AnimatedProperty::PositionX, AnimationCurve({Keyframe(0, 0), Keyframe(0.05f, -12), Keyframe(0.1f, 12),
                                                         Keyframe(0.15f, -8), Keyframe(0.2f, 8), Keyframe(0.25f, 0)}));
    bad.Add(AnimatedProperty::Alpha, AnimationCurve({Keyframe(0, 1), Keyframe(0.6f, 0.7f), Keyframe(1.5f, 0)}));
    a->AddState(bad);
}

}  // namespace

// Needs a current runtime and returns null without one, having built nothing. With a null parent
// the canvas is created with no parent given.
DriftManager* DriftPanel::Build(Transform* parent) {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    // Comes before the addSound calls below, which need the loader to find their clips.
    AudioModule::Install(*rt);  // the sound loader
    // As scene data: every field is set before the panel wakes up.
    rt->BeginBuild();

    Canvas* canvas = Canvas::Create("CanvasDrift", parent);
    canvas->screenMatch = CanvasScreenMatch::Expand;  // the HUD keeps its 800 x 480 design, like the pads
    canvas->sortingOrder = 5;
    GameObject* root = canvas->gameObject();
    DriftManager* dm = root->AddComponent<DriftManager>();
    addSound(root, "whoosh", 0.8f);  // the panel's own sound: a good drift

    // The drift in progress: points, multiplier and the gauge picture.
    GameObject* wheel = driftGroup("WheelAll", canvas);
    dm->canvasWheelAll = wheel;
    RectTransform* wheelRect = wheel->GetComponent<RectTransform>();
    driftBox("Back", wheelRect, kTop, {0, -10}, {290, 86}, kBackdrop, {0.5f, 1});
    // Lies inside the backdrop, which spans -10 to -96, as a thin strip from -84 to -89. As a
    // horizontally filled image it can show part of its width.
    Image* gauge = driftBox("Gauge", wheelRect, kTop, {0, -84}, {250, 5}, kDriftYellow, {0.5f, 1});
    gauge->type = ImageType::Filled;
    gauge->fillMethod = ImageFillMethod::Horizontal;
    dm->imgWheel = gauge;
    // Points to the left of the centre line, the multiplier to its right, on one baseline.
    dm->textPoint = driftLabel("Points", wheelRect, kTop, {-6, -46}, {180, 60}, 44, Color::white(),
                               TextAnchor::MiddleRight, {1, 0.5f});
    // The points end 6 units left of the centre and this starts 10 units right of it. The gap
    // stays 16 units however many digits either has, since both grow outwards.
    Text* factor = driftLabel("Factor", wheelRect, kTop, {10, -46}, {110, 60}, 40, kDriftYellow, TextAnchor::MiddleLeft,
                              {0, 0.5f});
    addFactorPulse(factor->gameObject()->AddComponent<Animator>());
    dm->textFactor = factor;

    // The last drift's result, under the drift in progress.
    Text* end = driftLabel("PointEnd", canvas, kTop, {0, -118}, {300, 50}, 38, kDriftGreen, TextAnchor::MiddleCenter,
                           {0.5f, 1});
    // This label hangs directly on the canvas, outside the groups made by driftGroup, so it gets a
    // CanvasGroup of its own.
    end->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    addPointEndStates(end->gameObject()->AddComponent<Animator>());
    dm->textPointEnd = end;

    // Free drive: the coin balance, top left (the minimap has the top-right corner).
    GameObject* free = driftGroup("FreeFlight", canvas);
    dm->FreeFlight = free;
    RectTransform* freeRect = free->GetComponent<RectTransform>();
    driftBox("CoinsBack", freeRect, kTopLeft, {10, -10}, {230, 44}, kBackdrop, {0, 1});
    driftBox("CoinIcon", freeRect, kTopLeft, {34, -20}, {24, 24}, kDriftYellow, {0.5f, 1});
    // Right-aligned to end at x = 230, 10 units inside the backdrop's edge, so the number grows
    // left towards the icon.
    dm->totalCoins = driftLabel("Coins", freeRect, kTopLeft, {60, -12}, {170, 40}, 26, Color::white(),
                                TextAnchor::MiddleRight, {0, 1});

    // A drift track: total, goal label, bonus, time, laps, damage bar and the goal radar.
    GameObject* race = driftGroup("Race", canvas);
    // Both this group and FreeFlight leave Build active; nothing here chooses between them.
    dm->Race = race;
    RectTransform* raceRect = race->GetComponent<RectTransform>();
    // Reaches down to -130, which takes in the damage bar at -108 to -124.
    driftBox("TotalBack", raceRect, kTopLeft, {10, -10}, {240, 120}, kBackdrop, {0, 1});  // the damage bar inside
    dm->raceDriftPointLeft = driftLabel("PointLeft", raceRect, kTopLeft, {20, -14}, {230, 22}, 16, kDriftYellow,
                                        TextAnchor::MiddleLeft, {0, 1});
    dm->textPointTotalRace = driftLabel("TotalRace", raceRect, kTopLeft, {20, -38}, {160, 40}, 34, Color::white(),
                                        TextAnchor::MiddleLeft, {0, 1});
    dm->textPointPercent = driftLabel("Percent", raceRect, kTopLeft, {160, -38}, {84, 40}, 24, kDriftGreen,
                                      TextAnchor::MiddleLeft, {0, 1});
    dm->textRaceTime = driftLabel("RaceTime", raceRect, kTopLeft, {20, -76}, {110, 24}, 22, Color::white(),
                                  TextAnchor::MiddleLeft, {0, 1});
    dm->textRaceLap = driftLabel("RaceLap", raceRect, kTopLeft, {150, -76}, {100, 24}, 22, Color::white(),
                                 TextAnchor::MiddleLeft, {0, 1});
    RectTransform* damage = RectTransform::Create("CarDamage", raceRect);
    damage->Place(kTopLeft, {20, -108}, {220, 16}, {0, 1});
    dm->carDamage = damage->gameObject();
    driftBox("DamageBack", damage, {0, 0.5f}, {0, 0}, {220, 16}, kBackdrop, {0, 0.5f});
    // Inset by 3 units on each side: 3 + 214 + 3 makes the bar's 220, and 10 of its 16 units of
    // height leave 3 above and below.
    Image* fill = driftBox("DamageFill", damage, {0, 0.5f}, {3, 0}, {214, 10}, Color(0.9f, 0.2f, 0.15f, 1), {0, 0.5f});
    fill->type = ImageType::Filled;
    fill->fillMethod = ImageFillMethod::Horizontal;
    dm->imgDamageFill = fill;
    // Hidden until something turns carDamage on; the fields are set all the same, so the bar is
    // ready for use.
    damage->gameObject()->SetActive(false);
    RectTransform* radar = RectTransform::Create("Radar", raceRect);
    // Starts 4 units below the track panel's backdrop.
    radar->Place(kTopLeft, {76, -134}, {44, 44}, {0, 1});  // beside the pause button
    dm->myRadar = radar;

    // Going the wrong way on a track.
    RectTransform* wrong = RectTransform::Create("WrongWay", canvas);
    wrong->Place(kCentre, {0, 60}, {320, 64});
    driftBox("Back", wrong, kCentre, {0, 0}, {320, 64}, Color(0.75f, 0.05f, 0.05f, 0.85f), kCentre);
    Text* wrongText =
        driftLabel("Text", wrong, kCentre, {0, 0}, {320, 64}, 36, Color::white(), TextAnchor::MiddleCenter, kCentre);
    // The only label whose wording is fixed here; the others are handed to the manager to fill.
    wrongText->text = "WRONG WAY";
    dm->imgWrongWay = wrong->gameObject();

    // The coin roll and the top multiplier have their own sources.
    dm->audioCoin = addSound(GameObject::Create("CoinSound", root->transform()), "coin", 1.0f);
    dm->audio4x = addSound(GameObject::Create("Factor4Sound", root->transform()), "jingle", 0.7f);
    // Has to pair with BeginBuild, so a return added in between must end the build too.
    rt->EndBuild();
    return dm;
}

}  // namespace sp
