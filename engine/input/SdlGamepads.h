#pragma once
// The SDL side of gamepads, kept out of the input module's own code (engine-private).
namespace sp::detail {
// Starts SDL's game-controller subsystem; connected pads then arrive as device-added
// events. False (with a log line) when the subsystem is not available.
bool SdlGamepadsStart();
void SdlGamepadsStop();
void SdlGamepadClose(void* handle);
}  // namespace sp::detail
