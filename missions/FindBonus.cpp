/*
 * Builds a two-line banner in code and limits its life. The prefab's function creates the canvas,
 * the band and the texts, and the component's Awake starts the countdown that destroys the whole
 * object. The builder gives the texts their look but no words, so whoever creates a banner has to
 * call SetTexts afterwards.
 */
#include "missions/FindBonus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sp {

namespace {

// Anchor and pivot are both the parent's top centre, so y is the offset of the line's top edge,
// negative downwards. The box is 8 units taller than the font size.
Text* line(const char* name, Component* parent, float y, int size, const Color& c) {
    Text* t = RectTransform::CreateWith<Text>(name, parent);
    t->rectTransform()->Place({0.5f, 1.0f}, {0, y}, {460, float(size) + 8}, {0.5f, 1.0f});
    t->fontSize = size;
    t->fontStyle = FontStyle::Bold;
    t->color = c;
    t->alignment = TextAnchor::MiddleCenter;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // Keeps the banner from catching clicks meant for the interface beneath it.
    t->raycastTarget = false;
    return t;
}

}  // namespace

void FindBonus::Awake() { runtime().Destroy(gameObject(), LifeTime); }

void FindBonus::SetTexts(const std::string& line1, const std::string& line2) {
    if (Text* t = txtText.get()) t->text = line1;
    if (Text* t = txtText2.get()) t->text = line2;
}

Prefab FindBonus::DefaultPrefab() {
    return Prefab{"FindBonus", [] {
                      Canvas* canvas = Canvas::Create("FindBonus");
                      canvas->sortingOrder = 40;
                      Image* band = RectTransform::CreateWith<Image>("Band", canvas);
                      band->rectTransform()->Place({0.5f, 1.0f}, {0, -70}, {480, 86}, {0.5f, 1.0f});
                      band->color = Color(0.05f, 0.07f, 0.12f, 0.72f);
                      band->raycastTarget = false;
                      auto* bonus = canvas->gameObject()->AddComponent<FindBonus>();
                      // The lines fit the band's height of 86: the first covers 8 to 46 below its
                      // top, the second 50 to 80, which leaves 6 at the bottom.
                      bonus->txtText = line("Text", band, -8, 30, Color(1.0f, 0.86f, 0.15f, 1));
                      bonus->txtText2 = line("Text2", band, -50, 22, Color::white());
                      return canvas->gameObject();
                  }};
}

}  // namespace sp
