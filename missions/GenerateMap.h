#pragma once
// A developer tool, put into a scene on demand (`skidpatrol generate-map`): a picture of
// the world, `sizePNG` pixels square for its 3400 m, with every mission start anchor
// under "Missions" marked as a small red cross, written as "Minimap.png" beside the
// game's data folder. In a scene its immediate-mode pass shows a "Generate Map" button.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class StartMission;
class Texture2D;

class GenerateMap : public Component {
public:
    static constexpr float WorldSize = 3400;
    static constexpr int MinSize = 16;
    static constexpr int MaxSize = 8192;

    int sizePNG = 1024;
    std::vector<Ref<StartMission>> anchors;
    std::shared_ptr<Texture2D> picture;
    float ratio = 0;

    // Marks the anchors and writes the picture; false (logged) when the file cannot be written.
    bool Generate();
    // "<parent of the data folder>/Minimap.png" (or `path` when given).
    std::string outputPath;
    static std::string DefaultPath();
    // The picture position of a world point: N(ratio x + size / 2), N(ratio z + size / 2).
    int ToPixel(float world) const;

    void Awake() override;
    void OnGUI() override;
};

}  // namespace sp
