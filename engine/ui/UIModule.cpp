/*
 * Runs the interface through the frame: pointers are routed to the widgets, animators advance,
 * then canvases and OnGUI commands are recorded, merged into one list and handed to a backend. The
 * canvas walk fills the command list, the hit targets and the overlay position together, so these
 * three belong to the same walk. When there is no backend, GUI() only marks them stale, and the
 * first query or pointer that needs them triggers the walk through ensureRetained(). Pointer
 * events at the start of a frame therefore meet the layout of the previous pass, or a fresh walk
 * if that one was skipped.
 */
#include "engine/ui/UIModule.h"

#include <algorithm>
#include <exception>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/WindowInternal.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIGLBackend.h"

namespace sp {

UIModule::UIModule(Runtime* rt)
    : rt_(rt ? rt : &Runtime::Current()),
      defaultSkin_(GUISkin::CreateDefault()),
      router_(std::make_unique<EventRouter>()) {}

UIModule::~UIModule() = default;

UIModule* UIModule::Of(Runtime& rt) { return rt.module<UIModule>(); }

UIModule& UIModule::GetOrCreate(Runtime& rt) {
    if (UIModule* m = Of(rt)) return *m;
    return *rt.AddModule(std::make_unique<UIModule>(&rt));
}

UIModule* UIModule::Current() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? Of(*rt) : nullptr;
}

void UIModule::WarnOutsidePass() {
    if (warnedOutside_) return;
    warnedOutside_ = true;
    Debug::LogWarning("GUI functions can only be called inside OnGUI; the call was ignored");
}

// ---------------------------------------------------------------- registries

namespace {

// The registries hold handles: a component destroyed without unregistering reads as null.
template <class T>
bool addOnceUI(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.get() == item) return false;
    list.push_back(item);
    return true;
}

template <class T>
void removeAndPrune(std::vector<Ref<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return !r || r.get() == item; }),
               list.end());
}

}  // namespace

// The serial is given at the first registration and kept when the canvas leaves and registers
// again. It settles ties in SortedCanvases(): with equal sortingOrder, serial 3 is drawn before
// serial 7, however often either was disabled in between.
void UIModule::Register(Canvas* c) {
    if (addOnceUI(canvases_, c) && !c->serial_) c->serial_ = ++nextCanvasSerial_;
}
void UIModule::Unregister(Canvas* c) { removeAndPrune(canvases_, c); }
void UIModule::Register(Animator* a) { addOnceUI(animators_, a); }
void UIModule::Unregister(Animator* a) { removeAndPrune(animators_, a); }
void UIModule::Register(LayoutGroup* g) { addOnceUI(layouts_, g); }
void UIModule::Unregister(LayoutGroup* g) { removeAndPrune(layouts_, g); }

void UIModule::arrangeLayouts() {
    // The canvas walk arranges each group before its children; here outer groups go
    // first for the same reason (an outer list sizes the inner ones).
    std::vector<std::pair<int, LayoutGroup*>> list;
    for (auto& r : layouts_) {
        LayoutGroup* g = r.get();
        if (!g || !g->isActiveAndEnabled() || g->isDestroying()) continue;
        int depth = 0;
        // Depth counts the ancestors: a group on a root object has 0, one two levels further down
        // has 2. The stable sort keeps registration order within a depth.
        for (Transform* t = g->transform()->parent(); t; t = t->parent()) ++depth;
        list.push_back({depth, g});
    }
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [depth, g] : list) g->Arrange();
}

std::vector<Canvas*> UIModule::SortedCanvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && !c->isDestroying() && c->isRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return out;
}

// ---------------------------------------------------------------- frame

void UIModule::BeginFrame() {
    pointers_.Poll(Screen::height());
    // Lets GUI() tell whether the pointers were already read in this frame; it polls again only
    // when BeginFrame did not run.
    polledFrame_ = rt_->time().frameCount;
    const float scroll = Input::mouseScrollDelta().y;
    // Fresh hit targets when a pointer may meet the UI: a touch, a mouse that moves, is
    // pressed or is over a widget, a scroll. A still mouse over nothing needs none.
    bool needHits = scroll != 0;
    for (const UIPointer& p : pointers_.all())
        needHits = needHits || !p.isMouse() || p.down || p.up || p.held || p.delta.x != 0 || p.delta.y != 0 ||
                   router_->IsPointerOverUI(p.id);
    // Has to come before Process, because the walk refills hits_, which Process reads.
    if (needHits) ensureRetained();
    router_->Process(pointers_.all(), hits_, scroll);
}

void UIModule::AfterUpdate() {
    const float dt = rt_->time().deltaTime, udt = rt_->time().unscaledDeltaTime;
    // A copy is walked, so an Advance that registers or unregisters an animator cannot upset the
    // loop. An animator destroyed meanwhile reads as null and is skipped.
    std::vector<Ref<Animator>> list = animators_;
    for (auto& r : list) {
        Animator* a = r.get();
        if (!a || !a->isActiveAndEnabled() || a->isDestroying()) continue;
        a->Advance(a->useUnscaledTime ? udt : dt);
    }
}

