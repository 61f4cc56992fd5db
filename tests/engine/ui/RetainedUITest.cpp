// The retained interface: canvas scaling, rect layout, hit-testing (topmost first,
// canvas groups, presses that wander off), widgets, text runs and animation states.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace sp;
using namespace sp::test;

namespace {

// Checks the four values separately, so a failure names the one that is off. The default tolerance
// of a hundredth of a pixel absorbs float rounding from canvas scaling.
void expectRectNear(const Rect& r, float x, float y, float w, float h, float tol = 1e-2f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

// Members initialise in declaration order: the runtime must exist before the module is added to it
// and before the canvas is created. At 800 x 480 the canvas scale is 1, so canvas units equal
// pixels and just the y axis flips between placement and screen.
struct Retained : ::testing::Test {
    Runtime rt{uiOptions(800, 480)};
    UIModule* ui = rt.AddModule(std::make_unique<UIModule>(&rt));
    Canvas* canvas = Canvas::Create("Canvas");

    // Input posted by a test is picked up by the frames run after it, so tests alternate posting
    // and calling this.
    void frame(int n = 1) { rt.RunFrames(n, 1.0f / 45); }

    // A button with a background image at a fixed place (canvas units, bottom-left origin).
    Button* makeButton(const std::string& name, Component* parent, Vector2 pos, Vector2 size = {100, 50}) {
        // Anchor and pivot are both the bottom-left corner, so pos is the button's own lower-left
        // corner. At {300, 200} with the default size it covers x 300 to 400 and, counted from the
        // top of a 480-high screen, y 230 to 280; its centre is (350, 255).
        RectTransform* el = RectTransform::Create(name, parent);
        el->Place({0, 0}, pos, size, {0, 0});
        el->gameObject()->AddComponent<Image>();
        return el->gameObject()->AddComponent<Button>();
    }
    // Screen (GUI) point at the centre of an element.
    static Vector2 centre(Component* c) { return c->GetComponent<RectTransform>()->screenRect().center(); }
};

TEST(CanvasScaling, ExpandKeepsTheWholeDesignOnEveryScreenShape) {
    struct Row {
        int w, h;
        float scale;
    };
    // Expand takes the smaller of width / 800 and height / 480. For 1920 x 1080 that is min(2.4,
    // 2.25) = 2.25, and for 1024 x 768 it is min(1.28, 1.6) = 1.28.
    for (Row row : {Row{1920, 1080, 2.25f}, Row{2400, 1080, 2.25f}, Row{1024, 768, 1.28f}, Row{800, 480, 1.0f}}) {
        Runtime rt(uiOptions(row.w, row.h));
        Canvas* c = Canvas::Create();
        c->screenMatch = CanvasScreenMatch::Expand;
        c->matchWidthOrHeight = 0.3f;  // not used by Expand
        EXPECT_NEAR(c->scaleFactor(), row.scale, 1e-4f) << row.w << "x" << row.h;
        // The canvas size is the screen divided by the scale, so one axis matches the design and
        // the other may exceed it: 1024 x 768 at 1.28 gives 800 x 600. The small slack covers
        // rounding on the axis that matches.
        EXPECT_GE(c->size().x, 800 - 1e-3f);
        EXPECT_GE(c->size().y, 480 - 1e-3f);
    }
}

TEST(CanvasScaling, DesignOf800x480FillsA1920x1080Screen) {
    Runtime rt(uiOptions(1920, 1080));
    Canvas* c = Canvas::Create();
    struct Row {
        float match, scale;
    };
    // Match 0 follows the width (1920 / 800 = 2.4) and match 1 the height (1080 / 480 = 2.25).
    // Halfway is the geometric mean, about 2.3238; the plain average, 2.325, would miss the 1e-4
    // tolerance.
    for (Row row : {Row{0, 2.4f}, Row{1, 2.25f}, Row{0.5f, std::sqrt(2.4f * 2.25f)}}) {
        c->matchWidthOrHeight = row.match;
        EXPECT_NEAR(c->scaleFactor(), row.scale, 1e-4f) << "match " << row.match;
    }
    // The rect checks below rely on this match value: the scale stays 2.4, and the canvas is 1080
    // / 2.4 = 450 units high, less than the design's 480.
    c->matchWidthOrHeight = 0;
    EXPECT_NEAR(c->size().x, 800, 1e-3f);
    EXPECT_NEAR(c->size().y, 450, 1e-3f);

    // 100 x 50 at (10, 20) from the bottom-left corner.
    RectTransform* a = RectTransform::Create("a", c);
    a->Place({0, 0}, {10, 20}, {100, 50}, {0, 0});
    // The top edge is 20 + 50 = 70 units above the bottom of the screen, so y measured from the
    // top is 1080 - 168 = 912.
    expectRectNear(a->screenRect(), 24, 1080 - 70 * 2.4f, 240, 120);
    // Stretched over the whole canvas: the whole screen.
    RectTransform* full = RectTransform::Create("full", c);
    full->Stretch();
    expectRectNear(full->screenRect(), 0, 0, 1920, 1080);
    // Top-right corner, pivot top-right, 20 units in from both edges; a child centred in it.
    RectTransform* tr = RectTransform::Create("tr", c);
    tr->Place({1, 1}, {-20, -20}, {200, 100}, {1, 1});
    // The left edge lies 20 + 200 = 220 units from the right of the screen, which puts x at 1920 -
    // 528 = 1392. The top edge is 20 units down, or 48 pixels.
    expectRectNear(tr->screenRect(), 1920 - 220 * 2.4f, 20 * 2.4f, 480, 240);
    RectTransform* kid = RectTransform::Create("kid", tr);
    kid->Place({0.5f, 0.5f}, {0, 0}, {50, 50});
    // The parent's centre is 20 + 100 = 120 units from the right and 20 + 50 = 70 from the top.
    // Half the child is 25 units, or 60 pixels, hence the -60 on both axes.
    expectRectNear(kid->screenRect(), 1920 - 120 * 2.4f - 60, 70 * 2.4f - 60, 120, 120);
    // Local position is the pivot relative to the parent's pivot (the canvas centre).
    RectTransform* mid = RectTransform::Create("mid", c);
    mid->anchorMin = {1, 0};
    mid->anchorMax = {1, 0};
    mid->anchoredPosition = {-10, 20};
    // With an 800 x 450 canvas the bottom-right anchor is (400, -225) from the centre; adding
    // (-10, 20) gives (390, -205).
    EXPECT_NEAR(mid->localPosition().x, 390, 1e-3f);
    EXPECT_NEAR(mid->localPosition().y, -205, 1e-3f);
    // Setting the local position has to work back through the corner anchor: zero means the
    // parent's pivot, so the element lands mid-screen although its anchors stay at the bottom
    // right.
    mid->SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(mid->screenRect().center().x, 960, 1e-2f);
    EXPECT_NEAR(mid->screenRect().center().y, 540, 1e-2f);
    // Insets of a stretched child.
    RectTransform* inset = RectTransform::Create("inset", tr);
    // The first two insets are horizontal and the last two vertical. The 200 x 100 parent shrinks
    // to 180 x 90, with its left edge now 210 units from the right of the screen and its top 25
    // units down.
    inset->Stretch(10, 10, 5, 5);
    expectRectNear(inset->screenRect(), 1920 - 210 * 2.4f, 25 * 2.4f, 180 * 2.4f, 90 * 2.4f);
}

TEST_F(Retained, ClickOnAButtonRunsEachListenerOnceAndOnlyWhileInteractable) {
    Button* b = makeButton("Go", canvas, {300, 200});
    int first = 0, second = 0;
    b->onClick.AddListener([&] { ++first; });
    // The id is kept so that this listener can be removed later while the first one stays
    // attached.
    int id = b->onClick.AddListener([&] { ++second; });
    frame();  // lay out once: clicks hit what was drawn
    click(rt, centre(b));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Idle frames after the release must not repeat the click.
    frame(3);
    EXPECT_EQ(first, 1);

    b->onClick.RemoveListener(id);
    click(rt, centre(b));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);

    b->interactable = false;
    click(rt, centre(b));
    EXPECT_EQ(first, 2);
    // The disabled tint is visible in what is drawn.
    const auto cmds = ui->CommandsOf("Go");
    // Stops the test here if the button drew nothing, since the next line indexes the list.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_NEAR(cmds[0]->backgroundColor.a, 0.5f, 1e-3f);

    // A click beside the button does nothing; a touch tap works like the mouse.
    b->interactable = true;
    // The button reaches 50 pixels either side of its centre, so 200 to the right is well outside
    // it.
    click(rt, centre(b) + Vector2(200, 0));
    EXPECT_EQ(first, 2);
    // Press and release go in separate frames, so the button sees the touch held before it ends.
    touch(0, TouchPhase::Began, centre(b));
    frame();
    touch(0, TouchPhase::Ended, centre(b));
    frame();
    EXPECT_EQ(first, 3);
}

TEST_F(Retained, InvisibleGroupThatDoesNotBlockRaycastsLetsTheClickThrough) {
    Button* below = makeButton("Below", canvas, {300, 200});
    int belowClicks = 0, overlayClicks = 0;
    below->onClick.AddListener([&] { ++belowClicks; });

    // A full-screen overlay drawn later (on top), holding its own button.
    Panel* overlay = Panel::Create("Overlay", canvas);
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    // Same position and size as the button underneath, so one click point covers both and the
    // counters tell which of them received it.
    Button* inner = makeButton("Inner", overlay, {300, 200});
    inner->onClick.AddListener([&] { ++overlayClicks; });

    group->alpha = 0;
    // Alpha and raycast blocking are independent. Alpha stays 0 in the next two steps as well,
    // where the overlay blocks clicks while still invisible.
    group->blocksRaycasts = false;
    frame();
    EXPECT_EQ(ui->CommandsOf("Overlay").size(), 0u);  // nothing drawn at alpha 0
    click(rt, centre(below));
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(overlayClicks, 0);

    // Blocking again: the overlay's own button is on top and takes the click.
    group->blocksRaycasts = true;
    frame();
    click(rt, centre(below));
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(overlayClicks, 1);

    // Not interactable but blocking: nothing fires at all.
    group->interactable = false;
    frame();
    // The hit still stops at the inner button, which ignores it; it does not fall through to the
    // button below.
    click(rt, centre(below));
    EXPECT_EQ(belowClicks, 1);
    EXPECT_EQ(overlayClicks, 1);

    // Higher sorting order wins over the order of creation.
    group->alpha = 1;
    group->interactable = true;
    Canvas* top = Canvas::Create("Top");
    top->sortingOrder = 5;
    canvas->sortingOrder = 10;
    frame();
    click(rt, centre(below));
    EXPECT_EQ(overlayClicks, 2);
    // Dropping this canvas to 0 puts it under the other one at 5, so the new button there takes
    // the same click point.
    canvas->sortingOrder = 0;
    Button* onTop = makeButton("OnTop", top, {300, 200});
    int topClicks = 0;
    onTop->onClick.AddListener([&] { ++topClicks; });
    frame();
    click(rt, centre(below));
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(overlayClicks, 2);
}

// A click needs the press and the release on the same widget. The pressed widget is remembered
// from the press, so moving away and releasing elsewhere clears it without firing either button.
TEST_F(Retained, APressThatBeginsOnOneWidgetAndEndsOnAnotherFiresNothing) {
    Button* a = makeButton("A", canvas, {100, 200});
    Button* b = makeButton("B", canvas, {500, 200});
    int ca = 0, cb = 0;
    a->onClick.AddListener([&] { ++ca; });
    b->onClick.AddListener([&] { ++cb; });
    frame();
    mouseMove(centre(a));
    mouseDown(centre(a));
    frame();
    EXPECT_TRUE(a->isPressed());
    mouseMove(centre(b));
    frame();
    mouseUp(centre(b));
    frame();
    EXPECT_EQ(ca, 0);
    EXPECT_EQ(cb, 0);
    EXPECT_FALSE(a->isPressed());

    // The same with a finger, and a finger that wanders off and comes back still clicks.
    touch(1, TouchPhase::Began, centre(a));
    frame();
    touch(1, TouchPhase::Moved, centre(b));
    frame();
    touch(1, TouchPhase::Ended, centre(b));
    frame();
    EXPECT_EQ(ca + cb, 0);
    touch(2, TouchPhase::Began, centre(a));
    frame();
    // Three pixels is far less than the 50 from centre to edge, so the finger is still on the
    // button and the small movement does not cancel the click.
    touch(2, TouchPhase::Moved, centre(a) + Vector2(3, 0));
    frame();
    touch(2, TouchPhase::Ended, centre(a) + Vector2(3, 0));
    frame();
    EXPECT_EQ(ca, 1);
    EXPECT_EQ(cb, 0);
}

TEST_F(Retained, SliderFollowsPressAndDragAndToggleFlips) {
    RectTransform* srt = RectTransform::Create("Quality", canvas);
    srt->Place({0, 0}, {100, 100}, {400, 40}, {0, 0});
    srt->gameObject()->AddComponent<Image>();
    Slider* slider = srt->gameObject()->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("Fill", srt);
    fill->Stretch();
    fill->gameObject()->AddComponent<Image>();
    // The slider drives this rect through its right anchor: value 0.5 sets anchorMax.x to 0.5,
    // which the checks below read directly.
    slider->fillRect = fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    frame();

    Rect r = srt->screenRect();
    // The slider spans x 100 to 500, so a quarter of the way is x = 200 and three quarters is x =
    // 400. The press alone already sets the value, before any drag.
    Vector2 quarter{r.x + r.width * 0.25f, r.center().y};
    Vector2 threeQuarters{r.x + r.width * 0.75f, r.center().y};
    mouseMove(quarter);
    mouseDown(quarter);
    frame();
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    mouseMove(threeQuarters);
    frame();
    EXPECT_NEAR(slider->value(), 0.75f, 0.01f);
    mouseMove({r.xMax() + 300, r.center().y});  // past the end: clamped
    frame();
    mouseUp({r.xMax() + 300, r.center().y});
    frame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // One call for each change: about 0.25, about 0.75, then 1. Releasing at the clamped end adds
    // no fourth call.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);
    slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    slider->SetValueWithoutNotify(0.2f);
    // The fourth call came from SetValue(0.5f); the silent setter added none.
    EXPECT_EQ(seen.size(), 4u);
    // NaN compares false against both ends of a range, so a simple clamp can let it through. The
    // slider must settle on 0 instead.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);

    RectTransform* trt = RectTransform::Create("Lefthand", canvas);
    trt->Place({0, 0}, {100, 300}, {40, 40}, {0, 0});
    trt->gameObject()->AddComponent<Image>();
    Toggle* toggle = trt->gameObject()->AddComponent<Toggle>();
    RectTransform* mark = RectTransform::Create("Check", trt);
    mark->Stretch(5, 5, 5, 5);
    // The graphic is drawn while the toggle is on. The toggle starts on, so the mark is recorded
    // before the first click and that click turns it off.
    toggle->graphic = mark->gameObject()->AddComponent<Image>();
    std::vector<bool> states;
    toggle->onValueChanged.AddListener([&](bool on) { states.push_back(on); });
    frame();
    EXPECT_EQ(ui->CommandsOf("Check").size(), 1u);
    click(rt, centre(toggle));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(states, std::vector<bool>{false});
    EXPECT_EQ(ui->CommandsOf("Check").size(), 0u);  // check mark hidden
    toggle->SetIsOn(false);                         // no change, no call
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(Retained, ScrollViewDragsItsContentWithinBoundsAndClipsIt) {
    RectTransform* view = RectTransform::Create("Missions", canvas);
    view->Place({0, 0}, {100, 100}, {300, 200}, {0, 0});
    view->gameObject()->AddComponent<Image>();
    ScrollRect* scroll = view->gameObject()->AddComponent<ScrollRect>();
    // With inertia the content could keep moving after the release, and the exact positions
    // checked below would not hold.
    scroll->inertia = false;
    RectTransform* content = RectTransform::Create("Content", view);
    // Anchored and pivoted at the view's top edge and as wide as the view, so anchoredPosition.y
    // reads directly as the distance scrolled: 0 at the top, growing as the content moves up.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 600};
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 10;
    // Six rows of 90 and five gaps of 10 take 590 of the content's 600 units.
    for (int i = 0; i < 6; ++i) {
        RectTransform* row = RectTransform::Create("Row" + std::to_string(i), content);
        row->sizeDelta = {0, 90};
        row->gameObject()->AddComponent<Image>();
    }
    scroll->content = content;
    frame();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    // Rows stack from the top, 90 high with 10 between them.
    Rect viewRect = view->screenRect();
    Rect row1 = content->transform()->GetChild(1)->gameObject()->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(row1.y, viewRect.y + 100, 0.01f);
    EXPECT_NEAR(row1.height, 90, 0.01f);
    // Rows outside the view are clipped to it.
    const auto row5 = ui->CommandsOf("Row5");
    // Row 5 starts 5 * 100 = 500 units down, outside the 200-high view, yet it is still recorded
    // and relies on its clip rect to stay hidden.
    ASSERT_EQ(row5.size(), 1u);
    EXPECT_TRUE(row5[0]->clip);
    expectRectNear(row5[0]->clipRect, viewRect.x, viewRect.y, viewRect.width, viewRect.height);

    // Drag up by 150 pixels in steps of 30.
    Vector2 start = viewRect.center();
    mouseMove(start);
    mouseDown(start);
    frame();
    // The first 30-pixel step crosses the threshold and becomes the origin of the drag, so 150
    // pixels of travel scroll the content by 150 - 30 = 120.
    for (int k = 1; k <= 5; ++k) {
        mouseMove(start - Vector2(0, 30.0f * k));
        frame();
    }
    mouseUp(start - Vector2(0, 150));
    frame();
    // The list follows from where the drag began (past the 10-pixel threshold).
    EXPECT_NEAR(content->anchoredPosition.y, 120, 0.5f);
    // Far beyond the end it stops with the last row at the bottom (600 - 200 = 400).
    mouseDown(start);
    frame();
    // Starting from 120, the nine steps after the first would carry the content to 1020, so the
    // limit of 400 is what stops it.
    for (int k = 1; k <= 10; ++k) {
        mouseMove(start - Vector2(0, 100.0f * k));
        frame();
    }
    mouseUp(start - Vector2(0, 1000));
    frame();
    EXPECT_NEAR(content->anchoredPosition.y, 400, 0.5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    // Position 1 is the top. It takes effect at once, with no frame needed before the check.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(Retained, TextRecordsItsRichTextRunsScaledAndAligned) {
    // The canvas created below belongs to this newer runtime, not to the fixture's, which is why
    // the commands are read from its own module.
    Runtime big(uiOptions(1600, 960));  // twice the design
    UIModule* m = big.AddModule(std::make_unique<UIModule>(&big));
    Canvas* c = Canvas::Create("Drift");
    RectTransform* coins = RectTransform::Create("totalCoins", c);
    coins->Place({0, 0}, {0, 0}, {300, 40}, {0, 0});
    Text* t = coins->gameObject()->AddComponent<Text>();
    t->fontSize = 16;
    t->color = Color::white();
    t->alignment = TextAnchor::MiddleRight;
    t->text = "12 345 <color=yellow><size=24>+5</size></color>";
    big.Tick(1.0f / 45);
    const auto cmds = m->CommandsOf("totalCoins");
    ASSERT_EQ(cmds.size(), 1u);
    const UICommand& cmd = *cmds[0];
    EXPECT_EQ(cmd.type, UICommandType::Text);
    EXPECT_EQ(cmd.plainText, "12 345 +5");
    EXPECT_EQ(cmd.fontSize, 16);
    EXPECT_NEAR(cmd.pixelScale, 2.0f, 1e-4f);  // glyphs rasterised at 32 and 48 pixels
    // The element sits in the bottom-left corner and its 300 x 40 units double to 600 x 80 pixels,
    // so its top is at 960 - 80 = 880.
    expectRectNear(cmd.rect, 0, 960 - 80, 600, 80);
    auto runs = cmd.layout->Runs();
    // The nested colour and size tags apply to the same characters, so they make one run and not
    // two.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "12 345 ");
    EXPECT_EQ(runs[0].color, Color::white());
    EXPECT_EQ(runs[1].text, "+5");
    EXPECT_EQ(runs[1].fontSize, 24);
    EXPECT_EQ(runs[1].color, Color(1, 1, 0, 1));
    EXPECT_NEAR(runs[1].rect.xMax(), 300, 0.5f);  // right-aligned, in canvas units

    // Long text wraps at the rect and lines below it are dropped.
    t->alignment = TextAnchor::UpperLeft;
    t->text = "one two three four five six seven eight nine ten eleven twelve";
    coins->sizeDelta = {120, 40};
    big.Tick(1.0f / 45);
    // The list is a temporary but holds pointers to the recorded commands. This one is used up
    // before the next Tick records another frame.
    const UICommand* wrapped = m->CommandsOf("totalCoins")[0];
    EXPECT_GE(wrapped->layout->lineCount(), 1);
    EXPECT_LE(wrapped->layout->size().y, 40.5f);
    // Words on dropped lines are missing from the recorded text as well, so it is shorter than the
    // source.
    EXPECT_LT(wrapped->plainText.size(), t->text.size());
    t->verticalOverflow = VerticalWrapMode::Overflow;
    big.Tick(1.0f / 45);
    EXPECT_GT(m->CommandsOf("totalCoins")[0]->layout->lineCount(), 2);
}

TEST_F(Retained, AnimationStatesPlayReplayAndChain) {
    RectTransform* el = RectTransform::Create("textPointEnd", canvas);
    auto* group = el->gameObject()->AddComponent<CanvasGroup>();
    Animator* anim = el->gameObject()->AddComponent<Animator>();
    AnimatorClip good("PointGood", 0.5f);
    good.next = "Idle";
    // Each curve goes from (time, value) to (time, value). Alpha finishes at 0.25 s, halfway
    // through the clip, while scale and position run the full 0.5 s.
    good.Add(AnimatedProperty::Scale, AnimationCurve::Linear(0, 2, 0.5f, 1))
        .Add(AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 0.5f, 50))
        .Add(AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.25f, 1));
    anim->AddState(good);
    AnimatorClip idle("Idle", 1, true);
    idle.Add(AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 360));
    anim->AddState(idle);

