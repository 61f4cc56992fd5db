#pragma once
// The "Gameplay" scene (build index 2): the open world and everything that plays in it.
//   "Fps"            quality levels and the low-frame-rate guard (first, see ManageQuality)
//   "StartUp"        fills Config on the first scene of the process, spawns the player car
//                    at one of the world's start positions ("PlayerStarts")
//   the world        terrain, roads, water, props, the bonus stars ("MainStars"), the
//                    world limits, "Missions" with ManageMission and one StartMission
//                    anchor per track, one Misssion pad per catalogue mission, and the
//                    eight track prefabs "mission/M<spot>-prefab", each given its
//                    TrackMain, TrackPath and TrackNode course, finish sound and help overlay
//   "Main Camera"    the chase camera (CameraMove) and the head-up writer (Write)
//   "GuiManager"     the dialogs ("LoadingMissionBox", "WinBox", "LostBox", "PauseBox",
//                    "MissionsBox"), the mission-spot pop-up and the drift panel
//   "AllControl"     the on-screen controls: "GuiControl" (ManageGUI) with the pads, the
//                    dashboard and the pause button
//   "Traffic"        road traffic on the open roads
//   "DriveBox"       after each spawn the "DRIVE" button (or the first throttle) takes
//                    the game to free drive: step 5 with the controls shown
// The world data is read once per scene load and kept by the scene (object "WorldData").
#include <memory>
#include <string>
#include <vector>

namespace sp {

class Button;
class GameObject;
class LedSign;
class Text;
class Transform;
struct TrackData;
struct TrackPrefabParts;
struct WorldData;

class GameplayScene {
public:
    GameplayScene() = delete;

    static constexpr const char* SceneName = "Gameplay";
    static constexpr int BuildIndex = 2;

    // Registers the scene on the current runtime (and the car templates and the click
    // sound when nobody did).
    static void Register();
    // Builds the scene's objects into the current scene (the registered builder).
    static void Build();

    // What the world's track hook attaches to a new track object: TrackMain (with its
    // path, sign, smoke and forced respawn), the course helper and its nodes, the finish
    // sound and the help overlay.
    static void AttachTrack(const TrackPrefabParts& parts, const TrackData& track);
    // The help overlay of the track's first view (TrackTuto) under `parent`.
    static GameObject* BuildTrackTuto(Transform* parent, const TrackData& track);

    // The world data of the running Gameplay scene (null outside it).
    static std::shared_ptr<const WorldData> World();
    // The "DRIVE" button of the first control after a spawn; null once pressed or gone.
    static Button* DriveButton();
};

}  // namespace sp