// Both passes share one hit list and one running seq, so overlays come after the ordinary canvases
// in each. overlayStart_ marks the seam where compose() later inserts the immediate commands.
void UIModule::drawRetained(std::vector<UICommand>& out) const {
    hits_.clear();
    out.reserve(last_.size());
    int seq = 0;
    const std::vector<Canvas*> sorted = SortedCanvases();
    for (Canvas* c : sorted)
        if (!c->overImmediateGUI) CanvasBuilder::Build(*c, out, hits_, seq);
    overlayStart_ = out.size();
    for (Canvas* c : sorted)
        if (c->overImmediateGUI) CanvasBuilder::Build(*c, out, hits_, seq);
}

// With 10 retained commands, overlayStart_ at 7 and 4 immediate ones, the frame holds canvases at
// 0 to 6, immediate commands at 7 to 10 and overlays at 11 to 13. The sequence numbers are
// rewritten because the insertion breaks those given during the walk.
void UIModule::compose(std::vector<UICommand>&& retained) const {
    std::vector<UICommand> frame = std::move(retained);
    frame.reserve(frame.size() + immediateLast_.size());
    // The immediate pass between the canvases and the overlays drawn over it.
    const size_t at = std::min(overlayStart_, frame.size());
    frame.insert(frame.begin() + long(at), immediateLast_.begin(), immediateLast_.end());
    for (size_t i = 0; i < frame.size(); ++i) frame[i].sequence = int(i);
    last_ = std::move(frame);
}

void UIModule::ensureRetained() const {
    if (!retainedStale_) return;
    // Cleared before the walk, so a query made from inside it returns the old list instead of
    // starting the walk again.
    retainedStale_ = false;
    std::vector<UICommand> retained;
    drawRetained(retained);
    compose(std::move(retained));
}

// The reference shows new contents after the next compose(), and pointers got from FindCommand()
// or CommandsOf() must not be kept beyond it.
const std::vector<UICommand>& UIModule::lastFrameCommands() const {
    ensureRetained();
    return last_;
}

void UIModule::GUI() {
    if (polledFrame_ != rt_->time().frameCount) pointers_.Poll(Screen::height());
    ensureBackend();
    // Nobody to draw for: the canvases wait until something asks (ensureRetained).
    const bool drawing = backend_ != nullptr;
    std::vector<UICommand> frame;
    // Canvases are recorded before any OnGUI runs, so a change OnGUI makes to a canvas is drawn in
    // the next frame. Without a backend the layouts are still arranged, so widget positions stay
    // current although nothing is walked.
    if (drawing) drawRetained(frame);
    else arrangeLayouts();

    imgui_.BeginFrame(pointers_.all(), defaultSkin_);
    rt_->ForEachWithGUI([this](Component* c) {
        if (!c->isActiveAndEnabled() || c->isDestroying()) return;
        imgui_.BeginComponent(c);
        try {
            c->OnGUI();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("OnGUI of '") + (c->gameObject() ? c->gameObject()->name : "") +
                            "' failed: " + e.what());
        }
        imgui_.EndComponent();
    });
    // Kept even when nothing is drawn, because a later ensureRetained() merges it with the
    // canvases.
    immediateLast_ = imgui_.EndFrame();
    if (!drawing) {
        retainedStale_ = true;
        return;
    }
    retainedStale_ = false;
    compose(std::move(frame));
    backend_->Draw(last_, Screen::width(), Screen::height());
}

void UIModule::ensureBackend() {
    if (userBackend_) return;
    void* ctx = drawWithGL ? detail::GlContext(*rt_) : nullptr;
    // The backend is rebuilt only when the context differs from the one it was made for. A backend
    // given through SetBackend() returned above and is left alone.
    if (ctx != glContext_) {
        // The context went away (or changed): its GL objects are gone with it.
        if (auto* gl = dynamic_cast<UIGLBackend*>(backend_.get())) gl->Abandon();
        backend_.reset();
        glContext_ = ctx;
        if (ctx) backend_ = std::make_unique<UIGLBackend>(*rt_);
    }
}

void UIModule::SetBackend(std::unique_ptr<UIBackend> b) {
    backend_ = std::move(b);
    userBackend_ = backend_ != nullptr;
    // Forgetting the context makes ensureBackend() see a change. After SetBackend(nullptr) the
    // next GUI pass therefore makes a GL backend again if drawWithGL is set and a context exists.
    glContext_ = nullptr;
}

// A new router forgets whatever the old one tracked about widgets of the scene going away, and the
// hit targets go with it.
void UIModule::OnSceneUnloading() {
    imgui_.ResetControls();
    router_ = std::make_unique<EventRouter>();
    hits_.clear();
}

// ---------------------------------------------------------------- queries

const UICommand* UIModule::FindCommand(std::string_view text) const {
    // An empty text finds nothing: std::string::find would otherwise report a match at position 0
    // of the first command.
    ensureRetained();
    for (const UICommand& c : last_)
        if (!text.empty() && (c.plainText.find(text) != std::string::npos || c.text.find(text) != std::string::npos))
            return &c;
    return nullptr;
}

std::vector<const UICommand*> UIModule::CommandsOf(std::string_view owner) const {
    ensureRetained();
    std::vector<const UICommand*> out;
    for (const UICommand& c : last_)
        if (c.owner == owner) out.push_back(&c);
    return out;
}

GameObject* UIModule::RaycastUI(const Vector2& p) const {
    ensureRetained();
    return EventRouter::HitTest(hits_, p);
}

bool UIModule::IsPointerOverUI(int pointerId) const { return router_->IsPointerOverUI(pointerId); }

}  // namespace sp
