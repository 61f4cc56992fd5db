#pragma once
// The input mediator of the velocity-driven copter (CopterPhysique): the on-screen
// controls call Altitude, Strafe, Forward and Turn; in step 1 the inputs are shaped (a
// floor on small altitude inputs, a turn dead band by screen class, cross-cancelling of
// altitude against steering) and passed on as forces and tilt goals; in step 5 the first
// non-zero input only starts the game. Lifting off (altitude above 0.3 while landed)
// lets the body go; strafe, forward and turn do nothing while landed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class AudioSource;
class CameraMove;
class CopterPhysique;
class RotationModel;

class PlayerMoveCopter : public Component {
public:
    Ref<RotationModel> pale1, pale2, ombre;  // "modele_pale1", "modele_pale2", "OmbrePlane"
    Ref<CopterPhysique> copterPhysique;
    Ref<CameraMove> myCameraMove;
    Ref<AudioSource> emitter;
    float forceAltitude = 0, forceStrafe = 0, forceTourner = 0;
    float rotYPadValue = 0, rotYAccValue = 0;
    float aTourne = 1.149f, bTourne = 0.149f, cTourne = 0.13f;
    float turnGain = 1.2f;

    void Altitude(float f);
    void Strafe(float f);
    void Forward(float f);
    void Turn(float f);
    void ResetView(bool b);
    void RotateView(float x, float y);
    void Reset();
    void ShowMap(bool) {}

    void Awake() override;

private:
    bool pass(float f);
    bool landed() const;
};

}  // namespace sp
