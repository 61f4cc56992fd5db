/*
 * Serves the game's own adverts in place of a network's. RequestLoad files an answer with a due
 * time; AfterUpdate advances the kit's clock, delivers the answers that have come due, then runs
 * the reward, countdown and close timers of the open full-screen ad. ShowFullScreen builds that
 * panel and may pause the game and capture its input, and closeFullScreen undoes both before it
 * reports the close. Banners are built once per unit, then switched on and off. Full-screen ads
 * and newly built banners draw on the same rotation of creatives.
 */
#include "platform/ads/HouseAdKit.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sp {

const char* ToString(AdFill f) {
    switch (f) {
        case AdFill::Fill: return "fill";
        case AdFill::NoInventory: return "noinventory";
        case AdFill::Slow: return "slow";
        case AdFill::Fail: return "fail";
    }
    // Reached only by a value outside the enum, which reads as the default answer.
    return "fill";
}

// Writes out only when the word is known, so the caller's value survives a false return. The match
// is exact and case-sensitive.
bool ParseAdFill(const std::string& s, AdFill& out) {
    if (s == "fill") out = AdFill::Fill;
    else if (s == "noinventory" || s == "none") out = AdFill::NoInventory;
    else if (s == "slow") out = AdFill::Slow;
    else if (s == "fail") out = AdFill::Fail;
    else return false;
    return true;
}

namespace {

const Color kInk{0.96f, 0.97f, 1.0f, 1.0f};
const Color kSoft{0.72f, 0.77f, 0.86f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.25f, 1.0f};
const Color kCardColour{0.05f, 0.07f, 0.12f, 0.97f};

std::vector<HouseCreative> defaultCreatives() {
    return {{"races", "HOVER-CAR RACES", "Race hover cars against AI drivers on closed tracks.", "house_races",
             "banner_races"},
            {"helicopter", "TAKE TO THE AIR", "Fly the police helicopter: rescues, fires and storms.",
             "house_helicopter", "banner_helicopter"},
            {"garage", "MAKE IT YOURS", "Paint your patrol car and pick its tyres in the garage.", "house_garage",
             "banner_garage"}};
}

// Pictures are read once per kit (so once per runtime); a missing file leaves a plain panel.
std::shared_ptr<Texture2D> picture(const std::string& name) {
    auto& cache = HouseAdKit::Get().pictures;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Texture2D> t;
    if (!name.empty()) {
        ImageLimits limits;
        limits.maxWidth = limits.maxHeight = 2048;
        // 4 << 20 is 4,194,304 bytes, so 4 MiB of encoded file.
        limits.maxEncodedBytes = size_t(4) << 20;
        t = Texture2D::LoadFromFile(Application::dataPath() + "/ads/" + name + ".png", limits);
    }
    // A null result is stored as well, so a missing file is tried once and not again at every
    // show.
    cache[name] = t;
    return t;
}

RectTransform* place(RectTransform* rt, Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot) {
    rt->Place(anchor, pos, size, pivot);
    return rt;
}

Text* text(Component* parent, const std::string& name, const std::string& s, int size, Color c, TextAnchor a,
           FontStyle style = FontStyle::Normal) {
    Text* t = RectTransform::CreateWith<Text>(name, parent);
    t->text = s;
    t->fontSize = size;
    t->color = c;
    t->alignment = a;
    t->fontStyle = style;
    // Labels take no clicks, so a click on a button's text goes to the button under it.
    t->raycastTarget = false;
    return t;
}

Image* panel(Component* parent, const std::string& name, Color c) {
    Image* img = RectTransform::CreateWith<Image>(name, parent);
    img->color = c;
    return img;
}

Button* pushButton(Component* parent, const std::string& name, const std::string& s, Color c, int size,
                   std::function<void()> fn, Text** labelOut = nullptr) {
    Image* img = panel(parent, name, c);
    // The button shares the panel's object, which makes the coloured image its click area; the
    // label is a child stretched over it.
    Button* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener(std::move(fn));
    Text* t = text(img, "Label", s, size, kInk, TextAnchor::MiddleCenter, FontStyle::Bold);
    t->GetComponent<RectTransform>()->Stretch();
    if (labelOut) *labelOut = t;
    return b;
}

RawImage* art(Component* parent, const std::string& name, const std::string& pictureName) {
    RawImage* r = RectTransform::CreateWith<RawImage>(name, parent);
    r->texture = picture(pictureName);
    // White leaves the picture's own colours unchanged; without a picture the dark blue is the
    // panel.
    r->color = r->texture ? Color::white() : Color(0.12f, 0.16f, 0.26f, 1);
    r->raycastTarget = false;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- full-screen ad

struct HouseAdKit::FullScreen {
    std::string unit;
    HouseAdFormat format;
    ShowHandlers handlers;
    float elapsed = 0;
    // Set once elapsed reaches rewardSeconds. It keeps the reward from being given again on later
    // frames and tells closeFullScreen whether the ad was watched long enough.
    bool rewarded = false;
    // A Ref, because the panel can be destroyed from outside while this state lives on;
    // AfterUpdate takes an empty root as the viewer having left.
    Ref<GameObject> root;
    Ref<Text> status;
    Ref<GameObject> closeButton;
};

// Makes the kit on first use and hands it to the runtime, which owns it from then on. It needs a
// current runtime; code that may run without one, or that should not create a kit, uses Find.
HouseAdKit& HouseAdKit::Get() {
    Runtime& rt = Runtime::Current();
    if (auto* k = rt.module<HouseAdKit>()) return *k;
    HouseAdKit* k = rt.AddModule(std::make_unique<HouseAdKit>());
    k->creatives = defaultCreatives();
    // Nobody can press a close button in a headless run: the viewer closes by itself
    // after watching long enough to be rewarded, so an ad never holds up a bot or a test.
    if (rt.options().headless) {
        // With the default 5 s reward the ad closes at 5.5 s, half a second after the reward is
        // due.
        k->autoCloseSeconds = k->rewardSeconds + 0.5f;
        k->pauseGameWhileShowing = false;
    }
    return *k;
}

HouseAdKit* HouseAdKit::Find() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->module<HouseAdKit>() : nullptr;
}

// Defined here because the unique_ptr to FullScreen needs the complete type to delete it, and the
// header only declares it.
HouseAdKit::~HouseAdKit() = default;

// Parses the whole text into a separate map before touching scripts_, so "a=slow,b=oops" returns
// false and leaves a's script as it was. Empty parts are skipped, a unit named twice takes its
// last value, and units that are not named keep their scripts.
bool HouseAdKit::ScriptText(const std::string& text, std::string* error) {
    std::map<std::string, AdFill> parsed;
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        if (part.empty()) continue;
        size_t eq = part.find('=');
        AdFill f;
        // Refuses a part without "=", one with no unit before it, and one whose answer word is
        // unknown.
        if (eq == std::string::npos || eq == 0 || !ParseAdFill(part.substr(eq + 1), f)) {
            if (error) *error = "\"" + part + "\" is not unit=fill|noinventory|slow|fail";
            return false;
        }
        parsed[part.substr(0, eq)] = f;
    }
    for (auto& [k, v] : parsed) scripts_[k] = v;
    return true;
}

