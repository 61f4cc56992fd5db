// The garage shares the menu's scene: opened from the menu's Garage button (or straight
// away), it holds its own showroom only: one stage, one camera, one listener, one car.
#include <gtest/gtest.h>

#include <string>

#include "GarageTestSupport.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/CarColorChange.h"
#include "menus/CarInfo.h"
#include "menus/PaintMenu.h"
#include "menus/TexturePainter.h"

using namespace sp;
using namespace sp::test;

namespace {

struct GarageStage : GarageFixture {
    int Named(const std::string& name) const {
        int n = 0;
        for (GameObject* go : rt->objects())
            if (go && !go->isDestroying() && go->name == name) ++n;
        return n;
    }
    void ExpectOneShowroom() {
        EXPECT_EQ(Named("Turntable"), 1);
        EXPECT_EQ(Named("Floor"), 1);
        EXPECT_EQ(rt->FindObjectsOfType<Camera>(true).size(), 1u);
        EXPECT_EQ(rt->FindObjectsOfType<AudioListener>(true).size(), 1u);
        EXPECT_EQ(Named("Main Camera"), 1);
    }
};

TEST_F(GarageStage, TheGarageHoldsOneStageOneCameraAndOneListener) {
    {
        SCOPED_TRACE("straight into the garage");
        ASSERT_NE(OpenGarage(), nullptr);
        ExpectOneShowroom();
    }
    {
        SCOPED_TRACE("from the menu's Garage button");
        rt->LoadSceneNow(MenuScenes::kMenu);
        Frames(5);
        ASSERT_EQ(FindObjectOfType<CamGarage>(), nullptr);
        ExpectOneShowroom();  // the menu's own showroom
        Menu46* menu = FindObjectOfType<Menu46>();
        ASSERT_NE(menu, nullptr);
        menu->onClickGarage();
        Frames(5);
        ASSERT_NE(FindObjectOfType<CamGarage>(), nullptr);
        ExpectOneShowroom();
    }
}

// The shops' Unlock button stays on its card, beside the item it unlocks, and the paint
// shop has one Back button.
TEST_F(GarageStage, UnlockButtonsSitOnTheirCardAndThePaintShopHasOneBack) {
    ASSERT_NE(OpenGarage(), nullptr);
    SetBalance(0);
    for (const char* shop : {"CanvasTIRE", "CanvasSMOKE"}) {
        SCOPED_TRACE(shop);
        const std::string card = std::string("GarageCanvas/") + shop + "/Card/";
        Click(kViews + (std::string(shop) == "CanvasTIRE" ? "BtTires" : "BtSmoke"));
        Settle();
        Click(card + "Item2");  // a priced item
        GameObject* unlock = Find(card + "UnlockBT");
        ASSERT_NE(unlock, nullptr);
        Rect u = unlock->GetComponent<RectTransform>()->screenRect();
        Rect c = Find(card.substr(0, card.size() - 1))->GetComponent<RectTransform>()->screenRect();
        Rect row = Find(card + "Item2")->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(u.xMin(), c.xMin());
        EXPECT_LE(u.xMax(), c.xMax());
        EXPECT_NEAR(u.center().y, row.center().y, 0.5f);
        EXPECT_FALSE(u.Overlaps(row));
        Click(kViews + "BtCar");
        Settle();
    }
    Click(kViews + "BtPaint");
    Settle();
    int backs = 0;
    for (Button* b : rt->FindObjectsOfType<Button>())
        if (Text* t = b->GetComponentInChildren<Text>(); t && t->text == "Back" && b->gameObject()->activeInHierarchy())
            ++backs;
    EXPECT_EQ(backs, 1);
}

// The paint shop's fixed colours (CarColorChange): a press paints the whole body in the
// preset, on the canvas that Save keeps.
TEST_F(GarageStage, APresetColourRepaintsTheWholeBody) {
    ASSERT_NE(OpenGarage(), nullptr);
    Click(kViews + "BtPaint");
    Settle();
    PaintMenu* menu = FindObjectOfType<PaintMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->presets);
    menu->OnClickSelectTool(+1);  // to the repaint tool: decal, render, repaint
    menu->OnClickSelectTool(+1);
    menu->OnClickSelectTool(+1);
    Frames(1);
    GameObject* red = Find("GarageCanvas/CanvasPAINT/Card/ToolRepaint/BtPresetRed");
    ASSERT_NE(red, nullptr) << "the repaint tool shows the presets";
    Click(red);
    Frames(2);
    TexturePainter* p = FindObjectOfType<TexturePainter>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->canvasTexture);
    Material* body = menu->infoCar ? menu->infoCar->BodyMaterial() : nullptr;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mainTexture, p->canvasTexture);  // the car shows the canvas...
    const Color want = PaintMenu::PresetColor(8);
    for (auto [x, y] : {std::pair{10, 10}, {512, 300}, {900, 800}}) {  // ...red all over
        Color c = p->canvasTexture->GetPixel(x, y);
        EXPECT_NEAR(c.r, want.r, 0.02f);
        EXPECT_NEAR(c.g, want.g, 0.02f);
        EXPECT_NEAR(c.b, want.b, 0.02f);
    }
}

}  // namespace