    anim->Play("PointGood");
    EXPECT_FLOAT_EQ(el->localScale().x, 2.0f);  // the first pose at once
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Five steps of 0.05 s reach the middle of the clip: scale is halfway from 2 to 1, y halfway
    // to 50, and alpha has just reached its end.
    rt.RunSeconds(0.25f, 0.05f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(el->localScale().x, 1.5f, 1e-3f);
    EXPECT_NEAR(el->anchoredPosition.y, 25, 1e-2f);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);

    anim->Replay();
    EXPECT_EQ(anim->currentStateName(), "PointGood");
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(el->localScale().x, 2.0f);
    // 0.6 s overruns the 0.5 s clip, so the animator follows its next state. Idle animates
    // rotation alone and leaves scale and y where the first clip ended.
    rt.RunSeconds(0.6f, 0.05f);
    EXPECT_EQ(anim->currentStateName(), "Idle");  // moved on by itself
    EXPECT_FLOAT_EQ(el->localScale().x, 1.0f);    // last frame of PointGood held
    EXPECT_NEAR(el->anchoredPosition.y, 50, 1e-3f);

    anim->speed = 2;
    // Restarts Idle from its beginning, discarding the time it has run since the chain. At speed
    // 2, 0.25 s advances the 1 s clip by half, which is 180 degrees.
    anim->Play("Idle", 0);
    rt.RunSeconds(0.25f, 0.05f);
    EXPECT_NEAR(el->rotationZ(), 180, 0.5f);

