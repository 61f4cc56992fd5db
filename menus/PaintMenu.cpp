/*
 * Runs the paint shop's screen: widget callbacks become settings on the TexturePainter, while the
 * car's body material displays the painter's canvas. BeginPaint has to succeed first, because it
 * binds infoCar and FilePathTexture, which saving, resetting, effects and presets depend on;
 * EndPaint, also run by OnDisable, stops the brush and disables the colliders. SwitchTool turns
 * selectTool into visible widgets and a brush mode. Reset and presets change the painter's base
 * material and then refresh the canvas from it. Awake builds the sticker list once, and Update
 * finishes a sticker selection that SwitchTool postponed.
 */
#include "menus/PaintMenu.h"

#include <algorithm>
#include <filesystem>

#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/io/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/CamGarage.h"
#include "menus/CarColorChange.h"
#include "menus/CarInfo.h"
#include "menus/OneDecal.h"
#include "menus/TexturePainter.h"
#include "menus/Toast.h"

namespace sp {

namespace {

// A whitelist of ASCII characters, so neither a dot nor a slash can get into the path: "car_01"
// passes, "../x" does not. A name of 64 characters is still accepted, 65 is not.
bool safePaintStem(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

}  // namespace

// An empty result means the paint has no file; BeginPaint, SaveTexture and ResetTexture each test
// for it before relying on the path.
std::string PaintMenu::PaintFilePath(const std::string& carId) {
    if (!safePaintStem(carId) || Application::persistentDataPath().empty()) return "";
    return Application::persistentDataPath() + "/" + carId + ".jpg";
}

const char* PaintMenu::ToolTitle(int tool) {
    static const char* kTitles[ToolCount] = {"Paint", "Decals", "Effect", "Repaint"};
    return tool >= 0 && tool < ToolCount ? kTitles[tool] : "";
}

void PaintMenu::click() {
    if (CamGarage* g = myGarage.get()) g->PlayClic();
}

// An unassigned widget is skipped, so SwitchTool can list widgets without testing each one.
void PaintMenu::showTool(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

// ---------------------------------------------------------------- the sticker list

void PaintMenu::Awake() {
    // A second pass would append every sticker again to decalEntries and allRectDecal.
    if (built_) return;
    built_ = true;
    RectTransform* content = ScrollContent.get();
    if (!content || !decalEntry) return;
    const int cols = std::max(1, decalColumns);
    // Rounds up so that a partly filled last row gets its height: 10 stickers in 4 columns give
    // (10 + 3) / 4 = 3 rows. The minimum of one column keeps the division valid.
    const int rows = (int(allDecals.size()) + cols - 1) / cols;
    // Anchors and pivot sit at the top left, which is why the entries below are placed with
    // growing x and falling y.
    content->anchorMin = content->anchorMax = content->pivot = {0, 1};
    content->sizeDelta = {float(cols) * decalCell, float(rows) * decalCell};
    content->anchoredPosition = {0, 0};
    for (int i = 0; i < int(allDecals.size()); ++i) {
        GameObject* entry = Instantiate(decalEntry, content->transform());
        if (!entry) continue;
        OneDecal* one = entry->GetComponent<OneDecal>();
        // A prefab without the component still gets one, since the sticker's number is stored in
        // it.
        if (!one) one = entry->AddComponent<OneDecal>();
        one->ID = i;
        if (Image* img = one->img.get()) img->sprite = allDecals[size_t(i)];
        entry->name = "Decal" + std::to_string(i);
        if (RectTransform* r = entry->GetComponent<RectTransform>()) {
            // Each entry is 4 units smaller than its cell and inset by 2. With 4 columns of 50
            // units, sticker 5 falls in column 1, row 1, at (52, -52) and measures 46 by 46.
            r->Place({0, 1}, {float(i % cols) * decalCell + 2, -float(i / cols) * decalCell - 2},
                     {decalCell - 4, decalCell - 4}, {0, 1});
            allRectDecal.push_back(Rect(r->anchoredPosition.x, r->anchoredPosition.y, r->sizeDelta.x, r->sizeDelta.y));
        }
        decalEntries.push_back(one);
    }
}

// ---------------------------------------------------------------- opening and closing

void PaintMenu::BeginPaint() {
    CamGarage* g = myGarage.get();
    TexturePainter* p = myTexturePainter.get();
    CarInfo* car = g ? g->ShownCar() : nullptr;
    Material* body = car ? car->BodyMaterial() : nullptr;
    // Tested before anything is changed, so a refused start leaves the earlier state alone. A
    // non-null body also implies a non-null car for the code below.
    if (!p || !body) {
        Debug::LogWarning("PaintMenu: no car body or painter to paint with");
        return;
    }
    infoCar = car;
    // A car without a usable path can still be painted; only SaveTexture refuses it.
    FilePathTexture = PaintFilePath(car->ID);
    if (FilePathTexture.empty())
        Debug::LogWarning("PaintMenu: car id \"" + car->ID + "\" cannot name a file; its paint cannot be saved");

    p->gameObject()->SetActive(true);
    // Drops the strokes of the previous session. Left in the list, they would be stamped onto this
    // car by RefreshCanvas below.
    p->Init();
    p->currentFilePath = FilePathTexture;

    // The car now shows the canvas, which starts as the body looks now.
    p->baseMaterial->mainTexture = body->mainTexture;
    // The base needs the tint as well as the texture, because the painter multiplies the two. Both
    // must be copied before the body is switched to the canvas and to white, or the car's own look
    // is lost.
    p->baseMaterial->color = body->color;
    if (!p->canvasTexture) p->RefreshCanvas();  // makes the canvas
    // The canvas has to exist by now, hence the early refresh above; a canvas that already existed
    // is refilled by the later RefreshCanvas.
    body->mainTexture = p->canvasTexture;
    // White, because the tint is already part of the canvas pixels.
    body->color = Color::white();

    // The body (and what hides it, the cabin) catch the brush only while painting, so
    // the shrinking car of a car change never carries a collider.
    colliders_.clear();
    for (Collider* c : car->gameObject()->GetComponentsInChildren<Collider>()) {
        c->SetEnabled(true);
        colliders_.push_back(c);
    }
    MeshRenderer* r = car->BodyRenderer.get();
    // With a target set, the painter refuses hits on other mesh colliders, so the cabin blocks the
    // brush without taking paint. A null target accepts whichever mesh collider is hit.
    p->paintTarget = r ? r->GetComponent<MeshCollider>() : nullptr;
    p->RefreshCanvas();

    // Each session starts on the Paint tool. SwitchTool also asks for a bake, which returns at
    // once here because Init emptied the stroke list.
    selectTool = 0;
    SwitchTool();
    // The sliders are moved without firing their callbacks; the painter gets the same values
    // through the direct calls that follow.
    if (BrushSize) BrushSize->SetValueWithoutNotify(defautlBrushSize);
    if (DecalSize) DecalSize->SetValueWithoutNotify(defautlDecalSize);
    if (DecalRotation) DecalRotation->SetValueWithoutNotify(0);
    p->SetBrushSize(defautlBrushSize);
    p->SetDecalSize(defautlDecalSize);
    p->SetDecalRotation(0);
    if (BrushColor) BrushColor->color = p->brushColor;
    if (RepaintColor) RepaintColor->color = p->brushColor;
    // A car with no stored effect, or a negative one, marks the first button.
    markEffect(std::max(0, PlayerPrefs::GetInt("renderer-" + car->ID, 0)));
}

// May run more than once or without a session: the collider list is emptied at the end, and the
// remaining steps only switch things off.
void PaintMenu::EndPaint() {
    if (TexturePainter* p = myTexturePainter.get()) {
        p->isPainting = false;
        p->gameObject()->SetActive(false);
    }
    // The references are tested because the car may have been destroyed since BeginPaint collected
    // them.
    for (auto& c : colliders_)
        if (c) c->SetEnabled(false);
    colliders_.clear();
    if (GameObject* wheel = ColorPicker.get()) wheel->SetActive(false);
    if (CamGarage* g = myGarage.get()) g->colorPickActive = false;
}

void PaintMenu::OnDisable() { EndPaint(); }

// True only between a press on the body and its release, and only while the painter is active.
bool PaintMenu::isPainting() const {
    TexturePainter* p = myTexturePainter.get();
    return p && p->isActiveAndEnabled() && p->isPainting;
}

// Switches off the painter alone; the colliders stay enabled until EndPaint.
void PaintMenu::HidePaintCanvas() {
    if (TexturePainter* p = myTexturePainter.get()) p->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- tools

void PaintMenu::SwitchTool() {
    click();
    // Hides everything first, so each case below only names what it shows. ColorPicker belongs to
    // two tools, Paint and Repaint.
    for (const Ref<GameObject>* t : {&toolPaint, &toolDecal, &toolRender, &toolRepaint, &ColorPicker})
        showTool(*t, false);
    TexturePainter* p = myTexturePainter.get();
    // Bakes open strokes into the base without writing a file, so undo does not reach back past a
    // change of tool.
    if (p) p->SaveTexture(false);
    showTool(flecheLeft, false);
    showTool(flecheRight, false);
    // Cancels a sticker selection still waiting from the Decals tool if the player has already
    // moved on.
    selectDecalNextFrame_ = false;
    if (txtSelectTool) txtSelectTool->text = ToolTitle(selectTool);
    switch (selectTool) {
        // The first tool shows only the right arrow and the last only the left, matching the
        // limits in OnClickSelectTool.
        case 0:
            showTool(flecheRight, true);
            showTool(ColorPicker, true);
            showTool(toolPaint, true);
            if (p) p->SetBrushMode(Painter_BrushMode::PAINT);
            break;
        case 1:
            showTool(flecheLeft, true);
            showTool(flecheRight, true);
            showTool(toolDecal, true);
            if (p) p->SetBrushMode(Painter_BrushMode::DECAL);
            // Picked up by the next Update, which selects the first sticker each time this tool is
            // opened.
            selectDecalNextFrame_ = true;
            break;
        case 2:
            showTool(flecheLeft, true);
            showTool(flecheRight, true);
            showTool(toolRender, true);
            if (p) p->SetBrushMode(Painter_BrushMode::RENDER);
            break;
        case 3:
            showTool(flecheLeft, true);
            showTool(ColorPicker, true);
            showTool(toolRepaint, true);
            if (p) p->SetBrushMode(Painter_BrushMode::REPAINT);
            break;
        default: break;
    }
}

void PaintMenu::OnClickSelectTool(int sens) {
    // A step past either end is pulled back without calling SwitchTool, so there is no click sound
    // and no bake: from tool 3, +1 gives 4, which returns to 3.
    selectTool += sens;
    if (selectTool < 0) {
        selectTool = 0;
    } else if (selectTool >= ToolCount) {
        selectTool = ToolCount - 1;
    } else {
        SwitchTool();
    }
}

void PaintMenu::Update() {
    if (selectDecalNextFrame_) {
        selectDecalNextFrame_ = false;
        SetCurrentDecal(0);
    }
}

void PaintMenu::OnBrushSizeChanged() {
    if (TexturePainter* p = myTexturePainter.get(); p && BrushSize) p->SetBrushSize(BrushSize->value());
}

void PaintMenu::OnDecalSizeChanged() {
    // The painter applies this to the latest unbaked sticker too, so the slider can adjust one
    // that has just been laid.
    if (TexturePainter* p = myTexturePainter.get(); p && DecalSize) p->SetDecalSize(DecalSize->value());
}

void PaintMenu::OnDecalRotationChanged() {
    if (TexturePainter* p = myTexturePainter.get(); p && DecalRotation) p->SetDecalRotation(DecalRotation->value());
}

void PaintMenu::SetCurrentDecal(int id) {
    // An unknown number leaves both the frame and the painter's sticker as they were.
    if (id < 0 || id >= int(allDecals.size())) return;
    if (RectTransform* frame = SelectSprite.get(); frame && id < int(decalEntries.size()) && decalEntries[size_t(id)]) {
        // The frame becomes a child of the chosen entry, so it moves with it when the list
        // scrolls.
        frame->transform()->SetParent(decalEntries[size_t(id)]->transform(), false);
        frame->Stretch(-2, -2, -2, -2);
        frame->gameObject()->SetActive(true);
    }
    // Done even when there is no frame or entry to mark; the sticker choice does not depend on the
    // list being built.
    if (TexturePainter* p = myTexturePainter.get()) p->SetDecalSprite(allDecals[size_t(id)]);
}

void PaintMenu::SetColorPick(const Color& c) {
    // Both swatches follow, because the Paint and Repaint tools share the painter's single
    // brushColor.
    if (BrushColor) BrushColor->color = c;
    if (RepaintColor) RepaintColor->color = c;
    if (TexturePainter* p = myTexturePainter.get()) p->SetBrushColor(c);
}

void PaintMenu::OnUndo() {
    click();
    if (TexturePainter* p = myTexturePainter.get()) p->UndoLastBrush();
}

// ---------------------------------------------------------------- save, reset, effects

void PaintMenu::SaveTexture() {
    click();
    TexturePainter* p = myTexturePainter.get();
    if (!p || !infoCar) return;
    if (FilePathTexture.empty()) {
        Toast::Show("This car's paint cannot be saved");
        return;
    }
    // The strokes are baked into the canvas before the write is tried, so even after a failure
    // undo starts afresh from the saved look.
    if (!p->SaveTextureOnHDD(FilePathTexture)) {
        // Nothing is lost: the paint stays on the car and the shop stays open.
        Toast::Show("The paint could not be saved");
        return;
    }
    p->gameObject()->SetActive(false);
    if (CamGarage* g = myGarage.get()) g->SelectCustumView(0);
}

void PaintMenu::ResetTexture() {
    click();
    TexturePainter* p = myTexturePainter.get();
    CarInfo* car = infoCar.get();
    if (!p || !car) return;
    p->ClearBrushes();
    // The base returns to the texture and tint held by car->MainTexture, or to a plain
    // defaultColor without it. RefreshCanvas must come after, since the painter does not notice a
    // changed base by itself.
    p->baseMaterial->mainTexture = car->MainTexture ? car->MainTexture->mainTexture : nullptr;
    p->baseMaterial->color = car->MainTexture ? car->MainTexture->color : car->defaultColor;
    p->RefreshCanvas();
    if (!FilePathTexture.empty()) {
        std::error_code ec;
        // Removing a file that does not exist returns false with no error, so a car that was never
        // saved resets quietly. The chosen reflection is not touched here.
        if (std::filesystem::remove(FilePathTexture, ec)) {
            if (Config::DEBUG) Debug::Log("Reset texture");
        } else if (ec) {
            Debug::LogWarning("PaintMenu: " + FilePathTexture + " could not be deleted: " + ec.message());
        }
    }
}

void PaintMenu::markEffect(int effect) {
    // A number with no matching button switches all marks off.
    for (int i = 0; i < int(effectMarks.size()); ++i)
        if (effectMarks[size_t(i)]) effectMarks[size_t(i)]->SetActive(i == effect);
}

void PaintMenu::OnCickRenderMaterial(int effect) {
    click();
    CarInfo* car = infoCar.get();
    Material* body = car ? car->BodyMaterial() : nullptr;
    if (!car || !body) return;
    std::string cube = "renderer/cuberenderer" + std::to_string(effect);
    // Checked before anything is stored, so a missing cubemap leaves the body, the saved choice
    // and the marks unchanged.
    if (effect < 0 || !Runtime::Current().resources().Has<Cubemap>(cube)) {
        Debug::LogWarning("PaintMenu: there is no reflection " + std::to_string(effect));
        return;
    }
    body->cubemap = Resources::Load<Cubemap>(cube);
    // Stored at once under the key BeginPaint reads; unlike the paint, it does not wait for
    // SaveTexture.
    PlayerPrefs::SetInt("renderer-" + car->ID, effect);
    PlayerPrefs::Save();
    markEffect(effect);
}

// ---------------------------------------------------------------- colour presets

Color PaintMenu::PresetColor(int i) {
    // The index is shared with PresetName and with kApply in OnClickPreset, so all three tables
    // must keep the same order: 8 is red in each.
    static const Color k[PresetCount] = {{0.06f, 0.06f, 0.07f, 1}, {0.10f, 0.25f, 0.72f, 1}, {0.50f, 0.52f, 0.55f, 1},
                                         {0.12f, 0.55f, 0.22f, 1}, {0.40f, 0.70f, 0.95f, 1}, {0.96f, 0.50f, 0.08f, 1},
                                         {0.96f, 0.50f, 0.72f, 1}, {0.45f, 0.18f, 0.62f, 1}, {0.80f, 0.08f, 0.08f, 1},
                                         {0.95f, 0.95f, 0.96f, 1}, {0.98f, 0.82f, 0.10f, 1}};
    return i >= 0 && i < PresetCount ? k[i] : Color::white();
}

const char* PaintMenu::PresetName(int i) {
    static const char* const k[PresetCount] = {"Black", "Blue",   "Gray", "Green", "LightBlue", "Orange",
                                               "Pink",  "Purple", "Red",  "White", "Yellow"};
    return i >= 0 && i < PresetCount ? k[i] : "";
}

void PaintMenu::OnClickPreset(int i) {
    static void (CarColorChange::*const kApply[PresetCount])() = {
        &CarColorChange::Black,     &CarColorChange::Blue,   &CarColorChange::Gray,  &CarColorChange::Green,
        &CarColorChange::LightBlue, &CarColorChange::Orange, &CarColorChange::Pink,  &CarColorChange::Purple,
        &CarColorChange::Red,       &CarColorChange::White,  &CarColorChange::Yellow};
    if (i < 0 || i >= PresetCount) return;
    click();
    CarColorChange* cc = presets.get();
    TexturePainter* p = myTexturePainter.get();
    CarInfo* car = infoCar.get();
    Material* body = car ? car->BodyMaterial() : nullptr;
    if (!cc || !p || !body) return;
    // Points the preset component at the car being painted; this must precede the call that
    // applies the colour.
    cc->Car = car->BodyRenderer;
    cc->matIndex = car->matIndex;
    // Taken out first: g++ 12's bounds check of `(cc->*kApply[i])()` reads the index from an
    // uninitialised copy.
    void (CarColorChange::*apply)() = kApply[i];
    (cc->*apply)();  // the body wears the preset...
    // ...and the canvas starts again from it (shown on the body while painting).
    p->ClearBrushes();
    // Read after the preset has run and before the body goes back to the canvas; otherwise the
    // canvas would become its own base.
    p->baseMaterial->mainTexture = body->mainTexture;
    p->baseMaterial->color = Color::white();
    p->RefreshCanvas();
    body->mainTexture = p->canvasTexture;
    body->color = Color::white();
    // The brush and both swatches take on the preset's colour too.
    SetColorPick(PresetColor(i));
}

}  // namespace sp
