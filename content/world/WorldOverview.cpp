/*
 * Renders the built world from straight above through a temporary orthographic camera and letters
 * names onto the picture. Capture turns off the other cameras and the fog, draws once and reads
 * the image back. It then uses the same camera to turn world positions into pixels for Label, so
 * that camera must live until the lettering is done. The fog setting and each camera's enabled
 * state are put back to what they were.
 */
#include "content/world/WorldOverview.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "platform/ledsign/LedFont.h"

namespace sp {

void WorldOverview::Label(Texture2D& img, const std::string& text, int cx, int cy, int scale, Color32 color) {
    std::string up;
    // The cast matters because toupper is undefined for negative values, which a plain char can
    // hold.
    for (char c : text) up += char(std::toupper(static_cast<unsigned char>(c)));
    int w = LedFont::LineWidth(up) * scale, h = LedFont::kGlyphHeight * scale;
    int x0 = cx - w / 2, y0 = cy - h / 2;
    int pad = scale * 2;
    for (int y = y0 - pad; y < y0 + h + pad; ++y)
        for (int x = x0 - pad; x < x0 + w + pad; ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            // The plate is the picture itself darkened to a quarter, so the map still shows
            // through. It is drawn before the dots, which would otherwise be dimmed too.
            Color c = img.GetPixel(x, y);
            img.SetPixel(x, y, Color(c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 1));
        }
    for (size_t k = 0; k < up.size(); ++k) {
        const LedFont::Glyph& g = LedFont::GlyphFor(up[k]);
        for (int row = 0; row < LedFont::kGlyphHeight; ++row)
            for (int col = 0; col < LedFont::kGlyphWidth; ++col) {
                if (!LedFont::Dot(g, col, row)) continue;
                int px = x0 + (int(k) * LedFont::kAdvance + col) * scale;
                // Glyph rows count down from the top while picture rows count up from the bottom,
                // so row 0 goes to the highest line.
                int py = y0 + (LedFont::kGlyphHeight - 1 - row) * scale;
                for (int a = 0; a < scale; ++a)
                    for (int b = 0; b < scale; ++b) img.SetPixel(px + a, py + b, Color(color));
            }
    }
}

std::shared_ptr<Texture2D> WorldOverview::Capture(Renderer& r, const WorldData& w, float span, bool labels) {
    if (!r.drawing()) return nullptr;
    // Hide the other cameras for this picture.
    std::vector<std::pair<Camera*, bool>> others;
    for (Camera* c : Camera::allCameras()) {
        others.push_back({c, c->enabled()});
        c->SetEnabled(false);
    }
    GameObject* go = GameObject::Create("Overview Camera");
    // With the clip planes below, a camera at 2500 m sees heights from 2490 down to -1500.
    go->transform()->SetPositionAndRotation(Vector3(0, 2500, 0), Quaternion::Euler(90, 0, 0));
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographic = true;
    // The orthographic size is half the visible height, so a span of 2000 m needs 1000.
    cam->orthographicSize = span * 0.5f;
    cam->nearClipPlane = 10;
    cam->farClipPlane = 4000;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.12f, 0.3f, 0.5f, 1);
    RenderSettingsState& rs = r.settings();
    bool fog = rs.fog;
    // The ground is about 2500 m from the camera, where distance fog could hide it.
    rs.fog = false;
    r.RenderCamera(*cam);
    rs.fog = fog;
    std::shared_ptr<Texture2D> shot = r.CaptureScreen();
    if (shot && labels) {
        auto toPx = [&](const Vector3& p, int& x, int& y) {
            // The captured image may differ in size from the camera's pixel area, so screen
            // coordinates are scaled to it.
            Vector3 s = cam->WorldToScreenPoint(p);
            x = int(s.x * float(shot->width()) / float(cam->pixelWidth()));
            y = int(s.y * float(shot->height()) / float(cam->pixelHeight()));
        };
        // One pixel per dot for each full 512 pixels of width: 1024 gives 2, and smaller pictures
        // stay at 1.
        int scale = std::max(1, shot->width() / 512);
        for (const FlatZone& f : w.terrain.flats) {
            int x, y;
            toPx(Vector3(f.x, 0, f.z - f.sizeZ * 0.5f + 14.0f), x, y);
            Label(*shot, f.name, x, y, std::max(1, scale - 1), Color32(230, 230, 230));
        }
        for (const StarData& st : w.stars) {
            int x, y;
            toPx(st.position, x, y);
            Label(*shot, "*", x, y, scale, Color32(255, 120, 255));
        }
        for (const TrackData& t : w.tracks) {
            int x, y;
            for (const Pose& p : t.pads) {
                toPx(p.position, x, y);
                Label(*shot, "M", x, y, std::max(1, scale / 2), Color32(120, 255, 120));
            }
            // The name just north of the course.
            float minX = 1e9f, maxX = -1e9f, maxZ = -1e9f;
            for (const PathSample& q : t.samples) {
                minX = std::min(minX, q.position.x);
                maxX = std::max(maxX, q.position.x);
                maxZ = std::max(maxZ, q.position.z);
            }
            // Height 0 is good enough here, because in a straight-down orthographic view height
            // does not shift a point on the picture.
            toPx(Vector3((minX + maxX) * 0.5f, 0, maxZ + t.BarrierOffset() + 22.0f), x, y);
            Label(*shot, std::to_string(t.spot) + " " + t.name, x, y, scale, Color32(255, 200, 40));
        }
        // Legend along the bottom edge.
        int lx = shot->width() / 2, ly = scale * 12;
        Label(*shot, "M MISSION PAD   * BONUS STAR   " + std::to_string(int(span)) + " M ACROSS", lx, ly, scale,
              Color32(235, 235, 235));
    }
    DestroyImmediate(go);
    for (auto& [c, on] : others) c->SetEnabled(on);
    return shot;
}

}  // namespace sp
