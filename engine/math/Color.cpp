#include "engine/math/Color.h"

#include <cctype>
#include <cmath>
#include <cstdint>

namespace sp {

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float mx = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    float mn = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    // Greys have no hue, and the divisions below would be by zero, so hue is reported as 0.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hh;
    if (mx == c.r) {
        hh = (c.g - c.b) / d;  // between yellow and magenta
    } else if (mx == c.g) {
        hh = 2.0f + (c.b - c.r) / d;
    } else {
        hh = 4.0f + (c.r - c.g) / d;
    }
    hh /= 6.0f;
    // Reds leaning to magenta come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps
    // to 0.917.
    if (hh < 0.0f) hh += 1.0f;
    h = hh;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    s = Mathf::Clamp01(s);
    // The whole part of h picks the sector and f is the position inside it. Hue 0.5 becomes 3.0,
    // so sector 3 with f = 0; at full s and v that yields (0, 1, 1), cyan.
    int sector = Mathf::Clamp(int(h), 0, 5);
    float f = h - float(sector);
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    Color c;
    switch (sector) {
        case 0: c = {v, t, p}; break;
        case 1: c = {q, v, p}; break;
        case 2: c = {p, v, t}; break;
        case 3: c = {p, q, v}; break;
        case 4: c = {t, p, v}; break;
        default: c = {v, p, q}; break;
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

namespace {

int ToByte(float f) {
    // Written as a negated test so that NaN also ends up as 0.
    if (!(f > 0.0f)) return 0;
    if (f >= 1.0f) return 255;
    return int(f * 255.0f + 0.5f);
}

void AppendHex(std::string& s, int v) {
    static const char digits[] = "0123456789ABCDEF";
    s += digits[(v >> 4) & 15];
    s += digits[v & 15];
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The rgb field is packed as 0xRRGGBB without alpha; a colour parsed by name is opaque.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};

// Names accepted in <color=...> tags and colour settings.
const NamedColor kColorNames[] = {
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},    {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

}  // namespace

std::string Color::ToHex(bool withAlpha) const {
    std::string s;
    s.reserve(8);
    AppendHex(s, ToByte(r));
    AppendHex(s, ToByte(g));
    AppendHex(s, ToByte(b));
    if (withAlpha) AppendHex(s, ToByte(a));
    return s;
}

bool Color::TryParseHtmlString(const std::string& text, Color& out) {
    if (text.empty()) return false;
    if (text[0] == '#') {
        size_t n = text.size() - 1;
        if (n != 3 && n != 4 && n != 6 && n != 8) return false;
        int v[8];
        for (size_t i = 0; i < n; ++i) {
            v[i] = HexDigit(text[i + 1]);
            if (v[i] < 0) return false;
        }
        int ch[4] = {0, 0, 0, 255};
        if (n <= 4) {
            for (size_t i = 0; i < n; ++i) ch[i] = v[i] * 17;  // #F80 == #FF8800
        } else {
            for (size_t i = 0; i < n / 2; ++i) ch[i] = v[2 * i] * 16 + v[2 * i + 1];
        }
        out = Color(ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, ch[3] / 255.0f);
        return true;
    }
    if (text.size() > 16) return false;
    std::string lower;
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& nc : kColorNames) {
        if (lower == nc.name) {
            out = Color(((nc.rgb >> 16) & 255) / 255.0f, ((nc.rgb >> 8) & 255) / 255.0f, (nc.rgb & 255) / 255.0f, 1.0f);
            return true;
        }
    }
    return false;
}

}  // namespace sp
