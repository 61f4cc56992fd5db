// The paint shop in the garage, played with the pointer: brush drags on the body and their
// undo, stickers and their sliders, the colour wheel, the whole-body repaint, the
// reflection buttons, saving the body as a JPEG that the garage shows again after a
// restart, reset, and the body's texture layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "GarageTestSupport.h"
#include "content/BodyAtlas.h"
#include "content/PaintArt.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/io/AtomicFile.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/CarInfo.h"
#include "menus/PaintMenu.h"
#include "menus/TexturePainter.h"
#include "menus/Toast.h"

using namespace sp;
using namespace sp::test;

namespace {

const std::string kPaint = "GarageCanvas/CanvasPAINT/Card/";

int diff(Color32 a, Color32 b) {
    return std::max({std::abs(int(a.r) - int(b.r)), std::abs(int(a.g) - int(b.g)), std::abs(int(a.b) - int(b.b))});
}

struct PaintShop : GarageFixture {
    PaintMenu* menu = nullptr;
    TexturePainter* painter = nullptr;
    std::vector<Vector2> row;  // screen points on the body, left to right

    void OpenPaint() {
        CamGarage* g = OpenGarage();
        ASSERT_NE(g, nullptr);
        Click(kViews + "BtPaint");
        Settle();
        ASSERT_EQ(g->StepView, 4);
        GameObject* shop = Find("PAINT");
        ASSERT_NE(shop, nullptr);
        menu = shop->GetComponent<PaintMenu>();
        painter = menu->myTexturePainter.get();
        ASSERT_NE(painter, nullptr);
        ASSERT_TRUE(painter->isActiveAndEnabled());
        FindRow();
        ASSERT_GE(row.size(), 8u) << "the brush reaches the body across the screen";
    }
    // The widest row of the screen where the brush reaches the body.
    void FindRow() {
        row.clear();
        float w = float(Screen::width()), h = float(Screen::height());
        for (float y = h * 0.3f; y < h * 0.7f; y += h * 0.02f) {
            std::vector<Vector2> hits;
            for (float x = w * 0.35f; x < w; x += w * 0.01f) {
                Vector2 uv;
                int chart;
                if (painter->HitTestUVPosition({x, y}, uv, chart)) hits.push_back({x, y});
            }
            if (hits.size() > row.size()) row = hits;
        }
    }
    Vector2 UVAt(Vector2 screen) {
        Vector2 uv;
        int chart = -1;
        EXPECT_TRUE(painter->HitTestUVPosition(screen, uv, chart));
        return uv;
    }
    void Press(Vector2 at) {
        Input::InjectMouseMove(at);
        Input::InjectMouseButton(0, true, at);
        Frames(1);
    }
    void Release(Vector2 at) {
        Input::InjectMouseButton(0, false, at);
        Frames(1);
        Input::InjectMouseMove({1, 1});  // off the car: no cursor on the canvas
        Frames(1);
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }
    // Through the points, one per frame.
    void Stroke(const std::vector<Vector2>& pts) {
        Press(pts.front());
        for (size_t i = 1; i < pts.size(); ++i) {
            Input::InjectMouseMove(pts[i]);
            Frames(1);
        }
        Release(pts.back());
    }
    void Tool(int n) {
        menu->selectTool = n;
        menu->SwitchTool();
        Frames(10);  // the bake's pause and the sticker chosen a frame later
    }
    static int Changed(const std::vector<Color32>& a, const std::vector<Color32>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += diff(a[i], b[i]) > 8 ? 1 : 0;
        return n;
    }
    std::string JpgOf(const std::string& id) { return Application::persistentDataPath() + "/" + id + ".jpg"; }
};

TEST_F(PaintShop, ADragPaintsWhereThePointerWentAndOneUndoTakesTheWholeDragAway) {
    OpenPaint();
    CarInfo* car = FindObjectOfType<CamGarage>()->ShownCar();
    EXPECT_EQ(car->BodyMaterial()->mainTexture, painter->canvasTexture) << "the car shows the canvas";
    auto before = painter->canvasPixels();
    Color32 blue(painter->brushColor);

    std::vector<Vector2> line(row.begin() + 1, row.end() - 1);
    Stroke(line);
    ASSERT_FALSE(painter->allBrushes.empty());
    EXPECT_FALSE(painter->isPainting);
    int n = int(painter->allBrushes.size());
    EXPECT_EQ(painter->allBrushes.back().nbBrushed, n) << "one drag, numbered 1..n";
    // The paint is under every point the pointer went over, in the brush colour.
    for (Vector2 p : {line[1], line[line.size() / 2], line[line.size() - 2]})
        EXPECT_LE(diff(painter->CanvasPixel(UVAt(p)), blue), 24);
    // ... and on the texture the car shows (the cursor is off the car now).
    auto tex = std::dynamic_pointer_cast<Texture2D>(car->BodyMaterial()->mainTexture);
    Vector2 mid = UVAt(line[line.size() / 2]);
    EXPECT_LE(diff(tex->GetPixel32(int(mid.x * float(tex->width())), int(mid.y * float(tex->height()))), blue), 24);

    // A second drag, then undo: only the second goes.
    auto afterFirst = painter->canvasPixels();
    Stroke({row.front(), row[2]});
    menu->OnUndo();
    EXPECT_EQ(int(painter->allBrushes.size()), n);
    EXPECT_EQ(Changed(painter->canvasPixels(), afterFirst), 0);
    menu->OnUndo();
    EXPECT_TRUE(painter->allBrushes.empty());
    EXPECT_EQ(Changed(painter->canvasPixels(), before), 0);

    // After a tool switch the strokes are baked in: undo does nothing.
    Stroke(line);
    auto painted = painter->canvasPixels();
    Tool(3);
    Tool(0);
    menu->OnUndo();
    EXPECT_EQ(Changed(painter->canvasPixels(), painted), 0);
}

TEST_F(PaintShop, PressesOnThePanelOrBesideTheCarDoNotPaint) {
    OpenPaint();
    CamGarage* g = FindObjectOfType<CamGarage>();
    auto before = painter->canvasPixels();
    // On the brush size slider (the press moves the slider, not the brush).
    Stroke({InputPoint(Find(kPaint + "ToolPaint/BrushSize")), row[row.size() / 2]});
    EXPECT_TRUE(painter->allBrushes.empty());
    // Beside the car the drag orbits the camera instead.
    float yaw = g->rotateView.y;
    Drag({float(Screen::width()) - 20, float(Screen::height()) - 30}, {-100, 0});
    EXPECT_TRUE(painter->allBrushes.empty());
    EXPECT_NE(g->rotateView.y, yaw);
    EXPECT_EQ(Changed(painter->canvasPixels(), before), 0);
}

TEST_F(PaintShop, AStrokeStaysOnThePanelItStartedOn) {
    OpenPaint();
    auto before = painter->canvasPixels();
    painter->SetBrushSize(1.0f);  // a wide brush reaches past the panel's edge in the texture
    Vector2 at = row[row.size() / 2];
    Tap(at);
    ASSERT_EQ(painter->allBrushes.size(), 1u);
    int chart = painter->allBrushes[0].tBrush->chart;
    ASSERT_GE(chart, 0);
    // Every changed texel lies on that panel (or its two-texel margin) of the body's layout.
    Vector2 uv = UVAt(at);
    const auto& after = painter->canvasPixels();
    int w = painter->canvasWidth(), h = painter->canvasHeight(), changed = 0, outside = 0;
    // The panel's extent from the layout the garage gave the body.
    CarInfo* car = FindObjectOfType<CamGarage>()->ShownCar();
    auto* mc = car->BodyRenderer->GetComponent<MeshCollider>();
    const auto& mesh = *mc->mesh();
    Rect panel;
    bool found = false;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        Vector2 a = mesh.uv[size_t(mesh.triangles[t])], b = mesh.uv[size_t(mesh.triangles[t + 1])],
                c = mesh.uv[size_t(mesh.triangles[t + 2])];
        Rect r = Rect::MinMaxRect(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                                  std::max({a.y, b.y, c.y}));
        if (r.Contains(uv)) {
            panel = r;
            found = true;
        }
    }
    ASSERT_TRUE(found);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            if (diff(after[i], before[i]) <= 8) continue;
            ++changed;
            float px = (float(x) + 0.5f) / float(w), py = (float(y) + 0.5f) / float(h);
            float m = 3.0f / float(w);
            if (px < panel.xMin() - m || px > panel.xMax() + m || py < panel.yMin() - m || py > panel.yMax() + m)
                ++outside;
        }
    EXPECT_GT(changed, 100);
    EXPECT_EQ(outside, 0);
}

