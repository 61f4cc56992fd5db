/*
 * Turns a string into board lines, works out for each dot whether a letter covers it, and paints
 * the result into a texture on the panel's material. SetText and the scroll clock in Update do not
 * paint; they set dirty_, and draw clears it again. LateUpdate paints while a renderer is drawing,
 * and texture() paints on demand otherwise. Led and ScrollOffset derive their answers from the
 * lines and the scroll time, so they hold even before the picture is redrawn.
 */
#include "platform/ledsign/LedSign.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Color32.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "platform/ledsign/LedFont.h"

namespace sp {

namespace {

// Drops <...> markup (colour and size tags of the head-up texts) but keeps a lone '<'.
std::string stripMarkup(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Jumping i to the '>' lets the loop step past the whole tag: "<b>LAP</b>" gives "LAP".
        // Without a later '>' the '<' is copied like any other character.
        if (s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void LedSign::SetText(std::string text) {
    // Setting the same text again must not restart the scroll, so callers may repeat it each
    // frame. The lines_ check still lets the first call through when the text equals the initial
    // text_, which Awake relies on.
    if (text == text_ && !lines_.empty()) return;
    text_ = std::move(text);
    lines_.clear();
    // Tags go before the split, so a '|' inside a tag does not start a line. text_ keeps the raw
    // string for the comparison above.
    std::string clean = stripMarkup(text_);
    size_t start = 0;
    while (true) {
        size_t bar = clean.find('|', start);
        // The last piece is pushed even when empty, so lines_ has at least one entry after this
        // loop, also for an empty text.
        lines_.push_back(upper(clean.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // More lines than the board holds: the rest runs on in the last line.
    int keep = std::max(1, maxLines);
    // Folding from the back keeps the reading order: with two lines allowed, A|B|C|D becomes "C D"
    // and then "B C D" below "A".
    while (int(lines_.size()) > keep) {
        std::string tail = lines_.back();
        lines_.pop_back();
        lines_.back() += " " + tail;
    }
    scrollTime_ = 0;
    dirty_ = true;
}

int LedSign::RowsFor(int lines) {
    int n = std::max(1, lines);
    // Letter rows, the dark rows between lines and two border rows: two lines need 14 + 1 + 2 =
    // 17.
    return n * LedFont::kGlyphHeight + (n - 1) + 2;
}

int LedSign::rows() const { return RowsFor(maxLines); }

int LedSign::lineTop(int line) const {
    // Fewer lines than the board holds sit in the middle.
    int used = int(lines_.size()) * LedFont::kGlyphHeight + std::max(0, int(lines_.size()) - 1);
    // On a 17-row board a single line uses 7 rows and starts at row 5; two lines use 15 and start
    // at rows 1 and 9.
    int top = (rows() - used) / 2;
    return top + line * (LedFont::kGlyphHeight + 1);
}

int LedSign::ScrollOffset(int line) const {
    if (line < 0 || line >= int(lines_.size())) return 0;
    int inner = columns - 2;
    int w = LedFont::LineWidth(lines_[size_t(line)]);
    if (w <= inner) return 0;
    int cycle = w + inner;
    return int(scrollTime_ * scrollDotsPerSecond) % cycle;
}

bool LedSign::Led(int column, int row) const {
    // The border stays dark, which also clips scrolling text at both sides.
    if (column < 1 || column >= columns - 1 || row < 1 || row >= rows() - 1) return false;
    int inner = columns - 2;
    for (int li = 0; li < int(lines_.size()); ++li) {
        int top = lineTop(li);
        int r = row - top;
        if (r < 0 || r >= LedFont::kGlyphHeight) continue;
        const std::string& line = lines_[size_t(li)];
        int w = LedFont::LineWidth(line);
        // Left edge of the text in board columns.
        int left = w <= inner ? 1 + (inner - w) / 2 : 1 + inner - ScrollOffset(li);
        // x is the column within the text. Its bound against w keeps the character index below
        // inside the line; a remainder of 5 is the dark gap between letters.
        int x = column - left;
        if (x < 0 || x >= w) continue;
        int ch = x / LedFont::kAdvance, cx = x % LedFont::kAdvance;
        if (cx >= LedFont::kGlyphWidth) continue;
        if (LedFont::Dot(LedFont::GlyphFor(line[size_t(ch)]), cx, r)) return true;
    }
    return false;
}

void LedSign::draw() {
    int ppd = std::clamp(pixelsPerDot, 1, 16);
    int cols = std::clamp(columns, 3, 512);
    // Led and ScrollOffset read the member, so the clamped width is written back to keep them in
    // step with the texture.
    columns = cols;
    int w = cols * ppd, h = rows() * ppd;
    if (!texture_) {
        texture_ = std::make_shared<Texture2D>(w, h, true);
        texture_->name = "LedSign";
        texture_->SetWrapMode(TextureWrapMode::Clamp);
    } else if (texture_->width() != w || texture_->height() != h) {
        // Resizing in place keeps the same texture object, so a material that already points at it
        // needs no new binding.
        texture_->Reinitialize(w, h);
    }
    Color32 lit(litColor), dark(darkColor), back(backColor);
    std::vector<Color32> px(size_t(w) * size_t(h), back);
    int dot = std::max(1, ppd - 1);  // one dark pixel between dots
    int R = rows();
    for (int row = 0; row < R; ++row) {
        // With 17 rows of 4 pixels, board row 0 starts at texture row 64 and row 16 at 0.
        int y0 = (R - 1 - row) * ppd;  // texture row 0 is the bottom
        for (int col = 0; col < cols; ++col) {
            Color32 c = Led(col, row) ? lit : dark;
            int x0 = col * ppd;
            for (int y = 0; y < dot; ++y)
                for (int x = 0; x < dot; ++x) {
                    // Round the bigger dots a little: leave their corners dark.
                    if (dot >= 4 && (x == 0 || x == dot - 1) && (y == 0 || y == dot - 1)) continue;
                    px[size_t(y0 + y) * size_t(w) + size_t(x0 + x)] = c;
                }
        }
    }
    texture_->SetPixels32(px);
    texture_->Apply();
    // Remember which offsets this picture shows; Update compares against them to see whether a
    // line has moved by a whole dot.
    drawnOffsets_.assign(lines_.size(), 0);
    for (int i = 0; i < int(lines_.size()); ++i) drawnOffsets_[size_t(i)] = ScrollOffset(i);
    dirty_ = false;
}

std::shared_ptr<Texture2D> LedSign::texture() {
    if (dirty_ || !texture_) draw();
    return texture_;
}

void LedSign::BindPanel() {
    if (!panel) panel = GetComponent<MeshRenderer>();
    if (!panel) return;
    Material* m = panel->material();
    // Unlit and white, so the dots show in the texture's own colours whatever the scene's
    // lighting.
    m->SetShader("unlit");
    m->color = Color::white();
    m->mainTexture = texture();
}

void LedSign::Awake() {
    // Text set before Awake has already filled lines_ and is kept.
    if (lines_.empty()) SetText(text_);
    BindPanel();
}

void LedSign::Start() {
    // Catches a panel, or a texture on its material, that was replaced after Awake.
    if (panel && panel->material()->mainTexture != texture_) BindPanel();
}

void LedSign::Update() {
    scrollTime_ += Time::deltaTime();
    for (int i = 0; i < int(lines_.size()); ++i) {
        int want = ScrollOffset(i);
        // At 16 dots per second the offset changes about every fourth frame at 60 frames per
        // second, so most frames need no repaint.
        if (i >= int(drawnOffsets_.size()) || drawnOffsets_[size_t(i)] != want) dirty_ = true;
    }
}

void LedSign::LateUpdate() {
    if (!dirty_) return;
    Renderer* r = Renderer::Of(runtime());
    // dirty_ stays set here, so the first drawn frame or a call to texture() catches up.
    if (!r || !r->drawing()) return;  // nothing would show it; draw on demand instead
    draw();
    if (panel && panel->material()->mainTexture != texture_) panel->material()->mainTexture = texture_;
}

LedSign* LedSign::CreateSignProp(const std::string& name, Transform* parent, const Vector3& position,
                                 const Quaternion& rotation, float panelWidth, float height) {
    GameObject* root = GameObject::Create(name, parent);
    root->transform()->SetLocalPositionAndRotation(position, rotation);

    // The board's proportions follow its dots (96 x 17 by default); the fields can be
    // changed afterwards, the texture then stretches over the same panel.
    float pw = std::max(1.0f, panelWidth);
    // At the default width of 8 this gives 8 * 17 / 96, about 1.42 high.
    float ph = pw * float(RowsFor(2)) / 96.0f;
    float top = height + ph;

    MeshBuilder frame;
    Color32 steel(92, 96, 104);
    float postX = pw * 0.5f - 0.4f;
    frame.AddBox({-postX, top * 0.5f, -0.25f}, {0.25f, top, 0.25f}, steel);
    frame.AddBox({postX, top * 0.5f, -0.25f}, {0.25f, top, 0.25f}, steel);
    // The box's front lies at z = -0.05, just behind the panel at z = 0, so the two do not fight
    // for the same depth.
    frame.AddBox({0, height + ph * 0.5f, -0.2f}, {pw + 0.4f, ph + 0.4f, 0.3f}, Color32(24, 24, 28));
    GameObject* f = GameObject::Create("Frame", root->transform());
    f->AddComponent<MeshFilter>(frame.Build("LedSignFrame"));
    f->AddComponent<MeshRenderer>(std::make_shared<Material>("lit"));

    // Seen from +Z the reader's left is +X: that corner takes texture u = 0.
    MeshBuilder face;
    float hx = pw * 0.5f;
    face.AddQuad({hx, height, 0.0f}, {hx, height + ph, 0.0f}, {-hx, height + ph, 0.0f}, {-hx, height, 0.0f});
    GameObject* p = GameObject::Create("Panel", root->transform());
    p->AddComponent<MeshFilter>(face.Build("LedSignPanel"));
    auto* mr = p->AddComponent<MeshRenderer>(std::make_shared<Material>("unlit"));

    LedSign* sign = root->AddComponent<LedSign>();
    // The renderer sits on the child object, where BindPanel's own lookup on the sign's object
    // would not find it, so it is assigned and bound by hand.
    sign->panel = mr;
    sign->BindPanel();
    return sign;
}

}  // namespace sp
