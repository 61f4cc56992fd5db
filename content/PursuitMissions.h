#pragma once
// The world objects of the police pursuits of the second mission catalogue. Each record
// of types 44 (arrest), 43 (shake-off), 8 (follow), 46 (chauffeur) and 25 (no escape)
// names a layout of data/world/pursuits.json: the AI car's route along the roads, its top
// speed, where it starts, the safe place or GPS target, the town areas, the opponents.
// Each becomes the prefab "mission/M<spot>-prefab":
//   M<spot>-prefab
//     Mission          the type's controller (ArrestMain, ShakeoffMain, FollowCar,
//                      DriverMain, NoescapeMain)
//       Route          waypoints "1".."n" of the AI car (AICarController route)
//       Fugitive / Police / Lead / Opponent1..n   the AI cars
//       Checks         the opponents' check zones (AIChecks)
//       EndZone        the safe place / GPS target (EndMission), with a light column
//       IntroCamera, IntroLook   the arrest's fly-by anchors
//       CrashedSmokes  smoke shown when the player is caught or wrecked
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace sp {

class GameObject;
class ResourceRegistry;
class Transform;
struct OneMission;
struct WorldData;

struct PursuitLayout {
    std::string name;
    std::string car;        // "fugitive", "police", "lead" (empty: none)
    float speed = 100;      // km/h of the AI cars
    float crashSpeed = 10;  // m/s of ramming that crashes the fugitive
    float behind = 35;      // m the police car starts behind the player
    float ahead = 40;       // m the lead car or the opponents start ahead of the player
    int opponents = 0;
    float spacing = 20;  // m between opponents
    bool hasEnd = false;
    Vector3 end;                 // safe place / GPS target (y on the ground)
    std::vector<Vector3> route;  // the AI cars' way, on the road, every ~20 m
    std::vector<Vector3> path;   // the player's way to the end (for the bot and the GPS)
    std::vector<Rect> cities;    // town areas (x, z)
};

struct PursuitLayouts {
    std::map<std::string, PursuitLayout> byName;
    std::vector<std::string> problems;
    const PursuitLayout* Find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : &it->second;
    }
};

class PursuitMissions {
public:
    static constexpr int AILayer = 12;  // the AI cars' own layer (not the player's 8)

    // Mission types served here.
    static bool Serves(int type);
    // Reads the layouts (text of data/world/pursuits.json) against the world's roads.
    static PursuitLayouts Parse(const std::string& text, const WorldData& world);
    static PursuitLayouts Load(const WorldData& world, const std::string& dir = "");
    // Registers "mission/M<spot>-prefab" for every pursuit record of the catalogue.
    static void Register(ResourceRegistry& resources, const WorldData& world,
                         std::shared_ptr<const PursuitLayouts> layouts);
    // Builds one mission object now.
    static GameObject* Build(const OneMission& m, const PursuitLayout& layout, const WorldData& world);
    // An AI car: the sedan body with its wheel colliders, a model, SimpleCarPhysic.
    static GameObject* BuildCar(const std::string& name, bool police, Transform* parent);
    // The layouts of the running Gameplay scene (null outside it).
    static std::shared_ptr<const PursuitLayouts> Current();
    static void SetCurrent(std::shared_ptr<const PursuitLayouts> l);
};

}  // namespace sp
