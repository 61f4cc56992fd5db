// The immediate-mode pass: what a label records, matrices, depth order, styles and
// skins, and buttons answering the mouse and touches.
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIUtility.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace sp;
using namespace sp::test;

namespace {

// Tests the GUI by what it records, not by pixels: probes issue GUI calls from their callbacks, a
// frame runs them, and the module's command list for that frame is compared with the expected
// rects, colours, order and flags. Simulated mouse and touch input is queued before the frame that
// should see it, and clicks are counted in locals the callbacks capture. Later steps of a test
// build on the counts and the pressed state left by earlier ones. Text measuring is tested apart,
// directly on a style.
struct ImmediateGUI_ : ::testing::Test {
    Runtime rt{uiOptions()};
    // Ownership goes to the runtime, which hands back this plain pointer. It must stay declared
    // after rt, because members are initialised in order of declaration.
    UIModule* ui = rt.AddModule(std::make_unique<UIModule>(&rt));

    // The callback stays with the component and runs again in later frames, so locals captured by
    // reference must live until the test's last frame.
    GuiProbe* probe(const std::string& name, std::function<void()> fn) {
        auto* p = GameObject::Create(name)->AddComponent<GuiProbe>();
        p->draw = std::move(fn);
        return p;
    }
    void frame() { rt.Tick(1.0f / 45); }
};

// Compares with a small tolerance, since rotated rects come out of floating-point trigonometry and
// are rarely exact.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(ImmediateGUI_, LabelIsRecordedAtTheRectAndFontSizeAskedWithItsStyle) {
    auto skin = GUISkin::CreateDefault();
    GUIStyle goal("GameLabelTopLeft");
    goal.fontSize = 19;
    goal.alignment = TextAnchor::UpperRight;
    goal.normal.textColor = Color::white();
    skin->AddStyle(goal);
    probe("Main Camera", [&] {
        GUI::SetSkin(skin);
        GUI::SetColor(Color(1, 0, 0, 1));
        GUI::Label(Rect(10, 20, 200, 30), "Reach the <color=#00ff00ff>finish</color>",
                   GUI::skin()->GetStyle("GameLabelTopLeft"));
    });
    frame();
    const auto& cmds = ui->lastFrameCommands();
    ASSERT_EQ(cmds.size(), 1u);
    const UICommand& c = cmds[0];
    EXPECT_EQ(c.type, UICommandType::Label);
    expectRect(c.rect, 10, 20, 200, 30);
    EXPECT_EQ(c.fontSize, 19);
    EXPECT_EQ(c.styleName, "GameLabelTopLeft");
    EXPECT_EQ(c.owner, "Main Camera");
    EXPECT_EQ(c.plainText, "Reach the finish");
    EXPECT_EQ(c.color, Color(1, 0, 0, 1));  // style white x GUI colour red
    // Right-aligned text ends at the rect's right edge; the tagged word is green.
    auto runs = c.layout->Runs();
    // The text splits where the colour changes. The tagged run keeps its own green and is not
    // multiplied by the GUI colour: (0,1,0) times red would come out black. The right edge below
    // is 10 + 200 = 210.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs.back().rect.xMax(), 210.0f, 0.5f);
    EXPECT_EQ(runs.back().text, "finish");
    EXPECT_EQ(runs.back().color, Color(0, 1, 0, 1));
    EXPECT_EQ(runs.front().color, Color(1, 0, 0, 1));
}