    LogCapture cap;
    // Asking twice must log one message, and an unknown name must leave the current state playing.
    anim->Play("PointBad");
    anim->Play("PointBad");
    EXPECT_EQ(cap.count("no state named 'PointBad'"), 1);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    // Time scale 0 (pause) freezes a normal animator but not an unscaled one.
    Time::SetTimeScale(0);
    float before = anim->normalizedTime();
    rt.RunSeconds(0.2f, 0.05f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), before);
    anim->useUnscaledTime = true;
    // At speed 2 these 0.2 s add 0.4 to a time of about 0.5. That stays below 1, so the comparison
    // does not depend on what happens at the end of the clip.
    rt.RunSeconds(0.2f, 0.05f);
    EXPECT_GT(anim->normalizedTime(), before);
    // The time scale is set through a static call and not on this animator, so it is put back
    // before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(Retained, FilledImageRecordsItsFillAndNothingWhenEmpty) {
    RectTransform* el = RectTransform::Create("imgDamageFill", canvas);
    el->Place({0, 0}, {0, 0}, {200, 20}, {0, 0});
    Image* img = el->gameObject()->AddComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = ImageFillMethod::Horizontal;
    img->color = Color(1, 0, 0, 1);
    img->SetFillAmount(0.3f);
    frame();
    auto cmds = ui->CommandsOf("imgDamageFill");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(cmds[0]->filled);
    EXPECT_FLOAT_EQ(cmds[0]->fillAmount, 0.3f);
    EXPECT_EQ(cmds[0]->backgroundColor, Color(1, 0, 0, 1));
    // A negative amount counts as empty, and an empty image records no command at all, not one of
    // zero width.
    img->SetFillAmount(-4);
    frame();
    EXPECT_TRUE(ui->CommandsOf("imgDamageFill").empty());
    // Retained commands come before (under) the immediate-mode ones.
    img->SetFillAmount(1);
    auto* p = GameObject::Create("hud")->AddComponent<GuiProbe>();
    p->draw = [] { GUI::Label(Rect(0, 0, 50, 20), "over"); };
    frame();
    const auto& all = ui->lastFrameCommands();
    // Exactly two, the full image and the label, so the order can be checked by index.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].source, UICommandSource::Retained);
    EXPECT_EQ(all[1].source, UICommandSource::Immediate);
}

}  // namespace

