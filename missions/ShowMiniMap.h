#pragma once
// Shows and hides the minimap through the opacity of its canvas group, with a pair of
// buttons: the hide button beside the visible map, the show button in its place while
// it is hidden. The mission lifecycle hides the map when a mission starts and shows it
// when the mission is cleared; the win, lost and pause paths hide it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sp {

class Button;
class GameObject;

class ShowMiniMap : public Component {
public:
    Ref<GameObject> miniMap;  // the minimap object (it carries the canvas group)
    Ref<Button> showMiniMapBtn;
    Ref<Button> hideMiniMapBtn;

    void ShowMap();
    void HideMap();
    void HideAll();
    bool isShown() const { return shown_; }

    void Start() override;

private:
    void set(bool show);
    bool shown_ = false;
};

}  // namespace sp
