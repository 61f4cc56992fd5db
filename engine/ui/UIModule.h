#pragma once
// The interface module: retained canvases and the immediate-mode OnGUI pass.
//
// In the frame:
//   BeginFrame   reads the pointers (mouse and touches, after the input module) and
//                delivers presses, drags and clicks to the retained widgets, hit-tested
//                against the layout the player saw last frame;
//   AfterUpdate  advances UI animators (after Update, before LateUpdate);
//   GUI          lays out and records every canvas (by sorting order), then calls
//                every live component's OnGUI once (immediate-mode commands go on
//                top, ordered by GUI.depth), then hands the frame to the backend:
//                with a GL context it is drawn over the 3D frame, else only recorded.
//
// lastFrameCommands() is the list of the last finished frame, for tests and tools.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasBuilder.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/ImmediateGUI.h"
#include "engine/ui/UIBackend.h"
#include "engine/ui/UICommand.h"
#include "engine/ui/UIPointers.h"

namespace sp {

class Animator;
class Canvas;
class LayoutGroup;
class EventRouter;
class GameObject;
class Runtime;

class UIModule final : public EngineModule {
public:
    explicit UIModule(Runtime* rt = nullptr);  // null: the current runtime
    ~UIModule() override;

    // Between the renderer's Render (100) and its EndFrame; after input in BeginFrame.
    int order() const override { return ModuleOrder::UI; }
    void BeginFrame() override;
    void AfterUpdate() override;
    void GUI() override;
    void OnSceneUnloading() override;

    static UIModule* Of(Runtime& rt);
    static UIModule& GetOrCreate(Runtime& rt);
    // The current runtime's module, or null.
    static UIModule* Current();

    // What the last GUI pass drew: the canvases (lowest order first), then the immediate
    // GUI. With nothing to draw on (no backend, as headless) the canvases are walked only
    // when something asks: these queries, a pointer that needs their hit targets, or a
    // backend being set; the walk then sees the UI as it stands.
    const std::vector<UICommand>& lastFrameCommands() const;
    // First command of the last frame whose shown text contains `text` (null if none).
    const UICommand* FindCommand(std::string_view text) const;
    std::vector<const UICommand*> CommandsOf(std::string_view owner) const;

    ImmediateGUI& immediate() { return imgui_; }
    const std::shared_ptr<GUISkin>& defaultSkin() const { return defaultSkin_; }
    const UIPointers& pointers() const { return pointers_; }

    // Replaces the drawing backend (null: record only). A GL backend is made on
    // demand when the runtime has a GL context and none was set.
    void SetBackend(std::unique_ptr<UIBackend> b);
    UIBackend* backend() const { return backend_.get(); }
    // false: skip the GL drawing even when a context exists (commands still recorded).
    bool drawWithGL = true;

    // Retained bookkeeping (Canvas and Animator register themselves while enabled).
    void Register(Canvas* c);
    void Unregister(Canvas* c);
    void Register(Animator* a);
    void Unregister(Animator* a);
    void Register(LayoutGroup* g);
    void Unregister(LayoutGroup* g);
    // Root canvases in drawing order (lowest sorting order first).
    std::vector<Canvas*> SortedCanvases() const;

    // The retained widget under a point (GUI space) as drawn last frame, or null.
    GameObject* RaycastUI(const Vector2& guiPoint) const;
    // Whether a pointer (-1 the mouse, else a fingerId) is over or holding a widget.
    bool IsPointerOverUI(int pointerId = -1) const;

    void WarnOutsidePass();

private:
    void drawRetained(std::vector<UICommand>& out) const;
    void compose(std::vector<UICommand>&& retained) const;
    mutable size_t overlayStart_ = 0;  // where the overImmediateGUI canvases begin in the retained list
    void ensureRetained() const;
    void arrangeLayouts();
    void ensureBackend();

    Runtime* rt_;
    std::shared_ptr<GUISkin> defaultSkin_;
    ImmediateGUI imgui_;
    UIPointers pointers_;
    std::unique_ptr<EventRouter> router_;
    std::unique_ptr<UIBackend> backend_;
    bool backendChecked_ = false;
    bool userBackend_ = false;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<LayoutGroup>> layouts_;
    // Built lazily when nothing draws (see lastFrameCommands), hence mutable.
    mutable std::vector<UICommand> last_;
    mutable std::vector<UIHitTarget> hits_;
    std::vector<UICommand> immediateLast_;  // the immediate part of last_
    mutable bool retainedStale_ = false;
    int nextCanvasSerial_ = 0;
    void* glContext_ = nullptr;
    bool warnedOutside_ = false;
    long polledFrame_ = -1;
};

}  // namespace sp
