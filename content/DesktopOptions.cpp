/*
 * Keeps the desktop player's display, sound and control choices in the preferences and builds the
 * panel that edits them. A button press changes one saved value or binding, puts it into effect
 * where that can happen at once, then calls Refresh, which rewrites the texts from what is saved.
 * Remapping takes two steps: a Rebind call notes the waiting action, and Update gives it the next
 * key or pad button. Music polls its saved volume through a component beside its source, while
 * effects go through the audio listener.
 */
#include "content/DesktopOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "content/UiKit.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sp {

using namespace ui;

namespace {

struct Size {
    int w, h;
};
// NextSize falls back to index 2 for an unknown width, so 1280 x 720, the default size, has to
// stay third.
constexpr Size kSizes[] = {{800, 600}, {1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};
// DesktopSettings::FrameRate accepts these same three values; a rate added here alone would be
// read back as 45.
constexpr int kRates[] = {45, 60, 0};

// The position in this table is the action number that SetKey, SetPad, the Rebind calls and the
// text arrays share. Two rows can edit opposite sides of one binding, as both Vertical rows do.
const DesktopOptions::Action kActions[] = {{"Vertical", true, "Accelerate"},
                                           {"Vertical", false, "Brake / reverse"},
                                           {"Horizontal", false, "Steer left"},
                                           {"Horizontal", true, "Steer right"},
                                           {"Brake", true, "Handbrake"},
                                           {"Reset", true, "Reset the car"},
                                           {"Pause", true, "Pause"},
                                           {"Lights", true, "Lights and siren"}};
// Must not exceed 10, the length of keyTexts and padTexts, which Refresh and Build index up to
// this count.
constexpr int kActionCount = int(std::size(kActions));

// The finite test comes first because clamp would let a NaN through; a NaN or infinite value
// counts as full volume.
float savedVolume(const char* key) {
    float v = PlayerPrefs::GetFloat(key, 1.0f);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}

std::string percent(float v) { return std::to_string(int(std::lround(v * 100))) + " %"; }

std::string rateName(int r) { return r == 0 ? "Display's rate" : std::to_string(r) + " fps"; }

}  // namespace

// ---------------------------------------------------------------- settings

int DesktopSettings::FrameRate() {
    // A stored 30, for example, comes back as 45, so callers only ever see 45, 60 or 0.
    int r = PlayerPrefs::GetInt(FrameRateKey, 45);
    return r == 60 || r == 0 ? r : 45;
}
float DesktopSettings::MusicVolume() { return savedVolume(MusicKey); }
float DesktopSettings::EffectsVolume() { return savedVolume(EffectsKey); }

// Run again after a change of frame rate or effects volume. Music is left out because MusicVolume
// picks up its own value.
void DesktopSettings::Apply() {
    const int r = FrameRate();
    Application::SetTargetFrameRate(r == 0 ? -1 : r);  // -1: as the display's refresh paces it
    AudioListener::SetVolume(EffectsVolume());
}

void MusicVolume::Start() {
    // The source's volume at this moment is the full level that later scaling starts from. Without
    // a source base_ stays -1 and Update does nothing.
    if (AudioSource* a = GetComponent<AudioSource>()) base_ = a->volume;
}

void MusicVolume::Update() {
    AudioSource* a = GetComponent<AudioSource>();
    if (!a || base_ < 0) return;
    const float v = DesktopSettings::MusicVolume();
    // applied_ starts at -1, which no saved volume can equal, so the first pass always writes;
    // after that the source is touched only when the setting changes.
    if (v == applied_) return;
    applied_ = v;
    // Scaled from base_ and not from the current volume, so repeated changes don't compound: a
    // base of 0.6 at 50 % gives 0.3, and back at 100 % gives 0.6 again.
    a->volume = base_ * v;
}

// ---------------------------------------------------------------- the panel

const DesktopOptions::Action* DesktopOptions::Actions(int& count) {
    count = kActionCount;
    return kActions;
}

void DesktopOptions::SetKey(int action, int key) {
    // Key code 0 is refused here, and Update starts its search at 1 to match.
    if (action < 0 || action >= kActionCount || key <= 0 || key >= kKeyCodeCount) return;
    InputBindings b = Input::bindings();
    const Action& a = kActions[action];
    const InputBinding* old = b.Find(a.binding);
    if (!old) return;
    // The edit is made on a copy of the whole binding, so the opposite side, the second key and
    // the pad buttons go back unchanged.
    InputBinding nb = *old;
    auto& list = a.positive ? nb.positive : nb.negative;
    if (list.empty()) list.push_back(KeyCode(key));
    else list[0] = KeyCode(key);  // the first key changes, the second one stays
    b.Set(a.binding, nb);
    Input::SetBindings(b);  // saved in the preferences
}

void DesktopOptions::SetPad(int action, int button) {
    // Unlike key codes, button 0 is a valid choice, so only negative numbers are refused.
    if (action < 0 || action >= kActionCount || button < 0 || button >= kGamepadButtonCount) return;
    InputBindings b = Input::bindings();
    const Action& a = kActions[action];
    const InputBinding* old = b.Find(a.binding);
    if (!old) return;
    InputBinding nb = *old;
    auto& list = a.positive ? nb.padPositive : nb.padNegative;
    if (list.empty()) list.push_back(GamepadButton(button));
    else list[0] = GamepadButton(button);
    b.Set(a.binding, nb);
    Input::SetBindings(b);
}

// Only one kind of input is awaited at a time: asking for a key drops a pending pad request, and
// RebindPad does the reverse.
void DesktopOptions::RebindKey(int i) {
    waitKey_ = i;
    waitPad_ = -1;
    Refresh();
}

void DesktopOptions::RebindPad(int i) {
    waitPad_ = i;
    waitKey_ = -1;
    Refresh();
}

void DesktopOptions::Update() {
    if (waitKey_ >= 0) {
        // If several keys go down in the same frame, the one with the lowest code is taken and the
        // search stops.
        for (int k = 1; k < kKeyCodeCount; ++k)
            if (Input::GetKeyDown(KeyCode(k))) {
                // Escape leaves the key as it was.
                if (KeyCode(k) != KeyCode::Escape) SetKey(waitKey_, k);
                waitKey_ = -1;
                Refresh();
                break;
            }
    } else if (waitPad_ >= 0) {
        // Only the first gamepad, number 0, is listened to.
        for (int p = 0; p < kGamepadButtonCount; ++p)
            if (Input::GetGamepadButtonDown(0, GamepadButton(p))) {
                SetPad(waitPad_, p);
                waitPad_ = -1;
                Refresh();
                break;
            }
        // Tested after the buttons, so a pad press in the same frame as Escape still counts;
        // waitPad_ is already -1 by then.
        if (waitPad_ >= 0 && Input::GetKeyDown(KeyCode::Escape)) {
            waitPad_ = -1;
            Refresh();
        }
    }
}

void DesktopOptions::ToggleFullscreen() {
    // Any non-zero value counts as full screen and turns to 0, so what gets written is always 0 or
    // 1.
    PlayerPrefs::SetInt(DesktopSettings::FullscreenKey, PlayerPrefs::GetInt(DesktopSettings::FullscreenKey, 0) ? 0 : 1);
    PlayerPrefs::Save();
    // The window takes the wish at its next frame (headless runs have no window to change).
    if (!Application::isHeadless()) Screen::SetFullScreen(PlayerPrefs::GetInt(DesktopSettings::FullscreenKey, 0) == 1);
    Refresh();
}

void DesktopOptions::NextSize() {
    const int w = PlayerPrefs::GetInt(DesktopSettings::WidthKey, 1280);
    // The saved size is recognised by its width alone. An unknown width counts as 1280 x 720, so
    // the next press gives 1600 x 900; from 1920 the index wraps, (4 + 1) % 5 = 0, to 800 x 600.
    int at = 2;
    for (int i = 0; i < int(std::size(kSizes)); ++i)
        if (kSizes[i].w == w) at = i;
    const Size s = kSizes[(at + 1) % int(std::size(kSizes))];
    PlayerPrefs::SetInt(DesktopSettings::WidthKey, s.w);
    PlayerPrefs::SetInt(DesktopSettings::HeightKey, s.h);
    PlayerPrefs::Save();
    Refresh();
}

void DesktopOptions::NextFrameRate() {
    const int r = DesktopSettings::FrameRate();
    int at = 0;
    for (int i = 0; i < int(std::size(kRates)); ++i)
        if (kRates[i] == r) at = i;
    // Goes round 45, 60, the display's rate and back to 45; the choice is in force at once through
    // Apply.
    PlayerPrefs::SetInt(DesktopSettings::FrameRateKey, kRates[(at + 1) % int(std::size(kRates))]);
    PlayerPrefs::Save();
    DesktopSettings::Apply();
    Refresh();
}

void DesktopOptions::StepMusic(float d) {
    // Rounding to tenths keeps float error from building up over many presses and brings odd
    // values onto the grid: 0.33 plus 0.1 becomes 0.4. The clamp holds 1.0 plus 0.1 at 1.0.
    PlayerPrefs::SetFloat(DesktopSettings::MusicKey,
                          std::clamp(std::round((DesktopSettings::MusicVolume() + d) * 10) / 10, 0.0f, 1.0f));
    PlayerPrefs::Save();
    Refresh();
}

void DesktopOptions::StepEffects(float d) {
    PlayerPrefs::SetFloat(DesktopSettings::EffectsKey,
                          std::clamp(std::round((DesktopSettings::EffectsVolume() + d) * 10) / 10, 0.0f, 1.0f));
    PlayerPrefs::Save();
    // Needed because nothing polls this value: the listener keeps its old volume until Apply sets
    // it.
    DesktopSettings::Apply();
    Refresh();
}

void DesktopOptions::Refresh() {
    // A text that is not set or no longer exists is skipped, so a partly built panel can be
    // refreshed.
    auto set = [](const Ref<Text>& t, const std::string& s) {
        if (Text* x = t.get()) x->text = s;
    };
    set(displayText, PlayerPrefs::GetInt(DesktopSettings::FullscreenKey, 0) ? "Full screen" : "Windowed");
    set(sizeText, std::to_string(PlayerPrefs::GetInt(DesktopSettings::WidthKey, 1280)) + " x " +
                      std::to_string(PlayerPrefs::GetInt(DesktopSettings::HeightKey, 720)));
    set(rateText, rateName(DesktopSettings::FrameRate()));
    set(musicText, percent(DesktopSettings::MusicVolume()));
    set(effectsText, percent(DesktopSettings::EffectsVolume()));
    const InputBindings b = Input::bindings();
    for (int i = 0; i < kActionCount; ++i) {
        const InputBinding* x = b.Find(kActions[i].binding);
        // A dash stands for an action whose binding is missing or has nothing on this side.
        std::string key = "-", pad = "-";
        if (x) {
            const auto& k = kActions[i].positive ? x->positive : x->negative;
            const auto& p = kActions[i].positive ? x->padPositive : x->padNegative;
            // Shows the first entry only, the one SetKey and SetPad replace.
            if (!k.empty()) key = KeyCodeName(k[0]);
            if (!p.empty()) pad = GamepadButtonName(p[0]);
        }
        set(keyTexts[i], waitKey_ == i ? "press a key" : key);
        set(padTexts[i], waitPad_ == i ? "press a button" : pad);
    }
    set(status,
        waitKey_ >= 0 || waitPad_ >= 0 ? "Escape keeps the old one" : "The window size applies at the next start");
}

// Build creates the value texts empty, so this gives them their first contents.
void DesktopOptions::Start() { Refresh(); }

void DesktopOptions::Show(bool on) {
    if (GameObject* p = panel.get()) p->SetActive(on);
    if (on) Refresh();
    // Drops a pending rebind, so a panel closed while waiting does not go on waiting when it is
    // opened again.
    waitKey_ = waitPad_ = -1;
}

// Lays out the panel and wires its buttons, then returns the component, which sits on the panel's
// own root object. back is the object the Back button shows again; it may be null.
DesktopOptions* DesktopOptions::Build(const Kit& kit, Canvas* canvas, GameObject* back) {
    RectTransform* root = group(canvas, "uiDesktop");
    dim(root, Color(0.0f, 0.0f, 0.03f, 0.80f));
    Image* c = image(root, "Card", kit.rounded, Color(0.10f, 0.12f, 0.18f, 0.97f));
    place(c, {0.5f, 0.5f}, {0, 0}, {740, 456}, {0.5f, 0.5f});
    label(c, "Title", "CONTROLS AND DISPLAY", 24, kWhite, TextAnchor::MiddleCenter, FontStyle::Bold)
        ->rectTransform()
        ->Place({0.5f, 1}, {0, -10}, {700, 34}, {0.5f, 1});

    DesktopOptions* d = root->gameObject()->AddComponent<DesktopOptions>();
    d->panel = root->gameObject();
    d->backTo = back;
    Ref<DesktopOptions> r = d;
    // Wraps a panel action for a button. The Ref is looked up at each press, so a press after the
    // component is gone does nothing.
    auto act = [r](auto fn) {
        return [r, fn] {
            if (DesktopOptions* p = r.get()) fn(*p);
        };
    };

    // Left column: display and sound, a label and its button(s) per row.
    struct Row {
        const char* name;
        // A pointer to member: it tells the loop below which text field of the panel this row
        // fills.
        Ref<Text> DesktopOptions::*value;
        std::function<void()> minus, plus;  // plus alone: a button that steps through choices
    };
    const Row rows[] = {
        {"Window", &DesktopOptions::displayText, nullptr, act([](DesktopOptions& p) { p.ToggleFullscreen(); })},
        {"Size", &DesktopOptions::sizeText, nullptr, act([](DesktopOptions& p) { p.NextSize(); })},
        {"Frame rate", &DesktopOptions::rateText, nullptr, act([](DesktopOptions& p) { p.NextFrameRate(); })},
        {"Music", &DesktopOptions::musicText, act([](DesktopOptions& p) { p.StepMusic(-0.1f); }),
         act([](DesktopOptions& p) { p.StepMusic(0.1f); })},
        {"Effects", &DesktopOptions::effectsText, act([](DesktopOptions& p) { p.StepEffects(-0.1f); }),
         act([](DesktopOptions& p) { p.StepEffects(0.1f); })},
    };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        // Rows run down from the card's top edge, 50 apart: the first at -58, the fifth at -258.
        const float y = -58.0f - float(i) * 50;
        label(c, std::string("Label") + rows[i].name, rows[i].name, 17, kGrey)
            ->rectTransform()
            ->Place({0, 1}, {22, y}, {110, 40}, {0, 1});
        // Both layouts span x 132 to 318: two 40-wide buttons around a 98-wide value, or one
        // button 186 wide.
        if (rows[i].minus) {
            Button* m = button(kit, c, std::string("Bt") + rows[i].name + "Down", "-", kBlueButton, 20, rows[i].minus);
            place(m, {0, 1}, {132, y}, {40, 40}, {0, 1});
            Text* v = label(c, std::string("Value") + rows[i].name, "", 17, kWhite, TextAnchor::MiddleCenter);
            place(v, {0, 1}, {176, y}, {98, 40}, {0, 1});
            d->*(rows[i].value) = v;
            Button* p = button(kit, c, std::string("Bt") + rows[i].name + "Up", "+", kBlueButton, 20, rows[i].plus);
            place(p, {0, 1}, {278, y}, {40, 40}, {0, 1});
        } else {
            Button* b = button(kit, c, std::string("Bt") + rows[i].name, "", kBlueButton, 16, rows[i].plus);
            place(b, {0, 1}, {132, y}, {186, 40}, {0, 1});
            // The button's own caption serves as the value text, so Refresh changes what the
            // button says.
            d->*(rows[i].value) = b->GetComponentInChildren<Text>();
        }
    }

