#pragma once
// A top-down map of the built world: an orthographic camera straight down over the
// whole map, drawn offscreen, with the track names, the mission pads, the bonus stars
// and the area names lettered on top. Used for the overview picture in docs/ and by
// anyone who wants a quick look at a changed layout.
#include <memory>
#include <string>

#include "content/world/WorldData.h"

namespace sp {

class Renderer;
class Texture2D;

class WorldOverview {
public:
    // Draws the world as it stands now (it must already be built) into a square picture
    // `size` pixels across covering `span` metres around the origin. Null when nothing
    // can be drawn (no renderer, or one in no-render mode).
    static std::shared_ptr<Texture2D> Capture(Renderer& renderer, const WorldData& w, float span, bool labels = true);
    // Letters `text` into a picture with the LED font, `scale` pixels per dot, centred on
    // (x, y) (pixels from the bottom-left), on a dark plate.
    static void Label(Texture2D& image, const std::string& text, int x, int y, int scale, Color32 color);
};

}  // namespace sp
