#pragma once
// Where the window's event pump hands every SDL event to the input module. Only the
// window code includes this; the game reads input through Input.h.
//
// The global forward declaration makes the parameter name SDL's own union whatever the
// include order (a bare elaborated name inside the namespace would declare a new type).
union SDL_Event;
// clang-format off
namespace sp::detail { void InputHandleSdlEvent(const union SDL_Event& e); }
// clang-format on
