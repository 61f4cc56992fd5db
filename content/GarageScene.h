#pragma once
// The garage side of the "CarMenu" scene: the stage (floor, turntable, lights), the
// garage camera with CamGarage, the ten garage cars, the tyre and smoke shops, the coins
// panel, the paint view's panel and the toast, on one canvas designed for 800 x 480.
//
// Resources it registers (once per runtime):
//   "carModel/Car1".."carModel/Car10"   the garage cars (display models with CarInfo)
//   "tire/Tire0".."tire/Tire5"          the tyre models, built for a left-side wheel
//   "renderer/cuberenderer0".."3"       the body reflection maps
#include <string>
#include <vector>

namespace sp {

class AudioSource;
class CamGarage;

struct GarageCarData {
    const char* name;
    float acc, speed, hand;
    int price;     // coins, 0 = free
    int waitDays;  // > 0: unlocks by itself that many days after the first visit
};

struct GarageTireData {
    const char* name;
    int price;
};

struct GarageSmokeData {
    const char* name;
    float r, g, b;
    int price;
};

class GarageScene {
public:
    GarageScene() = delete;

    static constexpr int TireCount = 6;
    static constexpr int RendererCount = 4;

    static const std::vector<GarageCarData>& Cars();
    static const std::vector<GarageTireData>& Tires();
    static const std::vector<GarageSmokeData>& SmokeColors();

    // The garage's resources on the current runtime (kept when already there).
    static void RegisterResources();
    // Builds the garage into the scene being built; `music` is the scene's menu music.
    static CamGarage* Build(AudioSource* music);
};

}  // namespace sp
