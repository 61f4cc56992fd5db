/*
 * Turns the wheel by the angle the finger sweeps round its centre, not by where the finger lands.
 * `wheelAngle` holds the state in degrees; `position` is derived from it, so refreshPosition has
 * to follow each change. Once the touch ends, Update brings the wheel back to 0, and OnGUI draws
 * it turned by the same angle.
 */
#include "vehicle/GuiSteerWheel.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUIUtility.h"
#include "vehicle/GuiTexture.h"

namespace sp {

GuiTexture* GuiSteerWheel::picture() const { return wheelTexture ? wheelTexture.get() : GuiTouchPad::picture(); }

void GuiSteerWheel::StartMe() {
    readZone();
    touchZoneWDiv2 = touchZone.width * 0.5f;
    touchZoneHDiv2 = touchZone.height * 0.5f;
    wheelCenter = zoneCenter();
    wheelPosition = GuiTexture::ToGuiRect(touchZone);
    guiCenter = wheelPosition.center();
    // The wheel draws its picture itself, turned; the picture stops drawing on its own.
    if (GuiTexture* p = picture()) p->drawn = false;
    ResetPad();
    // ResetPad leaves the angle alone, so it is cleared here.
    wheelAngle = 0;
    refreshPosition();
    isActive = true;
}

void GuiSteerWheel::ResetPad() { GuiTouchPad::ResetPad(); }

float GuiSteerWheel::fingerAngle(const Vector2& p) const {
    return std::atan2(p.y - wheelCenter.y, p.x - wheelCenter.x) * Mathf::Rad2Deg;
}

void GuiSteerWheel::refreshPosition() {
    position = Normalize ? (maximumAngle > 0 ? wheelAngle / maximumAngle : 0.0f) : wheelAngle;
}

void GuiSteerWheel::onTouch(const Touch& t, bool began) {
    float a = fingerAngle(t.position);
    // A new touch only records its angle, so the wheel doesn't jump to the finger.
    if (!began) {
        // Screen angles grow anticlockwise (y up); the wheel's angle grows clockwise.
        float swept = Mathf::DeltaAngle(wheelTempAngle, a);
        // A finger going from 90 to 60 degrees sweeps -30 and turns the wheel +30. DeltaAngle
        // takes the short way round, so 170 to -170 counts as 20.
        wheelAngle = Mathf::Clamp(wheelAngle - swept, -maximumAngle, maximumAngle);
    }
    wheelTempAngle = a;
    refreshPosition();
}

void GuiSteerWheel::Update() {
    if (status != 0 || wheelAngle == 0) return;
    wheelAngle = Mathf::MoveTowards(wheelAngle, 0.0f, wheelFreeSpeed * Time::deltaTime());
    refreshPosition();
}

void GuiSteerWheel::OnGUI() {
    GuiTexture* p = picture();
    if (!isActive || !p || !p->texture || !p->enabled()) return;  // its picture is hidden
    GUI::SetDepth(p->depth);
    Color c = p->color;
    c.a = colorAlpha;
    GUI::SetColor(c);
    GUIUtility::RotateAroundPivot(wheelAngle, guiCenter);
    GUI::DrawTexture(wheelPosition, p->texture.get());
    // Puts the matrix back so that later GUI drawing isn't turned too.
    GUI::SetMatrix(Matrix4x4::identity());
}

}  // namespace sp
