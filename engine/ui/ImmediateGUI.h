#pragma once
// The immediate-mode pass of one frame: GUI state, the commands each component's
// OnGUI records, and which button each pointer pressed. Owned by the UI module; the
// static GUI functions forward here while the pass runs.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/ui/GUIContent.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/UICommand.h"
#include "engine/ui/UIPointers.h"

namespace sp {

class Component;

class ImmediateGUI {
public:
    struct State {
        Matrix4x4 matrix = Matrix4x4::identity();
        int depth = 0;
        Color color = Color::white();
        Color contentColor = Color::white();
        Color backgroundColor = Color::white();
        bool enabled = true;
        std::shared_ptr<GUISkin> skin;  // null: the default skin
        bool changed = false;
    };

    void BeginFrame(const std::vector<UIPointer>& pointers, std::shared_ptr<GUISkin> defaultSkin);
    void BeginComponent(const Component* c);
    void EndComponent();
    // The frame's commands in drawing order (larger depth first); settles new presses.
    std::vector<UICommand> EndFrame();
    bool inPass() const { return inPass_; }

    State& state() { return state_; }
    GUISkin& skin();
    const std::shared_ptr<GUISkin>& defaultSkin() const { return defaultSkin_; }

    void Label(const Rect& r, const GUIContent& c, const GUIStyle& s);
    void Box(const Rect& r, const GUIContent& c, const GUIStyle& s);
    bool Button(const Rect& r, const GUIContent& c, const GUIStyle& s);
    void DrawTexture(const Rect& r, const Texture* tex, ScaleMode mode, bool alphaBlend, float aspect);
    void DrawTextureWithTexCoords(const Rect& r, const Texture* tex, const Rect& uv, bool alphaBlend);
    void BeginGroup(const Rect& r);
    void EndGroup();

    // Forgets presses (scene change, focus loss).
    void ResetControls();

private:
    struct ControlId {
        int owner = 0;
        int index = 0;
        bool operator==(const ControlId& o) const { return owner == o.owner && index == o.index; }
    };
    struct Candidate {
        int pointer;
        ControlId id;
        int depth;
        int seq;
        bool releasedSameFrame;
    };
    struct Group {
        Matrix4x4 matrix;
        bool clip;
        Rect clipRect;
    };
    struct Bucket {
        int depth = 0;
        int order = 0;
        std::vector<UICommand> commands;
    };

    UICommand& record(UICommandType type, const Rect& r, const GUIStyle* style);
    void addText(UICommand& cmd, const GUIContent& c, const GUIStyle& s, const GUIStyleState& st, const Rect& r);
    void drawStyled(UICommandType type, const Rect& r, const GUIContent& c, const GUIStyle& s, bool hover, bool active);
    bool containsPointer(const Rect& r, const Vector2& screenPoint) const;
    // The same label is laid out again every frame; its layout (before alignment) is kept
    // while it keeps being drawn.
    std::shared_ptr<const TextLayout> cachedLayout(const std::string& text, const TextSettings& s, float wrapWidth);
    struct CachedLayout {
        std::shared_ptr<const TextLayout> layout;
        std::shared_ptr<Font> font;  // held so its address is not reused while the key names it
        long lastFrame = 0;
    };
    std::unordered_map<std::string, CachedLayout> layouts_;
    long frame_ = 0;

    const std::vector<UIPointer>* pointers_ = nullptr;
    std::shared_ptr<GUISkin> defaultSkin_;
    State state_;
    bool inPass_ = false;
    int owner_ = 0;
    Ref<Component> ownerComponent_;
    int controlIndex_ = 0;
    int seq_ = 0;
    std::vector<Group> groups_;
    bool groupClip_ = false;
    Rect groupClipRect_;
    Bucket current_;
    std::vector<Bucket> buckets_;
    std::vector<Candidate> candidates_;
    std::map<int, ControlId> activeByPointer_;
    std::vector<ControlId> deferredClicks_;
};

}  // namespace sp
