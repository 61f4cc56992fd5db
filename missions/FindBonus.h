#pragma once
// The banner that announces a found bonus star: two lines of text; it removes itself
// LifeTime seconds after it appears. DefaultPrefab() is the game's own banner.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace sp {

class Text;

class FindBonus : public Component {
public:
    static constexpr float LifeTime = 8.0f;

    Ref<Text> txtText;   // "You found 10 000 Coins !"
    Ref<Text> txtText2;  // "(Bonus : 3 / 10)"

    void SetTexts(const std::string& line1, const std::string& line2);

    // A canvas across the top of the screen with the two texts.
    static Prefab DefaultPrefab();

    void Awake() override;
};

}  // namespace sp
