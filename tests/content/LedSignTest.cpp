// The LED road sign: text into lines and dots, scrolling for long texts, the board
// picture, and a board that reads from the side it faces.
#include <gtest/gtest.h>

#include <memory>

#include "WorldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "platform/ledsign/LedFont.h"
#include "platform/ledsign/LedSign.h"

using namespace sp;
using namespace sp::test;

struct LedSignFixture : QuietGameTest {
    void SetUp() override {
        QuietGameTest::SetUp();
        start();
    }
    LedSign* makeSign() {
        GameObject* g = GameObject::Create("Sign");
        return g->AddComponent<LedSign>();
    }
};

TEST_F(LedSignFixture, TextBecomesUpperCaseLinesWithoutMarkup) {
    LedSign* s = makeSign();
    struct Case {
        std::string in;
        std::vector<std::string> lines;
    } cases[] = {
        {"LAP|1/3", {"LAP", "1/3"}},
        {"Finish!", {"FINISH!"}},
        {"Docker Track", {"DOCKER TRACK"}},
        {"<color=orange>1 200</color> DP left", {"1 200 DP LEFT"}},
        {"a|b|c", {"A", "B C"}},  // more lines than the board holds run on in the last
        {"", {""}},
    };
    for (const Case& c : cases) {
        s->SetText(c.in);
        EXPECT_EQ(s->text(), c.in);
        EXPECT_EQ(s->lines(), c.lines) << c.in;
    }
}

TEST_F(LedSignFixture, DotsSpellTheLetters) {
    LedSign* s = makeSign();
    s->SetText("LAP|1/3");
    ASSERT_EQ(s->rows(), 17);
    // Two lines of seven dots fill rows 1..7 and 9..15; "LAP" (17 dots wide) is centred.
    int left = 1 + (s->columns - 2 - LedFont::LineWidth("LAP")) / 2;
    for (int r = 1; r <= 7; ++r) EXPECT_TRUE(s->Led(left, r)) << "the upright of the L, row " << r;
    for (int c = left; c < left + 5; ++c) EXPECT_TRUE(s->Led(c, 7)) << "the foot of the L";
    EXPECT_FALSE(s->Led(left + 1, 1));
    EXPECT_FALSE(s->Led(left - 1, 4));
    // The dark column between letters, and the border all round.
    EXPECT_FALSE(s->Led(left + 5, 7));
    for (int c = 0; c < s->columns; ++c) EXPECT_FALSE(s->Led(c, 0));
    for (int r = 0; r < s->rows(); ++r) EXPECT_FALSE(s->Led(0, r));
    // The "1" of the second line: its upright is the middle column of the glyph.
    int left2 = 1 + (s->columns - 2 - LedFont::LineWidth("1/3")) / 2;
    for (int r = 9; r <= 15; ++r) EXPECT_TRUE(s->Led(left2 + 2, r)) << "row " << r;
    // A single line sits in the middle rows.
    s->SetText("GO");
    int top = (s->rows() - 7) / 2;
    EXPECT_FALSE(s->Led(1 + (s->columns - 2 - LedFont::LineWidth("GO")) / 2, top - 1));
    EXPECT_TRUE(s->Led(1 + (s->columns - 2 - LedFont::LineWidth("GO")) / 2 + 1, top));  // top bar of the G
}

TEST_F(LedSignFixture, LongTextScrollsShortTextStays) {
    LedSign* s = makeSign();
    s->SetText("NOT ENOUGHT DRIFT POINTS");  // 24 letters: wider than 94 dots
    ASSERT_GT(LedFont::LineWidth(s->lines()[0]), s->columns - 2);
    EXPECT_EQ(s->ScrollOffset(0), 0);
    rt->RunSeconds(1.0f, 1.0f / 45.0f);
    int moved = s->ScrollOffset(0);
    EXPECT_NEAR(moved, int(s->scrollDotsPerSecond), 2);
    // Scrolling runs right to left: the text's left edge starts at the right border.
    s->SetText("NOT ENOUGHT DRIFT POINTS");
    EXPECT_EQ(s->ScrollOffset(0), moved) << "setting the same text again does not restart it";
    s->SetText("FINISH!");
    EXPECT_EQ(s->ScrollOffset(0), 0);
    rt->RunSeconds(1.0f, 1.0f / 45.0f);
    EXPECT_EQ(s->ScrollOffset(0), 0);
}

TEST_F(LedSignFixture, BoardPictureShowsLitAndDarkDots) {
    LedSign* s = makeSign();
    s->SetText("LAP|1/3");
    auto tex = s->texture();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), s->columns * s->pixelsPerDot);
    EXPECT_EQ(tex->height(), s->rows() * s->pixelsPerDot);
    int left = 1 + (s->columns - 2 - LedFont::LineWidth("LAP")) / 2;
    auto dotCentre = [&](int col, int row) {
        // Texture row 0 is the bottom of the board.
        int x = col * s->pixelsPerDot + 1, y = (s->rows() - 1 - row) * s->pixelsPerDot + 1;
        return tex->GetPixel32(x, y);
    };
    EXPECT_EQ(dotCentre(left, 4), Color32(s->litColor));
    EXPECT_EQ(dotCentre(left + 1, 1), Color32(s->darkColor));
    EXPECT_EQ(tex->GetPixel32(left * s->pixelsPerDot + s->pixelsPerDot - 1, 0), Color32(s->backColor));
    // New text redraws the picture.
    s->SetText("GO");
    EXPECT_EQ(s->texture()->GetPixel32(left * s->pixelsPerDot + 1, (s->rows() - 1 - 4) * s->pixelsPerDot + 1),
              Color32(s->darkColor));
}

TEST_F(LedSignFixture, PropReadsFromTheSideItFaces) {
    RendererOptions ro;
    ro.mode = RenderMode::Offscreen;
    ro.width = 480;
    ro.height = 270;
    std::string err;
    Renderer* r = Renderer::Create(*rt, ro, &err);
    ASSERT_NE(r, nullptr) << err;
    // A board facing +Z, seen from +Z (the road side) and from behind.
    LedSign* sign = LedSign::CreateSignProp("Sign", nullptr, Vector3::zero(), Quaternion::identity(), 8.0f, 2.0f);
    sign->SetText("HHHHHHHHHHHHHHH|HHHHHHHHHHHHHHH");
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = Color(0, 0, 1, 1);
    auto amberPixels = [&] {
        rt->Tick(1.0f / 45.0f);
        auto shot = r->CaptureScreen();
        int n = 0;
        for (const Color32& p : shot->GetPixels32())
            if (p.r > 110 && p.g > 50 && p.r > p.g && p.b < 50) ++n;  // amber
        return n;
    };
    cam->transform()->SetPosition(Vector3(0, 2.7f, 9));
    cam->transform()->LookAt(Vector3(0, 2.7f, 0));
    int front = amberPixels();
    cam->transform()->SetPosition(Vector3(0, 2.7f, -9));
    cam->transform()->LookAt(Vector3(0, 2.7f, 0));
    int back = amberPixels();
    EXPECT_GT(front, 1000) << "the lit dots show from the front";
    EXPECT_EQ(back, 0) << "nothing shows through the back of the board";
}