AdFill HouseAdKit::FillOf(const std::string& unitId) const {
    auto it = scripts_.find(unitId);
    return it == scripts_.end() ? AdFill::Fill : it->second;
}

// Decides the answer at once from the connection and the unit's script, but only queues it;
// AfterUpdate calls done. A script changed or a connection lost after this call therefore does not
// alter a load already under way.
void HouseAdKit::RequestLoad(const std::string& unitId, LoadDone done) {
    Pending p{unitId, clock_ + loadSeconds, false, {}, std::move(done)};
    if (!online) {
        // Due immediately, yet still delivered by AfterUpdate, so done never runs inside this
        // call.
        p.due = clock_;
        p.error = "No connection";
    } else {
        switch (FillOf(unitId)) {
            case AdFill::Fill: p.filled = true; break;
            case AdFill::NoInventory: p.error = "No fill"; break;
            case AdFill::Slow:
                // A slow unit waits timeoutSeconds instead of loadSeconds: asked at clock 10 with
                // the defaults, it fails at 16, where a filling unit answers at 10.4.
                p.due = clock_ + timeoutSeconds;
                p.error = "Timeout";
                break;
            case AdFill::Fail: p.error = "Internal error"; break;
        }
    }
    pending_.push_back(std::move(p));
}

// Hands out the creatives in turn and refills an empty list with the defaults, so the modulo never
// divides by zero. With three entries the indexes run 0, 1, 2, and then next_ = 3 gives 3 % 3 = 0.
// The modulo also keeps the index in range if the list shrank since the last call. The reference
// points into creatives, so it lasts only until that list changes.
const HouseCreative& HouseAdKit::NextCreative() {
    if (creatives.empty()) creatives = defaultCreatives();
    last_ = next_ % int(creatives.size());
    next_ = last_ + 1;
    return creatives[size_t(last_)];
}

namespace {
InputModule* inputModule() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->module<InputModule>() : nullptr;
}
}  // namespace