namespace {

// Keeps what it was asked to draw, as a window's backend would draw it.
class KeepingBackend : public UIBackend {
public:
    // Not owned: the vector must outlive the backend. Each Draw overwrites it, so it ends up
    // holding the last frame drawn.
    std::vector<UICommand>* into;
    explicit KeepingBackend(std::vector<UICommand>* v) : into(v) {}
    void Draw(const std::vector<UICommand>& commands, int, int) override { *into = commands; }
};

// The same small screen: a list of three rows, a text that changes, an immediate label.
struct Screenful {
    // Built afresh for each run, so that two instances go through the same construction and their
    // recorded commands can be compared one by one.
    Runtime rt{uiOptions(800, 480)};
    UIModule* ui = rt.AddModule(std::make_unique<UIModule>(&rt));
    Text* text = nullptr;
    Screenful() {
        Canvas* canvas = Canvas::Create("Canvas");
        RectTransform* list = RectTransform::Create("List", canvas);
        list->Place({0, 0}, {50, 50}, {200, 300}, {0, 0});
        list->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 5;
        for (int i = 0; i < 3; ++i) {
            RectTransform* row = RectTransform::Create("Row" + std::to_string(i), list);
            row->sizeDelta = {0, 40};
            row->gameObject()->AddComponent<Image>();
        }
        RectTransform* t = RectTransform::Create("Score", canvas);
        t->Place({0, 0}, {400, 400}, {300, 40}, {0, 0});
        text = t->gameObject()->AddComponent<Text>();
        text->text = "Score 1";
        // Adds an immediate-mode command to the frame, so the comparison covers both kinds of
        // drawing and their order.
        struct Hud : Component {
            void OnGUI() override { GUI::Label(Rect(10, 10, 100, 20), "HUD"); }
        };
        GameObject::Create("Hud")->AddComponent<Hud>();
    }
};

}  // namespace

