#pragma once
// Builds the drift panel: the canvas "CanvasDrift" with its DriftManager, the texts and
// groups it drives, their animations ("PointGood", "PointBad", the multiplier's pulse) and
// its sounds. Laid out on the 800 x 480 design screen: the drift in progress at the top
// centre, the coin balance top right, the track panel (total, time, laps, damage) top
// left, the wrong-way warning in the middle.
namespace sp {

class DriftManager;
class Transform;

class DriftPanel {
public:
    // The panel object is active; CarPhysics shows it again when the car is created.
    static DriftManager* Build(Transform* parent = nullptr);
};

}  // namespace sp
