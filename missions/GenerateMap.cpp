/*
 * Plots the x and z of the start anchors on a transparent square picture and writes it as a PNG.
 * Awake corrects the size, gathers the anchors and creates the picture; Generate depends on all
 * three and calls Awake itself if no picture exists yet. Set sizePNG before Awake, because ratio
 * and the picture are derived from it there.
 */
#include "missions/GenerateMap.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "missions/StartMission.h"

namespace sp {

std::string GenerateMap::DefaultPath() {
    std::filesystem::path data = Application::dataPath();
    // A path that ends in a separator has no file name, and its parent is the folder itself.
    // Without this step the picture would land inside the data folder instead of beside it.
    if (data.has_filename() == false) data = data.parent_path();  // ".../data/" -> ".../data"
    return (data.parent_path() / "Minimap.png").string();
}

void GenerateMap::Awake() {
    if (sizePNG < MinSize || sizePNG > MaxSize) {
        int fixed = Mathf::Clamp(sizePNG, MinSize, MaxSize);
        Debug::LogWarning("GenerateMap: picture size " + std::to_string(sizePNG) + " out of range, using " +
                          std::to_string(fixed));
        sizePNG = fixed;
    }
    // Anchors given beforehand are kept; the search runs only for an empty list.
    if (anchors.empty())
        if (GameObject* missions = runtime().FindObject("Missions"))
            for (StartMission* s : missions->GetComponentsInChildren<StartMission>(true)) anchors.push_back(s);
    ratio = float(sizePNG) / WorldSize;
    picture = std::make_shared<Texture2D>(sizePNG, sizePNG, false);
    picture->Fill(Color(0, 0, 0, 0));
}

// The world's origin falls on the picture's centre. At 1024 pixels the ratio is about 0.3012, so
// 1000 m gives 301.2 + 512, rounded to 813. The edge at -1700 m gives 0, while +1700 m gives 1024,
// one past the last pixel.
int GenerateMap::ToPixel(float world) const { return Mathf::RoundToInt(ratio * world + float(sizePNG) / 2); }

bool GenerateMap::Generate() {
    if (!picture) Awake();
    const Color red(1, 0, 0, 1);
    auto mark = [&](int x, int y) {
        // Drops pixels outside the picture, so a cross at the border loses arms and an anchor
        // beyond it draws nothing, though it still counts in marked.
        if (x >= 0 && y >= 0 && x < sizePNG && y < sizePNG) picture->SetPixel(x, y, red);
    };
    int marked = 0;
    for (const Ref<StartMission>& a : anchors) {
        StartMission* s = a.get();
        if (!s) continue;
        Vector3 p = s->transform()->position();
        int x = ToPixel(p.x), y = ToPixel(p.z);
        mark(x, y);
        mark(x - 1, y);
        mark(x + 1, y);
        mark(x, y - 1);
        mark(x, y + 1);
        ++marked;
    }
    const std::string path = outputPath.empty() ? DefaultPath() : outputPath;
    if (!AtomicFile::Write(path, picture->EncodeToPNG())) {
        Debug::LogError("GenerateMap: could not write " + path);
        return false;
    }
    Debug::Log("GenerateMap: " + std::to_string(marked) + " anchors written to " + path);
    return true;
}

void GenerateMap::OnGUI() {
    if (GUI::Button(Rect(0, 0, 100, 50), "Generate Map")) Generate();
}

}  // namespace sp
