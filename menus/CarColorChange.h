#pragma once
// Fixed paint presets for a car model: eleven body textures and two tyre textures,
// each set by its own button.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class MeshRenderer;
class Texture;

class CarColorChange : public Component {
public:
    Ref<MeshRenderer> Car;
    int matIndex = 0;  // the body material of Car
    Ref<MeshRenderer> TireFL, TireFR, TireRL, TireRR;
    std::shared_ptr<Texture> StandardBlack, StandardBlue, StandardGray, StandardGreen, StandardLightBlue,
        StandardOrange, StandardPink, StandardPurple, StandardRed, StandardWhite, StandardYellow;
    std::shared_ptr<Texture> TireSilver, TireBlack;

    void Black() { body(StandardBlack); }
    void Blue() { body(StandardBlue); }
    void Gray() { body(StandardGray); }
    void Green() { body(StandardGreen); }
    void LightBlue() { body(StandardLightBlue); }
    void Orange() { body(StandardOrange); }
    void Pink() { body(StandardPink); }
    void Purple() { body(StandardPurple); }
    void Red() { body(StandardRed); }
    void White() { body(StandardWhite); }
    void Yellow() { body(StandardYellow); }
    void Tire_Silver() { tires(TireSilver); }
    void Tire_Black() { tires(TireBlack); }
    void Main() {}

private:
    void body(const std::shared_ptr<Texture>& t);
    void tires(const std::shared_ptr<Texture>& t);
};

}  // namespace sp
