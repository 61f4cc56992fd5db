// Skins read from JSON (and what happens with bad entries), and fonts that cannot be read.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/TextLayout.h"

using namespace sp;
using namespace sp::test;

namespace {

TEST(GUISkinJson, NamedStylesLoadFromTheDataFolderAndBadEntriesAreSkippedWithALogLine) {
    Runtime rt(uiOptions());
    rt.app().dataPath = SP_TEST_DATA_DIR;
    GUISkin::RegisterResourceLoader(rt.resources());
    LogCapture cap;
    auto skin = Resources::Load<GUISkin>("TestGui");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name, "TestGui");
    EXPECT_EQ(skin->label.fontSize, 12);

    const GUIStyle* goal = skin->FindStyle("GameLabelTopLeft");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->fontSize, 19);
    EXPECT_EQ(goal->fontStyle, FontStyle::Bold);
    EXPECT_EQ(goal->alignment, TextAnchor::UpperRight);
    EXPECT_EQ(goal->padding.right, 10);
    EXPECT_EQ(goal->normal.textColor, Color::white());

    // Based on the button: centred, with the given colours.
    const GUIStyle* bt = skin->FindStyle("MissionsBT");
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(bt->fontSize, 18);
    EXPECT_NEAR(bt->normal.backgroundColor.a, 128.0f / 255, 1e-3f);

    // Bad values keep the defaults and say so; a nameless style is dropped.
    const GUIStyle* broken = skin->FindStyle("Broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->fontSize, 12);  // the label's
    EXPECT_TRUE(cap.contains("bad value for 'fontSize'"));
    EXPECT_TRUE(cap.contains("bad value for 'alignment'"));
    EXPECT_TRUE(cap.contains("bad textColor"));
    EXPECT_TRUE(cap.contains("without a name"));
    EXPECT_EQ(skin->customStyleCount(), 3u);

    // Styles are changed in place by the game and the change sticks.
    skin->GetStyle("GameLabelTopLeft").fontSize = 38;
    EXPECT_EQ(skin->FindStyle("GameLabelTopLeft")->fontSize, 38);

    EXPECT_EQ(GUISkin::FromJson("{not json", "x"), nullptr);
    EXPECT_TRUE(cap.contains("not a JSON object"));
    EXPECT_EQ(Resources::Load<GUISkin>("../etc/passwd"), nullptr);
}

TEST(Fonts, AFileThatIsNotAFontStillMeasuresAndNeverDraws) {
    LogCapture cap;
    std::vector<unsigned char> junk(400, 0x5A);
    auto face = FontFace::FromBytes(junk, "junk.ttf");
    EXPECT_FALSE(face->valid());
    EXPECT_TRUE(cap.contains("not a TrueType font"));
    FontMetrics m = face->Metrics(20);
    EXPECT_GT(m.lineHeight(), 15);
    const GlyphInfo& g = face->Glyph('A', 20, true);
    EXPECT_GT(g.advance, 0);
    EXPECT_EQ(g.width, 0);

    auto missing = Font::Load("/nonexistent/font.ttf");
    EXPECT_FALSE(missing->valid());
    TextSettings s;
    s.font = missing;
    s.fontSize = 20;
    auto layout = TextLayout::Build("still laid out", s);
    EXPECT_GT(layout->size().x, 0);
    EXPECT_EQ(layout->lineCount(), 1);

    // Absurd sizes are clamped, not allocated.
    EXPECT_EQ(FontFace::ClampSize(100000), FontFace::kMaxPixelSize);
    EXPECT_EQ(FontFace::ClampSize(-5), FontFace::kMinPixelSize);
}

TEST(Fonts, TheDefaultFontRasterisesGlyphsIntoAGrowingAtlas) {
    auto font = Font::Default();
    ASSERT_TRUE(font->valid());
    FontFace& face = font->Face(FontStyle::Normal);
    GlyphAtlas& atlas = face.Atlas(64);
    uint64_t v = atlas.version();
    // Enough large glyphs to outgrow the first atlas size.
    int painted = 0;
    for (char32_t c = 0x21; c < 0x17F; ++c) {
        const GlyphInfo& g = face.Glyph(c, 64, true);
        if (g.width > 0) ++painted;
    }
    EXPECT_GT(painted, 200);
    EXPECT_GT(atlas.version(), v);
    const GlyphInfo& w = face.Glyph('W', 64, true);
    ASSERT_GT(w.width, 0);
    // Some coverage where the W was placed.
    int ink = 0;
    for (int y = w.atlasY; y < w.atlasY + w.height; ++y)
        for (int x = w.atlasX; x < w.atlasX + w.width; ++x) ink += atlas.pixels()[size_t(y) * atlas.width() + x] > 128;
    EXPECT_GT(ink, w.width * w.height / 10);
    // Bold is a different face with wider strokes.
    EXPECT_NE(&font->Face(FontStyle::Bold), &face);
    EXPECT_GT(font->Face(FontStyle::Bold).Glyph('m', 20).advance, face.Glyph('m', 20).advance);
}

}  // namespace
