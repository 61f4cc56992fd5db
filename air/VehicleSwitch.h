#pragma once
// Takes the player from the car into the helicopter parked on a helipad and back. On the
// helipad object of the open world. In free drive (no mission running), with the car
// stopped beside the helicopter (on its pad, or where the player left it), the "Vehicle"
// button (F, the pad's left shoulder, or a tap on the prompt) boards the helicopter: the car
// is parked and stops reading the devices, the helicopter reads them, and the camera,
// minimap and world limits follow it (the player-spawned event is raised with it). With the
// helicopter on the ground and not wrecked, the same button goes back to the car; a car left
// far away is brought beside the helicopter. Leaving puts back whatever a mission changed on
// the helicopter (top speed, drag, engine stop) and winds the engine down. Missions board and
// leave through the same calls; while a mission runs, the button does not drop the player out.
// A pad may hold the light, velocity-driven copter instead (`copter`, flown through
// PlayerMoveCopter): the same button boards it and leaves it once it has landed; a copter
// fallen into water or a fall volume is put back on its pad with the repair key. One switch
// acts per press, the nearer aircraft is the one offered, and boarding one aircraft first
// leaves the other.
#include <string>

#include "air/HelicopterController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace sp {

class Component;
class CopterPhysique;
class GameObject;
class HeliInput;
class PlayerMoveCopter;
class Rigidbody;
class InputClavier;
class InputTactil;
class MiniMap;
class MyPlayerManager;

class VehicleSwitch : public Component {
public:
    static constexpr float BoardRadius = 16;  // m from the aircraft
    static constexpr float BoardSpeed = 3;    // m/s, the car must be nearly stopped
    static constexpr float CarNearby = 45;    // m: closer than this, the car stays where it is
    static constexpr float HeliCameraDistance = 17;
    static constexpr float HeliCameraUp = 4;

    Ref<HelicopterController> heli;
    Ref<CopterPhysique> copter;                   // the light copter's pad: this instead of `heli`
    Color markerColor{0.95f, 0.85f, 0.2f, 1.0f};  // the pad on the minimap
    // The car's controls and dashboard, hidden while flying; the helicopter's shown.
    std::vector<Ref<GameObject>> carOnly;
    std::vector<Ref<GameObject>> heliOnly;
    bool inHeli = false;
    bool promptShown = false;
    std::string prompt;  // what the player may do here, drawn at the bottom

    bool CanBoard() const;
    bool CanLeave() const;
    // Into the helicopter (true when it happened).
    bool Board(bool force = false);
    bool Leave(bool force = false, bool bringCar = true);

    // A helicopter mission's start: the helicopter (repaired, engine off) is put at the
    // start anchor, the car parked beside it, and the player boards.
    bool BoardAt(const Vector3& position, float yaw);
    // The end of a helicopter mission (won, lost or abandoned): back into the car where the
    // mission flow puts it; the helicopter goes back to its pad, repaired, engine off.
    void EndMission();
    // The pad's surface, where the helicopter is parked.
    Vector3 parkPosition() const;

    // Where the prompt is drawn (GUI pixels, y down).
    static Rect promptRect();
    // The helicopter's switch (the one helicopter missions board through), or null.
    static VehicleSwitch* Find();
    // The light copter fell (water, a fall volume): back onto its pad, landed.
    void RecoverCopter();
    // The aircraft on this pad, whichever it is (null when none).
    Component* aircraft() const;

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    // F, the pad's left shoulder or a tap on the prompt: board or leave.
    void vehicleButton();
    void showControls(bool heliMode);
    void place(const Vector3& at, float yaw);
    void setCamera(bool heliMode);
    void addMapMarker();
    MyPlayerManager* car() const;
    Rigidbody* aircraftBody() const;
    HeliInput* device() const;
    bool aircraftOnGround() const;
    bool aircraftWrecked() const;
    void stopCopter();
    // Another pad's switch is flying, or switched this frame: this one leaves the key alone.
    bool otherBusy() const;
    // Another pad's aircraft is nearer the car than this one (`distance` away).
    bool otherNearer(float distance) const;
    void leaveOthers();

    Ref<InputClavier> savedClavier_;
    Ref<InputTactil> savedTactil_;
    HelicopterController::Tuning tuning_;
    float camDistance_ = 9, camUp_ = 3;
    bool markerAdded_ = false;
    bool forMission_ = false;  // boarded by a helicopter mission, not at the pad
    long switchedFrame_ = -1;  // the frame this switch last boarded or left
};

}  // namespace sp
