#pragma once
// The paint shop's screen on the object "PAINT", shown in the garage's paint view: the
// tool arrows (Paint, Decals, Effect, Repaint), the colour wheel with its swatches, the
// brush size, the sticker list with its size and turn sliders, the reflection buttons,
// undo, reset and save. It hands the car body to the TexturePainter while the view is
// open and takes it back when the view closes.
//
// Saving writes the canvas as ID + ".jpg" in the persistent data folder (the garage
// reads it back whenever it shows the car) and returns to the car view; a file that
// cannot be written keeps the shop open with a message, the paint still on the car.
// Leaving without saving stops the brush; the garage then shows the car's saved paint.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "menus/IPaintShop.h"

namespace sp {

class CamGarage;
class CarInfo;
class Collider;
class GameObject;
class Image;
class OneDecal;
class RectTransform;
class Slider;
class Sprite;
class Text;
class TexturePainter;
class CarColorChange;

class PaintMenu : public Component, public IPaintShop {
public:
    static constexpr int ToolCount = 4;

    Ref<TexturePainter> myTexturePainter;
    Ref<CarColorChange> presets;  // the fixed body colours, one button each
    Ref<CamGarage> myGarage;
    Ref<GameObject> ColorPicker;  // the wheel's object
    Ref<GameObject> flecheLeft, flecheRight;
    Ref<CarInfo> infoCar;
    std::string FilePathTexture;
    std::vector<Rect> allRectDecal;
    Ref<GameObject> toolPaint, toolDecal, toolRender, toolRepaint;
    Ref<Text> txtSelectTool;
    float defautlBrushSize = 0.35f;
    Ref<Image> BrushColor, RepaintColor;
    Ref<Slider> BrushSize, DecalSize, DecalRotation;
    float defautlDecalSize = 0.2f;
    std::vector<std::shared_ptr<Sprite>> allDecals;
    Ref<RectTransform> ScrollContent;  // the sticker list, laid out in rows
    int decalColumns = 4;
    float decalCell = 50;                      // one entry's square, canvas units
    Prefab decalEntry;                         // builds one entry: an object with OneDecal (and its Image)
    Ref<RectTransform> SelectSprite;           // the frame around the chosen sticker
    std::vector<Ref<GameObject>> effectMarks;  // one per reflection button, on the chosen one
    int selectTool = 0;
    std::vector<Ref<OneDecal>> decalEntries;

    // The painted body's file for a car: <persistent data>/<ID>.jpg, or empty when the
    // identifier could name a file elsewhere (anything but letters, digits, '-', '_').
    static std::string PaintFilePath(const std::string& carId);
    static const char* ToolTitle(int tool);

    // IPaintShop
    void BeginPaint() override;
    bool isPainting() const override;
    void HidePaintCanvas() override;

    void OnClickSelectTool(int sens);
    void SwitchTool();
    void OnBrushSizeChanged();
    void OnDecalSizeChanged();
    void OnDecalRotationChanged();
    void SetCurrentDecal(int id);
    void SetColorPick(const Color& c);
    void OnUndo();
    void SaveTexture();
    void ResetTexture();
    void OnCickRenderMaterial(int effect);
    // A fixed body colour (CarColorChange's presets, in their order: black, blue, grey,
    // green, light blue, orange, pink, purple, red, white, yellow): the body takes the
    // preset and the canvas starts again from it, so Save keeps it.
    static constexpr int PresetCount = 11;
    static Color PresetColor(int i);
    static const char* PresetName(int i);
    void OnClickPreset(int i);
    // The paint view closed: the brush stops and the body's colliders go back to sleep.
    void EndPaint();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void click();
    void showTool(const Ref<GameObject>& g, bool on);
    void markEffect(int effect);
    std::vector<Ref<Collider>> colliders_;
    bool selectDecalNextFrame_ = false;
    bool built_ = false;
};

}  // namespace sp
