#pragma once
// Paints the body texture of the car in the garage. The canvas is a picture the size of
// the body texture, shown on the car while the paint shop is open: a base image (the
// last "bake") with the strokes since then laid over it. Strokes are kept as records
// until the next bake so that a whole finger-down sequence can be undone and the last
// sticker can still be resized or turned; a bake (every tool switch, every
// MAX_BRUSH_COUNT strokes, on save) flattens them into a new base image.
//
// The pointer (mouse or first finger) is cast from the scene camera onto the body's mesh
// collider; the hit's texture coordinates place the stroke. A stroke covers only the
// body panel it started on (its "chart" of the texture), so paint never spills onto
// another panel that happens to lie next to it in the texture. A brush drag lays one
// stroke per frame, joined to the previous frame's point so fast strokes stay whole.
// Canvas positions are texture coordinates, (0, 0) bottom-left.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

namespace sp {

class Camera;
class Material;
class MeshCollider;
class Sprite;
class Texture2D;
struct CollisionMesh;

enum class Painter_BrushMode { PAINT = 0, DECAL = 1, REPAINT = 2, RENDER = 3 };

// One laid stroke: a brush line, a sticker or a whole-body repaint.
struct PaintStroke {
    Painter_BrushMode kind = Painter_BrushMode::PAINT;
    Vector2 from, to;    // canvas position; a brush runs from `from` to `to` (a dot when equal)
    float size = 0;      // width in canvas units (texture widths)
    float rotation = 0;  // degrees, clockwise on the canvas (stickers)
    Color color = Color::white();
    std::shared_ptr<Sprite> picture;  // brush tip or sticker; null: a hard round tip
    int chart = -1;                   // the panel it may cover; -1: anywhere
};

struct SaveBrushAndNb {
    std::shared_ptr<PaintStroke> tBrush;
    int nbBrushed = 0;  // 1-based number within its finger-down sequence
    bool isDecal = false;
};

class TexturePainter : public Component {
public:
    // Stroke width in canvas units for a brush size of 1, and a sticker's for a decal size of 1.
    static constexpr float BrushUnit = 0.1f;
    static constexpr float DecalUnit = 4.0f;
    static constexpr float RayLength = 200;
    static constexpr float ShowCursorDelay = 0.1f;

    Ref<Camera> sceneCamera;                   // null: the main camera
    Ref<MeshCollider> paintTarget;             // the body being painted; null: any mesh collider hit
    std::shared_ptr<Texture2D> canvasTexture;  // what the car shows while painting
    // The base image under the strokes: its main texture (white when none) times its colour.
    std::shared_ptr<Material> baseMaterial;
    std::shared_ptr<Sprite> brushShape;   // the tip strokes are made of
    std::shared_ptr<Sprite> cursorPaint;  // drawn under the pointer in PAINT (tinted)
    std::shared_ptr<Sprite> cursorDecal;  // the sticker laid in DECAL

    Painter_BrushMode mode = Painter_BrushMode::PAINT;
    float brushSize = 0.35f;
    Color brushColor{75.0f / 255.0f, 150.0f / 255.0f, 1.0f, 1.0f};
    int brushCounter = 0;
    int MAX_BRUSH_COUNT = 1000;
    float decalSize = 0.02f;
    float decalRot = 0;
    bool saving = false;
    bool isPainting = false;
    std::vector<SaveBrushAndNb> allBrushes;
    int nbBrushFromLastClick = 0;
    std::string currentFilePath;

    TexturePainter();

    // Starts a painting session: no strokes, nothing counted.
    void Init();
    void SetBrushMode(Painter_BrushMode brushMode);
    void SetBrushSize(float newBrushSize);
    void SetBrushColor(const Color& c);
    void SetDecalSprite(std::shared_ptr<Sprite> s);
    void SetDecalRotation(float newY);
    void SetDecalSize(float newSize);
    void UndoLastBrush();
    void ClearBrushes();
    // Bakes the strokes into the base image; with SaveOnHDD also writes the canvas as a
    // JPEG to currentFilePath. False only when the file could not be written.
    bool SaveTexture(bool SaveOnHDD);
    bool SaveTextureOnHDD(const std::string& filePath);
    void ShowCursor();

    // Builds the canvas again from baseMaterial and the strokes (after the base changed).
    void RefreshCanvas();
    // The canvas position under a screen point (pixels, bottom-left origin) and its panel.
    bool HitTestUVPosition(const Vector2& screen, Vector2& uv, int& chart);
    // Lays one stroke of the current mode at a screen point (when it hits the body).
    void DoAction(const Vector2& screen);

    int canvasWidth() const { return w_; }
    int canvasHeight() const { return h_; }
    // Base and strokes, without the cursor.
    const std::vector<Color32>& canvasPixels() const { return composed_; }
    Color32 CanvasPixel(Vector2 uv) const;
    bool cursorShown() const { return cursorOn_; }

    void Update() override;
    void OnDisable() override;

private:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    bool ensureCanvas();
    void readBase();
    void recompose();
    void lay(std::shared_ptr<PaintStroke> s, bool isDecal);
    Box stamp(std::vector<Color32>& px, const PaintStroke& s, float alpha) const;
    void upload();
    void setCursor(bool on, Vector2 uv, int chart);
    PaintStroke cursorStroke() const;
    void buildCharts(const std::shared_ptr<const CollisionMesh>& mesh);
    bool pointerOverUI(int pointerId) const;

    int w_ = 0, h_ = 0;
    std::vector<Color32> base_, composed_, display_;
    // Panel of every texel (-1: none) and of every triangle of the painted mesh.
    std::vector<int> texelChart_, triangleChart_;
    std::shared_ptr<const CollisionMesh> chartMesh_;
    int chartW_ = 0, chartH_ = 0;

    bool cursorOn_ = false;
    Vector2 cursorUV_;
    int cursorChart_ = -1;
    Box cursorBox_;
    bool uploadPending_ = false;
    bool lastValid_ = false;  // the previous frame's brush point, for joined strokes
    Vector2 lastUV_;
    int lastChart_ = -1;
    Vector2 decalPoint_;  // where a sticker drag was last over the body
    bool decalPointValid_ = false;
};

}  // namespace sp
