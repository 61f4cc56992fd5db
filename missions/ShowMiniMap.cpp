/*
 * Keeps the map's visibility, its response to touches and the two buttons in step by sending every
 * change through set(). Start connects the buttons and leaves the map shown.
 */
#include "missions/ShowMiniMap.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace sp {

void ShowMiniMap::Start() {
    if (Button* b = showMiniMapBtn.get()) b->onClick.AddListener([this] { ShowMap(); });
    if (Button* b = hideMiniMapBtn.get()) b->onClick.AddListener([this] { HideMap(); });
    ShowMap();
}

void ShowMiniMap::set(bool show) {
    shown_ = show;
    // The object stays active and only its group changes; a group is added if there is none.
    // Without a map, the buttons and shown_ still switch.
    if (GameObject* m = miniMap.get()) {
        CanvasGroup* g = m->GetComponent<CanvasGroup>();
        if (!g) g = m->AddComponent<CanvasGroup>();
        g->alpha = show ? 1.0f : 0.0f;
        // An invisible map must not catch the taps meant for what lies under it.
        g->interactable = show;
        g->blocksRaycasts = show;
    }
    if (Button* b = hideMiniMapBtn.get()) b->gameObject()->SetActive(show);
    if (Button* b = showMiniMapBtn.get()) b->gameObject()->SetActive(!show);
}

void ShowMiniMap::ShowMap() { set(true); }
void ShowMiniMap::HideMap() { set(false); }
void ShowMiniMap::HideAll() { set(false); }

}  // namespace sp
