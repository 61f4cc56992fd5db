#pragma once
// Where the UI module sends a finished frame of commands. The headless form keeps
// them only; the OpenGL form (UIGLBackend) also draws them over the 3D frame.
#include <vector>

#include "engine/ui/UICommand.h"

namespace sp {

class UIBackend {
public:
    virtual ~UIBackend() = default;
    // width/height: size of the drawable in pixels (GUI space is the same size).
    virtual void Draw(const std::vector<UICommand>& commands, int width, int height) = 0;
};

}  // namespace sp