void HouseAdKit::BeginFrame() {
    // The advert owns the keys while it covers the game: the back key closes it once its close
    // button is offered (and is kept from the game on that frame), before that it does nothing.
    if (full_ && capturedInput_) {
        InputModule* in = inputModule();
        GameObject* close = full_->closeButton.get();
        if (in && in->backKeyDown() && close && close->activeSelf()) closeFullScreen(true);
    }
    if (executor_.empty()) return;
    std::vector<std::function<void()>> run;
    // Swapping the queue out lets a function queue another one while the loop runs; that one lands
    // in the emptied executor_ and waits for the next frame.
    run.swap(executor_);
    for (auto& fn : run)
        if (fn) fn();
}

void HouseAdKit::AfterUpdate() {
    // Unscaled time, because an open ad may have set the time scale to 0 and its own timers must
    // still advance.
    const float dt = std::max(0.0f, Time::unscaledDeltaTime());
    clock_ += dt;
    if (!pending_.empty()) {
        // Due answers are moved out before any callback runs, since done may call RequestLoad and
        // grow pending_, which would invalidate the iterator. Such a new load waits for a later
        // frame at the earliest.
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->due <= clock_) {
                due.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& p : due) {
            history.push_back("load " + p.unit + ": " + (p.filled ? std::string("filled") : p.error));
            if (p.done) p.done(p.filled, p.error);
        }
    }
    if (!full_) return;
    if (!full_->root) {  // taken down with its scene: the viewer left
        closeFullScreen(false);
        return;
    }
    full_->elapsed += dt;
    const bool rewardedFormat = full_->format == HouseAdFormat::Rewarded;
    // The reward comes before the automatic close at the end of this method, so even one long
    // frame that passes both times rewards first and then closes as watched.
    if (rewardedFormat && !full_->rewarded && full_->elapsed >= rewardSeconds) {
        full_->rewarded = true;
        history.push_back("reward " + full_->unit);
        if (full_->handlers.rewarded) full_->handlers.rewarded();
        // The handler may have closed the ad, which leaves full_ null for the lines below.
        if (!full_) return;
    }
    if (Text* s = full_->status.get()) {
        if (rewardedFormat) {
            // Rounded up, so the count reaches 0 only when the time is over: with 5 s to watch and
            // 1.2 s gone, 3.8 shows as 4.
            int left = int(std::ceil(rewardSeconds - full_->elapsed));
            s->text = full_->rewarded ? "Reward granted - you can close the ad"
                                      : "Reward in " + std::to_string(std::max(left, 0)) + " s";
        } else {
            int left = int(std::ceil(closeAfterSeconds - full_->elapsed));
            s->text = left > 0 ? "You can close the ad in " + std::to_string(left) + " s" : "";
        }
    }
    // A rewarded ad can be closed from the start, at the cost of the reward; an interstitial
    // offers its button after closeAfterSeconds.
    if (GameObject* c = full_->closeButton.get())
        if (!c->activeSelf() && (rewardedFormat || full_->elapsed >= closeAfterSeconds)) c->SetActive(true);
    if (autoCloseSeconds >= 0 && full_->elapsed >= autoCloseSeconds) closeFullScreen(true);
}

