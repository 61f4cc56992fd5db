// Paints the pictures of the game's house ads (data/ads/*.png): the races, the helicopter
// and the garage, each as full-screen art and as a banner strip. Flat shapes with 4x4
// supersampled edges, fixed values only: the same bytes on every run. Not part of the game.
//
//   g++ -std=c++20 -O2 -Wall -Wextra tools/adart/adart.cpp -lstb -o /tmp/adart && /tmp/adart data/ads
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Rasterises simple shapes into a float colour buffer and writes it out as 8-bit RGB. Each painter
// function lays down background gradients first and then shapes from back to front, since a later
// shape blends over whatever the buffer already holds. Polygons, ellipses and circles all become
// an inside test that the canvas samples, so they share one edge smoothing. Positions are
// fractions of the canvas, which lets main run the same painter on two canvases of different
// proportions.
struct Rgb {
    float r, g, b;
};
// Linear blend: t = 0 gives a and t = 1 gives b. t is not clamped, so callers keep it within 0..1.
Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

struct Pt {
    float x, y;
};

// A canvas in unit coordinates: x 0..1 left to right, y 0..1 top to bottom.
struct Canvas {
    int w, h;
    // Rows from the top down, pixel (x, y) at y * w + x. Values stay floats while painting and are
    // clamped only when saved.
    std::vector<Rgb> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_ * h_), Rgb{0, 0, 0}) {}

    // Overwrites whole rows whose centre lies in y0..y1 and leaves the others alone, so two calls
    // can stack bands. With a split at 0.55 on 286 rows, row 156 (centre 0.547) falls in the upper
    // band and row 157 (0.551) in the lower.
    void gradient(Rgb top, Rgb bottom, float y0 = 0, float y1 = 1) {
        for (int y = 0; y < h; ++y) {
            float v = (float(y) + 0.5f) / float(h);
            if (v < y0 || v > y1) continue;
            // The lower bound on the divisor avoids dividing by zero when y0 equals y1.
            Rgb c = mix(top, bottom, (v - y0) / std::max(1e-4f, y1 - y0));
            for (int x = 0; x < w; ++x) px[size_t(y * w + x)] = c;
        }
    }
    // Coverage of `inside` (unit coordinates) per pixel, 4x4 samples, blended with alpha.
    void shape(const std::function<bool(float, float)>& inside, Rgb c, float alpha = 1) {
        // `inside` receives x multiplied by the aspect ratio, so it runs from 0 to about 2.41 on a
        // 688x286 canvas, while y stays 0..1. The test runs 16 times for each pixel of the canvas
        // however small the shape is, about 3.1 million calls at that size.
        const float aspect = float(w) / float(h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, evenly spread
                        // around its centre.
                        float u = (float(x) + (float(sx) + 0.5f) / 4) / float(w);
                        float v = (float(y) + (float(sy) + 0.5f) / 4) / float(h);
                        if (inside(u * aspect, v)) ++hits;
                    }
                if (!hits) continue;
                Rgb& p = px[size_t(y * w + x)];
                // Coverage and alpha multiply: 4 hits of 16 at alpha 0.8 move the pixel 0.2 of the
                // way to c.
                p = mix(p, c, alpha * float(hits) / 16.0f);
            }
    }
    // Shapes are given with x scaled by the aspect ratio, so circles stay round.
    float aspect() const { return float(w) / float(h); }
    // The points are taken by value because their x is scaled in place here. The outline closes
    // itself from the last point to the first, and its direction does not matter.
    void poly(std::vector<Pt> pts, Rgb c, float alpha = 1) {
        const float a = aspect();
        for (Pt& p : pts) p.x *= a;
        shape(
            [&](float x, float y) {
                // Even-odd rule: each edge crossed to the right of the sample flips the result. A
                // horizontal edge has both ends on the same side of y and fails the first test, so
                // the division never sees a zero height.
                bool in = false;
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                    if ((pts[i].y > y) != (pts[j].y > y) &&
                        x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                        in = !in;
                return in;
            },
            c, alpha);
    }
    // rx is a fraction of the width and ry of the height, so an ellipse stretches with the canvas,
    // unlike a circle.
    void ellipse(float cx, float cy, float rx, float ry, Rgb c, float alpha = 1) {
        const float a = aspect();
        shape(
            [&](float x, float y) {
                float dx = (x - cx * a) / (rx * a), dy = (y - cy) / ry;
                return dx * dx + dy * dy <= 1;
            },
            c, alpha);
    }
    // r is a fraction of the height: 0.16 is about 46 pixels on a canvas 286 high, and equally
    // many across.
    void circle(float cx, float cy, float r, Rgb c, float alpha = 1) {
        const float a = aspect();
        shape([&](float x, float y) { return std::hypot(x - cx * a, y - cy) <= r; }, c, alpha);
    }
    void rect(float x0, float y0, float x1, float y1, Rgb c, float alpha = 1) {
        poly({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c, alpha);
    }
    // Rounds to the nearest byte, so 0.5 becomes 128. Returns false if the PNG could not be
    // written.
    bool save(const std::string& path) const {
        std::vector<unsigned char> bytes(px.size() * 3);
        for (size_t i = 0; i < px.size(); ++i) {
            bytes[i * 3 + 0] = (unsigned char)std::lround(std::clamp(px[i].r, 0.0f, 1.0f) * 255);
            bytes[i * 3 + 1] = (unsigned char)std::lround(std::clamp(px[i].g, 0.0f, 1.0f) * 255);
            bytes[i * 3 + 2] = (unsigned char)std::lround(std::clamp(px[i].b, 0.0f, 1.0f) * 255);
        }
        return stbi_write_png(path.c_str(), w, h, 3, bytes.data(), w * 3) != 0;
    }
};

// Dusk over a closed track, a hover car gliding over its glow, speed lines behind it.
void races(Canvas& c) {
    c.gradient({0.20f, 0.10f, 0.35f}, {0.95f, 0.45f, 0.25f}, 0, 0.55f);
    c.gradient({0.12f, 0.12f, 0.16f}, {0.05f, 0.05f, 0.08f}, 0.55f, 1);
    // Its lower edge reaches 0.56, just past the horizon at 0.55. The stands are painted
    // afterwards and so hide part of it; the one for i = 5 spans x 0.75 to 0.83.
    c.circle(0.78f, 0.40f, 0.16f, {1.0f, 0.78f, 0.40f}, 0.9f);
    for (int i = 0; i < 7; ++i) {  // far grandstand lights
        float x = 0.05f + float(i) * 0.14f;
        c.rect(x, 0.47f, x + 0.08f, 0.55f, {0.10f, 0.08f, 0.16f});
        c.rect(x + 0.01f, 0.48f, x + 0.07f, 0.50f, {1.0f, 0.85f, 0.5f}, 0.8f);
    }
    c.poly({{0.0f, 1.0f}, {0.38f, 0.56f}, {0.62f, 0.56f}, {1.0f, 1.0f}}, {0.22f, 0.22f, 0.27f});  // the track
    for (int i = 0; i < 8; ++i) {                                                                 // kerbs
        // Each block fills half of its 1/8 step, which leaves a gap of the same length in t before
        // the next.
        float t0 = float(i) / 8, t1 = t0 + 0.0625f;
        // Follows the sides of the track polygon: t = 0 gives x 0.38 or 0.62 at y 0.56, t = 1
        // gives 0 or 1 at y 1. Change the two together, or the kerbs leave the track.
        auto edge = [](float t, float side) { return Pt{0.5f + side * (0.12f + 0.38f * t), 0.56f + 0.44f * t}; };
        for (float side : {-1.0f, 1.0f}) {
            Pt a = edge(t0, side), b = edge(t1, side);
            // `side` pushes the outer edge away from the track on both sides. The nearest block
            // reaches x 1.006, which is harmless because only pixels of the canvas are sampled.
            c.poly({a, b, {b.x + side * 0.03f, b.y}, {a.x + side * 0.03f, a.y}},
                   i % 2 ? Rgb{0.95f, 0.95f, 0.95f} : Rgb{0.90f, 0.15f, 0.15f});
        }
    }
    c.ellipse(0.50f, 0.86f, 0.20f, 0.035f, {0.2f, 0.9f, 1.0f}, 0.55f);  // hover glow
    c.poly({{0.32f, 0.80f}, {0.44f, 0.68f}, {0.58f, 0.67f}, {0.70f, 0.78f}, {0.66f, 0.82f}, {0.34f, 0.83f}},
           {0.10f, 0.45f, 0.95f});
    c.poly({{0.45f, 0.70f}, {0.50f, 0.64f}, {0.57f, 0.64f}, {0.60f, 0.70f}}, {0.75f, 0.92f, 1.0f});  // canopy
    c.poly({{0.34f, 0.79f}, {0.69f, 0.77f}, {0.70f, 0.79f}, {0.33f, 0.81f}}, {1.0f, 0.80f, 0.25f});  // stripe
    for (int i = 0; i < 5; ++i) {
        float y = 0.66f + float(i) * 0.035f;
        // Odd lines start further right, but all end at 0.28, short of the car's left tip at 0.32.
        c.rect(0.04f + float(i % 2) * 0.06f, y, 0.28f, y + 0.008f, {0.8f, 0.95f, 1.0f}, 0.6f);
    }
}

// A police helicopter over the hills by day, a smoke column below.
void helicopter(Canvas& c) {
    c.gradient({0.25f, 0.55f, 0.95f}, {0.75f, 0.88f, 1.0f}, 0, 0.7f);
    c.gradient({0.25f, 0.55f, 0.30f}, {0.12f, 0.32f, 0.16f}, 0.7f, 1);
    // Both hills peak at y 0.66, above the ground band's edge at 0.70, and so break up the
    // straight horizon.
    c.ellipse(0.20f, 0.78f, 0.35f, 0.12f, {0.20f, 0.45f, 0.25f});
    c.ellipse(0.80f, 0.80f, 0.40f, 0.14f, {0.16f, 0.40f, 0.22f});
    // The puffs climb from y 0.70 to 0.26, drifting left and growing from radius 0.05 to 0.11.
    // Where two overlap, the 0.55 alpha adds up to about 0.80 cover.
    for (int i = 0; i < 5; ++i)  // smoke
        c.circle(0.80f - float(i) * 0.02f, 0.70f - float(i) * 0.11f, 0.05f + float(i) * 0.015f, {0.45f, 0.45f, 0.48f},
                 0.55f);
    c.ellipse(0.80f, 0.74f, 0.05f, 0.03f, {1.0f, 0.55f, 0.10f});
    // the helicopter
    c.poly({{0.52f, 0.40f}, {0.80f, 0.36f}, {0.81f, 0.39f}, {0.54f, 0.45f}}, {0.12f, 0.16f, 0.30f});  // tail boom
    c.poly({{0.78f, 0.28f}, {0.82f, 0.28f}, {0.83f, 0.39f}, {0.79f, 0.39f}}, {0.12f, 0.16f, 0.30f});  // fin
    c.ellipse(0.44f, 0.42f, 0.13f, 0.11f, {0.95f, 0.96f, 1.0f});
    c.ellipse(0.44f, 0.46f, 0.12f, 0.05f, {0.10f, 0.30f, 0.85f});       // police band
    c.ellipse(0.37f, 0.39f, 0.055f, 0.06f, {0.55f, 0.80f, 0.95f});      // cockpit glass
    // Overlaps the rotor above and the hull top at 0.31 below, so no gap shows at either end.
    c.rect(0.43f, 0.28f, 0.45f, 0.32f, {0.15f, 0.15f, 0.18f});          // mast
    c.rect(0.16f, 0.265f, 0.74f, 0.285f, {0.15f, 0.15f, 0.18f}, 0.9f);  // rotor
    c.rect(0.34f, 0.56f, 0.56f, 0.575f, {0.15f, 0.15f, 0.18f});         // skids
    c.rect(0.38f, 0.52f, 0.39f, 0.57f, {0.15f, 0.15f, 0.18f});
    c.rect(0.49f, 0.52f, 0.50f, 0.57f, {0.15f, 0.15f, 0.18f});
    c.circle(0.47f, 0.315f, 0.012f, {1.0f, 0.2f, 0.2f});
}

// A patrol car under the garage's spotlight, paint swatches on the wall.
void garage(Canvas& c) {
    c.gradient({0.10f, 0.11f, 0.15f}, {0.20f, 0.21f, 0.26f}, 0, 0.72f);
    c.gradient({0.30f, 0.30f, 0.34f}, {0.16f, 0.16f, 0.20f}, 0.72f, 1);
    // Painted before the car, so the faint beam tints the wall and floor but not the bodywork.
    c.poly({{0.42f, 0.0f}, {0.58f, 0.0f}, {0.85f, 0.95f}, {0.15f, 0.95f}}, {1.0f, 0.95f, 0.8f},
           0.12f);  // light
    const Rgb sw[] = {{0.93f, 0.16f, 0.18f}, {1.0f, 0.62f, 0.12f}, {1.0f, 0.85f, 0.2f},
                      {0.15f, 0.70f, 0.36f}, {0.16f, 0.42f, 1.0f}, {0.6f, 0.25f, 0.85f}};
    // The count must match the entries of `sw`. Swatches are 0.07 high on a 0.09 step, the last
    // one ending at 0.62.
    for (int i = 0; i < 6; ++i) c.rect(0.04f, 0.10f + float(i) * 0.09f, 0.10f, 0.17f + float(i) * 0.09f, sw[i]);
    c.ellipse(0.50f, 0.86f, 0.34f, 0.05f, {0.05f, 0.05f, 0.07f}, 0.7f);  // shadow
    c.poly({{0.20f, 0.80f},
            {0.22f, 0.66f},
            {0.36f, 0.62f},
            {0.44f, 0.50f},
            {0.62f, 0.50f},
            {0.72f, 0.62f},
            {0.82f, 0.65f},
            {0.82f, 0.80f}},
           {0.93f, 0.16f, 0.18f});
    c.poly({{0.46f, 0.53f}, {0.61f, 0.53f}, {0.68f, 0.62f}, {0.40f, 0.62f}}, {0.55f, 0.75f, 0.90f});  // windows
    // The same red as the body, so it reads as a pillar splitting the glass into two windows.
    c.rect(0.53f, 0.53f, 0.545f, 0.62f, {0.93f, 0.16f, 0.18f});
    c.rect(0.21f, 0.69f, 0.82f, 0.72f, {0.98f, 0.98f, 1.0f});  // stripe
    c.rect(0.49f, 0.465f, 0.52f, 0.50f, {0.2f, 0.4f, 1.0f});   // light bar
    c.rect(0.52f, 0.465f, 0.55f, 0.50f, {1.0f, 0.2f, 0.2f});
    for (float x : {0.32f, 0.70f}) {
        // The dark tyre comes first and the smaller hub goes over it. The radius follows the
        // height, so wheels stay round on the wider strip while the body stretches.
        c.circle(x, 0.80f, 0.075f, {0.06f, 0.06f, 0.07f});
        c.circle(x, 0.80f, 0.04f, {0.70f, 0.72f, 0.78f});
    }
    c.poly({{0.86f, 0.30f}, {0.92f, 0.22f}, {0.95f, 0.25f}, {0.89f, 0.33f}}, {0.85f, 0.85f, 0.9f});  // brush
    c.poly({{0.84f, 0.33f}, {0.86f, 0.30f}, {0.89f, 0.33f}, {0.86f, 0.36f}}, {1.0f, 0.80f, 0.25f});
}

}  // namespace

// Exits with 2 when the directory is not given, 1 when a picture cannot be written and 0
// otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: adart OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Art {
        const char* name;
        void (*paint)(Canvas&);
    };
    const Art arts[] = {{"races", races}, {"helicopter", helicopter}, {"garage", garage}};
    for (const Art& a : arts) {
        // New black canvases for each picture, so nothing carries over. The strip is painted at
        // its own size (aspect 3.0 against 2.41), not scaled down from the full picture.
        Canvas full(688, 286), strip(312, 104);
        a.paint(full);
        a.paint(strip);
        // Stops at the first failure: if the full picture fails its strip is not tried, and files
        // from earlier rounds stay on disk.
        if (!full.save(dir + "/house_" + a.name + ".png") || !strip.save(dir + "/banner_" + a.name + ".png")) {
            std::fprintf(stderr, "adart: cannot write into %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
