#pragma once
// Keyboard keys by their position on a US layout (scan codes), so WASD stays where
// the fingers are on any layout. The names are the ones saved in the key bindings.
#include <optional>
#include <string>
#include <string_view>

namespace sp {

// clang-format off
#define SP_KEYCODES(X)                                                                              \
    X(None) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q)      \
    X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)     \
    X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) X(Space) X(Return) X(Escape) X(Backspace)       \
    X(Tab) X(LeftShift) X(RightShift) X(LeftControl) X(RightControl) X(LeftAlt) X(RightAlt)           \
    X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7)     \
    X(F8) X(F9) X(F10) X(F11) X(F12) X(Insert) X(Delete) X(Home) X(End) X(PageUp) X(PageDown)        \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)          \
    X(Keypad8) X(Keypad9) X(KeypadEnter) X(KeypadPlus) X(KeypadMinus) X(KeypadMultiply)              \
    X(KeypadDivide) X(KeypadPeriod) X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash)   \
    X(Semicolon) X(Quote) X(BackQuote) X(Comma) X(Period) X(Slash) X(CapsLock) X(Print) X(Pause)
// clang-format on

// clang-format off
enum class KeyCode : int {
#define SP_KEYCODE_ENUM(n) n,
    SP_KEYCODES(SP_KEYCODE_ENUM)
#undef SP_KEYCODE_ENUM
    Count
};
// clang-format on

constexpr int kKeyCodeCount = int(KeyCode::Count);

// "LeftArrow", "A", "Alpha1"...; "None" for anything out of range.
const char* KeyCodeName(KeyCode k);
// Exact, case-sensitive names as above; "None" is not a key and gives nothing.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace sp
