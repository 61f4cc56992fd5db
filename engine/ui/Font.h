#pragma once
// A font family: regular, bold, italic and bold-italic faces. A missing style face
// falls back to another face of the family (italic is then slanted when drawn).
// Default() is DejaVu Sans from the system font folder (Debian's fonts-dejavu-core,
// plus -extra for the oblique faces), or data/ui/fonts/ when the game ships its own.
#include <memory>
#include <string>

#include "engine/ui/FontFace.h"
#include "engine/ui/TextEnums.h"

namespace sp {

class Font {
public:
    std::string name;

    // Any of the paths may be empty; the regular face is required for drawing.
    static std::shared_ptr<Font> Load(const std::string& regular, const std::string& bold = {},
                                      const std::string& italic = {}, const std::string& boldItalic = {});
    // Shared by every runtime of the process: faces are read-only data plus glyph caches.
    static std::shared_ptr<Font> Default();

    // The face that draws this style, and whether it must be slanted by the renderer.
    FontFace& Face(FontStyle style, bool* synthesizeItalic = nullptr) const;
    bool valid() const { return faces_[0] && faces_[0]->valid(); }

private:
    std::shared_ptr<FontFace> faces_[4];  // indexed by FontStyle
};

}  // namespace sp
