/*
 * Turns one canvas's object tree into a flat list of draw commands and a list of hit targets.
 * Build seeds a context from the canvas and the groups above it, then visit recurses depth first,
 * so a parent's output comes before its children's. The context travels by value, which keeps one
 * branch's fade, lock and clip away from its siblings, while both lists are shared by reference
 * across the whole walk.
 */
#include "engine/ui/CanvasBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace sp {

namespace {

struct Walk {
    std::vector<UICommand>& out;
    std::vector<UIHitTarget>& hits;
    int& sequence;
    const Canvas& canvas;
};

// Takes the smallest upright box around the four transformed corners, so a rotated rect clips more
// loosely: a 100 by 100 square turned 45 degrees gives about 141 by 141.
Rect screenBounds(const RectTransform::Frame& f) {
    const Rect& r = f.rect;
    const Vector3 c[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMin(), r.yMax(), 0}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : c) {
        Vector3 q = f.world.MultiplyPoint3x4(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Rects that do not meet give a zero size, not a negative one: x ranges 0..10 and 20..30 give x0 =
// 20 and x1 = 10, and the max lifts x1 to 20.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool clipsChildren(GameObject* go, RectTransform* rt) {
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) return true;
    if (!rt) return false;
    if (auto* s = go->GetComponent<ScrollRect>(); s && s->enabled() && !s->viewport) return true;
    // A scroll rect with a viewport clips at the viewport's object instead, recognised here from
    // its direct parent.
    if (Transform* p = go->transform()->parent())
        for (ScrollRect* s : p->gameObject()->GetComponents<ScrollRect>())
            if (s->enabled() && s->viewport.get() == rt) return true;
    return false;
}

void visit(Walk& w, Transform* t, const RectTransform::Frame& parent, UIBuildContext ctx, bool root) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->isDestroying()) return;

    for (LayoutGroup* lg : go->GetComponents<LayoutGroup>())
        if (lg->enabled()) lg->Arrange();

    RectTransform* rt = go->GetComponent<RectTransform>();
    RectTransform::Frame frame = root ? w.canvas.RootFrame() : (rt ? rt->ComputeFrame(parent) : parent);

    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        float a = std::isfinite(g->alpha) ? std::clamp(g->alpha, 0.0f, 1.0f) : 1.0f;
        // An ignoring group also overwrites earlier groups on the same object. With 0.5 inherited
        // and its own alpha 0.5 it gives 0.5, where a normal group gives 0.25.
        if (g->ignoreParentGroups) {
            ctx.alpha = a;
            ctx.interactable = g->interactable;
            ctx.blocksRaycasts = g->blocksRaycasts;
        } else {
            ctx.alpha *= a;
            ctx.interactable = ctx.interactable && g->interactable;
            ctx.blocksRaycasts = ctx.blocksRaycasts && g->blocksRaycasts;
        }
    }

    for (Selectable* s : go->GetComponents<Selectable>())
        if (s->isActiveAndEnabled()) s->ApplyTint();

    ctx.frame = frame;
    ctx.owner = go->name;
    for (Graphic* g : go->GetComponents<Graphic>()) {
        if (!g->isActiveAndEnabled()) continue;
        g->Build(ctx, w.out);
        if (g->raycastTarget && ctx.blocksRaycasts)
            w.hits.push_back({g, frame, ctx.clip, ctx.clipRect, ctx.sortingOrder});
    }

    // Comes after the object's own graphics, so a mask clips its children and not itself.
    if (clipsChildren(go, rt)) {
        Rect b = screenBounds(frame);
        ctx.clipRect = ctx.clip ? intersect(ctx.clipRect, b) : b;
        ctx.clip = true;
    }
    // Children may be added or removed by the graphics above; walk a copy.
    std::vector<Transform*> kids = t->children();
    for (Transform* c : kids) visit(w, c, frame, ctx, false);
}

}  // namespace

void CanvasBuilder::Build(Canvas& canvas, std::vector<UICommand>& out, std::vector<UIHitTarget>& hits, int& seq) {
    Walk w{out, hits, seq, canvas};
    UIBuildContext ctx;
    ctx.canvas = &canvas;
    ctx.sortingOrder = canvas.sortingOrder;
    ctx.scaleFactor = canvas.scaleFactor();
    ctx.sequence = &seq;
    // Groups above a root canvas (rare) still count.
    if (Transform* p = canvas.transform()->parent()) {
        // Starts at the parent because visit applies the canvas object's own groups; starting at
        // the canvas would count them twice.
        CanvasGroup::Effect e = CanvasGroup::EffectAt(p);
        ctx.alpha = e.alpha;
        ctx.interactable = e.interactable;
        ctx.blocksRaycasts = e.blocksRaycasts;
    }
    visit(w, canvas.transform(), canvas.RootFrame(), ctx, true);
}

}  // namespace sp