TEST_F(PaintShop, TheThousandthStrokeBakesEvenInTheMiddleOfADrag) {
    OpenPaint();
    painter->MAX_BRUSH_COUNT = 12;
    Vector2 a = row[1], b = row[row.size() - 2];
    Press(a);
    for (int i = 1; i <= 11; ++i) {
        Input::InjectMouseMove(a + (b - a) * (float(i) / 30.0f));
        Frames(1);
    }
    // The 12th frame of the drag bakes: the list is empty and the brush rests for 0.1 s.
    EXPECT_TRUE(painter->allBrushes.empty());
    EXPECT_EQ(painter->brushCounter, 0);
    EXPECT_TRUE(painter->saving);
    EXPECT_TRUE(painter->isPainting) << "the finger is still down";
    auto baked = painter->canvasPixels();
    painter->MAX_BRUSH_COUNT = 1000;
    Frames(8);
    EXPECT_FALSE(painter->saving);
    for (int i = 12; i <= 20; ++i) {
        Input::InjectMouseMove(a + (b - a) * (float(i) / 30.0f));
        Frames(1);
    }
    Release(a + (b - a) * (20.0f / 30.0f));
    EXPECT_FALSE(painter->allBrushes.empty()) << "the drag goes on painting after the pause";
    menu->OnUndo();
    EXPECT_EQ(Changed(painter->canvasPixels(), baked), 0) << "undo stops at the bake";
}

