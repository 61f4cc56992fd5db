#pragma once
// Builds the gameplay scene's dialogs and map as scene data: the object "GuiManager"
// with its ManageDialog, the dialog canvas (briefing / refuel, win, lost, pause,
// low-frame-rate dialog, mission list, mission-spot pop-up), the dialog components on
// "LoadingMissionBox", "WinBox", "LostBox", "PauseBox" and "MissionsBox", the drift
// panel below "GuiManager" when the scene has none, and the achievement screen prefab
// ("Achievement"). Laid out on the 800 x 480 design screen: dark translucent boxes,
// large titles, big buttons. Also the minimap with its show/hide buttons and the map
// button ("MapButton").
#include <vector>

#include "platform/minimap/MiniMap.h"

namespace sp {

class GameObject;
class ManageDialog;
class Transform;
struct WorldData;

class MissionDialogs {
public:
    // The dialogs under `guiRoot` (a new "GuiManager" when `guiRoot` is not one; at the
    // scene root when null). Every field is set before the components wake up.
    static ManageDialog* Build(GameObject* guiRoot = nullptr);
    // The minimap in the top-right corner (its canvas under `parent`), the show/hide
    // buttons (ShowMiniMap) and the map button over it (MapGui on "MapButton").
    static MiniMap* BuildMiniMap(Transform* parent = nullptr, std::vector<MiniMapPolyline> roads = {});
    // The world's roads and tracks as map lines.
    static std::vector<MiniMapPolyline> RoadsOf(const WorldData& world);
    // Registers the "Achievement" prefab on the current runtime (once).
    static void RegisterPrefabs();
};

// The same as MissionDialogs::Build.
ManageDialog* BuildMissionDialogs(GameObject* guiRoot);

}  // namespace sp
