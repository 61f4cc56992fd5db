#pragma once
// The player's services of the open world that the scene carries beside the car: the
// vehicle-state saver (odometer, best speed, last position and fuel kept across launches),
// the reset button on the driving controls with its key and pad button ("Reset": R, the
// pad's West button), and the distance switching of the world's details and roadside props.
namespace sp {

class GameObject;
class Transform;

struct PlayerServices {
    // The saver and the reset controls; `controls` is the control layer ("GuiControl").
    static void Build(Transform* controls);
    // Details of a prop group switched by distance: its small decorations as one detail
    // group (ManageObjectDetail), its movable props by their distance to the car (ManageProps).
    static void AttachPropDistances(GameObject* group);
    // The distance (m, ground) within which a roadside prop is shown.
    static constexpr int PropDistance = 90;
    // The share of the draw distance within which a group's small decorations are shown.
    static constexpr float DetailShare = 0.6f;
};

}  // namespace sp
