#pragma once
// A small flat world where the player's car can be driven before the open world exists:
// an asphalt square with cones for a drift circle, a few walls, a shallow-water zone that
// sprays, a deep-water pool (layer 4) that sinks the car, props that fly ("Props",
// "RigidKine") and a parked "TrafficCar". Start-up spawns the car from the runtime data's
// car templates; the main camera chases it, the drift panel counts the drifts and turns
// them into coins, and the dashboard shows speed and fuel.
namespace sp {

class GameObject;
class Transform;

class TestWorld {
public:
    static constexpr const char* SceneName = "TestWorld";
    static constexpr int BuildIndex = 20;

    // Registers the scene in the current runtime (and the car templates when the runtime
    // has none yet).
    static void Register();
    // Builds the scene's objects into the current scene (the registered builder).
    static void Build();

    // The free-drive dashboard: a canvas with the speed, fuel gauge and mission button,
    // its ToolBoard, and the ToolSpeed read-out. Returns the dashboard object.
    static GameObject* BuildDashboard(Transform* parent = nullptr);

    // Where the car starts: on the asphalt, facing +Z towards the drift circle.
    static constexpr float StartX = 0, StartZ = -45;
    // The drift circle's centre and radius.
    static constexpr float CircleX = 0, CircleZ = 25, CircleRadius = 22;
};

}  // namespace sp