TEST_F(PaintShop, StickersAreLaidOnReleaseAndTheSlidersChangeTheLastOne) {
    OpenPaint();
    Tool(1);
    EXPECT_EQ(painter->mode, Painter_BrushMode::DECAL);
    ASSERT_EQ(painter->cursorDecal, menu->allDecals[0]) << "the first sticker is chosen a frame later";
    Click(Find("Decal2"));
    EXPECT_EQ(painter->cursorDecal, menu->allDecals[2]);
    auto before = painter->canvasPixels();

    Vector2 at = row[row.size() / 2];
    Press(at);
    EXPECT_TRUE(painter->allBrushes.empty()) << "nothing is laid while the finger is down";
    EXPECT_TRUE(painter->cursorShown());
    Release(at);
    ASSERT_EQ(painter->allBrushes.size(), 1u);
    EXPECT_TRUE(painter->allBrushes[0].isDecal);
    int small = Changed(painter->canvasPixels(), before);
    EXPECT_GT(small, 50);

    // The size slider grows the sticker just laid; the turn slider turns it.
    menu->DecalSize->SetValue(0.6f);
    EXPECT_FLOAT_EQ(painter->decalSize, 0.06f);
    int big = Changed(painter->canvasPixels(), before);
    EXPECT_GT(big, small * 4);
    auto straight = painter->canvasPixels();
    menu->DecalRotation->SetValue(45);
    EXPECT_FLOAT_EQ(painter->allBrushes[0].tBrush->rotation, 45);
    EXPECT_GT(Changed(painter->canvasPixels(), straight), 50);

    // A second sticker; one undo takes only that one away.
    auto withOne = painter->canvasPixels();
    Tap(row[row.size() / 2 + 2]);
    ASSERT_EQ(painter->allBrushes.size(), 2u);
    menu->OnUndo();
    EXPECT_EQ(painter->allBrushes.size(), 1u);
    EXPECT_EQ(Changed(painter->canvasPixels(), withOne), 0);

    // A release off the car lays nothing.
    Press(at);
    Release({2, 2});
    EXPECT_EQ(painter->allBrushes.size(), 1u);
}

