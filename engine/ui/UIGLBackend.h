#pragma once
// Engine-private: draws a frame of UI commands into the runtime's GL context over the
// 3D frame (into whatever frame buffer the renderer left bound: its screen). Geometry
// is built with Dear ImGui's ImDrawList (used on its own, without an ImGui context)
// and drawn by a small GL 3.3 program of ours; text comes from our glyph atlases.
// Only engine .cpp files include this header.
#include <map>
#include <memory>
#include <vector>

#include "engine/ui/UIBackend.h"

namespace sp {

class GlDevice;
class GlyphAtlas;
class Runtime;

class UIGLBackend final : public UIBackend {
public:
    explicit UIGLBackend(Runtime& rt);
    ~UIGLBackend() override;
    void Draw(const std::vector<UICommand>& commands, int width, int height) override;
    // The GL context is gone: forget GL objects without touching GL.
    void Abandon();

    // Counters of the last frame (for benchmarks and tests).
    int drawCalls() const { return drawCalls_; }
    int vertices() const { return vertices_; }

private:
    struct Impl;
    Runtime& rt_;
    // The device that owns our GL objects; expired once the renderer has closed it
    // (at shutdown the renderer may go first), when there is nothing left to free.
    std::weak_ptr<GlDevice> device_;
    std::unique_ptr<Impl> impl_;
    int drawCalls_ = 0;
    int vertices_ = 0;
};

}  // namespace sp
