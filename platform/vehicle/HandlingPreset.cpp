#include "platform/vehicle/HandlingPreset.h"

#include <array>
#include <cstddef>

namespace sp {

namespace {

HandlingPreset make(int number, const char* name) {
    HandlingPreset p;
    p.number = number;
    p.name = name;
    p.forward = {0.12f, 1.05f, 0.6f, 0.75f, 1.0f};
    p.sideways = {0.15f, 1.0f, 0.45f, 0.8f, 1.0f};
    return p;
}

std::array<HandlingPreset, 6> build() {
    std::array<HandlingPreset, 6> t;
    // 0: raw tyres, no help at all.
    t[0] = make(0, "Simulator");
    t[0].handbrakeRearGrip = 0.7f;
    // 1: sticky tyres, light traction help.
    t[1] = make(1, "Racing");
    t[1].frontGrip = 1.3f;
    t[1].rearGrip = 1.35f;
    t[1].driveGrip = 1.2f;
    t[1].tractionControl = 0.3f;
    t[1].antiLock = true;
    t[1].stability = 0.2f;
    // 2: forgiving road car.
    t[2] = make(2, "Semi-arcade");
    t[2].frontGrip = 1.1f;
    t[2].rearGrip = 1.15f;
    t[2].stability = 0.4f;
    t[2].tractionControl = 0.5f;
    t[2].antiLock = true;
    // 3: drift. A light rear that lets go under the handbrake or power, comes back slowly,
    // and holds its speed through the slide; counter-steering (the controller's switch)
    // catches it. The slide angle is capped so it stays a slide, not a spin.
    t[3] = make(3, "Drift");
    t[3].sideways = {0.15f, 1.0f, 0.5f, 0.6f, 1.0f};
    t[3].handbrakeScale = 0.45f;
    t[3].frontGrip = 1.1f;
    t[3].rearGrip = 0.85f;
    t[3].driveGrip = 1.0f;
    t[3].handbrakeRearGrip = 0.3f;
    t[3].gripRecovery = 1.2f;
    t[3].steerBonus = 6;
    t[3].stability = 0.05f;
    t[3].driftHold = 0.6f;
    t[3].maxDriftAngle = 50;
    t[3].tractionControl = 0.35f;
    t[3].driftRecovery = 0.9f;
    // 4: loose and playful.
    t[4] = make(4, "Fun");
    t[4].frontGrip = 1.0f;
    t[4].rearGrip = 0.95f;
    t[4].handbrakeRearGrip = 0.4f;
    t[4].stability = 0.3f;
    t[4].driftHold = 0.3f;
    t[4].maxDriftAngle = 70;
    t[4].driftRecovery = 0.5f;
    // 5: grippy road car with stability and traction control and anti-lock brakes.
    t[5] = make(5, "Road");
    t[5].frontGrip = 1.15f;
    t[5].rearGrip = 1.3f;
    t[5].driveGrip = 1.1f;
    t[5].handbrakeRearGrip = 0.55f;
    t[5].gripRecovery = 4.0f;
    t[5].stability = 0.8f;
    t[5].tractionControl = 0.8f;
    t[5].antiLock = true;
    t[5].maxDriftAngle = 40;
    return t;
}

const std::array<HandlingPreset, 6>& table() {
    static const std::array<HandlingPreset, 6> t = build();
    return t;
}

}  // namespace

bool HandlingPreset::Exists(int number) { return number >= 0 && number < int(table().size()); }

const HandlingPreset& HandlingPreset::Get(int number) {
    return Exists(number) ? table()[std::size_t(number)] : table()[std::size_t(kRoad)];
}

}  // namespace sp
