#include "content/PlayerServices.h"

#include <string>
#include <vector>

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/UIActive.h"
#include "vehicle/ResetCar.h"
#include "world/ManageObjectDetail.h"
#include "world/ManageProps.h"

namespace sp {

namespace {

// The reset's key and pad button ("Reset"), while the player drives.
class ResetKey : public Component {
public:
    Ref<ResetCar> reset;
    void Update() override {
        if (Config::Step != Config::stepInGame && Config::Step != Config::stepInGameButNotReady) return;
        if (!Input::GetButtonDown("Reset")) return;
        if (ResetCar* r = reset.get()) r->ResetPlayerCar();
    }
};

}  // namespace

void PlayerServices::Build(Transform* controls) {
    // The saver lives on its own object: the control layer is hidden at each spawn.
    GameObject::Create("UIActive")->AddComponent<UIActive>();

    // The reset button on the driving controls, right of the mission counter (the row
    // beside the pause button carries the mission arrow and the fuel offer).
    Canvas* canvas = Canvas::Create("ResetCanvas", controls);
    canvas->screenMatch = CanvasScreenMatch::Expand;  // the HUD's 800 x 480 design
    canvas->sortingOrder = 6;
    RectTransform* bt = RectTransform::Create("ResetButton", canvas);
    bt->Place({0, 1}, {348, -182}, {84, 56}, {0, 1});
    Image* back = bt->gameObject()->AddComponent<Image>();
    back->color = Color(0.04f, 0.06f, 0.10f, 0.82f);
    Button* b = bt->gameObject()->AddComponent<Button>();
    b->targetGraphic = back;
    Text* t = RectTransform::CreateWith<Text>("Label", bt);
    t->text = "RESET";
    t->fontSize = 16;
    t->fontStyle = FontStyle::Bold;
    t->color = Color(0.96f, 0.97f, 1.0f, 1.0f);
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    t->rectTransform()->Stretch();

    // The action itself stays on an object that is never hidden, so the key works too.
    GameObject* holder = GameObject::Create("ResetCar");
    ResetCar* reset = holder->AddComponent<ResetCar>();
    Ref<ResetCar> ref = reset;
    b->onClick.AddListener([ref] {
        if (ResetCar* r = ref.get()) r->ResetPlayerCar();
    });
    holder->AddComponent<ResetKey>()->reset = reset;
}

void PlayerServices::AttachPropDistances(GameObject* group) {
    if (!group) return;
    Transform* g = group->transform();
    std::vector<Ref<GameObject>> movables;
    GameObject* small = nullptr;
    for (int i = 0; i < g->childCount(); ++i) {
        GameObject* c = g->GetChild(i)->gameObject();
        if (c->CompareTag("RigidKine")) movables.emplace_back(c);
        else if (c->name == "Small") small = c;
    }
    if (small) {
        // The group's decorations as one detail group, measured from their middle.
        MeshFilter* mf = small->GetComponent<MeshFilter>();
        GameObject* centre = GameObject::Create("DetailCentre", g);
        if (mf && mf->mesh)
            centre->transform()->SetPosition(small->transform()->TransformPoint(mf->mesh->bounds().center));
        ManageObjectDetail* d = group->AddComponent<ManageObjectDetail>();
        d->thisTransform = centre->transform();
        d->DistanceMult = DetailShare;
        d->allActive.emplace_back(small);
    }
    if (!movables.empty()) {
        ManageProps* p = group->AddComponent<ManageProps>();
        p->ObjectDistance = PropDistance;
        p->allObjects = std::move(movables);
    }
}

}  // namespace sp
