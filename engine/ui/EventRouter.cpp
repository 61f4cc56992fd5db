/*
 * Turns pointer samples into enter, exit, press, drag, scroll and click calls on components.
 * Process handles each pointer on its own, with a State per id that remembers the hovered, pressed
 * and dragged components between frames. HitTest finds the graphic under the pointer, and
 * findHandler climbs from there to a component that implements the wanted interface. Stored
 * components are checked again before use, as any handler may disable or destroy them.
 */
#include "engine/ui/EventRouter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerEvents.h"

namespace sp {

namespace {

// Searches the object first and then its ancestors, so a click on a label inside a button reaches
// the button. Disabled components are passed over and the search goes on upwards.
template <class I>
Component* findHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            if (c->isTransform() || !c->isActiveAndEnabled()) continue;
            if (dynamic_cast<I*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

// Yields null when the component is gone, disabled or lacks the interface, so callers simply skip
// the call.
template <class I>
I* as(const Ref<Component>& r) {
    Component* c = r.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

GameObject* EventRouter::HitTest(const std::vector<UIHitTarget>& hits, const Vector2& p) {
    // Runs backwards because the last target was drawn on top. The decrement inside the condition
    // lets the unsigned index end at 0, and an empty list skips the loop.
    for (size_t i = hits.size(); i-- > 0;) {
        const UIHitTarget& h = hits[i];
        Graphic* g = h.graphic.get();
        // The targets were recorded when the canvas was built, so each graphic's state is checked
        // again here.
        if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || g->isDestroying()) continue;
        if (h.clip && !h.clipRect.Contains(p)) continue;
        if (g->Raycast(p, h.frame)) return g->gameObject();
    }
    return nullptr;
}

bool EventRouter::IsPointerOverUI(int id) const {
    auto it = states_.find(id);
    // A press or drag that began on the interface still counts after the pointer has left it, so
    // game code does not pick it up midway.
    return it != states_.end() && (it->second.over || it->second.press || it->second.dragging);
}

// Ends every open interaction with exit, up and end-drag calls but no click, then forgets all
// pointers.
void EventRouter::Reset() {
    for (auto& [id, st] : states_) {
        PointerEventData e;
        e.pointerId = id;
        if (auto* h = as<IPointerExitHandler>(st.hover)) h->OnPointerExit(e);
        if (auto* h = as<IPointerUpHandler>(st.press)) h->OnPointerUp(e);
        if (st.dragging)
            if (auto* h = as<IEndDragHandler>(st.drag)) h->OnEndDrag(e);
    }
    states_.clear();
}

void EventRouter::Process(const std::vector<UIPointer>& pointers, const std::vector<UIHitTarget>& hits,
                          float scrollDelta) {
    for (const UIPointer& p : pointers) {
        State& st = states_[p.id];
        PointerEventData e;
        e.pointerId = p.id;
        e.position = p.position;
        e.delta = p.delta;
        GameObject* over = HitTest(hits, p.position);
        e.target = over;
        st.over = over != nullptr;

        // Enter / exit: the mouse always, a finger while it touches the screen.
        Component* enter = (p.isMouse() || p.held) && !(p.up && !p.isMouse()) && over
                               ? findHandler<IPointerEnterHandler>(over)
                               : nullptr;
        // A finger being lifted has no enter target, so it gets its exit here, before the up and
        // click calls further down.
        if (enter != st.hover.get()) {
            if (auto* h = as<IPointerExitHandler>(st.hover)) h->OnPointerExit(e);
            st.hover = enter;
            if (auto* h = as<IPointerEnterHandler>(st.hover)) h->OnPointerEnter(e);
        }

        if (p.down) {
            st.press = nullptr;
            st.drag = nullptr;
            st.dragging = false;
            st.eligibleForClick = true;
            st.pressPosition = p.position;
            e.pressPosition = p.position;
            e.eligibleForClick = true;
            Component* press = over ? findHandler<IPointerDownHandler>(over) : nullptr;
            if (press) {
                st.press = press;
                dynamic_cast<IPointerDownHandler*>(press)->OnPointerDown(e);
            } else if (over) {
                // Without a press handler the click handler is remembered instead, so that the
                // release can still be matched to it.
                st.press = findHandler<IPointerClickHandler>(over);
            }
            st.drag = over ? findHandler<IDragHandler>(over) : nullptr;
            // A handler that declines the threshold starts dragging on the press itself, without
            // waiting for movement.
            if (auto* d = as<IDragHandler>(st.drag); d && !d->useDragThreshold()) {
                st.dragging = true;
                e.dragging = true;
                if (auto* b = as<IBeginDragHandler>(st.drag)) b->OnBeginDrag(e);
            }
        }
        e.pressPosition = st.pressPosition;

        if (p.held && !p.down && st.drag) {
            // Measured from the press position rather than the last frame, so slow movement adds
            // up and still starts a drag.
            if (!st.dragging && (p.position - st.pressPosition).magnitude() >= kDragThreshold) {
                st.dragging = true;
                e.dragging = true;
                if (auto* b = as<IBeginDragHandler>(st.drag)) b->OnBeginDrag(e);
                // Dragging something else (a list under a button) cancels the press.
                if (st.press.get() != st.drag.get()) {
                    // The pressed component gets its up call now and is then dropped, so the
                    // release sends it neither a second one nor a click. When the same component
                    // takes both press and drag, the press stays and can still end in a click.
                    if (auto* u = as<IPointerUpHandler>(st.press)) u->OnPointerUp(e);
                    st.press = nullptr;
                    st.eligibleForClick = false;
                }
            }
            if (st.dragging && (p.delta.x != 0 || p.delta.y != 0)) {
                e.dragging = true;
                if (auto* d = as<IDragHandler>(st.drag)) d->OnDrag(e);
            }
        }

        if (p.isMouse() && scrollDelta != 0 && over) {
            e.scrollDelta = scrollDelta;
            if (auto* s = findHandler<IScrollHandler>(over)) dynamic_cast<IScrollHandler*>(s)->OnScroll(e);
            // Cleared so that the up, click and end-drag calls below do not carry the scroll
            // amount.
            e.scrollDelta = 0;
        }

        if (p.up) {
            e.eligibleForClick = st.eligibleForClick;
            Ref<Component> press = st.press;
            if (auto* u = as<IPointerUpHandler>(press)) u->OnPointerUp(e);
            Component* clickTarget = over ? findHandler<IPointerClickHandler>(over) : nullptr;
            // A click needs the release to find the same component that was pressed: pressing one
            // button and releasing over another clicks neither. A cancelled pointer still gets its
            // up and end-drag calls.
            if (press && press.get() == clickTarget && st.eligibleForClick && !p.canceled)
                if (auto* c = as<IPointerClickHandler>(press)) c->OnPointerClick(e);
            if (st.dragging) {
                e.dragging = true;
                if (auto* d = as<IEndDragHandler>(st.drag)) d->OnEndDrag(e);
            }
            if (!p.isMouse())
                if (auto* h = as<IPointerExitHandler>(st.hover)) h->OnPointerExit(e);
            if (p.isMouse()) {
                // The mouse stays on screen after a release, so its hover survives the reset;
                // otherwise the next frame would send a second enter without an exit. A finger's
                // state is erased instead.
                Ref<Component> hover = st.hover;
                st = State();
                st.hover = hover;
                st.over = over != nullptr;
            } else {
                states_.erase(p.id);
            }
        }
    }
    // Fingers that vanished without an end (should not happen) are forgotten.
    for (auto it = states_.begin(); it != states_.end();) {
        bool seen = false;
        for (const UIPointer& p : pointers) seen = seen || p.id == it->first;
        // The mouse entry is kept even when absent from this frame's pointers. erase returns the
        // next iterator, which keeps the loop valid.
        if (!seen && it->first != UIPointer::kMouseId) it = states_.erase(it);
        else ++it;
    }
}

}  // namespace sp