    // Right column: the keys and the pad buttons of each action.
    label(c, "KeysHead", "Key", 14, kGrey, TextAnchor::MiddleCenter)
        ->rectTransform()
        ->Place({0, 1}, {510, -50}, {104, 20}, {0, 1});
    label(c, "PadHead", "Pad", 14, kGrey, TextAnchor::MiddleCenter)
        ->rectTransform()
        ->Place({0, 1}, {620, -50}, {104, 20}, {0, 1});
    for (int i = 0; i < kActionCount; ++i) {
        // Eight rows at 38 apart end at -372 on a card 456 high. A ninth would end at -410 and run
        // into the Back button, whose top is at -392.
        const float y = -72.0f - float(i) * 38;
        label(c, "Action" + std::to_string(i), kActions[i].label, 15, kWhite)
            ->rectTransform()
            ->Place({0, 1}, {346, y}, {160, 34}, {0, 1});
        Button* k = button(kit, c, "Key" + std::to_string(i), "", Color(0.22f, 0.26f, 0.34f, 1), 14,
                           act([i](DesktopOptions& p) { p.RebindKey(i); }));
        place(k, {0, 1}, {510, y}, {104, 34}, {0, 1});
        d->keyTexts[i] = k->GetComponentInChildren<Text>();
        Button* p = button(kit, c, "Pad" + std::to_string(i), "", Color(0.22f, 0.26f, 0.34f, 1), 14,
                           act([i](DesktopOptions& q) { q.RebindPad(i); }));
        place(p, {0, 1}, {620, y}, {104, 34}, {0, 1});
        d->padTexts[i] = p->GetComponentInChildren<Text>();
    }

    Text* st = label(c, "Status", "", 14, kGrey, TextAnchor::MiddleLeft);
    place(st, {0, 0}, {22, 22}, {420, 40}, {0, 0});
    d->status = st;
    // Hides the panel before showing the object it was opened from, if that still exists.
    Button* done = button(kit, c, "BtBack", "Back", kBlueButton, 19, act([](DesktopOptions& p) {
                              p.Show(false);
                              if (GameObject* b = p.backTo.get()) b->SetActive(true);
                          }));
    place(done, {1, 0}, {-22, 20}, {180, 44}, {1, 0});
    // Development and screenshots: SKIDPATROL_MENU_DESKTOP=1 opens the menu on this panel.
    const char* env = std::getenv("SKIDPATROL_MENU_DESKTOP");
    // The panel starts hidden when the variable is unset, empty or "0"; any other value shows it.
    root->gameObject()->SetActive(env && *env && std::string(env) != "0");
    return d;
}

}  // namespace sp
