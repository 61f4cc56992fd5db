/*
 * Runs the garage: it shows one car at a time, swaps cars with a scaling animation, decides
 * whether the shown car is locked, and flies the camera between five views numbered 0 to 4. Update
 * handles input, the swap, the unlock countdown and the wheel spin; LateUpdate then places the
 * camera. updateCarInfo is the hub after a car change, a purchase or a return to view 0: it checks
 * the lock, stores an available car as the player's, and refits tyres and paint. currentCar counts
 * slots from 0 while Config::CAR counts from 1, so each crossing between them adds or subtracts
 * one.
 */
#include "menus/CamGarage.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "core/Config.h"
#include "core/Utils.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Prefs.h"
#include "engine/math/Mathf.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "menus/CarInfo.h"
#include "menus/IPaintShop.h"
#include "menus/Menu46.h"
#include "menus/Toast.h"
#include "race/DataHandler.h"

namespace sp {

namespace {

constexpr float kPi = 3.14159265f;
constexpr double kUnixAt2010 = 1262304000.0;  // 2010-01-01 00:00:00 UTC
// 16 shifted left by 20 is 16,777,216 bytes; the log message shifts back by 20 to print 16 MB.
constexpr size_t kPaintedMaxBytes = 16u << 20;

// File names come from car identifiers; anything but letters, digits, '-' and '_' could
// reach outside the data folder.
bool safeFileStem(const std::string& s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Casts across from the component to the interface. The result is null for an empty reference or a
// component that does not implement it, so callers test it.
IPaintShop* painter(const Ref<Component>& c) { return dynamic_cast<IPaintShop*>(c.get()); }

// Half a cosine wave: 0 gives 0, half of pi gives 0.5 and pi gives 1. It is flat at both ends, so
// a camera flight starts and stops gently.
float ease(float count) { return (1.0f - std::cos(count)) * 0.5f; }

}  // namespace

// ---------------------------------------------------------------- clock

double CamGarage::SecondsSince2010() {
    // A set clock replaces the system time and must itself count from 2010, since the offset below
    // is not applied to it.
    if (clock) return clock();
    using namespace std::chrono;
    double unix = duration<double>(system_clock::now().time_since_epoch()).count();
    return unix - kUnixAt2010;
}

std::string CamGarage::FormatTimeLeft(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // The cap keeps the cast within long long and the text within the buffer. 90061.7 seconds
    // become 90061 and print as "25h 01m 01s"; hours are not split into days.
    long long total = static_cast<long long>(std::floor(std::min(seconds, 1e15)));
    long long h = total / 3600, m = (total % 3600) / 60, s = total % 60;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%lldh %02lldm %02llds", h, m, s);
    return buf;
}

void CamGarage::readFirstLaunch() {
    std::string text = PlayerPrefs::GetString("secfirstlaunch", "0");
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12x" stops the parser before the end and is refused. A
    // missing entry reads as "0", which passes here and is treated below as a first visit.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v) || v < 0) {
        Debug::LogWarning("CamGarage: \"secfirstlaunch\" = \"" + text + "\" is not a time; counting from now");
        v = 0;
    }
    double now = std::floor(SecondsSince2010());
    // A stored time up to SecondsPerDay ahead is still accepted. The elapsed time is then negative
    // for a while, which only makes the remaining wait look longer.
    if (v > now + SecondsPerDay) {
        // A first visit in the future (the clock was set back): the wait would never end.
        Debug::LogWarning("CamGarage: the first garage visit lies in the future; counting from now");
        v = 0;
    }
    // Stored and saved at once, so later runs measure every wait from this same moment.
    if (v == 0) {
        v = now;
        PlayerPrefs::SetString("secfirstlaunch", std::to_string(static_cast<long long>(v)));
        PlayerPrefs::Save();
    }
    TimeFirstLaunch = v;
}

// ---------------------------------------------------------------- lifecycle

void CamGarage::setActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

void CamGarage::computeNormalCam() { normalCam = Target + Quaternion::Euler(rotateView) * backwardUp * distance; }

void CamGarage::Awake() {
    setActive(CanvasCAR, true);
    for (const Ref<GameObject>* p : {&CanvasTIRE, &CanvasSMOKE, &CanvasBUY, &CanvasPAINT}) setActive(*p, false);
    accRotateTire = -2;
    if (!audioClic)
        if (GameObject* go = GameObject::Find("ClicButton")) audioClic = go->GetComponent<AudioSource>();
    // Has to happen before Start, whose updateCarInfo() measures waits from TimeFirstLaunch.
    readFirstLaunch();
    rotateView.y = 205;
    lastrotateView = rotateView;
    distance = DistanceDefault;
    float a = AngleDefault * Mathf::Deg2Rad;
    // A unit vector pointing behind and above the target, so that distance is the true radius of
    // the orbit. The height is the sine over a depth of 1: 30 degrees gives (0, 0.5, -1) before
    // scaling, an elevation of about 26.6 degrees.
    backwardUp = Vector3(0, std::sin(a), -1).normalized();
    normalCam = Target + backwardUp * distance;
    setActive(gameobjectLockTime, false);
    if (IPaintShop* p = painter(myPainter)) p->HidePaintCanvas();
    // The cross-promotion banners would be refreshed here; this game has none yet.
    setActive(FPS, Config::DEBUG);
}

void CamGarage::Start() {
    for (auto& m : MatTransparent)
        if (m) m->SetShader("transparent");
    if (!Config::muteAll) AudioListener::SetPause(false);
    // The menu music goes on where the menu left it.
    if (music && !music->isPlaying() && !Config::muteMusic) {
        // clickBack() stores the position in the same Config::AudioTime, so the music carries on
        // across the scene change in both directions.
        music->SetTime(Config::AudioTime);
        music->Play();
    }
    RefreshCoinUI();
    // Turns the car number into a slot: 3 becomes 2, and numbers outside the roster land on the
    // first or last car. The clamp needs at least one slot.
    currentCar = std::clamp(Config::CAR - 1, 0, int(allCars.size()) - 1);
    lastCar = currentCar;
    if (!allCars[size_t(currentCar)]) createCar(currentCar);
    if (GameObject* car = allCars[size_t(currentCar)].get()) car->SetActive(true);
    for (int i = 0; i < int(allPoints.size()); ++i) setPoint(i, i == currentCar);
    updateCarInfo();
    cameraPose();
    // Only the shown car is loaded now; Update creates the others in the next frame, which keeps
    // the opening frame short.
    fillNextFrame_ = true;
}

// Slot 0 loads "carModel/Car1". On failure the slot stays empty and null is returned, so a later
// step to that slot tries again. Whether the new car is visible is left to the caller.
GameObject* CamGarage::createCar(int slot) {
    std::string path = "carModel/Car" + std::to_string(slot + 1);
    auto prefab = Resources::Load<Prefab>(path);
    if (!prefab || !*prefab) return nullptr;  // Resources logged the missing path
    GameObject* car = Instantiate(*prefab, carParent.get());
    if (!car) return nullptr;
    allCars[size_t(slot)] = car;
    return car;
}

void CamGarage::fillSlots() {
    for (int s = 0; s < int(allCars.size()); ++s) {
        if (allCars[size_t(s)]) continue;
        if (GameObject* car = createCar(s)) car->SetActive(false);
    }
}

CarInfo* CamGarage::ShownCar() const {
    if (currentCar < 0 || currentCar >= int(allCars.size())) return nullptr;
    GameObject* g = allCars[size_t(currentCar)].get();
    return g ? g->GetComponent<CarInfo>() : nullptr;
}

void CamGarage::PlayClic() {
    if (!audioClic)
        if (GameObject* go = GameObject::Find("ClicButton")) audioClic = go->GetComponent<AudioSource>();
    if (audioClic) audioClic->Play();
}

// ---------------------------------------------------------------- the shown car

void CamGarage::setButtons(bool on) {
    for (const Ref<Button>* b : {&viewMoveCarBT, &viewMoveTireBT, &viewMoveSmokeBT, &viewMovePaintBT})
        if (*b) (*b)->interactable = on;
}

void CamGarage::updateCarInfo() {
    CancelInvoke();
    CalculUnlockTime = false;
    setActive(gameobjectLock, false);
    setActive(gameobjectLockTime, false);
    CarInfo* car = ShownCar();
    if (!car) return;

    if (progressAcc) progressAcc->SetValueWithoutNotify(car->Acc100);
    if (progressSpeed) progressSpeed->SetValueWithoutNotify(car->Speed100);
    if (progressHand) progressHand->SetValueWithoutNotify(car->Hand100);
    if (txtStarU) txtStarU->text = Utils::FormatSpaceNumber(car->StarToUnlock);
    if (txtCarName) txtCarName->text = car->Name;

    // A timed car never reaches the price check below; once its wait is over it counts as the
    // player's, whatever StarToUnlock says. While it waits, the method returns before Config::CAR
    // is written, so looking at a locked car does not select it.
    if (car->TimeToUnlock) {
        TimeNow = SecondsSince2010();
        double wait = double(std::max(0, car->TimeToUnlockDay)) * SecondsPerDay;
        double elapsed = TimeNow - TimeFirstLaunch;
        if (elapsed <= wait) {
            setButtons(false);
            CalculUnlockTime = true;
            // A wait of 172800 seconds with 172000 elapsed leaves 800, shown as "0h 13m 20s".
            // Update counts this copy down without asking the clock each frame.
            TimeLeft = wait - elapsed;
            tmpCountSec = 0;
            if (txtTimeUnlock) txtTimeUnlock->text = FormatTimeLeft(TimeLeft);
            setActive(gameobjectLockTime, true);
            ChangeTire(Config::TIRE);
            SetMainTexture();
            return;
        }
    } else if (PlayerPrefs::GetInt(car->UnlockKey(), 0) != 1 && car->StarToUnlock != 0) {
        setButtons(false);
        setActive(gameobjectLock, true);
        ChangeTire(Config::TIRE);
        SetMainTexture();
        return;
    }

    // Free, bought or waited for: this is the player's car now.
    setButtons(true);
    // Has to precede SetMainTexture(), which compares Config::CAR with the slot to decide whether
    // this car's reflection map is saved as the player's.
    Config::CAR = currentCar + 1;
    PlayerPrefs::SetInt("car", Config::CAR);
    PlayerPrefs::Save();
    // The open world spawns the roster car of the save data's selection.
    DataHandler::GetOrCreate()->selectedCarIndex = currentCar;
    ChangeTire(Config::TIRE);
    SetMainTexture();
}

void CamGarage::RefreshCoinUI() {
    if (CoinsUI) CoinsUI->text = Utils::FormatSpaceNumber(DataHandler::GetOrCreate()->data.balance);
}

void CamGarage::clickUnlockCar() {
    PlayClic();
    CarInfo* car = ShownCar();
    if (!car) return;
    DataHandler* wallet = DataHandler::GetOrCreate();
    // A balance equal to the price is enough and leaves zero.
    if (wallet->data.balance < car->StarToUnlock) {
        Toast::Show("You have not enough Coins");
        return;
    }
    wallet->DecreamentBalance(car->StarToUnlock);
    RefreshCoinUI();
    Config::CAR = currentCar + 1;
    PlayerPrefs::SetInt("car", Config::CAR);
    PlayerPrefs::SetInt(car->UnlockKey(), 1);
    // The price and the unlock go to disk together.
    PlayerPrefs::SetInt("coins", wallet->data.balance);
    PlayerPrefs::Save();
    // Reads the unlock key again, so it has to run after the key is written; it then takes the
    // unlocked path and turns the buttons back on.
    updateCarInfo();
    Toast::Show("Car unlocked !");
}

void CamGarage::setPoint(int i, bool on) {
    if (i < 0 || i >= int(allPoints.size())) return;
    Image* img = allPoints[size_t(i)].get();
    if (!img) return;
    // With neither sprite set, the dot keeps its own picture and only the tint tells the states
    // apart.
    if (pointOn || pointOff) img->sprite = on ? pointOn : pointOff;
    img->color = on ? pointOnColor : pointOffColor;
}

void CamGarage::PreviousCar() { stepCar(-1); }

void CamGarage::NextCar() { stepCar(+1); }

void CamGarage::stepCar(int delta) {
    PlayClic();
    // Nonzero means a swap is still running. Further steps are ignored until Update ends it, so no
    // more than two cars take part.
    if (carStep != 0) return;
    int next = currentCar + delta;
    if (next < 0 || next >= int(allCars.size())) return;  // the first and last cars stay put
    // Slots fill one frame after the garage opens; a step in that frame makes its car now
    // rather than leave the old car on the stage under the new index.
    GameObject* incoming = allCars[size_t(next)].get();
    if (!incoming) incoming = createCar(next);
    if (!incoming) return;
    lastCar = currentCar;
    currentCar = next;
    carStep = delta < 0 ? 1 : 2;
    carCountScale = 0;
    // Shrunk to nothing before it is activated; otherwise the new car would stand at full size
    // until Update first scales it.
    incoming->transform()->SetLocalScale(Vector3::zero());
    incoming->SetActive(true);
    setPoint(currentCar, true);
    setPoint(lastCar, false);
    // Runs after currentCar has changed, because the lock check, tyres and paint all go through
    // ShownCar().
    updateCarInfo();
}

// ---------------------------------------------------------------- frame

void CamGarage::Update() {
    if (leaving_) return;
    if (fillNextFrame_) {
        fillNextFrame_ = false;
        fillSlots();
    }

    if (Input::backKeyDown()) {
        clickBack();
        return;
    }

    if (!colorPickActive) {
        Vector3 mp = Input::mousePosition();
        if (Input::GetMouseButtonDown(0) && (StepView == 0 || StepView == 4)) {
            UIModule* ui = UIModule::Current();
            // Mouse y grows upwards while GUI y grows downwards: on a screen 1080 high, a mouse y
            // of 1000 becomes 80. A press over a widget must not begin a drag of the view.
            Vector2 gui{mp.x, float(Screen::height()) - mp.y};
            bool overUI = ui && (ui->IsPointerOverUI(-1) || ui->RaycastUI(gui));
            if (!overUI) {
                leftClick = true;
                previousX = mp.x;
                previousY = mp.y;
                isRetourAngleNormal = false;
            }
        }
        if (Input::GetMouseButtonUp(0) && leftClick) {
            leftClick = false;
            isRetourAngleNormal = true;
        }
        IPaintShop* p = painter(myPainter);
        // In view 4 a drag turns the view only while the paint shop is not painting, so a brush
        // stroke does not move the camera.
        if (leftClick && (StepView == 0 || (StepView == 4 && !(p && p->isPainting())))) {
            if (previousY != 0)
                RotateView((mp.y - previousY) * TOUCH_SCALE_FACTOR * -0.5f, (mp.x - previousX) * TOUCH_SCALE_FACTOR);
            previousX = mp.x;
            previousY = mp.y;
        }
    }

    if (carStep != 0) {
        carCountScale += Time::deltaTime() * Speed;
        GameObject* in = currentCar < int(allCars.size()) ? allCars[size_t(currentCar)].get() : nullptr;
        GameObject* out = lastCar < int(allCars.size()) ? allCars[size_t(lastCar)].get() : nullptr;
        if (carCountScale > 1.5f) {
            if (in) in->transform()->SetLocalScale(Vector3::one());
            if (out && out != in) {
                out->SetActive(false);
                out->transform()->SetLocalScale(Vector3::one());
            }
            carStep = 0;
        } else {
            // The old car shrinks while the counter goes from 0 to 1 and the new one grows from
            // 0.5 to 1.5, so they overlap: at 0.75 both stand at a quarter of full size. Past 1.5
            // the branch above sets exact final scales and hides the old car.
            float sIn = Mathf::Clamp01(carCountScale - 0.5f), sOut = Mathf::Clamp01(1.0f - carCountScale);
            if (in) in->transform()->SetLocalScale(Vector3(sIn, sIn, sIn));
            if (out && out != in) out->transform()->SetLocalScale(Vector3(sOut, sOut, sOut));
        }
    }

    if (CalculUnlockTime) {
        tmpCountSec += Time::deltaTime();
        // A loop, because one long frame can cover several seconds: 2.3 takes two seconds off and
        // carries 0.3 over.
        while (tmpCountSec >= 1.0f) {
            tmpCountSec -= 1.0f;
            TimeLeft -= 1.0;
        }
        if (txtTimeUnlock) txtTimeUnlock->text = FormatTimeLeft(TimeLeft);
        // The wait is over while the player watches: check the real clock again.
        if (TimeLeft <= 0) updateCarInfo();
    }

    spinTires();
}

void CamGarage::spinTires() {
    if (speedRotateTire <= 0) {
        for (auto& ps : SmokeParticles)
            if (ps && ps->isEmitting()) ps->Stop();
        return;
    }
    float dt = Time::deltaTime();
    // With an acceleration of 2 the speed gains 20 per second, so it climbs from 0.1 to the cap of
    // 30 in about a second and a half; -2 brakes at the same rate.
    speedRotateTire = std::min(30.0f, speedRotateTire + accRotateTire * dt * 10);
    if (speedRotateTire < 0) {
        speedRotateTire = 0;
        if (audioSkidmark) audioSkidmark->Stop();
    }
    // Sound and smoke start only above a speed of 12, where 12 / 30 - 0.4 is zero; full speed
    // gives a volume of 0.6. Outside view 2 the smoke stops at once while the wheels are still
    // slowing down.
    float vol = Mathf::Clamp01(speedRotateTire / 30 - 0.4f);
    if (audioSkidmark) audioSkidmark->volume = vol;
    for (auto& ps : SmokeParticles) {
        if (!ps) continue;
        bool emit = vol > 0 && StepView == 2;
        if (emit && !ps->isEmitting()) ps->Play();
        if (!emit && ps->isEmitting()) ps->Stop();
    }
    // Only wheels 2 and 3 turn, the same pair at which SelectCustumView() places the two smoke
    // emitters.
    if (CarInfo* car = ShownCar())
        for (int i = 2; i < 4; ++i)
            if (Transform* w = car->wheels[size_t(i)].get()) w->Rotate(Vector3(speedRotateTire, 0, 0));
}

void CamGarage::RotateView(float x, float y) {
    // Remembers the direction of the last sideways drag; the idle turn in cameraPose() goes on
    // that way.
    if (y != 0) lastSens = y > 0 ? 1.0f : -1.0f;
    rotateView += Vector3(x, y, 0);
    // Both fields of minAngle limit the pitch: x is the lower bound, y the upper one in view 0.
    // The other views allow up to 40.
    float upper = StepView != 0 ? 40.0f : minAngle.y;
    rotateView.x = std::clamp(rotateView.x, minAngle.x, upper);
}

void CamGarage::cameraPose() {
    Transform* cam = transform();
    float dt = Time::deltaTime();
    // countViewMove is the phase of the flight, from 0 to pi. Once it passes snapAt it jumps to
    // pi, so ease() returns 1 and the camera lands on its goal instead of stopping just short.
    auto advance = [&](float snapAt) {
        countViewMove += dt * SpeedCamMove;
        if (countViewMove >= snapAt) countViewMove = kPi;
    };
    switch (StepView) {
        case 0: {
            if (countViewMove < NearlyPi) {
                distance = DistanceDefault;
                advance(NearlyPi);
                float t = ease(countViewMove);
                cam->SetPosition(Vector3::Slerp(viewStartPos, normalCam, t));
                cam->SetRotation(Quaternion::Slerp(viewStartRot, Quaternion::LookRotation(Target - normalCam), t));
                break;
            }
            // Any finger or pressed button holds the idle turn, even one resting on a widget.
            // Otherwise the camera circles at 10 degrees per second.
            bool fingerDown = Input::GetMouseButton(0) || Input::touchCount() > 0;
            if (!fingerDown) rotateView.y += dt * 10 * lastSens;
            currentRotation = Quaternion::Euler(rotateView);
            normalCam = Target + currentRotation * backwardUp * distance;
            cam->SetPosition(normalCam);
            cam->LookAt(Target);
            break;
        }
        case 1:
        case 2:
        case 3: {
            Transform* anchor = (StepView == 1   ? CustumView_Tire
                                 : StepView == 2 ? CustumView_Smoke
                                                 : CustumView_Buy)
                                    .get();
            Transform* look = (StepView == 1   ? CustumView_TireLook
                               : StepView == 2 ? CustumView_SmokeLook
                                               : CustumView_BuyLook)
                                  .get();
            // Both anchor and look point have to be set for views 1 to 3: the buttons that
            // SelectCustumView() turned off come back only on arrival, below. After arrival the
            // camera is left where it is.
            if (!anchor || !look || countViewMove >= kPi) break;
            advance(kPi);
            if (countViewMove >= kPi) {
                // The shop can be opened while a locked car is shown, so arriving there gives back
                // only the way to the car view.
                if (StepView == 3) {
                    if (viewMoveCarBT) viewMoveCarBT->interactable = true;
                } else {
                    setButtons(true);
                    if (viewMoveBuyBT) viewMoveBuyBT->interactable = true;
                }
            }
            float t = ease(countViewMove);
            Vector3 to = anchor->position();
            cam->SetPosition(Vector3::Slerp(viewStartPos, to, t));
            cam->SetRotation(Quaternion::Slerp(viewStartRot, Quaternion::LookRotation(look->position() - to), t));
            break;
        }
        case 4: {
            // Recomputed every frame, so a drag takes effect even during the flight; view 0
            // instead flies to a goal fixed when the view was chosen.
            computeNormalCam();
            if (countViewMove < NearlyPi) {
                advance(NearlyPi);
                cam->SetPosition(Vector3::Slerp(viewStartPos, normalCam, ease(countViewMove)));
            } else {
                cam->SetPosition(normalCam);
            }
            cam->LookAt(Target);
            break;
        }
        default: break;
    }
}

void CamGarage::LateUpdate() {
    if (leaving_) return;
    // Placed after all Updates, so this frame's drag or change of view shows in the same frame.
    cameraPose();
}

// ---------------------------------------------------------------- views

void CamGarage::SelectCustumView(int step) {
    if (step == StepView || step < 0 || step > 4) return;
    PlayClic();
    if (audioViewMove) audioViewMove->Play();
    StepView = step;
    for (const Ref<GameObject>* p : {&CanvasCAR, &CanvasTIRE, &CanvasSMOKE, &CanvasBUY, &CanvasPAINT})
        setActive(*p, false);
    // The flight starts from wherever the camera is now, so changing views in the middle of a
    // flight causes no jump.
    countViewMove = 0;
    viewStartPos = transform()->position();
    viewStartRot = transform()->rotation();
    setButtons(false);
    if (viewMoveBuyBT) viewMoveBuyBT->interactable = false;
    accRotateTire = -2;
    // Puts the stored tyre back, replacing one that was only tried on without being written to
    // Config::TIRE.
    ChangeTire(Config::TIRE);
    switch (step) {
        case 0:
            // lastrotateView is written by Awake and on entering view 4, and the orbit returns to
            // that angle. Angle and distance have to be set before computeNormalCam(), because
            // cameraPose() does not recompute the goal during this flight.
            rotateView = lastrotateView;
            distance = DistanceDefault;
            computeNormalCam();
            setActive(CanvasCAR, true);
            if (viewMoveBuyBT) viewMoveBuyBT->interactable = true;
            updateCarInfo();
            break;
        case 1: setActive(CanvasTIRE, true); break;
        case 2: {
            setActive(CanvasSMOKE, true);
            ActiveSmokeColor(true);
            CarInfo* car = ShownCar();
            for (int i = 0; i < 2 && car; ++i) {
                Transform* w = car->wheels[size_t(2 + i)].get();
                ParticleSystem* ps = SmokeParticles[size_t(i)].get();
                // Each emitter sits 0.2 units behind its wheel along the car's forward axis.
                if (w && ps) ps->transform()->SetPosition(w->position() - car->transform()->forward() * 0.2f);
            }
            break;
        }
        case 3: setActive(CanvasBUY, true); break;
        case 4:
            lastrotateView = rotateView;
            rotateView = Vector3(5, -140, 0);
            distance = 4.8f;
            setActive(CanvasPAINT, true);
            if (IPaintShop* p = painter(myPainter)) p->BeginPaint();
            break;
    }
}

void CamGarage::ActiveSmokeColor(bool yes) {
    if (yes) {
        accRotateTire = 2;
        // A small positive seed: at zero spinTires() returns before it applies the acceleration,
        // and the wheels would never start.
        speedRotateTire = 0.1f;
        if (audioSkidmark) {
            audioSkidmark->volume = 0;
            audioSkidmark->Play();
        }
    } else {
        accRotateTire = -2;
    }
}

void CamGarage::ChangeSmokeColor(float, float, float, float) {
    // The garage's smoke keeps the colour of the stage; the chosen colour shows in the shop.
}

void CamGarage::ChangeTire(int tire) {
    CarInfo* car = ShownCar();
    if (!car) return;
    auto prefab = Resources::Load<Prefab>("tire/Tire" + std::to_string(tire));
    // A missing model falls back to tyre 0. If that is missing too, the old tyres are still
    // removed and the mounts stay empty.
    if ((!prefab || !*prefab) && tire != 0) {
        Debug::LogWarning("CamGarage: no tyre model " + std::to_string(tire) + ", showing tyre 0");
        prefab = Resources::Load<Prefab>("tire/Tire0");
    }
    for (const Ref<Transform>& mountRef : car->wheels) {
        Transform* mount = mountRef.get();
        if (!mount) continue;
        // Off the mount at once (so it never holds two tyres), gone at the end of the frame.
        while (mount->childCount() > 0) {
            Transform* child = mount->GetChild(0);
            child->gameObject()->SetActive(false);
            // Detaching is also what ends this loop: Destroy acts only at the end of the frame, so
            // childCount() would otherwise never fall.
            child->SetParent(nullptr, false);
            Destroy(child->gameObject());
        }
        if (!prefab || !*prefab) continue;
        GameObject* t = Instantiate(*prefab, mount);
        if (!t) continue;
        t->transform()->SetLocalPosition(Vector3::zero());
        t->transform()->SetLocalRotation(Quaternion::identity());
        if (mount->localPosition().x > 0) {
            Vector3 s = t->transform()->localScale();
            t->transform()->SetLocalScale(Vector3(-s.x, s.y, s.z));  // the right side is the mirror image
        }
    }
}

namespace {

// A painted body the game cannot use is said once and set aside, so that neither the
// garage nor the car on the road meets it again. When the game does not save this run,
// the file stays and is said once per run.
void paintedBodyUnusable(const std::string& path, const std::string& why, bool setAside) {
    static std::set<std::string> said;
    std::string aside = setAside && Application::saving() ? AtomicFile::MoveAside(path) : std::string();
    // A file moved aside is always reported. One that stays is remembered by its path, and later
    // calls for it return here silently.
    if (aside.empty() && !said.insert(path).second) return;
    Debug::LogWarning("CamGarage: the painted body " + path + " " + why + "; using the stock paint" +
                      (aside.empty() ? std::string() : " (the file is kept as " + aside + ")"));
}

}  // namespace

// Null means the caller should use the stock paint. Read failures other than the two handled below
// return it without a message, so a car that has no painted file causes no warning.
std::shared_ptr<Texture2D> CamGarage::LoadPaintedBody(const std::string& id) {
    if (!safeFileStem(id)) {
        Debug::LogWarning("CamGarage: car id \"" + id + "\" cannot name a file; using the stock paint");
        return nullptr;
    }
    if (Application::persistentDataPath().empty()) return nullptr;
    std::string path = Application::persistentDataPath() + "/" + id + ".jpg";
    std::string err;
    ReadFailure failure = ReadFailure::None;
    auto bytes = AtomicFile::Read(path, kPaintedMaxBytes, &err, &failure);
    if (!bytes) {
        if (failure == ReadFailure::TooLarge)
            paintedBodyUnusable(path, "is too large (over " + std::to_string(kPaintedMaxBytes >> 20) + " MB)", true);
        else if (failure == ReadFailure::Unreadable)
            paintedBodyUnusable(path, "cannot be read (" + err + ")", false);  // the player's file may be fine
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(1024, 1024, false);
    tex->name = id;
    // The byte limit alone does not bound memory, since a small JPEG can unpack to a huge picture.
    // At four bytes per pixel, 4096 by 4096 takes 64 MB.
    ImageLimits limits;
    limits.maxWidth = limits.maxHeight = 4096;
    limits.maxEncodedBytes = kPaintedMaxBytes;
    if (!tex->LoadImage(*bytes, limits)) {
        paintedBodyUnusable(path, "cannot be read as a picture", true);
        return nullptr;
    }
    tex->Apply(false);
    if (Config::DEBUG) Debug::Log("Load texture from Disk");
    return tex;
}

void CamGarage::SetMainTexture() {
    CarInfo* car = ShownCar();
    if (!car) return;
    Material* mat = car->BodyMaterial();
    bool painted = false;
    if (mat) {
        if (auto tex = LoadPaintedBody(car->ID)) {
            mat->mainTexture = tex;
            mat->color = Color::white();  // the picture holds the paint
            painted = true;
        }
    }
    // The stock look comes from the car's MainTexture material, both picture and colour. Without
    // one the body gets no texture and the plain defaultColor.
    if (mat && !painted) {
        mat->mainTexture = car->MainTexture ? car->MainTexture->mainTexture : nullptr;
        mat->color = car->MainTexture ? car->MainTexture->color : car->defaultColor;
    }

    // A negative stored number counts as 0, so the name built below always ends in a valid index.
    int renderer = std::max(0, PlayerPrefs::GetInt("renderer-" + car->ID, 0));
    // Only the player's own car decides the reflection map the open world uses; a locked
    // car being looked at does not.
    if (Config::CAR == currentCar + 1) {
        Config::RENDERER = renderer;
        PlayerPrefs::SetInt("renderer", renderer);
        PlayerPrefs::Save();
    }
    if (mat) {
        std::string cube = "renderer/cuberenderer" + std::to_string(renderer);
        if (Runtime::Current().resources().Has<Cubemap>(cube)) mat->cubemap = Resources::Load<Cubemap>(cube);
        else mat->cubemap = nullptr;  // the sky
    }
}

// ---------------------------------------------------------------- buttons

void CamGarage::clickUpdateGame() {
    PlayClic();
    Application::OpenURL("market://details?id=" + Config::BundleID);
}

void CamGarage::OnClickRate() {
    // The first click stores the flag and returns to view 0; later clicks only open the page. The
    // flag is saved before the page opens, since that may send the game to the background.
    if (PlayerPrefs::GetInt("already_rate", 0) == 0) {
        PlayerPrefs::SetInt("already_rate", 1);
        PlayerPrefs::Save();
        RefreshCoinUI();
        if (audioReward) audioReward->Play();
        SelectCustumView(0);
    }
    Application::OpenURL("market://details?id=" + Config::BundleID);
}

void CamGarage::clickBack() {
    // Back first returns to the car view; only from there does it leave the garage.
    if (StepView != 0) {
        SelectCustumView(0);
        return;
    }
    if (music) {
        // The position has to be read before Stop, and only while playing, so that silent music
        // does not overwrite the stored time.
        if (music->isPlaying()) Config::AudioTime = music->time();
        music->Stop();
    }
    // From here on Update and LateUpdate do nothing, so a second back press cannot request the
    // scene again.
    leaving_ = true;
    Menu46::OpenOnGarage = false;  // back to the main menu
    SceneManager::LoadScene(menuScene);
}

}  // namespace sp
