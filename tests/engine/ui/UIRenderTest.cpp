// The interface drawn for real: an offscreen GL frame (Mesa's software renderer under
// SDL's offscreen driver) shows the label's glyphs and the image's colour where the
// recorded commands say, and nothing elsewhere. Skipped when no GL context can be had.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace sp;
using namespace sp::test;

namespace {

int brightPixels(const Texture2D& shot, const Rect& gui) {
    int n = 0;
    for (int y = int(gui.yMin()); y < int(gui.yMax()); ++y)
        for (int x = int(gui.xMin()); x < int(gui.xMax()); ++x) {
            Color32 c = shot.GetPixel32(x, shot.height() - 1 - y);  // texture rows start at the bottom
            if (c.r > 128 && c.g > 128 && c.b > 128) ++n;
        }
    return n;
}

TEST(UIRender, LabelAndImagePixelsShowUpWhereTheyWereRecorded) {
    Runtime rt(uiOptions(320, 240));
    RendererOptions ro;
    ro.mode = RenderMode::Offscreen;
    ro.width = 320;
    ro.height = 240;
    ro.vsync = false;
    std::string err;
    Renderer* r = Renderer::Create(rt, ro, &err);
    if (!r || !r->drawing()) GTEST_SKIP() << "no GL context here: " << err;
    UIModule& ui = UIModule::GetOrCreate(rt);

    GUIStyle big("GameLabelLimit");
    big.fontSize = 40;
    big.normal.textColor = Color::white();
    // A picture whose bottom row is red and top row blue: drawn upright.
    auto tex = std::make_shared<Texture2D>(1, 2, false);
    tex->SetFilterMode(FilterMode::Point);
    tex->SetPixel(0, 0, Color(1, 0, 0, 1));
    tex->SetPixel(0, 1, Color(0, 0, 1, 1));
    tex->Apply();
    auto* p = GameObject::Create("writer")->AddComponent<GuiProbe>();
    p->draw = [&] {
        GUI::Label(Rect(20, 20, 280, 60), "!! Wrong Way !!", big);
        GUI::DrawTexture(Rect(20, 120, 40, 80), tex);
    };

    Canvas* canvas = Canvas::Create();
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform* box = RectTransform::Create("damage", canvas);
    box->Place({0, 0}, {200, 20}, {100, 60}, {0, 0});  // 100 x 60 px, 20 px above the bottom
    box->gameObject()->AddComponent<Image>()->color = Color(1, 0, 0, 1);

    rt.Tick(1.0f / 45);
    const UICommand* label = ui.FindCommand("Wrong Way");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontSize, 40);
    auto shot = r->CaptureScreen();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 320);

    // Glyph pixels inside the label's rect; the rest of the frame stays dark.
    int inside = brightPixels(*shot, Rect(20, 20, 280, 60));
    EXPECT_GT(inside, 300);
    EXPECT_LT(inside, 280 * 60 / 2);  // letters, not a filled box
    EXPECT_EQ(brightPixels(*shot, Rect(80, 100, 100, 140)), 0);

    auto at = [&](int x, int guiY) { return shot->GetPixel32(x, shot->height() - 1 - guiY); };
    EXPECT_GT(at(40, 130).b, 200);  // top half blue
    EXPECT_LT(at(40, 130).r, 40);
    EXPECT_GT(at(40, 190).r, 200);  // bottom half red
    EXPECT_LT(at(40, 190).b, 40);

    // The image: red at its centre (GUI y = 240 - 20 - 30), dark beside it.
    Color32 centre = shot->GetPixel32(250, 50);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    Color32 beside = shot->GetPixel32(150, 50);
    EXPECT_LT(beside.r, 40);
}

}  // namespace
