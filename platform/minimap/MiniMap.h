#pragma once
// Stand-in for the minimap package: a square top-down map of the world in a corner of
// the screen, north up, with the player's arrow and the mission spots. It is shown and
// hidden through the opacity of its canvas group and can be widened to a whole-map view
// (SetScreenRect, SetZoom).
//
// When the game draws with a renderer, the world is rendered once from above by an
// orthographic camera into a render texture; otherwise (headless runs, or before the
// world exists) the road polylines given to SetRoads are drawn as interface strips.
// Markers always are interface pictures. Everything here is in screen pixels: the map
// has its own canvas with one unit per pixel.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
class RenderTexture;
class Sprite;
class Transform;

struct MiniMapPolyline {
    std::vector<Vector2> points;  // world x, z
    float width = 10;             // metres
    bool closed = false;
    bool track = false;  // a drift track: drawn in the track colour
};

class MiniMap : public Component {
public:
    // ----- settings -----
    Vector2 worldCenter{0, 0};  // world x, z at the middle of the world square
    float worldSize = 3400;     // metres across
    float zoom = 0.3f;          // share of the world across the map (1: the whole world)
    float minRoadPixels = 2;    // thinnest drawn road
    float markerPixels = 12;
    float playerPixels = 18;
    int textureSize = 1024;  // side of the rendered picture
    bool useRenderTexture = true;
    int renderCullingMask = ~(1 << 8);  // everything but the player's car
    Color backgroundColor{0.16f, 0.29f, 0.18f, 1.0f};
    Color frameColor{0.05f, 0.06f, 0.09f, 0.9f};
    Color roadColor{0.78f, 0.78f, 0.74f, 1.0f};
    Color trackColor{1.0f, 0.62f, 0.12f, 1.0f};
    Color playerColor{0.2f, 0.65f, 1.0f, 1.0f};
    Color spotColor{1.0f, 0.85f, 0.1f, 1.0f};

    Ref<Transform> player;  // centred in the small view; its heading turns the arrow

    // A new map (canvas, frame, group, picture) of `sidePixels` at the top-right corner.
    static MiniMap* Create(const std::string& name, Transform* parent, float sidePixels, int sortingOrder = 8);

    void SetRoads(std::vector<MiniMapPolyline> roads);
    // A marker that follows `target` and shows only while its object is active.
    void AddMarker(Transform* target, const Color& c);
    void AddMarker(Transform* target) { AddMarker(target, spotColor); }
    void ClearMarkers();
    size_t markerCount() const { return markers_.size(); }

    // Where the map is on screen, GUI pixels (origin top-left, y down).
    void SetScreenRect(const Rect& gui);
    Rect screenRect() const { return rect_; }
    void SetZoom(float z);

    // The opacity group of the map (ShowMiniMap fades it).
    CanvasGroup* group() const;
    RectTransform* frame() const;

    // World -> position in the map's window, GUI pixels (for tests and tools).
    Vector2 WorldToScreen(const Vector3& world) const;
    // World x, z at the centre of the view: the player, kept inside the world.
    Vector2 viewCenter() const;
    // The world picture was rendered (a renderer was there).
    bool hasWorldPicture() const { return pictureReady_; }
    size_t roadStripCount() const { return strips_.size(); }
    // Renders the world picture now; false when nothing draws (no renderer).
    bool RenderWorldNow();

    void Awake() override;
    void LateUpdate() override;

private:
    struct Marker {
        Ref<Transform> target;
        Ref<Image> image;
    };
    struct Strip {
        Ref<RectTransform> rect;
        float width = 10;
    };
    float pixelsPerMetre() const;
    Vector2 toContent(const Vector2& worldXZ) const;  // metres from the world centre
    void buildStrips();
    void layout();

    std::vector<MiniMapPolyline> roads_;
    std::vector<Marker> markers_;
    std::vector<Strip> strips_;
    Ref<RectTransform> frame_;
    Ref<RectTransform> content_;
    Ref<RectTransform> stripsRoot_;
    Ref<RawImage> picture_;
    Ref<Image> playerArrow_;
    std::shared_ptr<RenderTexture> texture_;
    std::shared_ptr<Sprite> dot_, arrow_;
    Rect rect_{0, 0, 150, 150};
    float stripScale_ = -1;          // pixels per metre the strips were sized for
    Vector2 stripView_{1e9f, 1e9f};  // content point the strips were last shown or hidden around
    float stripReach_ = 0;
    bool pictureReady_ = false;
    int renderTries_ = 0;
};

}  // namespace sp