// Layouts are kept from frame to frame; each label still gets its own, placed in its rect,
// and a new text, size or colour is laid out anew.
TEST_F(ImmediateGUI_, RepeatedLabelsKeepTheirOwnPlaceSizeAndColour) {
    GUIStyle style("Speed");
    style.fontSize = 20;
    style.alignment = TextAnchor::UpperRight;
    style.normal.textColor = Color::white();
    std::string speed = "42.0";
    Color tint = Color::white();
    probe("Hud", [&] {
        GUI::SetColor(tint);
        GUI::Label(Rect(0, 0, 100, 30), speed, style);
        GUI::Label(Rect(300, 200, 100, 30), speed, style);
    });
    // Round 0 draws "42.0" and round 1 "57.3", both white at size 20; round 2 keeps "57.3" but at
    // size 30 in red. A change of text is thus checked apart from a change of size and colour, and
    // the callback sees both through its reference captures.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        frame();
        const auto& cmds = ui->lastFrameCommands();
        ASSERT_EQ(cmds.size(), 2u);
        // Both labels have the same text and style, so a layout shared between them would put both
        // in one place. The right edges expected below are 0 + 100 and 300 + 100.
        EXPECT_NE(cmds[0].layout, cmds[1].layout);
        auto a = cmds[0].layout->Runs(), b = cmds[1].layout->Runs();
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(a.back().rect.xMax(), 100.0f, 0.5f);
        EXPECT_NEAR(b.back().rect.xMax(), 400.0f, 0.5f);
        EXPECT_NEAR(b.back().rect.y - a.back().rect.y, 200.0f, 0.5f);
        EXPECT_EQ(cmds[0].plainText, speed);
        EXPECT_EQ(a.back().color, tint);
        EXPECT_EQ(a.back().fontSize, style.fontSize);
        // Next round: another text, then another size and colour.
        if (round == 0) speed = "57.3";
        if (round == 1) {
            style.fontSize = 30;
            tint = Color(1, 0, 0, 1);
        }
    }
}

TEST_F(ImmediateGUI_, RotationAboutAPivotMovesTheRecordedRectAndStateResetsPerComponent) {
    probe("arrow", [&] {
        GUIUtility::RotateAroundPivot(90, {100, 100});
        GUI::DrawTexture(Rect(100, 100, 40, 10), nullptr);
        // Back to identity, so that the half turn is judged alone, with nothing left of the
        // quarter turn.
        GUI::SetMatrix(Matrix4x4::identity());
        GUIUtility::RotateAroundPivot(180, {120, 105});  // about the rect's centre
        GUI::DrawTexture(Rect(100, 100, 40, 10), nullptr);
        GUIUtility::RotateAroundPivot(10, {0, 0});  // left set: must not leak
    });
    probe("next", [&] { GUI::Box(Rect(5, 5, 10, 10), ""); });
    frame();
    const auto& cmds = ui->lastFrameCommands();
    ASSERT_EQ(cmds.size(), 3u);
    // Clockwise on screen: the rect's right end swings down.
    expectRect(cmds[0].rect, 90, 100, 10, 40);
    // Corner 1 is the top-right, (140,100). Its offset (40,0) from the pivot turns into (0,40),
    // which gives (100,140). The bottom-left corner likewise goes from (100,110) to (90,100),
    // which is why the bounds start at x 90.
    EXPECT_NEAR(cmds[0].corners[1].x, 100, 1e-3f);
    EXPECT_NEAR(cmds[0].corners[1].y, 140, 1e-3f);
    // The rect as passed in is kept beside the transformed bounds.
    expectRect(cmds[0].localRect, 100, 100, 40, 10);
    // A half turn about the centre maps the rect onto itself, so the bounds cannot show that it
    // happened; only the corners can.
    expectRect(cmds[1].rect, 100, 100, 40, 10);
    EXPECT_NEAR(cmds[1].corners[0].x, 140, 1e-3f);  // top-left went to bottom-right
    EXPECT_NEAR(cmds[1].corners[0].y, 110, 1e-3f);
    expectRect(cmds[2].rect, 5, 5, 10, 10);
}

TEST_F(ImmediateGUI_, LargerDepthIsDrawnFirst) {
    probe("front", [] {
        GUI::SetDepth(1);
        GUI::Label(Rect(0, 0, 100, 30), "front");
    });
    probe("back", [] {
        GUI::SetDepth(2);
        GUI::Label(Rect(0, 0, 100, 30), "back");
    });
    probe("plain", [] { GUI::Label(Rect(0, 0, 100, 30), "plain"); });
    frame();
    const auto& cmds = ui->lastFrameCommands();
    ASSERT_EQ(cmds.size(), 3u);
    // This probe was created second, so it is its depth and not creation order that puts it first.
    EXPECT_EQ(cmds[0].plainText, "back");
    EXPECT_EQ(cmds[0].depth, 2);
    EXPECT_EQ(cmds[1].plainText, "front");
    EXPECT_EQ(cmds[2].plainText, "plain");
}

