/*
 * Records one frame's GUI calls as draw commands and settles which button each pointer press
 * belongs to. BeginFrame comes first, then BeginComponent and EndComponent around each component's
 * drawing, then EndFrame, which sorts the per-component buckets by depth and returns one list.
 * Button only collects press candidates, because the topmost one is known only after all buttons
 * are drawn; EndFrame picks the winner and a later frame's Button call reports the click. Buttons
 * are matched across frames by owner and call index, so a component must issue them in a steady
 * order.
 */
#include "engine/ui/ImmediateGUI.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace sp {

namespace {

Color disabledTint(const Color& c, bool enabled) { return enabled ? c : Color(c.r, c.g, c.b, c.a * 0.5f); }

// Rects that don't meet give an empty rect, not a negative size: x spans 0..10 and 20..30 give x0
// 20 and x1 10, which is raised to 20.
Rect intersectRects(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool hasBackground(const GUIStyleState& st) { return st.background || st.backgroundColor.a > 0; }

}  // namespace

// The key is the text followed by the raw bytes of the settings, so anything that changes the
// layout has to be added here too. Colour is part of it, so fading text makes a new entry for each
// shade.
std::shared_ptr<const TextLayout> ImmediateGUI::cachedLayout(const std::string& text, const TextSettings& s,
                                                             float wrapWidth) {
    std::shared_ptr<Font> font = s.font ? s.font : Font::Default();
    std::string key = text;
    key.push_back('\0');
    auto add = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    add(static_cast<const void*>(font.get()));
    add(s.fontSize);
    add(s.pixelScale);
    add(s.fontStyle);
    add(s.richText);
    add(s.wordWrap);
    add(s.lineSpacing);
    add(wrapWidth);
    for (float f : {s.color.r, s.color.g, s.color.b, s.color.a, s.tint.r, s.tint.g, s.tint.b, s.tint.a}) add(f);
    // A miss creates an entry with a null layout, which marks it as still to be built.
    CachedLayout& e = layouts_[key];
    if (!e.layout) {
        e.layout = TextLayout::Build(text, s, wrapWidth);
        e.font = std::move(font);
    }
    // BeginFrame's sweep reads this stamp: a layout last drawn on frame 64 is exactly 64 old at
    // frame 128 and stays, then goes at 192.
    e.lastFrame = frame_;
    return e.layout;
}

void ImmediateGUI::BeginFrame(const std::vector<UIPointer>& pointers, std::shared_ptr<GUISkin> defaultSkin) {
    // Layouts not drawn for a second or so are let go (a running clock makes new texts).
    if (++frame_ % 64 == 0)
        for (auto it = layouts_.begin(); it != layouts_.end();)
            it = frame_ - it->second.lastFrame > 64 ? layouts_.erase(it) : std::next(it);
    // Only the address is kept, so the caller's vector must stay alive until EndFrame drops it.
    pointers_ = &pointers;
    defaultSkin_ = std::move(defaultSkin);
    inPass_ = true;
    seq_ = 0;
    // activeByPointer_ and deferredClicks_ are not cleared with these, as they carry presses over
    // from earlier frames.
    buckets_.clear();
    candidates_.clear();
    owner_ = 0;
    ownerComponent_ = nullptr;
    state_ = State();
}

void ImmediateGUI::BeginComponent(const Component* c) {
    // A fresh state keeps one component's matrix, colours, depth or skin from leaking into the
    // next.
    state_ = State();
    owner_ = c ? c->GetInstanceID() : 0;
    ownerComponent_ = const_cast<Component*>(c);  // its name is read only if it draws something
    controlIndex_ = 0;
    groups_.clear();
    groupClip_ = false;
    current_ = Bucket();
    current_.order = int(buckets_.size());
}

void ImmediateGUI::EndComponent() {
    // The component's depth is the value it left GUI.depth at.
    current_.depth = state_.depth;
    // Commands recorded before a depth change get the final value too, so a component's output
    // moves as one block in the sort.
    for (UICommand& c : current_.commands) c.depth = current_.depth;
    if (!current_.commands.empty()) buckets_.push_back(std::move(current_));
    current_ = Bucket();
    groups_.clear();
    groupClip_ = false;
}

std::vector<UICommand> ImmediateGUI::EndFrame() {
    inPass_ = false;
    // Larger depth is drawn first (below); equal depths keep the call order.
    std::stable_sort(buckets_.begin(), buckets_.end(),
                     [](const Bucket& a, const Bucket& b) { return a.depth > b.depth; });
    std::vector<UICommand> out;
    for (Bucket& b : buckets_)
        for (UICommand& c : b.commands) out.push_back(std::move(c));
    buckets_.clear();

    // A press goes to the topmost button under it: smallest depth, then drawn last.
    if (pointers_) {
        for (const UIPointer& p : *pointers_) {
            // Button already tested this release while drawing, so the press can end here.
            if (p.up) activeByPointer_.erase(p.id);
            const Candidate* best = nullptr;
            for (const Candidate& c : candidates_) {
                if (c.pointer != p.id) continue;
                // Of candidates with (depth, seq) of (0, 5), (0, 9) and (3, 12), the second wins.
                if (!best || c.depth < best->depth || (c.depth == best->depth && c.seq > best->seq)) best = &c;
            }
            if (!best) continue;
            // Press and release came within one frame, so no later release will arrive to complete
            // the click; it is queued for the button's next draw instead.
            if (best->releasedSameFrame) {
                if (!p.canceled) deferredClicks_.push_back(best->id);
            } else {
                activeByPointer_[p.id] = best->id;
            }
        }
    }
    candidates_.clear();
    pointers_ = nullptr;
    return out;
}

// A pointer still held after this clicks nothing when it is released.
void ImmediateGUI::ResetControls() {
    activeByPointer_.clear();
    deferredClicks_.clear();
}

// Needs a non-null default skin from BeginFrame whenever the state sets none.
GUISkin& ImmediateGUI::skin() { return state_.skin ? *state_.skin : *defaultSkin_; }

// The returned reference points into current_.commands, so it is good only until the next record
// call.
UICommand& ImmediateGUI::record(UICommandType type, const Rect& r, const GUIStyle* style) {
    current_.commands.emplace_back();
    UICommand& c = current_.commands.back();
    c.type = type;
    c.source = UICommandSource::Immediate;
    if (Component* oc = ownerComponent_.get(); oc && oc->gameObject()) c.owner = oc->gameObject()->name;
    c.Place(r, state_.matrix);
    c.sequence = seq_++;
    c.enabled = state_.enabled;
    c.clip = groupClip_;
    c.clipRect = groupClipRect_;
    if (style) {
        c.styleName = style->name;
        c.fontSize = style->effectiveFontSize();
        c.fontStyle = style->fontStyle;
        c.alignment = style->alignment;
    }
    return c;
}

void ImmediateGUI::addText(UICommand& cmd, const GUIContent& c, const GUIStyle& s, const GUIStyleState& st,
                           const Rect& r) {
    cmd.text = c.text;
    Rect content = s.padding.Remove(r);
    content.x += s.contentOffset.x;
    content.y += s.contentOffset.y;
    cmd.contentRect = content;
    cmd.color = disabledTint(st.textColor * state_.color * state_.contentColor, state_.enabled);
    // contentRect is set even without text, because drawStyled places the content picture by it.
    if (c.text.empty()) return;
    float scale = UICommand::UniformScale(state_.matrix);
    const float wrap = s.wordWrap ? content.width : 0;
    // Align changes the layout for one rect, so it works on a copy and the cached one stays
    // unaligned.
    auto layout = std::make_shared<TextLayout>(*cachedLayout(c.text, s.LayoutSettings(wrap, cmd.color, scale), wrap));
    layout->Align(content, s.alignment);
    cmd.plainText = layout->plainText();
    cmd.pixelScale = scale;
    cmd.layout = layout;
    if (s.clipping == TextClipping::Clip) {
        UICommand probe;
        probe.Place(r, state_.matrix);
        // Clip rects share the pointers' space, not the local one, so the probe command maps r
        // through the matrix first.
        cmd.clipRect = cmd.clip ? intersectRects(cmd.clipRect, probe.rect) : probe.rect;
        cmd.clip = true;
    }
}

void ImmediateGUI::drawStyled(UICommandType type, const Rect& r, const GUIContent& c, const GUIStyle& s, bool hover,
                              bool active) {
    const GUIStyleState* st = &s.normal;
    // A state counts only if it has a background. One that sets just a text colour is passed over,
    // and the normal text colour is used with the normal background.
    if (active && hasBackground(s.active)) st = &s.active;
    else if (hover && hasBackground(s.hover)) st = &s.hover;

    UICommand& cmd = record(type, r, &s);
    cmd.hover = hover;
    cmd.active = active;
    Color tint = disabledTint(state_.color * state_.backgroundColor, state_.enabled);
    cmd.backgroundColor = tint;
    if (st->background) {
        cmd.texture = st->background.get();
        cmd.textureName = st->background->name;
        cmd.border = Vector4(float(s.border.left), float(s.border.bottom), float(s.border.right), float(s.border.top));
    } else if (st->backgroundColor.a > 0) {
        cmd.fillColor = st->backgroundColor * tint;
    }
    addText(cmd, c, s, *st, r);

    if (c.image && s.imagePosition != ImagePosition::TextOnly) {
        // The content picture sits at the start of the content rect, at its own size or smaller.
        Rect content = cmd.contentRect;
        float w = float(c.image->width()), h = float(c.image->height());
        // Capped at 1, so a picture shrinks but never grows: 40x40 in a 100x20 content rect gives
        // min(1, 2.5, 0.5) = 0.5, drawn 20x20.
        float k = std::min({1.0f, w > 0 ? content.width / w : 1.0f, h > 0 ? content.height / h : 1.0f});
        Rect ir(content.x, content.y + (content.height - h * k) * AnchorFraction(s.alignment).y, w * k, h * k);
        if (s.imagePosition == ImagePosition::ImageOnly)
            ir.x = content.x + (content.width - w * k) * AnchorFraction(s.alignment).x;
        // This append may move the vector, so cmd must not be used from here on.
        UICommand& img = record(UICommandType::Texture, ir, &s);
        img.texture = c.image.get();
        img.textureName = c.image->name;
        img.backgroundColor = disabledTint(state_.color * state_.contentColor, state_.enabled);
    }
}

// The rect is tested in local space through the inverse matrix, but the group clip against the
// untransformed point, as it is already stored in that space.
bool ImmediateGUI::containsPointer(const Rect& r, const Vector2& p) const {
    Matrix4x4 inv = state_.matrix.inverse();
    Vector3 q = inv.MultiplyPoint3x4({p.x, p.y, 0});
    if (!r.Contains({q.x, q.y})) return false;
    if (groupClip_ && !groupClipRect_.Contains(p)) return false;
    return true;
}

void ImmediateGUI::Label(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    drawStyled(UICommandType::Label, r, c, s, false, false);
}

void ImmediateGUI::Box(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    drawStyled(UICommandType::Box, r, c, s, false, false);
}

bool ImmediateGUI::Button(const Rect& r, const GUIContent& c, const GUIStyle& s) {
    // The index advances even when the GUI is disabled, so the buttons after this one keep their
    // ids.
    ControlId id{owner_, ++controlIndex_};
    bool clicked = false, hover = false, active = false;
    if (state_.enabled && pointers_) {
        for (const UIPointer& p : *pointers_) {
            bool inside = containsPointer(r, p.position);
            // A held mouse lights up no other button it passes over; the one that owns the press
            // gets its hover back below.
            if (p.isMouse() && inside && !p.held) hover = true;
            auto it = activeByPointer_.find(p.id);
            bool mine = it != activeByPointer_.end() && it->second == id;
            if (p.down && inside) candidates_.push_back({p.id, id, state_.depth, seq_, p.up});
            if (p.up && mine && inside && !p.canceled) clicked = true;
            // Sliding off drops the pressed look but not the press, so sliding back restores it
            // and a release there still clicks.
            if (p.held && !p.up && mine) active = inside;
            if (mine && p.isMouse() && inside) hover = true;
        }
        auto d = std::find(deferredClicks_.begin(), deferredClicks_.end(), id);
        if (d != deferredClicks_.end()) {
            // Removed so the click is reported once. While the button is disabled this block is
            // skipped and the entry waits.
            deferredClicks_.erase(d);
            clicked = true;
        }
    }
    drawStyled(UICommandType::Button, r, c, s, hover, active);
    if (clicked) state_.changed = true;
    return clicked;
}

void ImmediateGUI::DrawTexture(const Rect& r, const Texture* tex, ScaleMode mode, bool alphaBlend, float aspect) {
    Rect drawn = r;
    Rect uv(0, 0, 1, 1);
    float ta = aspect > 0 ? aspect : (tex && tex->height() > 0 ? float(tex->width()) / float(tex->height()) : 1.0f);
    // A rect of zero height takes the picture's own ratio, which avoids the division.
    float ra = r.height != 0 ? r.width / r.height : ta;
    if (mode == ScaleMode::ScaleToFit && ta > 0 && ra > 0) {
        if (ra > ta) {
            // A square picture in a 200x100 rect has ra 2 and ta 1: it is drawn 100 wide, moved
            // right by 50.
            float w = r.height * ta;
            drawn = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
        } else {
            float h = r.width / ta;
            drawn = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
        }
    } else if (mode == ScaleMode::ScaleAndCrop && ta > 0 && ra > 0) {
        if (ra > ta) {
            // The same picture cropped gives v 0.5 and uv y 0.25, so the middle half of its height
            // fills the whole rect.
            float v = ta / ra;
            uv = Rect(0, (1 - v) * 0.5f, 1, v);
        } else {
            float u = ra / ta;
            uv = Rect((1 - u) * 0.5f, 0, u, 1);
        }
    }
    UICommand& cmd = record(UICommandType::Texture, drawn, nullptr);
    cmd.texture = tex;
    if (tex) cmd.textureName = tex->name;
    cmd.uv = uv;
    cmd.scaleMode = mode;
    cmd.alphaBlend = alphaBlend;
    cmd.backgroundColor = disabledTint(state_.color, state_.enabled);
}

void ImmediateGUI::DrawTextureWithTexCoords(const Rect& r, const Texture* tex, const Rect& uv, bool alphaBlend) {
    UICommand& cmd = record(UICommandType::Texture, r, nullptr);
    cmd.texture = tex;
    if (tex) cmd.textureName = tex->name;
    cmd.uv = uv;
    cmd.alphaBlend = alphaBlend;
    cmd.backgroundColor = disabledTint(state_.color, state_.enabled);
}

void ImmediateGUI::BeginGroup(const Rect& r) {
    groups_.push_back({state_.matrix, groupClip_, groupClipRect_});
    UICommand probe;
    probe.Place(r, state_.matrix);
    // Nested groups can only narrow the clip. It is worked out before the matrix changes, since r
    // is given in the outer space.
    groupClipRect_ = groupClip_ ? intersectRects(groupClipRect_, probe.rect) : probe.rect;
    groupClip_ = true;
    // Multiplied on the right so the shift happens inside the outer matrix: local (0, 0) now lands
    // on r's corner.
    state_.matrix = state_.matrix * Matrix4x4::Translate({r.x, r.y, 0});
}

void ImmediateGUI::EndGroup() {
    if (groups_.empty()) return;  // unbalanced: ignored
    // Restores the saved matrix whole, so any change made to it inside the group is dropped as
    // well.
    state_.matrix = groups_.back().matrix;
    groupClip_ = groups_.back().clip;
    groupClipRect_ = groups_.back().clipRect;
    groups_.pop_back();
}

}  // namespace sp
