/*
 * Builds the race menu in code: a camera, a light and one canvas with a garage, a career and a
 * free race page, then the panels that lie over them. The page builders create the widgets and
 * hand them to VehicleSelection, LevelSelection and FreeMode; a press comes back to these through
 * handlers that look their target up first. The pages have to be complete before Build presses a
 * tab itself, and the loading bar, made near the end, is shared by both race modes. Starting a
 * race first returns to a driveable car, then starts the level, then locks the race controls.
 */
#include "content/race/RaceMenuScene.h"

#include <memory>
#include <string>

#include "ads/AdmobAdsManager.h"
#include "ads/SharingService.h"
#include "content/AdServices.h"
#include "content/UiKit.h"
#include "content/race/HoverCar.h"
#include "content/race/RaceContent.h"
#include "content/race/RaceTrack.h"
#include "core/Config.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "race/Car.h"
#include "race/ColorPallets.h"
#include "race/DataHandler.h"
#include "race/GlobalCarData.h"
#include "race/LevelSelection.h"
#include "race/MainMenu.h"
#include "race/PlayerInput.h"
#include "race/RuntimeData.h"
#include "race/VehicleMovement.h"
#include "race/VehicleSelection.h"
#include "race/VehicleVFX.h"

namespace sp {

using namespace ui;

namespace {

// The race menu's banner: shown as the menu starts, taken down as it goes (a banner would
// otherwise stay over the race, like a real kit's banner view).
class RaceMenuBanner : public Component {
public:
    // The runtime may already be gone when the menu is torn down, so it is asked for with
    // CurrentOrNull, and a null simply means there is nothing to hide. The showBanner hook set in
    // Build is the other half of this pair.
    void OnDestroy() override {
        if (Runtime* rt = Runtime::CurrentOrNull())
            if (Handler* ads = rt->FindObjectOfType<AdmobAdsManager>(true)) ads->HideSmallBannerEvent();
    }
};

// Escape (the back key) closes the panel that is open, else goes back to the main menu.
class RaceMenuBack : public Component {
public:
    void Update() override {
        // One press does one thing: when CloseOpenPanel reports that it closed something, the
        // method stops there, and it takes another press to leave the menu.
        if (!Input::backKeyDown()) return;
        if (MainMenu* m = MainMenu::Instance(); m && m->CloseOpenPanel()) return;
        SceneManager::LoadScene("CarMenu");
    }
};

// An upgrade bought three times has no price left: its button says so and takes no press
// (an empty green bar that did nothing).
class UpgradeDone : public Component {
public:
    // The price label doubles as the signal: upgradeButton gives the same Text to VehicleSelection
    // and to this component, and an empty string means there is nothing more to buy. It is read
    // again on each update, so a purchase need not be reported here. The label is built empty, so
    // the button counts as maxed until a price has been written to it.
    Ref<Text> price, done;
    Ref<Button> button;
    Ref<Image> background;
    Color on, off;
    void Update() override {
        Text* p = price.get();
        if (!p) return;
        const bool maxed = p->text.empty();
        if (Text* d = done.get()) d->gameObject()->SetActive(maxed);
        if (Button* b = button.get()) b->interactable = !maxed;
        if (Image* img = background.get()) img->color = maxed ? off : on;
    }
};

// The show-case car turns slowly on its stand.
class Turntable : public Component {
public:
    // The step is scaled by the frame time, so the speed does not depend on the frame rate: 20
    // degrees a second, a full turn in 18 seconds.
    void Update() override { transform()->Rotate(Vector3(0, 20.0f * Time::deltaTime(), 0)); }
};

const Color kPanel{0.09f, 0.12f, 0.20f, 0.94f};
const Color kDark{0.20f, 0.23f, 0.30f, 1};

// Drift levels are described by target and time, the others by their laps. Seconds are cut, not
// rounded, so a levelTime of 59.9 reads as 59 s; one lap gives "1 lap" and three give "3 laps".
std::string summary(const LevelData& l) {
    std::string type = RaceContent::RaceTypeName(l);
    if (type == "Drift")
        return type + ", " + std::to_string(l.driftAmount) + " in " + std::to_string(int(l.levelTime)) + " s";
    return type + ", " + std::to_string(l.laps) + (l.laps == 1 ? " lap" : " laps");
}

// The shade is what comes back, not the box, so switching that one object shows or hides the whole
// panel. boxText and boxButton find the inner image again by the name "Box", so the name has to
// stay the same in all three. Panels start hidden.
GameObject* panel(const Kit& kit, Component* parent, const std::string& name, Vector2 size) {
    Image* shade = dim(parent, Color(0, 0, 0, 0.55f));
    shade->gameObject()->name = name;
    Image* box = image(shade, "Box", kit.rounded, kPanel);
    place(box, {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0.5f});
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// Works on objects made by panel(), since it relies on their "Box" child. The position counts from
// the middle of the box's top edge, so a negative y goes down.
Text* boxText(GameObject* p, const std::string& name, const std::string& s, int size, Vector2 pos, Vector2 box) {
    Component* b = p->transform()->Find("Box")->gameObject()->GetComponent<Image>();
    Text* t = label(b, name, s, size, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold);
    place(t, {0.5f, 1}, pos, box, {0.5f, 1});
    // A long line (a car's price of five digits, a hint) wraps inside the panel.
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    return t;
}

// Buttons stand 16 above the foot of the box, with x as the offset of their middle. A pair at -75
// and 75, each 130 wide, covers -140 to -10 and 10 to 140, which leaves a gap of 20.
Button* boxButton(const Kit& kit, GameObject* p, const std::string& name, const std::string& s, Color c, float x,
                  std::function<void()> fn) {
    Component* b = p->transform()->Find("Box")->gameObject()->GetComponent<Image>();
    Button* bt = button(kit, b, name, s, c, 17, std::move(fn));
    place(bt, {0.5f, 0}, {x, 16}, {130, 40}, {0.5f, 0});
    return bt;
}

// A show-case car: the race car's body without its race parts, on a stand.
GameObject* showCase(int index, Transform* room) {
    GameObject* g = Runtime::Current().Instantiate(HoverCar::PlayerPrefab(index), Vector3(0, 0.6f, 0),
                                                   Quaternion::Euler(0, 210, 0));
    g->transform()->SetParent(room, true);
    g->name = "ShowCase" + std::to_string(index);
    // The car hangs at a height of 0.6 with nothing built under it. Without these two settings
    // gravity would pull it down while the Turntable turns it.
    if (Rigidbody* rb = g->GetComponent<Rigidbody>()) {
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
    }
    // The race components are switched off, not removed, and one that a prefab lacks is passed
    // over. Left on, they would go on running on a car that is only there to be looked at.
    for (Component* c :
         std::initializer_list<Component*>{g->GetComponent<VehicleMovement>(), g->GetComponent<PlayerInput>(),
                                           g->GetComponent<VehicleAVFX>(), g->GetComponent<Car>()})
        if (c) c->SetEnabled(false);
    g->AddComponent<Turntable>();
    // All show-case cars are placed on the same spot, so they start hidden; otherwise they would
    // be seen inside one another.
    g->SetActive(false);
    return g;
}

// Searches the car at all depths, hidden parts included, and takes the first object with that
// name. Null is a normal answer: paint and rim then leave that part alone.
GameObject* findPart(GameObject* car, const std::string& name) {
    for (Transform* t : car->GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

void paint(GameObject* car, const ColorPallets& c) {
    for (const char* part : {"Hull", "Nose"})
        if (GameObject* g = findPart(car, part))
            if (MeshRenderer* r = g->GetComponent<MeshRenderer>()) {
                // The base colour goes both to the material's colour field and to "_Color", so the
                // two cannot disagree about the paint. The Fresnel colour has a property of its
                // own.
                Material* m = r->material();
                m->color = c.baseColor;
                m->SetColor("_Color", c.baseColor);
                m->SetColor("_FresnelColor", c.frenselColor);
            }
}

void sticker(GameObject* projector, int index, bool side) {
    auto g = GlobalCarData::Instance();
    if (!g) return;
    const auto& list = side ? g->sideStickers : g->bonnetStickers;
    if (MeshRenderer* r = projector->GetComponent<MeshRenderer>()) {
        Material* m = r->material();
        // The old picture is taken off before the index is tested, so an index outside the list
        // leaves a plain white material: -1 clears the sticker. White also keeps the sticker's own
        // colours untinted.
        m->color = Color::white();
        m->mainTexture = nullptr;
        if (index >= 0 && index < int(list.size())) m->mainTexture = list[size_t(index)];
    }
}

// A rim style on the four hover pods: the style's mesh and a tint of its own.
Color RimTint(int style) { return Color::HSVToRGB(float(style) / 9.0f, 0.55f, 1.0f); }

// Everything is tested before the car is touched, so missing shared data, a style number out of
// range or a style without meshes leaves the current rims in place. The style's first mesh is used
// for all four pods, Pod0 to Pod3.
void rim(GameObject* car, int style) {
    auto g = GlobalCarData::Instance();
    if (!g || style < 0 || style >= int(g->wheelsRims.size()) || g->wheelsRims[size_t(style)].wheelMeshes.empty())
        return;
    for (int k = 0; k < 4; ++k)
        if (GameObject* pod = findPart(car, "Pod" + std::to_string(k))) {
            if (MeshFilter* f = pod->GetComponent<MeshFilter>()) f->mesh = g->wheelsRims[size_t(style)].wheelMeshes[0];
            // RimTint takes style / 9 as the hue: style 0 is red, style 3 (0.333) green and style
            // 6 (0.667) blue, in soft shades because the saturation is 0.55. The rim buttons in
            // buildShop use the same function, so a button and its rim match.
            if (MeshRenderer* r = pod->GetComponent<MeshRenderer>()) r->material()->color = RimTint(style);
        }
}

// A label placed by one corner or edge: the anchor is passed twice, so pos runs from that point of
// the parent to the same point of the text. With anchor {1, 1} and x = -14 the text's right edge
// lies 14 inside the parent's right edge, whatever its width.
Text* small(Component* parent, const std::string& name, const std::string& s, int size, Color c, Vector2 anchor,
            Vector2 pos, Vector2 box, TextAnchor align = TextAnchor::MiddleLeft, FontStyle st = FontStyle::Normal) {
    Text* t = label(parent, name, s, size, c, align, st);
    place(t, anchor, pos, box, anchor);
    return t;
}

// A title with a bar to its right. The title runs from x = 10 to 100, where the bar begins. The
// bar is 10 high and the title 18, so lowering the bar by 4 puts both on the same middle line. The
// Slider sits on the background image and moves the stretched fill inside it.
Slider* statBar(const Kit& kit, Component* parent, const std::string& name, const std::string& title, float max,
                float y) {
    small(parent, name + "Label", title, 13, kGrey, {0, 1}, {10, y}, {90, 18});
    Image* bg = image(parent, name, kit.rounded, kDark);
    place(bg, {0, 1}, {100, y - 4}, {150, 10}, {0, 1});
    Image* fill = image(bg, "Fill", kit.rounded, kOrange);
    rectOf(fill)->Stretch();
    Slider* s = bg->gameObject()->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = max;
    s->fillRect = rectOf(fill);
    // The bar only shows a figure; the player must not be able to drag a car's stats.
    s->interactable = false;
    return s;
}

// Like statBar, but the range is left at the slider's own defaults. It takes no input either,
// since it reports progress.
Slider* loadBar(const Kit& kit, Component* parent, const std::string& name) {
    Image* bg = image(parent, name, kit.rounded, kDark);
    place(bg, {0.5f, 0}, {0, 60}, {400, 16}, {0.5f, 0});
    Image* fill = image(bg, "Fill", kit.rounded, kGreen);
    rectOf(fill)->Stretch();
    Slider* s = bg->gameObject()->AddComponent<Slider>();
    s->fillRect = rectOf(fill);
    s->interactable = false;
    return s;
}

// Turns an action on a component into a button handler. The handler keeps a copy of the Ref and
// asks it for the object at the time of the press, so a press that comes after the target has gone
// does nothing.
template <class T>
std::function<void()> with(const Ref<T>& r, std::function<void(T*)> fn) {
    return [r, fn] {
        if (T* p = r.get()) fn(p);
    };
}

// A race starts with a car the player can drive, whatever the garage showed last.
void driveableCar() {
    if (VehicleSelection* vs = FindObjectOfType<VehicleSelection>(true)) vs->ShowDriveableCar();
}

// The seconds before the level's loading panel: both Race buttons say the level is on its
// way and take no second press, and the mode buttons stay as they are (the free race's
// would turn a career race into a free one).
void startingLevel() {
    // The paths repeat the names given to the canvas, pages and buttons when they were built, so
    // renaming one there means renaming it here. A path that finds nothing is passed over without
    // a message, and that button would stay live.
    for (const char* path : {"RaceMenuCanvas/CareerPage/StartCareer", "RaceMenuCanvas/FreeRacePage/StartFree"})
        if (GameObject* g = GameObject::Find(path))
            if (Button* b = g->GetComponent<Button>()) {
                b->interactable = false;
                if (Text* t = b->GetComponentInChildren<Text>(true)) t->text = "Starting...";
            }
    for (const char* path : {"RaceMenuCanvas/GarageTab", "RaceMenuCanvas/CareerTab", "RaceMenuCanvas/FreeRaceTab"})
        if (GameObject* g = GameObject::Find(path))
            if (Button* b = g->GetComponent<Button>()) b->interactable = false;
    // The free race's choices are made: its arrows would change what is no longer raced.
    if (GameObject* box = GameObject::Find("RaceMenuCanvas/FreeRacePage/FreeRace"))
        for (Button* b : box->GetComponentsInChildren<Button>(true)) b->interactable = false;
}

// ----- the shop

void buildShop(const Kit& kit, Canvas* canvas, RectTransform* page, GameObject* host, MainMenu* menu) {
    // VehicleSelection is filled piece by piece through this function. Its lists are read by
    // index, so entries have to be added in the order of the cars, colours, stickers and rims they
    // stand for. The handlers below keep the Ref v and not the bare pointer.
    VehicleSelection* vs = host->AddComponent<VehicleSelection>();
    Ref<VehicleSelection> v = vs;
    auto gcd = GlobalCarData::Instance();
    // Without the shared car data there are no paints, stickers or rims: the counts further down
    // become 0 and the page is still built, with the two "None" buttons and empty rows.
    if (gcd) vs->colorPallets = gcd->colorPallets;
    // VehicleSelection gets these functions to change a car's looks, so the names of the car's
    // parts are needed only on this side.
    vs->paintCar = paint;
    vs->showSticker = sticker;
    vs->showRim = rim;
    (void)canvas;
    (void)menu;

    DataHandler* dh = DataHandler::GetOrCreate();
    const int cars = int(dh->data.carData.size());
    // The show room: the cars on their stand, seen only from the garage page.
    Transform* room = GameObject::Create("ShowRoom")->transform();
    // Stops at the smaller of the saved car count and PlayerCarCount. The three lists grow
    // together, and a car without a sticker part still adds a null, so index k means the same car
    // in each of them.
    for (int k = 0; k < cars && k < RuntimeData::PlayerCarCount; ++k) {
        GameObject* car = showCase(k, room);
        vs->vehicleShowCase.push_back(car);
        vs->bonnetProjectors.push_back(findPart(car, "BonnetSticker"));
        vs->sideProjectors.push_back(findPart(car, "SideSticker"));
    }

    // The car cards, left.
    Image* list = image(page, "Cars", kit.rounded, Color(0.09f, 0.12f, 0.20f, 0.85f));
    place(list, {0, 1}, {12, -8}, {150, 318}, {0, 1});
    // Cards are 28 high and 31 apart. Card 9 ends at 6 + 9 * 31 + 28 = 313, inside the list's
    // height of 318, so ten cars fit; an eleventh card would hang out of the panel.
    for (int k = 0; k < cars; ++k) {
        const CarData& c = dh->data.carData[size_t(k)];
        Button* b = button(kit, list, "Car" + std::to_string(k), VehicleSelection::CardLabel(c), kBlueButton, 13,
                           with<VehicleSelection>(v, [k](VehicleSelection* p) { p->ChangeVehicle(k); }));
        place(b, {0.5f, 1}, {0, -6 - 31.0f * float(k)}, {138, 28}, {0.5f, 1});
        // The same card goes in three times, as the button, as the object to scale and as its
        // label, all at index k.
        vs->CarSelectionButton.push_back(b);
        vs->scalingImages.push_back(b->gameObject());
        vs->cardLabels.push_back(b->GetComponentInChildren<Text>(true));
    }

    // Stats and upgrades, right.
    Image* stats = image(page, "Stats", kit.rounded, Color(0.09f, 0.12f, 0.20f, 0.85f));
    place(stats, {1, 1}, {-12, -8}, {262, 210}, {1, 1});
    // The number after the title is the value of a full bar, so a speed of 110 fills half of the
    // first one. Rows are 22 apart; the last title ends at 94, just above the first upgrade button
    // at 100.
    vs->speedSlider = statBar(kit, stats, "SpeedBar", "Speed", 220, -10);
    vs->accelSlider = statBar(kit, stats, "AccelBar", "Acceleration", 34, -32);
    vs->handelingSlider = statBar(kit, stats, "HandlingBar", "Handling", 4.5f, -54);
    vs->nosSlider = statBar(kit, stats, "NosBar", "Boost", 4, -76);
    // Makes one upgrade button and returns its label, which the caller stores in VehicleSelection
    // for the price. The button also joins lockedBtns, the list of things that go while a car is
    // for sale. The lambda captures by reference because it is called only during this build; the
    // press handler passed in holds just a Ref.
    auto upgradeButton = [&](const std::string& name, const std::string& what, float y, std::function<void()> fn) {
        Button* b = button(kit, stats, name, "", kGreen, 14, std::move(fn));
        place(b, {0.5f, 1}, {0, y}, {240, 30}, {0.5f, 1});
        Text* t = b->GetComponentInChildren<Text>(true);
        t->supportRichText = true;
        vs->lockedBtns.push_back(b->gameObject());
        UpgradeDone* d = b->gameObject()->AddComponent<UpgradeDone>();
        d->price = t;
        // Lies over the price label in the middle of the button. The two do not clash, because
        // UpgradeDone shows this one only while the price is empty.
        d->done = small(b, "Done", what + "  MAX", 14, kGrey, {0.5f, 0.5f}, {0, 0}, {228, 26}, TextAnchor::MiddleCenter,
                        FontStyle::Bold);
        d->done->gameObject()->SetActive(false);
        d->button = b;
        d->background = b->GetComponent<Image>();
        d->on = kGreen;
        d->off = kDark;
        return t;
    };
    vs->speedUpTxt = upgradeButton("UpgradeSpeed", "Speed", -100,
                                   with<VehicleSelection>(v, [](VehicleSelection* p) { p->UpgradeSpeed(); }));
    vs->accelUpTxt = upgradeButton("UpgradeAccel", "Acceleration", -134,
                                   with<VehicleSelection>(v, [](VehicleSelection* p) { p->UpgradeAccel(); }));
    vs->handleUpTxt = upgradeButton("UpgradeHandling", "Handling", -168,
                                    with<VehicleSelection>(v, [](VehicleSelection* p) { p->UpgradeHandelling(); }));

    // Buying the car, under the stats.
    Button* buy = button(kit, page, "BuyCar", "", kOrange, 17, {});
    place(buy, {1, 1}, {-12, -226}, {262, 40}, {1, 1});
    vs->buyShip = buy->GetComponentInChildren<Text>(true);
    vs->buyButton = buy;

    // Paint, stickers and rims: one row at a time, below the car.
    Image* custom = image(page, "Custom", kit.rounded, Color(0.09f, 0.12f, 0.20f, 0.85f));
    place(custom, {0, 0}, {172, 8}, {452, 82}, {0, 0});
    // Paint, stickers and rims are for a car the player can drive: the panel goes with the
    // upgrades while a car is for sale.
    vs->lockedBtns.push_back(custom->gameObject());
    Ref<GameObject> rows[4];
    const char* tabs[4] = {"Paint", "Bonnet", "Side", "Rims"};
    for (int t = 0; t < 4; ++t) {
        RectTransform* row = group(custom, std::string(tabs[t]) + "Row");
        rows[t] = row->gameObject();
        row->gameObject()->SetActive(t == 0);
    }
    // The open row's tab is lit.
    auto tabImages = std::make_shared<std::vector<Ref<Image>>>();
    // The images are in a shared vector because the first tab's handler is made before the other
    // tabs exist. Each handler holds the same vector and finds all four images in it when it is
    // pressed; a copy taken here would lack the later ones. A press must therefore not come before
    // the loop has ended.
    for (int t = 0; t < 4; ++t) {
        Button* tab = button(kit, custom, std::string(tabs[t]) + "Tab", tabs[t], t == 0 ? kBlueButton : kDark, 13,
                             [rows, t, tabImages] {
                                 for (int q = 0; q < 4; ++q) {
                                     if (GameObject* g = rows[q].get()) g->SetActive(q == t);
                                     if (Image* img = (*tabImages)[size_t(q)].get())
                                         img->color = q == t ? kBlueButton : kDark;
                                 }
                             });
        // Tabs are 70 wide and 74 apart, so the last one ends at 8 + 3 * 74 + 70 = 300. The buy
        // button on the same line starts at 452 - 8 - 132 = 312.
        place(tab, {0, 1}, {8 + 74.0f * float(t), -6}, {70, 24}, {0, 1});
        tabImages->push_back(tab->GetComponent<Image>());
    }
    // One 40 by 40 square in row t, where slot counts from the left in steps of 44. Slot 9 ends at
    // 8 + 396 + 40 = 444 inside the panel's 452, so a row has room for ten squares, one of which
    // is "None" in the sticker rows.
    auto swatch = [&](int t, int slot, const std::string& name, const std::string& text, Color c,
                      std::function<void()> fn) {
        Button* b = button(kit, rows[t]->GetComponent<RectTransform>(), name, text, c, 12, std::move(fn));
        place(b, {0, 0}, {8 + 44.0f * float(slot), 8}, {40, 40}, {0, 0});
        // The chosen one is framed (its own colour stays: paint swatches show their paint).
        Image* f = image(b, "Frame", kit.frame, kWhite);
        // Negative margins let the frame stand out 3 on each side, still inside the gap of 4
        // between squares. It takes no raycasts, as it lies over the button and would otherwise
        // catch its presses.
        rectOf(f)->Stretch(-3, -3, -3, -3);
        f->raycastTarget = false;
        f->gameObject()->SetActive(false);
        // A word ("None") gets the whole width of the small square.
        if (Text* label = b->GetComponentInChildren<Text>(true); label && !text.empty()) {
            rectOf(label)->Stretch(2, 2, 0, 0);
            label->fontSize = 11;
        }
        return b;
    };
    const int colours = int(vs->colorPallets.size());
    for (int k = 0; k < colours; ++k) {
        // The button's index is the palette's index, which is also what the press sends, so the
        // colour on the button and the paint on the car come from the same entry.
        Button* b = swatch(0, k, "Colour" + std::to_string(k), "", vs->colorPallets[size_t(k)].baseColor,
                           with<VehicleSelection>(v, [k](VehicleSelection* p) { p->ChangeCarColor(k); }));
        vs->ColorSelectionButton.push_back(b);
    }
    // Colour buttons show their own colour; only a frame marks the chosen one.
    const int bonnets = gcd ? int(gcd->bonnetStickers.size()) : 0;
    const int sides = gcd ? int(gcd->sideStickers.size()) : 0;
    const int rimStyles = gcd ? int(gcd->wheelsRims.size()) : 0;
    // A sticker's button shows the sticker; a rim style's button a disc of the style's tint.
    auto picture = [&](Button* b, const std::shared_ptr<Sprite>& sprite, Color c, float inset) {
        // An inset of 5 leaves a picture of 30 by 30 in the square, and 7 for the rim discs leaves
        // 26 by 26, so the dark button shows as a border.
        Image* img = image(b, "Picture", sprite, c, false);
        rectOf(img)->Stretch(inset, inset, inset, inset);
        img->raycastTarget = false;
        // Under the selection frame.
        img->transform()->SetSiblingIndex(0);
    };
    // A sticker or rim style not owned yet wears its price at its foot, as a car card shows
    // the car's price until it is bought; VehicleSelection shows the tags of those not owned.
    auto priceTag = [&](Button* b, int price) {
        // The strip is 36 wide in a square of 40 and stands 2 above its foot. The object is
        // returned so that the caller can file it under the same index as its button.
        Image* strip = image(b, "Price", kit.rounded, Color(0, 0, 0, 0.78f));
        place(strip, {0.5f, 0}, {0, 2}, {36, 13}, {0.5f, 0});
        strip->raycastTarget = false;
        Text* t = small(strip, "Text", "$" + std::to_string(price), 10, kGold, {0.5f, 0.5f}, {0, 0}, {36, 13},
                        TextAnchor::MiddleCenter, FontStyle::Bold);
        t->raycastTarget = false;
        return Ref<GameObject>(strip->gameObject());
    };
    // "None" sends -1, the index that sticker() answers with an empty material. It has a field of
    // its own and is not put in bonnetButton, so list index k still means sticker k.
    vs->bonnetNoneButton = swatch(1, 0, "BonnetNone", "None", kDark,
                                  with<VehicleSelection>(v, [](VehicleSelection* p) { p->ChangeBonnetSticker(-1); }));
    // Slot 0 belongs to "None", so sticker k sits in slot k + 1. The price tag is added after the
    // picture and is therefore drawn over it.
    for (int k = 0; k < bonnets; ++k) {
        Button* b = swatch(1, k + 1, "Bonnet" + std::to_string(k), "", kDark,
                           with<VehicleSelection>(v, [k](VehicleSelection* p) { p->ChangeBonnetSticker(k); }));
        picture(b, Sprite::Create(gcd->bonnetStickers[size_t(k)]), kWhite, 5);
        vs->bonnetButton.push_back(b);
        vs->bonnetPriceTags.push_back(priceTag(b, VehicleSelection::kStickerPrice));
    }
    vs->sideNoneButton = swatch(2, 0, "SideNone", "None", kDark,
                                with<VehicleSelection>(v, [](VehicleSelection* p) { p->ChangeSideSticker(-1); }));
    for (int k = 0; k < sides; ++k) {
        Button* b = swatch(2, k + 1, "Side" + std::to_string(k), "", kDark,
                           with<VehicleSelection>(v, [k](VehicleSelection* p) { p->ChangeSideSticker(k); }));
        picture(b, Sprite::Create(gcd->sideStickers[size_t(k)]), kWhite, 5);
        vs->sideStickerButton.push_back(b);
        vs->sidePriceTags.push_back(priceTag(b, VehicleSelection::kStickerPrice));
    }
    // Rims have no "None" button, as a car always has some pods to show, so style k takes slot k
    // itself.
    for (int k = 0; k < rimStyles; ++k) {
        Button* b = swatch(3, k, "Rim" + std::to_string(k), "", kDark,
                           with<VehicleSelection>(v, [k](VehicleSelection* p) { p->ChangeCarRim(k); }));
        picture(b, kit.disc, RimTint(k), 7);
        vs->RimsSelectionButton.push_back(b);
        vs->rimPriceTags.push_back(priceTag(b, VehicleSelection::kRimPrice));
    }
    // Starts hidden and without an action; VehicleSelection is given the button. The text is a
    // first filling, not a price read from anywhere.
    Button* buySticker = button(kit, custom, "BuyItem", "Buy $500", kOrange, 14, {});
    place(buySticker, {1, 1}, {-8, -6}, {132, 24}, {1, 1});
    buySticker->gameObject()->SetActive(false);
    vs->buyBonnetStickerBtn = buySticker;
}

// ----- the career chapters

void buildCareer(const Kit& kit, RectTransform* page, GameObject* host) {
    LevelSelection* ls = host->AddComponent<LevelSelection>();
    Ref<LevelSelection> l = ls;
    auto rd = RuntimeData::Instance();
    // The last entry of levels gets no card. Missing runtime data gives 0 and an empty list gives
    // -1; with either, the loop below stops at once and the chapters show only their titles.
    const int levels = rd ? int(rd->levels.size()) - 1 : 0;

    Image* frame = image(page, "Chapters", kit.rounded, Color(0.09f, 0.12f, 0.20f, 0.85f));
    place(frame, {0.5f, 1}, {0, -8}, {560, 190}, {0.5f, 1});
    ScrollSnap* pager = frame->gameObject()->AddComponent<ScrollSnap>();
    pager->pageCount = RaceContent::kChapters;
    for (int c = 0; c < RaceContent::kChapters; ++c) {
        RectTransform* pg = group(frame, "Chapter" + std::to_string(c + 1));
        CanvasGroup* cg = pg->gameObject()->AddComponent<CanvasGroup>();
        ls->chapters.push_back(cg);
        pager->pages.push_back(pg->gameObject());
        small(pg, "Title", "CHAPTER " + std::to_string(c + 1), 20, kGold, {0.5f, 1}, {0, -10}, {300, 28},
              TextAnchor::MiddleCenter, FontStyle::Bold);
        for (int s = 0; s < RaceContent::kLevelsPerChapter; ++s) {
            // Counts levels through all chapters, while s counts inside one: the first card of the
            // second chapter has i equal to kLevelsPerChapter and s = 0. Once i reaches levels,
            // the later chapters stay empty too.
            const int i = c * RaceContent::kLevelsPerChapter + s;
            if (i >= levels) break;
            const LevelData& lv = rd->levels[size_t(i)];
            // A press needs both numbers: SelectLevel gets the place in the whole list and
            // SelecChapterLevel the place within the chapter.
            Button* b = button(kit, pg, "Level" + std::to_string(i), "", kBlueButton, 14,
                               with<LevelSelection>(l, [i, s](LevelSelection* p) {
                                   p->SelectLevel(i);
                                   p->SelecChapterLevel(s);
                               }));
            // Cards are 168 wide and 180 apart, starting at -180. The third is centred on 180 and
            // ends at 264, inside the frame's half width of 280; a fourth would not fit.
            place(b, {0.5f, 1}, {-180 + 180.0f * float(s), -50}, {168, 120}, {0.5f, 1});
            Image* chosen = image(b, "Frame", kit.frame, kWhite);
            rectOf(chosen)->Stretch(-3, -3, -3, -3);
            chosen->raycastTarget = false;
            chosen->gameObject()->SetActive(false);
            // Frames are added in the order of i, across the chapters, so levelFrames[i] is the
            // frame of level i.
            ls->levelFrames.push_back(chosen->gameObject());
            Text* t = b->GetComponentInChildren<Text>(true);
            t->text = lv.levelNames;
            place(t, {0.5f, 1}, {0, -10}, {160, 24}, {0.5f, 1});
            // A level whose scene name matches no track still gets its card; the scene name then
            // stands in for the title.
            const TrackDef* track = RaceTrack::Find(lv.sceneName);
            small(b, "Track", track ? track->title : lv.sceneName, 13, kGold, {0.5f, 0}, {0, 62}, {160, 18},
                  TextAnchor::MiddleCenter);
            small(b, "Info", summary(lv), 12, kGrey, {0.5f, 0}, {0, 40}, {160, 18}, TextAnchor::MiddleCenter);
            const auto& chs = DataHandler::GetOrCreate()->data.chapters;
            // A save may hold fewer chapters or levels than the game, so both sizes are tested
            // before the entry is read, and what is missing counts as not won. Only the value 1 is
            // a win.
            const bool won = c < int(chs.size()) && s < int(chs[size_t(c)].completeLevels.size()) &&
                             chs[size_t(c)].completeLevels[size_t(s)] == 1;
            small(b, "Won", won ? "WON" : "", 12, kGreen, {0.5f, 0}, {0, 14}, {160, 18}, TextAnchor::MiddleCenter,
                  FontStyle::Bold);
        }
    }
    Image* lock = image(frame, "Lock", kit.rounded, Color(0, 0, 0, 0.6f));
    // The chapter title takes 10 to 38 below the frame's top. Starting the shade at 44 keeps the
    // title bright while the cards go dark.
    rectOf(lock)->Stretch(0, 0, 44, 0);
    // At the foot of the cards, under their track and race lines (still readable through
    // the shade), over the line a won level would show.
    Image* badge = image(lock, "Badge", kit.rounded, Color(0.45f, 0.10f, 0.10f, 1));
    place(badge, {0.5f, 0}, {0, 14}, {470, 36}, {0.5f, 0});
    small(badge, "Text", "LOCKED: win every level of the chapter before", 16, kWhite, {0.5f, 0.5f}, {0, 0}, {460, 28},
          TextAnchor::MiddleCenter, FontStyle::Bold);
    lock->raycastTarget = false;
    ls->lockImage = lock->gameObject();
    ls->scrollSnap = pager;
    // The first page is set before the callback is connected. The other way round, ChangeChapter
    // could run while levelName and levelDetails are still unset.
    pager->GoToPage(0);
    pager->onPageChanged = [l](int) {
        if (LevelSelection* p = l.get()) p->ChangeChapter();
    };
    Ref<ScrollSnap> sn = pager;
    Button* prev = button(kit, page, "PrevChapter", "<", kDark, 22,
                          with<ScrollSnap>(sn, [](ScrollSnap* p) { p->PreviousScreen(); }));
    place(prev, {0.5f, 1}, {-310, -70}, {40, 60}, {0.5f, 1});
    Button* next =
        button(kit, page, "NextChapter", ">", kDark, 22, with<ScrollSnap>(sn, [](ScrollSnap* p) { p->NextScreen(); }));
    place(next, {0.5f, 1}, {310, -70}, {40, 60}, {0.5f, 1});

    ls->levelName = small(page, "LevelName", "Choose a level", 18, kWhite, {0.5f, 1}, {-80, -210}, {400, 24},
                          TextAnchor::MiddleLeft, FontStyle::Bold);
    ls->levelDetails = small(page, "LevelDetails", "", 13, kGrey, {0.5f, 1}, {-80, -236}, {400, 20});
    // The order matters: the garage may be showing a car that is for sale, so the driveable one is
    // brought back before the level starts. The menu is locked only if StartLevel says yes; after
    // a no the player can choose again and press once more.
    Button* start = button(kit, page, "StartCareer", "Race", kGreen, 20, with<LevelSelection>(l, [](LevelSelection* p) {
                               driveableCar();
                               if (p->StartLevel()) startingLevel();
                           }));
    place(start, {0.5f, 1}, {210, -210}, {140, 44}, {0.5f, 1});
}

// ----- the free race

void buildFree(const Kit& kit, RectTransform* page, GameObject* host) {
    FreeMode* fm = host->AddComponent<FreeMode>();
    Ref<FreeMode> f = fm;
    // Names and titles are filled side by side, so one index picks both the track to load and the
    // text to show for it.
    for (const TrackDef& t : RaceTrack::All()) {
        fm->tracksNames.push_back(t.name);
        fm->trackTitles.push_back(t.title);
    }
    // These two lists run in parallel: entry 2 is "TimeTrail" in one and "Time trial" in the
    // other. Adding or moving a race type has to be done in both, or a title would stand for
    // another type.
    fm->racetypeNames = {"Race", "Knockout", "TimeTrail", "Drift"};
    fm->racetypeTitles = {"Circuit race", "Knockout", "Time trial", "Drift"};
    fm->Traffic = {"Traffic on", "Traffic off"};
    Image* box = image(page, "FreeRace", kit.rounded, Color(0.09f, 0.12f, 0.20f, 0.85f));
    place(box, {0.5f, 1}, {0, -8}, {460, 250}, {0.5f, 1});
    // One row of the form: an arrow on each side and the value between them. It returns the row as
    // well as the text, because the laps and drift rows are switched on and off as a whole, arrows
    // included.
    auto selector = [&](const std::string& name, float y, std::function<void(FreeMode*)> left,
                        std::function<void(FreeMode*)> right) {
        RectTransform* row = group(box, name);
        Button* l = button(kit, row, "Left", "<", kDark, 20, with<FreeMode>(f, std::move(left)));
        place(l, {0.5f, 1}, {-170, y}, {44, 40}, {0.5f, 1});
        Button* r = button(kit, row, "Right", ">", kDark, 20, with<FreeMode>(f, std::move(right)));
        place(r, {0.5f, 1}, {170, y}, {44, 40}, {0.5f, 1});
        Text* t = small(row, "Value", "", 18, kWhite, {0.5f, 1}, {0, y}, {280, 40}, TextAnchor::MiddleCenter,
                        FontStyle::Bold);
        return std::make_pair(row, t);
    };
    // Rows are 40 high and 56 apart. The fourth, at 184, ends at 224 inside the box's height of
    // 250. The texts are built empty; FreeMode holds them to write the choices in.
    fm->trackText = selector(
                        "Track", -16, [](FreeMode* p) { p->LeftTracks(); }, [](FreeMode* p) { p->RightTracks(); })
                        .second;
    fm->typeText = selector(
                       "Type", -72, [](FreeMode* p) { p->LeftRaceType(); }, [](FreeMode* p) { p->RightRaceType(); })
                       .second;
    fm->trafficText =
        selector(
            "TrafficOption", -128, [](FreeMode* p) { p->LeftTraffic(); }, [](FreeMode* p) { p->RightTraffic(); })
            .second;
    auto lapsRow = selector(
        "Laps", -184, [](FreeMode* p) { p->LeftLaps(); }, [](FreeMode* p) { p->RightLaps(); });
    fm->lapsText = lapsRow.second;
    fm->laps = lapsRow.first->gameObject();
    // A drift's target and time, in the laps row's place: the laps count sets them.
    auto targetRow = selector(
        "DriftTarget", -184, [](FreeMode* p) { p->LeftLaps(); }, [](FreeMode* p) { p->RightLaps(); });
    fm->targetText = targetRow.second;
    fm->driftTarget = targetRow.first->gameObject();
    // The laps row and this one lie on the same spot, so only one of them may be active. Laps is
    // the one shown at first, and FreeMode holds both objects to swap them.
    targetRow.first->gameObject()->SetActive(false);
    Button* start = button(kit, page, "StartFree", "Race", kGreen, 20, with<FreeMode>(f, [](FreeMode* p) {
                               driveableCar();
                               if (p->StartLevel()) startingLevel();
                           }));
    place(start, {0.5f, 1}, {0, -270}, {160, 44}, {0.5f, 1});
}

}  // namespace

// page is 0 for the garage, 1 for the career and 2 for the free race; another number opens the
// garage. chapter counts from 0.
void RaceMenuScene::Build(int page, int chapter) {
    Runtime& rt = Runtime::Current();
    // The save data has to be there before the pages are built, as the car cards, the prices and
    // the won levels are read from it while the widgets are made.
    DataHandler* dh = DataHandler::GetOrCreate();
    rt.BeginBuild();
    GameObject* camObj = GameObject::Create("Main Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.05f, 0.07f, 0.13f, 1);
    // Aims at the car on its stand: 7.6 ahead at 17.5 degrees down the view drops by about 2.4,
    // from 3.0 to the car's height of 0.6. The camera stands 0.9 to the right, so the car appears
    // left of the middle, because the stats panel on the right is wider than the car list on the
    // left.
    camObj->transform()->SetPositionAndRotation(Vector3(0.9f, 3.0f, -7.6f), Quaternion::Euler(17.5f, 0, 0));
    camObj->AddComponent<RaceMenuBack>();
    camObj->AddComponent<RaceMenuBanner>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(45, 30, 0));
    sun->AddComponent<Light>();

    Kit kit = makeKit("race-menu");
    Canvas* canvas = designCanvas("RaceMenuCanvas");
    MainMenu* menu = canvas->gameObject()->AddComponent<MainMenu>();
    Ref<MainMenu> mm = menu;
    // The store's web address and the maker's id on it are preferences, empty by default:
    // with none, the share, rate and more-games links are not offered (there would be no
    // page to lead to).
    menu->LoadLinkSettings();
    menu->packageId = Config::BundleID;
    menu->openUrl = [](const std::string& url) { return Application::OpenURL(url); };
    // MainMenu reaches the services through these functions. Ensure comes first so that the search
    // after it can find the service; if there is still none, the press has no effect.
    menu->share = [](const std::string& subject, const std::string& text) {
        AdServices::Ensure();
        if (SharingService* s = Runtime::Current().FindObjectOfType<SharingService>(true))
            s->ShowSharingDialogue(subject, text, "");
    };
    menu->showBanner = [] {
        AdServices::Ensure();
        if (Handler* ads = Runtime::Current().FindObjectOfType<AdmobAdsManager>(true)) ads->ShowBanner();
    };

    // The top bar (its middle, from x = 190 to 190 from the right, is left to the ads' banner).
    Text* title = small(canvas, "Title", "RACES", 30, kWhite, {0, 1}, {16, -8}, {140, 40}, TextAnchor::MiddleLeft,
                        FontStyle::Bold);
    (void)title;
    menu->levTxt = small(canvas, "Level", "", 14, kGold, {0, 1}, {18, -50}, {46, 18});
    menu->titleTxt = small(canvas, "PlayerTitle", "", 14, kGrey, {0, 1}, {66, -50}, {110, 18});
    menu->balanceTxt =
        small(canvas, "Coins", "", 20, kGold, {1, 1}, {-14, -8}, {110, 30}, TextAnchor::MiddleLeft, FontStyle::Bold);
    // A fortune of ten digits shrinks to stay in its place.
    menu->balanceTxt->resizeTextForBestFit = true;
    menu->balanceTxt->resizeTextMinSize = 12;
    menu->balanceTxt->resizeTextMaxSize = 20;
    small(canvas, "CoinsSign", "$", 20, kGold, {1, 1}, {-126, -8}, {16, 30}, TextAnchor::MiddleRight, FontStyle::Bold);
    menu->gemsTxt = small(canvas, "Gems", "", 16, Color(0.55f, 0.85f, 1, 1), {1, 1}, {-56, -40}, {44, 24},
                          TextAnchor::MiddleRight, FontStyle::Bold);
    small(canvas, "GemsSign", "gems", 12, kGrey, {1, 1}, {-14, -42}, {40, 20});
    Button* share =
        button(kit, canvas, "Share", "Share", kDark, 12, with<MainMenu>(mm, [](MainMenu* m) { m->ShareGame(); }));
    place(share, {1, 0}, {-64, 12}, {52, 28}, {1, 0});
    Button* rate =
        button(kit, canvas, "Rate", "Rate", kDark, 12, with<MainMenu>(mm, [](MainMenu* m) { m->RateUsLink(); }));
    place(rate, {1, 0}, {-8, 12}, {52, 28}, {1, 0});
    // Has to come after LoadLinkSettings, since the answer depends on the settings read there. It
    // decides both whether the two buttons are shown and how high the next one stands.
    const bool links = menu->StoreLinksOffered();
    share->gameObject()->SetActive(links);
    rate->gameObject()->SetActive(links);
    // The maker's other games, over the two (or in their place when they are not offered):
    // left of them it would run into the garage's paint panel on a narrow screen.
    Button* more = button(kit, canvas, "MoreGames", "More games", kDark, 12,
                          with<MainMenu>(mm, [](MainMenu* m) { m->MoreGameLink(); }));
    // Share and Rate end at 12 + 28 = 40 above the canvas's foot, so 44 leaves a gap of 4. The
    // width of 108 is theirs together: 52 + 4 + 52.
    place(more, {1, 0}, {-8, links ? 44.0f : 12.0f}, {108, 28}, {1, 0});
    more->gameObject()->SetActive(menu->MoreGamesOffered());

    // The three pages under their mode buttons.
    RectTransform* pages[3];
    const char* names[3] = {"Garage", "Career", "FreeRace"};
    for (int p = 0; p < 3; ++p) {
        pages[p] = group(canvas, std::string(names[p]) + "Page");
        // The mode buttons take 64 to 98 below the canvas's top, so the pages start at 104, just
        // under them.
        pages[p]->Stretch(0, 0, 104, 0);
        pages[p]->gameObject()->SetActive(p == 0);
    }
    // The handlers outlive this function, so they get copies of these Refs and test each one
    // before use.
    Ref<GameObject> pageRefs[3] = {pages[0]->gameObject(), pages[1]->gameObject(), pages[2]->gameObject()};
    const char* tabs[3] = {"Garage", "Career", "Free race"};
    auto tabImages = std::make_shared<std::vector<Ref<Image>>>();
    for (int p = 0; p < 3; ++p) {
        Button* b = button(kit, canvas, std::string(names[p]) + "Tab", tabs[p], p == 0 ? kOrange : kBlueButton, 16,
                           [pageRefs, tabImages, p] {
                               // Each press sets all three pages and tab colours anew, so it does
                               // not matter which page was open before, and pressing the open tab
                               // again changes nothing in them.
                               for (int q = 0; q < 3; ++q) {
                                   if (GameObject* g = pageRefs[q].get()) g->SetActive(q == p);
                                   if (Image* img = (*tabImages)[size_t(q)].get())
                                       img->color = q == p ? kOrange : kBlueButton;
                               }
                               // The show room is an object of the scene and no child of the
                               // garage page, so hiding the page would leave the car standing
                               // behind the other two. It is found by name, including when an
                               // earlier press has hidden it.
                               if (GameObject* room = GameObject::FindAny("ShowRoom")) room->SetActive(p == 0);
                               // A car for sale is looked at, not raced.
                               if (p != 0)
                                   if (VehicleSelection* vs = FindObjectOfType<VehicleSelection>(true))
                                       vs->ShowDriveableCar();
                               // The mode buttons set the free-mode flag.
                               if (DataHandler* d = DataHandler::Instance()) d->SetFreeMode(p == 2);
                           });
        place(b, {0.5f, 1}, {-130 + 130.0f * float(p), -64}, {124, 34}, {0.5f, 1});
        tabImages->push_back(b->GetComponent<Image>());
    }

    // The shop's component gets an object of its own, outside the garage page, so it is not
    // switched off with that page. The career and free race components sit on their pages and go
    // inactive with them.
    GameObject* shop = GameObject::Create("VehicleSelection");
    buildShop(kit, canvas, pages[0], shop, menu);
    buildCareer(kit, pages[1], pages[1]->gameObject());
    buildFree(kit, pages[2], pages[2]->gameObject());

    // The page is opened by pressing its tab, so the colours, the show room, the car and the
    // free-mode flag follow just as with a real press. This has to wait until the three builders
    // are done, because the handler uses what they made. Page 0 is open already and needs no
    // press.
    if (page > 0 && page < 3) {
        if (GameObject* tab = GameObject::Find(std::string("RaceMenuCanvas/") + names[page] + "Tab"))
            if (Button* b = tab->GetComponent<Button>()) b->onClick.Invoke();
    }
    // Chapter 0 was already set in buildCareer, so only later ones need a move: 1 opens "CHAPTER
    // 2". The callback is connected by now, so LevelSelection can follow the change.
    if (chapter > 0)
        if (ScrollSnap* pager = FindObjectOfType<ScrollSnap>(true)) pager->GoToPage(chapter);
    Button* back = button(kit, canvas, "Back", "Back", kDark, 16, [] { SceneManager::LoadScene("CarMenu"); });
    place(back, {0, 0}, {12, 8}, {90, 34}, {0, 0});

    // The panels.
    GameObject* confirm = panel(kit, canvas, "ConfirmationPanel", {400, 180});
    Text* ct = boxText(confirm, "Text", "", 18, {0, -30}, {370, 60});
    ct->supportRichText = true;
    menu->confirmationText = ct;
    // OK is built without an action and handed to MainMenu, as what it confirms differs from one
    // question to the next. Cancel always just closes the panels.
    menu->okBtn = boxButton(kit, confirm, "OK", "OK", kGreen, -75, {});
    boxButton(kit, confirm, "Cancel", "Cancel", kDark, 75, with<MainMenu>(mm, [](MainMenu* m) { m->ClosePanels(); }));
    menu->confirmationPanel = confirm;
    GameObject* poor = panel(kit, canvas, "InsufficientPanel", {400, 170});
    boxText(poor, "Text", "Not enough coins", 22, {0, -24}, {370, 40});
    boxText(poor, "Hint", "Win races and drift in the open world to earn more", 14, {0, -64}, {370, 40});
    boxButton(kit, poor, "OK", "OK", kBlueButton, 0, with<MainMenu>(mm, [](MainMenu* m) { m->ClosePanels(); }));
    menu->insuffecientPanel = poor;
    GameObject* reward = panel(kit, canvas, "RewardPanel", {400, 170});
    reward->AddComponent<CanvasGroup>();
    menu->rewardText = boxText(reward, "Text", "", 24, {0, -40}, {370, 40});
    // The reward has its own way of closing, CloseReward, where the other two panels use
    // ClosePanels.
    boxButton(kit, reward, "OK", "OK", kGreen, 0, with<MainMenu>(mm, [](MainMenu* m) { m->CloseReward(); }));
    menu->rewardPanel = reward;
    // This panel gets no button: once it is up, the level is on its way and there is nothing to
    // answer.
    GameObject* loading = panel(kit, canvas, "Loading", {460, 160});
    boxText(loading, "Text", "Loading...", 24, {0, -30}, {400, 40});
    Slider* ls = loadBar(kit, loading->transform()->Find("Box")->gameObject()->GetComponent<Image>(), "Progress");
    menu->loading = loading;
    // Both race modes report to the same bar. It can be handed over only now, since the panel is
    // made after the pages and their components.
    if (LevelSelection* l = pages[1]->gameObject()->GetComponent<LevelSelection>()) l->loadingSlider = ls;
    if (FreeMode* f = pages[2]->gameObject()->GetComponent<FreeMode>()) f->loadingSlider = ls;
    (void)dh;
    rt.EndBuild();
}

}  // namespace sp
