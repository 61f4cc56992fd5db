/*
 * Builds font families from up to four face files and picks the face for a requested style.
 * Loading guarantees a regular face object, even one that only answers metrics, and Face() relies
 * on that as its last resort. Optional faces stay null when their file is absent or unusable,
 * which is what sends Face() to its fallbacks.
 */
#include "engine/ui/Font.h"

#include <filesystem>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace sp {

namespace {
// Checks for the file before FontFace::Load, which logs on failure, so an absent optional face is
// silent.
std::shared_ptr<FontFace> loadIf(const std::string& p) {
    if (p.empty()) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return nullptr;
    auto f = FontFace::Load(p);
    return f->valid() ? f : nullptr;
}

std::string findFile(const std::string& file) {
    std::vector<std::string> dirs;
    if (Runtime* rt = Runtime::CurrentOrNull()) dirs.push_back(rt->app().dataPath + "/ui/fonts");
    dirs.push_back(SP_SOURCE_DATA_DIR "/ui/fonts");
    dirs.push_back("/usr/share/fonts/truetype/dejavu");
    // The first match wins, so a runtime's data folder overrides the source and system folders.
    for (const std::string& d : dirs) {
        std::error_code ec;
        std::string p = d + "/" + file;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& regular, const std::string& bold, const std::string& italic,
                                 const std::string& boldItalic) {
    auto f = std::make_shared<Font>();
    f->name = regular;
    f->faces_[0] = regular.empty() ? nullptr : FontFace::Load(regular);
    f->faces_[1] = loadIf(bold);
    f->faces_[2] = loadIf(italic);
    f->faces_[3] = loadIf(boldItalic);
    if (!f->faces_[0]) f->faces_[0] = FontFace::FromBytes({}, "(none)");
    return f;
}

std::shared_ptr<Font> Font::Default() {
    static std::once_flag once;
    static std::shared_ptr<Font> font;
    // Runs once per process, so the runtime current at the first call decides which data folder is
    // searched.
    std::call_once(once, [] {
        std::string regular = findFile("DejaVuSans.ttf");
        if (regular.empty()) {
            Debug::LogError("font: DejaVuSans.ttf not found (install fonts-dejavu-core); text will not be drawn");
            font = Load("");
        } else {
            font = Load(regular, findFile("DejaVuSans-Bold.ttf"), findFile("DejaVuSans-Oblique.ttf"),
                        findFile("DejaVuSans-BoldOblique.ttf"));
        }
        font->name = "DejaVu Sans";
    });
    return font;
}

FontFace& Font::Face(FontStyle style, bool* synthesizeItalic) const {
    int i = static_cast<int>(style);
    bool synth = false;
    FontFace* pick = faces_[i].get();
    if (!pick && style == FontStyle::BoldAndItalic) {
        pick = faces_[1].get();  // bold, slanted
        synth = pick != nullptr;
    }
    // Bold-italic gets here only without a face of its own and without a bold one: a family of
    // regular and italic then gives italic, unslanted, while regular alone gives regular, slanted.
    if (!pick && IsItalic(style)) {
        pick = faces_[2].get();
        synth = false;
    }
    if (!pick) {
        pick = faces_[0].get();
        synth = IsItalic(style);
    }
    if (synthesizeItalic) *synthesizeItalic = synth;
    return *pick;
}

}  // namespace sp