// Takes one ad at a time: a second call returns false before it uses up a creative or touches its
// handlers. The rest builds the panel, then pauses the game, and calls opened last, when the ad is
// complete and can be closed by its handler.
bool HouseAdKit::ShowFullScreen(const std::string& unitId, HouseAdFormat format, ShowHandlers handlers) {
    if (full_) return false;
    const HouseCreative& c = NextCreative();
    history.push_back("show " + unitId + " " + c.id);
    full_ = std::make_unique<FullScreen>();
    full_->unit = unitId;
    full_->format = format;
    full_->handlers = std::move(handlers);

    Canvas* canvas = Canvas::Create("HouseAd");
    canvas->sortingOrder = 30000;     // over every screen of the game
    canvas->overImmediateGUI = true;  // over the pads and head-up texts too
    canvas->screenMatch = CanvasScreenMatch::Expand;
    DontDestroyOnLoad(canvas->gameObject());
    full_->root = canvas->gameObject();
    Image* dim = panel(canvas, "Dim", Color(0.0f, 0.0f, 0.02f, 0.94f));
    dim->GetComponent<RectTransform>()->Stretch();  // takes every click meant for the game

    Image* card = panel(canvas, "Card", kCardColour);
    // The card is 440 high. The picture takes 16 + 286 = 302 from the top, which leaves 138 at the
    // bottom for the badge (18 to 40), the body (54 to 82) and the headline (84 to 124).
    place(card->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, 0}, {720, 440}, {0.5f, 0.5f});
    RawImage* pic = art(card, "Picture", c.picture);
    place(pic->GetComponent<RectTransform>(), {0.5f, 1}, {0, -16}, {688, 286}, {0.5f, 1});
    Text* head = text(card, "Headline", c.headline, 30, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(head->GetComponent<RectTransform>(), {0, 0}, {22, 84}, {480, 40}, {0, 0});
    Text* body = text(card, "Body", c.body, 17, kSoft, TextAnchor::MiddleLeft);
    place(body->GetComponent<RectTransform>(), {0, 0}, {22, 54}, {500, 28}, {0, 0});
    Text* badge = text(card, "Badge", "AD - Skid Patrol", 13, kGold, TextAnchor::MiddleLeft, FontStyle::Bold);
    place(badge->GetComponent<RectTransform>(), {0, 0}, {22, 18}, {300, 22}, {0, 0});
    Text* status = text(card, "Status", "", 15, kGold, TextAnchor::MiddleRight);
    place(status->GetComponent<RectTransform>(), {1, 0}, {-22, 18}, {400, 22}, {1, 0});
    full_->status = status;
    Button* cta =
        pushButton(card, "BtMore", "Find out more", Color(0.15f, 0.70f, 0.36f, 1), 17, [this] { ClickFullScreen(); });
    place(cta->GetComponent<RectTransform>(), {1, 0}, {-22, 56}, {170, 46}, {1, 0});
    Button* close =
        pushButton(card, "BtClose", "X", Color(0.10f, 0.12f, 0.18f, 0.95f), 20, [this] { CloseFullScreen(); });
    place(close->GetComponent<RectTransform>(), {1, 1}, {-22, -22}, {44, 44}, {1, 1});
    full_->closeButton = close->gameObject();
    close->gameObject()->SetActive(format == HouseAdFormat::Rewarded || closeAfterSeconds <= 0);

    if (pauseGameWhileShowing) {
        // The scale in force is kept, so a game running in slow motion, or already paused, gets
        // the same value back on closing.
        savedTimeScale_ = Time::timeScale();
        Time::SetTimeScale(0);
        pausedGame_ = true;
        // Like a phone's full-screen advert, it takes the keys and pads from the game until it closes.
        if (InputModule* in = inputModule()) {
            // capturedInput_ is set only if an input module exists; BeginFrame's back key handling
            // and the release in closeFullScreen both depend on it.
            in->SetOverlayCapture(true);
            capturedInput_ = true;
        }
    }
    if (full_->handlers.opened) full_->handlers.opened();
    return true;
}

bool HouseAdKit::fullScreenShowing() const { return bool(full_); }
float HouseAdKit::fullScreenElapsed() const { return full_ ? full_->elapsed : 0; }

bool HouseAdKit::CloseFullScreen() {
    if (!full_) return false;
    closeFullScreen(true);
    return true;
}

// Records the click and tells the handler; the ad itself stays open.
bool HouseAdKit::ClickFullScreen() {
    if (!full_) return false;
    history.push_back("click " + full_->unit);
    if (full_->handlers.clicked) full_->handlers.clicked();
    return true;
}

// Every close ends here, and full_ must be set. It is emptied first, so the kit counts as free
// while the closed handler runs and that handler may open another ad. The time scale and input are
// restored before the handler too; otherwise a following ad would save the paused 0 as the game's
// scale.
void HouseAdKit::closeFullScreen(bool byViewer) {
    std::unique_ptr<FullScreen> f = std::move(full_);
    if (GameObject* go = f->root.get()) Destroy(go);
    // Back to the game, unless something else changed the time scale meanwhile.
    if (std::exchange(pausedGame_, false) && Time::timeScale() == 0) Time::SetTimeScale(savedTimeScale_);
    if (std::exchange(capturedInput_, false))
        if (InputModule* in = inputModule()) {
            in->SetOverlayCapture(false);
            in->SwallowFrame();  // the key or click that closed it stays with it
        }
    // Only a rewarded ad can count as left early; the other formats report true however they
    // closed.
    const bool watched = f->format != HouseAdFormat::Rewarded || f->rewarded;
    history.push_back(std::string("close ") + f->unit + (watched ? "" : " early") + (byViewer ? "" : " (gone)"));
    if (f->handlers.closed) f->handlers.closed(watched);
}

// ---------------------------------------------------------------- banners

