/*
 * Turns finger height into a throttle target that the value, and with it the knob, follows
 * smoothly in Update. StartMe must run first, as it works out the travel that both the touch and
 * the knob use.
 */
#include "vehicle/GuiPadThrotle.h"

#include "core/Utils.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace sp {

void GuiPadThrotle::StartMe() {
    if (VirtualTouchRect.width > 0 && VirtualTouchRect.height > 0) touchZone = VirtualTouchRect;
    else readZone();
    if (SizeYBot <= 0) SizeYBot = touchZone.height * 0.15f;
    // Keeps the travel from going negative; when it is 0, onTouch ignores the finger.
    SizeYBot = Mathf::Min(SizeYBot, touchZone.height);
    PositionY0 = touchZone.y + SizeYBot;
    SizeYTop = touchZone.height - SizeYBot;
    if (knobWidth <= 0) knobWidth = touchZone.width;
    if (knobHeight <= 0) knobHeight = touchZone.width * 0.5f;
    ResetPad();
    isActive = true;
}

void GuiPadThrotle::ResetPad() {
    GuiTouchPad::ResetPad();
    position = Vector2::zero();
    targetPosition = Vector2::zero();
    placeKnob();
}

void GuiPadThrotle::ThrottleCmdSet(float y) {
    y = Mathf::Clamp01(y);
    // Setting both stops Update from pulling the value back to an old target.
    position.y = targetPosition.y = y;
    placeKnob();
}

void GuiPadThrotle::onTouch(const Touch& t, bool) {
    // In a zone 200 high the default dead band is 30 and the travel 170, so a finger 115 up gives
    // 85 / 170 = 0.5.
    if (t.position.y >= PositionY0 && SizeYTop > 0)
        targetPosition.y = Mathf::Clamp01((t.position.y - PositionY0) / SizeYTop);
}

void GuiPadThrotle::Update() {
    if (!isActive) return;
    position.y = Utils::SmoothFollow(position.y, targetPosition.y, FollowSpeed * Time::deltaTime());
    placeKnob();
}

void GuiPadThrotle::placeKnob() {
    float cy = PositionY0 + position.y * SizeYTop;
    MobilePadRect =
        Rect(touchZone.x + (touchZone.width - knobWidth) * 0.5f, cy - knobHeight * 0.5f, knobWidth, knobHeight);
}

}  // namespace sp
