/*
 * Forwards immediate-mode calls to the ImmediateGUI of the current UIModule. Each call looks the
 * pass up afresh through pass(), and the state accessors reach it through guiState(), so no
 * pointer is held between calls. Without a pass, drawing is dropped, buttons read as not clicked
 * and the value getters return neutral answers such as identity, white and enabled.
 */
#include "engine/ui/GUI.h"

#include "engine/ui/UIModule.h"

namespace sp {

namespace {

// The pass in progress, or null (with one warning) outside OnGUI.
ImmediateGUI* pass() {
    UIModule* m = UIModule::Current();
    // With no current module the call is dropped silently, since the warning is issued through the
    // module.
    if (!m) return nullptr;
    if (!m->immediate().inPass()) {
        m->WarnOutsidePass();
        return nullptr;
    }
    return &m->immediate();
}

ImmediateGUI::State* guiState() {
    ImmediateGUI* g = pass();
    return g ? &g->state() : nullptr;
}

}  // namespace

void GUI::Label(const Rect& r, const std::string& text) {
    // The default style is read inside the check because the skin comes from the pass, so a
    // SetSkin earlier in the same OnGUI can affect it.
    if (auto* g = pass()) g->Label(r, GUIContent(text), g->skin().label);
}
void GUI::Label(const Rect& r, const std::string& text, const GUIStyle& s) {
    if (auto* g = pass()) g->Label(r, GUIContent(text), s);
}
void GUI::Label(const Rect& r, const GUIContent& c) {
    if (auto* g = pass()) g->Label(r, c, g->skin().label);
}
void GUI::Label(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    if (auto* g = pass()) g->Label(r, c, s);
}

void GUI::Box(const Rect& r, const std::string& text) {
    if (auto* g = pass()) g->Box(r, GUIContent(text), g->skin().box);
}
void GUI::Box(const Rect& r, const std::string& text, const GUIStyle& s) {
    if (auto* g = pass()) g->Box(r, GUIContent(text), s);
}
void GUI::Box(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    if (auto* g = pass()) g->Box(r, c, s);
}

bool GUI::Button(const Rect& r, const std::string& text) {
    auto* g = pass();
    // The null test comes first, so outside a pass no button is evaluated and the result is false.
    return g && g->Button(r, GUIContent(text), g->skin().button);
}
bool GUI::Button(const Rect& r, const std::string& text, const GUIStyle& s) {
    auto* g = pass();
    return g && g->Button(r, GUIContent(text), s);
}
bool GUI::Button(const Rect& r, const GUIContent& c) {
    auto* g = pass();
    return g && g->Button(r, c, g->skin().button);
}
bool GUI::Button(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    auto* g = pass();
    return g && g->Button(r, c, s);
}

void GUI::DrawTexture(const Rect& r, const Texture* image, ScaleMode mode, bool alphaBlend, float imageAspect) {
    if (auto* g = pass()) g->DrawTexture(r, image, mode, alphaBlend, imageAspect);
}

void GUI::DrawTextureWithTexCoords(const Rect& r, const Texture* image, const Rect& texCoords, bool alphaBlend) {
    if (auto* g = pass()) g->DrawTextureWithTexCoords(r, image, texCoords, alphaBlend);
}

void GUI::BeginGroup(const Rect& r) {
    if (auto* g = pass()) g->BeginGroup(r);
}
void GUI::EndGroup() {
    if (auto* g = pass()) g->EndGroup();
}

const Matrix4x4& GUI::matrix() {
    static const Matrix4x4 identity = Matrix4x4::identity();
    auto* s = guiState();
    // During a pass this refers to the live state, so a later SetMatrix shows through it; copy the
    // value if it is to be restored. The static gives callers outside a pass an object that
    // outlives the call.
    return s ? s->matrix : identity;
}
void GUI::SetMatrix(const Matrix4x4& m) {
    // Replaces the matrix. To add a transform, multiply it with the current one before the call.
    if (auto* s = guiState()) s->matrix = m;
}
int GUI::depth() {
    auto* s = guiState();
    return s ? s->depth : 0;
}
void GUI::SetDepth(int d) {
    if (auto* s = guiState()) s->depth = d;
}
Color GUI::color() {
    auto* s = guiState();
    return s ? s->color : Color::white();
}
void GUI::SetColor(const Color& c) {
    if (auto* s = guiState()) s->color = c;
}
Color GUI::contentColor() {
    auto* s = guiState();
    return s ? s->contentColor : Color::white();
}
void GUI::SetContentColor(const Color& c) {
    if (auto* s = guiState()) s->contentColor = c;
}
Color GUI::backgroundColor() {
    auto* s = guiState();
    return s ? s->backgroundColor : Color::white();
}
void GUI::SetBackgroundColor(const Color& c) {
    if (auto* s = guiState()) s->backgroundColor = c;
}
bool GUI::enabled() {
    auto* s = guiState();
    return s ? s->enabled : true;
}
void GUI::SetEnabled(bool on) {
    if (auto* s = guiState()) s->enabled = on;
}
GUISkin* GUI::skin() {
    auto* g = pass();
    // Asks the pass for its skin instead of returning the state's pointer, which may be null when
    // the default is selected.
    return g ? &g->skin() : nullptr;
}
void GUI::SetSkin(std::shared_ptr<GUISkin> sk) {
    if (auto* s = guiState()) s->skin = std::move(sk);
}
void GUI::SetSkin(GUISkin* sk) {
    // The aliasing constructor with an empty owner stores the address without a reference count,
    // so the skin is never deleted from here. A null sk still compares equal to null.
    if (auto* s = guiState()) s->skin = std::shared_ptr<GUISkin>(std::shared_ptr<GUISkin>(), sk);
}
bool GUI::changed() {
    auto* s = guiState();
    return s && s->changed;
}

}  // namespace sp