GameObject* HouseAdKit::bannerObject(const std::string& unitId, HouseAdFormat format, int position) {
    // Reuses the unit's banner while its object lives; if that was destroyed, a new one is built
    // with the next creative. The format and position given here shape a new banner only.
    auto it = banners_.find(unitId);
    if (it != banners_.end() && it->second) return it->second.get();
    const HouseCreative& c = NextCreative();
    Canvas* canvas = Canvas::Create("HouseBanner");
    // Below the full-screen ad's 30000, so an open ad covers the banners.
    canvas->sortingOrder = 29000;
    canvas->overImmediateGUI = true;
    canvas->screenMatch = CanvasScreenMatch::Expand;
    DontDestroyOnLoad(canvas->gameObject());
    Image* frame = panel(canvas, "Frame", kCardColour);
    RectTransform* rt = frame->GetComponent<RectTransform>();
    if (format == HouseAdFormat::SmallBanner) {
        place(rt, {0.5f, 1}, {0, 0}, {468, 60}, {0.5f, 1});
        RawImage* pic = art(frame, "Picture", c.banner);
        place(pic->GetComponent<RectTransform>(), {0, 0.5f}, {4, 0}, {156, 52}, {0, 0.5f});
        Text* head = text(frame, "Headline", c.headline, 17, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
        place(head->GetComponent<RectTransform>(), {0, 1}, {170, -4}, {290, 26}, {0, 1});
        Text* badge = text(frame, "Badge", "AD - Skid Patrol", 12, kGold, TextAnchor::MiddleLeft);
        place(badge->GetComponent<RectTransform>(), {0, 0}, {170, 6}, {290, 20}, {0, 0});
    } else {
        // Position 2 is the bottom-right corner and any other value the bottom-left. Anchor and
        // pivot are the same corner, so the x offset changes sign to keep the frame 12 units
        // inside the screen.
        Vector2 anchor = position == 2 ? Vector2{1, 0} : Vector2{0, 0};
        place(rt, anchor, {position == 2 ? -12.0f : 12.0f, 12}, {250, 208}, anchor);
        RawImage* pic = art(frame, "Picture", c.picture);
        place(pic->GetComponent<RectTransform>(), {0.5f, 1}, {0, -6}, {238, 122}, {0.5f, 1});
        Text* head = text(frame, "Headline", c.headline, 17, kInk, TextAnchor::MiddleLeft, FontStyle::Bold);
        place(head->GetComponent<RectTransform>(), {0, 0}, {10, 50}, {232, 24}, {0, 0});
        Text* body = text(frame, "Body", c.body, 12, kSoft, TextAnchor::UpperLeft);
        place(body->GetComponent<RectTransform>(), {0, 0}, {10, 8}, {232, 40}, {0, 0});
        Text* badge = text(frame, "Badge", "AD", 11, kGold, TextAnchor::MiddleRight, FontStyle::Bold);
        place(badge->GetComponent<RectTransform>(), {1, 1}, {-8, -4}, {40, 16}, {1, 1});
    }
    // Built hidden, so ShowBanner sees the change to active and records it in history.
    canvas->gameObject()->SetActive(false);
    banners_[unitId] = canvas->gameObject();
    return canvas->gameObject();
}

// Shows the unit's banner, building it if needed. A medium one is placed again each time because a
// reused banner may have been asked to move; a small one stays at the top centre whatever the
// position.
void HouseAdKit::ShowBanner(const std::string& unitId, HouseAdFormat format, int position) {
    GameObject* go = bannerObject(unitId, format, position);
    if (format == HouseAdFormat::MediumBanner)
        if (auto* frame = go->transform()->Find("Frame")) {
            Vector2 anchor = position == 2 ? Vector2{1, 0} : Vector2{0, 0};
            if (auto* rt = frame->gameObject()->GetComponent<RectTransform>())
                rt->Place(anchor, {position == 2 ? -12.0f : 12.0f, 12}, {250, 208}, anchor);
        }
    if (!go->activeSelf()) history.push_back("banner " + unitId + " shown");
    go->SetActive(true);
}

// Hides without destroying, so the next show brings back the same creative. An unknown or
// destroyed banner is ignored, and history gets a line only when something was visible.
void HouseAdKit::HideBanner(const std::string& unitId) {
    auto it = banners_.find(unitId);
    if (it == banners_.end() || !it->second) return;
    if (it->second->activeSelf()) history.push_back("banner " + unitId + " hidden");
    it->second->SetActive(false);
}

bool HouseAdKit::bannerShowing(const std::string& unitId) const {
    auto it = banners_.find(unitId);
    return it != banners_.end() && it->second && it->second->activeSelf();
}

int HouseAdKit::bannersShowing() const {
    int n = 0;
    for (auto& [k, v] : banners_)
        if (v && v->activeSelf()) ++n;
    return n;
}

}  // namespace sp