TEST_F(ImmediateGUI_, ButtonFiresOnceOnReleaseInsideAndNotWhenTheReleaseIsElsewhere) {
    int a = 0, b = 0;
    probe("buttons", [&] {
        // The return value is the click itself, so counting true results over several frames
        // exposes both missed and repeated clicks.
        if (GUI::Button(Rect(50, 50, 100, 40), "A")) ++a;
        if (GUI::Button(Rect(300, 50, 100, 40), "B")) ++b;
    });
    mouseMove({60, 60});
    mouseDown({60, 60});
    frame();
    EXPECT_EQ(a, 0);  // not on the press
    frame();          // held: drawn pressed
    EXPECT_TRUE(ui->lastFrameCommands()[0].active);
    EXPECT_FALSE(ui->lastFrameCommands()[1].active);
    mouseUp({60, 60});
    frame();
    EXPECT_EQ(a, 1);
    frame();
    frame();
    EXPECT_EQ(a, 1);

    // Pressed on A, released on B: neither.
    mouseDown({60, 60});
    frame();
    // A click needs press and release on the same button. A loses it because the release falls
    // outside, and B gets none because the press was not its own.
    mouseMove({310, 60});
    frame();
    mouseUp({310, 60});
    frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // A finger works the same way.
    touch(3, TouchPhase::Began, {320, 70});
    frame();
    touch(3, TouchPhase::Ended, {320, 70});
    frame();
    EXPECT_EQ(b, 1);
    // A cancelled touch clicks nothing.
    touch(4, TouchPhase::Began, {320, 70});
    frame();
    // Ending and cancelling both finish the touch, but only an ended one counts as a release.
    touch(4, TouchPhase::Canceled, {320, 70});
    frame();
    EXPECT_EQ(b, 1);
}

TEST_F(ImmediateGUI_, OnlyTheTopmostOfOverlappingButtonsTakesTheClickAndDisabledOnesNone) {
    int below = 0, above = 0, disabled = 0;
    probe("menu", [&] {
        GUI::SetDepth(5);
        if (GUI::Button(Rect(0, 0, 200, 200), "below")) ++below;
    });
    probe("hud", [&] {
        GUI::SetDepth(0);
        if (GUI::Button(Rect(50, 50, 50, 50), "above")) ++above;
        // Affects the controls issued after it, so "above" stays clickable while "off" does not.
        GUI::SetEnabled(false);
        if (GUI::Button(Rect(150, 150, 40, 40), "off")) ++disabled;
    });
    // This point lies in both rects; the smaller depth, drawn later, wins. The next point,
    // (20,20), lies only in "below".
    click(rt, {60, 60});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    click(rt, {20, 20});
    EXPECT_EQ(below, 1);
    click(rt, {160, 160});  // under a disabled button: the one below gets it
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(below, 2);
    const UICommand* off = ui->FindCommand("off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->enabled);
    // A disabled button is still recorded, but faded through its alpha.
    EXPECT_LT(off->color.a, 1.0f);
}

TEST_F(ImmediateGUI_, MissingStyleAndCallsOutsideOnGUIAreReportedOnceAndHarmless) {
    LogCapture cap;
    probe("writer", [&] {
        // An unknown name still yields a style that can be written to: the size 30 set here
        // reaches the recorded command.
        GUIStyle& s = GUI::skin()->GetStyle("NoSuchStyle");
        s.fontSize = 30;
        GUI::Label(Rect(0, 0, 100, 40), "still shown", s);
    });
    frame();
    frame();
    EXPECT_EQ(cap.count("no style named 'NoSuchStyle'"), 1);
    const UICommand* c = ui->FindCommand("still shown");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->fontSize, 30);

    // No OnGUI call is running here. The three calls, two labels and a button, share a single
    // report, and the button answers false.
    GUI::Label(Rect(0, 0, 10, 10), "outside");
    GUI::Label(Rect(0, 0, 10, 10), "outside");
    EXPECT_FALSE(GUI::Button(Rect(0, 0, 10, 10), "outside"));
    EXPECT_EQ(cap.count("only be called inside OnGUI"), 1);
}