TEST(RetainedLazy, WithoutABackendTheCanvasesAreWalkedOnAskingAndGiveWhatADrawnFrameGives) {
    // Both runs get the same number of frames, and the text changes before the last one. Commands
    // left over from an earlier frame would show up as "Score 1".
    auto play = [](Screenful& s) {
        s.rt.RunFrames(2, 1.0f / 45);
        s.text->text = "Score 2";
        s.rt.RunFrames(1, 1.0f / 45);
    };
    // Declared outside the block because the backend writes into it and the comparison reads it
    // after that runtime is gone.
    std::vector<UICommand> drawnFrame;
    {
        // One runtime at a time: the GUI calls go to the current one.
        Screenful drawn;
        drawn.ui->SetBackend(std::make_unique<KeepingBackend>(&drawnFrame));
        play(drawn);
    }
    Screenful lazy;
    play(lazy);
    // No backend was set, so asking for the commands is what causes the canvases to be walked.
    const std::vector<UICommand>& asked = lazy.ui->lastFrameCommands();
    // Equal sizes are required before the loop, which uses one index for both lists. The minimum
    // on the next line keeps two nearly empty lists from passing as a match.
    ASSERT_EQ(asked.size(), drawnFrame.size());
    ASSERT_GE(asked.size(), 5u);  // three rows, the text, the label
    for (size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i].owner, drawnFrame[i].owner);
        EXPECT_EQ(asked[i].plainText, drawnFrame[i].plainText);
        EXPECT_EQ(asked[i].sequence, drawnFrame[i].sequence);
        EXPECT_NEAR(asked[i].rect.y, drawnFrame[i].rect.y, 1e-3f);
    }
    EXPECT_NE(lazy.ui->FindCommand("Score 2"), nullptr);
    EXPECT_EQ(lazy.ui->FindCommand("Score 1"), nullptr);
    EXPECT_NE(lazy.ui->FindCommand("HUD"), nullptr);
    // The list was laid out although nothing was drawn: rows stack 45 apart.
    auto row0 = lazy.ui->CommandsOf("Row0"), row1 = lazy.ui->CommandsOf("Row1");
    ASSERT_EQ(row0.size(), 1u);
    ASSERT_EQ(row1.size(), 1u);
    // A row is 40 high and the list's spacing is 5.
    EXPECT_NEAR(row1[0]->rect.y - row0[0]->rect.y, 45, 1e-3f);
}