TEST_F(PaintShop, TheWheelPicksTheColourUnderThePointerAndRepaintCoversTheWholeBody) {
    OpenPaint();
    GameObject* wheel = Find(kPaint + "ColorWheel");
    ASSERT_NE(wheel, nullptr);
    Rect r = wheel->GetComponent<RectTransform>()->screenRect();
    float H = float(Screen::height());
    Vector2 centre{r.center().x, H - r.center().y};
    float half = r.width * 0.5f;
    auto tex = PaintArt::ColorWheel();
    struct Case {
        Vector2 at;      // offset from the centre, in half sizes
        Vector2 expect;  // where on the disc the colour comes from
    };
    for (Case c : {Case{{0, 0}, {0, 0}}, Case{{0.5f, 0}, {0.5f, 0}}, Case{{0, -0.7f}, {0, -0.7f}},
                   Case{{3, 0}, {0.98f, 0}}, Case{{-2, 2}, {-0.98f * 0.7071f, 0.98f * 0.7071f}}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        Click(wheel);  // a press anywhere on the wheel first, then a drag to the point
        Vector2 press = centre;
        Input::InjectMouseMove(press);
        Input::InjectMouseButton(0, true, press);
        Frames(1);
        Vector2 to = centre + c.at * half;
        Input::InjectMouseMove(to);
        Frames(1);
        EXPECT_TRUE(FindObjectOfType<CamGarage>()->colorPickActive) << "the garage does not orbit meanwhile";
        Input::InjectMouseButton(0, false, to);
        Frames(1);
        EXPECT_FALSE(FindObjectOfType<CamGarage>()->colorPickActive);
        int px = std::clamp(Mathf::RoundToInt((c.expect.x + 1) * 0.5f * 280), 0, 279);
        int py = std::clamp(Mathf::RoundToInt((c.expect.y + 1) * 0.5f * 280), 0, 279);
        Color want = tex->GetPixel(px, py);
        EXPECT_LE(diff(Color32(painter->brushColor), Color32(Color(want.r, want.g, want.b, 1))), 2);
        EXPECT_EQ(menu->BrushColor->color, painter->brushColor);
    }
    EXPECT_TRUE(painter->allBrushes.empty()) << "picking colours paints nothing";

    // Repaint: one tap covers every texel of the body in the chosen colour.
    Color red{0.8f, 0.1f, 0.1f, 1};
    menu->SetColorPick(red);
    Tool(3);
    EXPECT_EQ(menu->RepaintColor->color, red);
    Tap(row[row.size() / 2]);
    ASSERT_EQ(painter->allBrushes.size(), 1u);
    int off = 0;
    for (Color32 p : painter->canvasPixels()) off += diff(p, Color32(red)) > 2 ? 1 : 0;
    EXPECT_EQ(off, 0);
}

TEST_F(PaintShop, SavingWritesTheBodyAndTheGarageShowsItAgainAfterARestart) {
    OpenPaint();
    menu->SetColorPick(Color(0.1f, 0.8f, 0.2f, 1));
    Vector2 at = row[row.size() / 2];
    Vector2 uv = UVAt(at);
    Stroke({at, row[row.size() / 2 + 1]});
    Color32 painted = painter->CanvasPixel(uv);
    Click(kPaint + "BtSave");
    CamGarage* g = FindObjectOfType<CamGarage>();
    EXPECT_EQ(g->StepView, 0) << "back to the car view";
    EXPECT_FALSE(painter->isActiveAndEnabled());
    auto bytes = AtomicFile::Read(JpgOf("Car1"));
    ASSERT_TRUE(bytes.has_value());
    int w = 0, h = 0;
    ASSERT_TRUE(ImageCodec::ReadSize(*bytes, w, h));
    EXPECT_EQ(w, painter->canvasWidth());
    EXPECT_EQ(h, painter->canvasHeight());

    auto bodyPixel = [&](CarInfo* car) {
        auto tex = std::dynamic_pointer_cast<Texture2D>(car->BodyMaterial()->mainTexture);
        if (!tex) return Color32();
        return tex->GetPixel32(int(uv.x * float(tex->width())), int(uv.y * float(tex->height())));
    };
    Frames(5);
    EXPECT_LE(diff(bodyPixel(g->ShownCar()), painted), 12) << "the garage shows the saved body";

    // Next start of the game: the garage reads the file again.
    Launch();
    g = OpenGarage();
    ASSERT_NE(g, nullptr);
    EXPECT_LE(diff(bodyPixel(g->ShownCar()), painted), 12);

    // Saving with no strokes still writes the canvas as it is.
    std::filesystem::remove(JpgOf("Car1"));
    Click(kViews + "BtPaint");
    Settle();
    Click(kPaint + "BtSave");
    EXPECT_TRUE(AtomicFile::Exists(JpgOf("Car1")));
}

TEST_F(PaintShop, AFileThatCannotBeWrittenKeepsTheShopOpenAndSaysSo) {
    OpenPaint();
    std::filesystem::create_directories(JpgOf("Car1"));  // a folder where the picture should go
    Stroke({row[2], row[4]});
    LogCapture log;
    Click(kPaint + "BtSave");
    CamGarage* g = FindObjectOfType<CamGarage>();
    EXPECT_EQ(g->StepView, 4);
    EXPECT_TRUE(log.contains("was not saved"));
    ASSERT_NE(Config::myToast, nullptr);
    EXPECT_TRUE(Config::myToast->isShowing());
    EXPECT_EQ(Config::myToast->txt->text, "The paint could not be saved");
    EXPECT_TRUE(painter->isActiveAndEnabled()) << "the player can go on painting";
    EXPECT_EQ(g->ShownCar()->BodyMaterial()->mainTexture, painter->canvasTexture);
}

TEST_F(PaintShop, ResetBringsBackTheStockPaintAndDeletesTheFile) {
    OpenPaint();
    auto stock = painter->canvasPixels();
    Stroke({row[2], row[5]});
    Click(kPaint + "BtSave");
    ASSERT_TRUE(AtomicFile::Exists(JpgOf("Car1")));
    Click(kViews + "BtPaint");
    Settle();
    EXPECT_GT(Changed(painter->canvasPixels(), stock), 0) << "the shop opens on the saved paint";
    Click(kPaint + "BtReset");
    EXPECT_FALSE(AtomicFile::Exists(JpgOf("Car1")));
    EXPECT_EQ(Changed(painter->canvasPixels(), stock), 0);
    // A second reset finds no file and says nothing.
    LogCapture log;
    Click(kPaint + "BtReset");
    EXPECT_FALSE(log.contains("could not be deleted"));
}

TEST_F(PaintShop, TheEffectButtonsChooseTheReflectionForThatCar) {
    OpenPaint();
    Tool(2);
    EXPECT_EQ(painter->mode, Painter_BrushMode::RENDER);
    Click(kPaint + "ToolRender/BtEffect2");
    CarInfo* car = FindObjectOfType<CamGarage>()->ShownCar();
    EXPECT_EQ(PlayerPrefs::GetInt("renderer-Car1", -1), 2);
    EXPECT_EQ(car->BodyMaterial()->cubemap, Resources::Load<Cubemap>("renderer/cuberenderer2"));
    EXPECT_TRUE(Shown(kPaint + "ToolRender/BtEffect2/Chosen"));
    EXPECT_FALSE(Shown(kPaint + "ToolRender/BtEffect0/Chosen"));
    // A reflection that does not exist changes nothing.
    LogCapture log;
    menu->OnCickRenderMaterial(9);
    EXPECT_EQ(PlayerPrefs::GetInt("renderer-Car1", -1), 2);
    EXPECT_TRUE(log.contains("no reflection 9"));
    // The choice is the player's car's reflection from the next start on.
    Launch();
    OpenGarage();
    EXPECT_EQ(Config::RENDERER, 2);
}

TEST_F(PaintShop, TheToolArrowsStepThroughTheFourToolsAndStopAtTheEnds) {
    OpenPaint();
    struct Step {
        const char* arrow;
        int tool;
        const char* title;
        bool wheel;
    };
    for (Step s : {Step{"BtToolRight", 1, "Decals", false}, Step{"BtToolRight", 2, "Effect", false},
                   Step{"BtToolRight", 3, "Repaint", true}, Step{"BtToolLeft", 2, "Effect", false},
                   Step{"BtToolLeft", 1, "Decals", false}, Step{"BtToolLeft", 0, "Paint", true}}) {
        SCOPED_TRACE(s.title);
        Click(kPaint + s.arrow);
        EXPECT_EQ(menu->selectTool, s.tool);
        EXPECT_EQ(menu->txtSelectTool->text, s.title);
        EXPECT_EQ(Shown(kPaint + "ColorWheel"), s.wheel);
        EXPECT_EQ(Shown(kPaint + "BtToolLeft"), s.tool > 0);
        EXPECT_EQ(Shown(kPaint + "BtToolRight"), s.tool < 3);
        Frames(6);
    }
    menu->OnClickSelectTool(-1);
    EXPECT_EQ(menu->selectTool, 0);
    menu->OnClickSelectTool(+5);
    EXPECT_EQ(menu->selectTool, 3);
    EXPECT_EQ(menu->txtSelectTool->text, "Paint") << "past the end: no switch";
}

TEST_F(PaintShop, AFingerPaintsLikeTheMouse) {
    OpenPaint();
    Vector2 a = row[2], b = row[row.size() - 3];
    Input::InjectTouch(0, TouchPhase::Began, a);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        Input::InjectTouch(0, TouchPhase::Moved, a + (b - a) * (float(i) / 6.0f));
        Frames(1);
    }
    EXPECT_TRUE(painter->isPainting);
    Input::InjectTouch(0, TouchPhase::Ended, b);
    Frames(1);
    EXPECT_FALSE(painter->isPainting);
    EXPECT_GE(painter->allBrushes.size(), 6u);
    EXPECT_LE(diff(painter->CanvasPixel(UVAt(a + (b - a) * 0.5f)), Color32(painter->brushColor)), 24);
}

