/*
 * Turns text with b, i, color and size tags into spans of uniform style. Parse first collects
 * well-formed tags, then pairs them, and finally walks the pairs while a Style tracks what is in
 * force. Tags that fail to parse or pair stay in the output as ordinary text. Strip joins the
 * spans' text, so it keeps the same leftovers.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace sp {

namespace {

enum class Kind { Bold, Italic, Color, Size };

struct Token {
    size_t begin, end;  // bytes of the tag in the source
    Kind kind;
    bool closing;
    Color color;
    int size = 0;
    bool matched = false;
};

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Removes one pair of quotes, and only when both ends carry the same kind.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\'')))
        return v.substr(1, v.size() - 2);
    return v;
}

// Accepts whole sizes above zero and leaves out untouched on failure. "24.9" gives 24, while "0"
// and ".5" are refused.
bool parseSize(std::string_view v, int& out) {
    v = unquote(v);
    if (v.empty() || v.size() > 12) return false;
    size_t i = 0;
    long whole = 0;
    bool digits = false;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) {
        whole = whole * 10 + (v[i] - '0');
        // Capped at every digit so that a long run of digits cannot overflow where long has 32
        // bits.
        if (whole > 1000000) whole = 1000000;
        digits = true;
        ++i;
    }
    if (i < v.size() && v[i] == '.') {  // decimals are accepted and dropped
        ++i;
        while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) ++i;
    }
    if (!digits || i != v.size() || whole <= 0) return false;
    out = whole > RichText::kMaxSize ? RichText::kMaxSize : int(whole);
    return true;
}

// Tries to read a tag starting at s[i] == '<'.
bool parseTag(std::string_view s, size_t i, Token& t) {
    size_t close = s.find('>', i + 1);
    if (close == std::string_view::npos) return false;
    std::string_view body = s.substr(i + 1, close - i - 1);
    // Another '<' before the '>' makes this one literal. In "1 < 2 <b>" the first is rejected and
    // the scan goes on to find the real tag.
    if (body.find('<') != std::string_view::npos) return false;
    t.begin = i;
    t.end = close + 1;
    t.closing = !body.empty() && body.front() == '/';
    if (t.closing) body.remove_prefix(1);
    std::string_view name = body, value;
    size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
    }
    if (iequals(name, "b")) t.kind = Kind::Bold;
    else if (iequals(name, "i")) t.kind = Kind::Italic;
    else if (iequals(name, "color")) t.kind = Kind::Color;
    else if (iequals(name, "size")) t.kind = Kind::Size;
    else return false;
    // A closing tag takes no value, so "</color=red>" remains text.
    if (t.closing) return eq == std::string_view::npos;
    switch (t.kind) {
        case Kind::Bold:
        case Kind::Italic: return eq == std::string_view::npos;
        case Kind::Color: {
            if (eq == std::string_view::npos) return false;
            std::string v(unquote(value));
            return Color::TryParseHtmlString(v, t.color);
        }
        case Kind::Size: return eq != std::string_view::npos && parseSize(value, t.size);
    }
    return false;
}

// Bold and italic count their nesting depth; colors and sizes are stacks, so closing an inner tag
// brings back the outer value.
struct Style {
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<int> sizes;
};

void emit(std::vector<RichTextSpan>& out, const Style& st, std::string_view text) {
    if (text.empty()) return;
    RichTextSpan sp;
    sp.bold = st.bold > 0;
    sp.italic = st.italic > 0;
    sp.hasColor = !st.colors.empty();
    if (sp.hasColor) sp.color = st.colors.back();
    // 0 means no size tag is in force, which is unambiguous because parseSize never yields it.
    sp.size = st.sizes.empty() ? 0 : st.sizes.back();
    if (!out.empty()) {
        RichTextSpan& last = out.back();
        // Equal neighbours are merged, so "a<b></b>c" ends up as the single span "ac". Color is
        // compared only when one is set.
        if (last.bold == sp.bold && last.italic == sp.italic && last.hasColor == sp.hasColor &&
            (!sp.hasColor || last.color == sp.color) && last.size == sp.size) {
            last.text.append(text);
            return;
        }
    }
    sp.text.assign(text);
    out.push_back(std::move(sp));
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view text) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        Token t;
        if (parseTag(text, i, t)) {
            tokens.push_back(t);
            // The loop's own increment then lands on the first byte after the tag.
            i = t.end - 1;
        }
    }
    // Pair tags like brackets; a closing tag must close the innermost open one.
    std::vector<size_t> open;
    for (size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        // An opening tag that is never closed also blocks those around it: in "<b><i>x</b>" the
        // innermost open tag is i, so nothing pairs and the whole string stays literal.
        if (!t.closing) {
            open.push_back(k);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            t.matched = true;
            tokens[open.back()].matched = true;
            open.pop_back();
        }
    }

    std::vector<RichTextSpan> out;
    Style st;
    size_t pos = 0;
    for (const Token& t : tokens) {
        // Leaving pos where it is keeps the unmatched tag's bytes in the next piece of text.
        if (!t.matched) continue;
        // Text before the tag is emitted under the old style, before the switch changes it.
        emit(out, st, text.substr(pos, t.begin - pos));
        pos = t.end;
        int d = t.closing ? -1 : 1;
        switch (t.kind) {
            case Kind::Bold: st.bold += d; break;
            case Kind::Italic: st.italic += d; break;
            case Kind::Color:
                // Matched pairs nest, so the entry popped is the one pushed by this tag's own
                // opener.
                if (t.closing) st.colors.pop_back();
                else st.colors.push_back(t.color);
                break;
            case Kind::Size:
                if (t.closing) st.sizes.pop_back();
                else st.sizes.push_back(t.size);
                break;
        }
    }
    // The tail after the last matched tag; with no matches this is the whole text, and empty input
    // gives no spans.
    emit(out, st, text.substr(pos));
    return out;
}

std::string RichText::Strip(std::string_view text) {
    std::string s;
    for (const RichTextSpan& sp : Parse(text)) s += sp.text;
    return s;
}

}  // namespace sp