TEST(GUIStyle, CalcSizeGrowsWithTextAndFontSizeAndWrappingAddsLines) {
    RuntimeOptions o = uiOptions();
    // Measuring works here with a bare runtime, without a UIModule or a frame.
    Runtime rt(o);
    ASSERT_TRUE(Font::Default()->valid()) << "DejaVu Sans (fonts-dejavu-core) is needed";
    GUIStyle s;
    s.fontSize = 14;
    Vector2 shortText = s.CalcSize(GUIContent("Drift"));
    Vector2 longText = s.CalcSize(GUIContent("Drift points"));
    EXPECT_GT(shortText.x, 20);
    EXPECT_LT(shortText.x, 60);
    EXPECT_GT(longText.x, shortText.x);
    EXPECT_FLOAT_EQ(longText.y, shortText.y);
    s.fontSize = 28;
    Vector2 big = s.CalcSize(GUIContent("Drift"));
    // Doubling the font size need only roughly double the width: the margin is 15 percent of the
    // smaller one.
    EXPECT_NEAR(big.x, shortText.x * 2, shortText.x * 0.15f);
    EXPECT_NEAR(big.y, shortText.y * 2, 2.0f);
    // Padding counts; tags do not.
    s.fontSize = 14;
    s.padding = {10, 10, 4, 4};
    Vector2 padded = s.CalcSize(GUIContent("<b>Drift</b>"));
    // The tagged text was measured in bold, so the plain text must be bold too for a fair
    // comparison. What remains is the horizontal padding, 10 + 10 = 20.
    s.fontStyle = FontStyle::Bold;
    s.padding = {};
    EXPECT_NEAR(padded.x, s.CalcSize(GUIContent("Drift")).x + 20, 0.01f);
    s.fontStyle = FontStyle::Normal;
    // Two lines when the text must wrap.
    s.wordWrap = true;
    float one = s.CalcHeight(GUIContent("Time left 01:05"), 1000);
    float full = s.CalcSize(GUIContent("Time left 01:05")).x;
    // At 70 percent of its full width the text no longer fits on one line and wraps into two.
    float two = s.CalcHeight(GUIContent("Time left 01:05"), full * 0.7f);
    EXPECT_NEAR(two, one * 2, 1.0f);
    // Padding was cleared above, so the height of a single line equals the line height with
    // nothing added.
    float h = s.lineHeight();
    EXPECT_NEAR(one, h, 0.01f);
}

}  // namespace

namespace {

// A full-screen overlay canvas (an ad) must cover the immediate-mode pass too; ordinary
// canvases stay under it, whatever their sorting order.
TEST_F(ImmediateGUI_, OverlayCanvasesAreDrawnAfterTheImmediatePass) {
    probe("Pads", [] { GUI::Label(Rect(0, 0, 50, 20), "pad"); });
    Canvas* hud = Canvas::Create("Hud");
    hud->sortingOrder = 50;
    // The image gives the canvas something to draw; each canvas here leaves one command, owned by
    // its image.
    RectTransform::CreateWith<Image>("HudImage", hud);
    Canvas* ad = Canvas::Create("Ad");
    ad->sortingOrder = -5;  // the flag, not the order, puts it on top
    ad->overImmediateGUI = true;
    RectTransform::CreateWith<Image>("AdImage", ad);
    frame();
    std::vector<std::string> owners;
    for (const UICommand& c : ui->lastFrameCommands()) owners.push_back(c.owner);
    EXPECT_EQ(owners, (std::vector<std::string>{"HudImage", "Pads", "AdImage"}));
}

}  // namespace