// ---------------------------------------------------------------- the body's texture layout

using BodyAtlasLayout = GameTest;

TEST_F(BodyAtlasLayout, EveryPaintableFaceGetsItsOwnPlaceAtOneScaleAndTrimGetsNone) {
    start();
    MeshBuilder b;
    b.AddBox({0, 0.5f, 0}, {1.8f, 0.6f, 4.0f}, Color32(255, 255, 255));     // body
    b.AddBox({0, 0.5f, 0}, {1.83f, 0.3f, 1.9f}, Color32(13, 13, 15));       // doors band (livery)
    b.AddBox({0, 0.3f, 2.0f}, {1.84f, 0.24f, 0.26f}, Color32(26, 26, 28));  // bumper (trim)
    auto mesh = b.Build("TestBody");
    BodyAtlas a = BodyAtlas::Build(
        *mesh, [](Color32 c) { return c.r != 26; }, 256);
    ASSERT_TRUE(a.mesh);
    // Body and band: 5 faces each (the undersides get none); the bumper none.
    ASSERT_EQ(a.charts.size(), 10u);
    for (size_t i = 0; i < a.charts.size(); ++i) {
        EXPECT_GE(a.charts[i].xMin(), 0);
        EXPECT_LE(a.charts[i].xMax(), 1);
        EXPECT_GE(a.charts[i].yMin(), 0);
        EXPECT_LE(a.charts[i].yMax(), 1);
        for (size_t j = i + 1; j < a.charts.size(); ++j)
            EXPECT_FALSE(a.charts[i].Overlaps(a.charts[j])) << i << "," << j;
    }
    // One texture scale everywhere: a face's uv size is its size in metres / metresAcross.
    const auto& v = a.mesh->vertices();
    const auto& uv = a.mesh->uv();
    const auto& col = a.mesh->colors();
    std::vector<uint32_t> t = a.mesh->triangles();
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        Vector3 p0 = v[t[k]], p1 = v[t[k + 1]];
        Vector2 u0 = uv[t[k]], u1 = uv[t[k + 1]];
        bool trim = col[t[k]].r == 26, down = Vector3::Cross(v[t[k + 1]] - p0, v[t[k + 2]] - p0).y < -0.1f;
        if (trim || down) {
            EXPECT_EQ(u0, a.hiddenUV);
            EXPECT_EQ(u1, a.hiddenUV);
            continue;
        }
        EXPECT_NEAR((u1 - u0).magnitude() * a.metresAcross, (p1 - p0).magnitude(), 1e-3f);
        EXPECT_EQ(col[t[k]], Color32(255, 255, 255)) << "the livery colour moves into the texture";
    }
    EXPECT_EQ(a.collision->uv.size(), v.size());
    // The stock texture carries the band's colour on the band's faces and white elsewhere.
    EXPECT_EQ(a.stock->GetPixel32(int(a.hiddenUV.x * 256), int(a.hiddenUV.y * 256)), Color32(255, 255, 255));
    int dark = 0;
    for (Color32 p : a.stock->GetPixels32()) dark += p == Color32(13, 13, 15) ? 1 : 0;
    EXPECT_GT(dark, 100);
}

}  // namespace
