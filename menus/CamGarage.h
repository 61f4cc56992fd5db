#pragma once
// The garage of the "CarMenu" scene, on the garage camera. It shows the ten garage cars
// one at a time on the stage: a drag orbits the camera around the car (which otherwise
// keeps turning slowly), previous / next step through the cars with a shrink-and-grow
// transition, the bars show the car's ratings, and a locked car is bought with coins or
// unlocks by itself some days after the first garage visit. An unlocked car becomes the
// player's car at once ("car", and the car the open world spawns). From the car view the
// camera flies to the tyre, smoke, coins and paint views.
//
// Times are seconds from 2010-01-01 00:00 UTC by the real clock; `clock` replaces it
// (tests). The first visit is kept in the preference "secfirstlaunch" as decimal text.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace sp {

class AudioSource;
class Button;
class CarInfo;
class GameObject;
class Image;
class Material;
class ParticleSystem;
class Slider;
class Sprite;
class Text;
class Texture2D;
class Transform;

class CamGarage : public Component {
public:
    static constexpr int CarCount = 10;
    static constexpr double SecondsPerDay = 86400;
    static constexpr float NearlyPi = 2.984513f;  // 0.95 pi: where the fly-in snaps home

    // ----- cars
    std::vector<Ref<GameObject>> allCars = std::vector<Ref<GameObject>>(CarCount);
    Ref<Transform> carParent;  // where new cars go (the turntable); null: the scene root
    int currentCar = 0;
    float Speed = 10;
    int carStep = 0;  // 0 idle, 1 showing the previous car, 2 showing the next
    float carCountScale = 0;
    int lastCar = 0;  // the car going away during a transition
    std::vector<Ref<Image>> allPoints;
    std::shared_ptr<Sprite> pointOn, pointOff;
    Color pointOnColor{1.0f, 0.62f, 0.12f, 1.0f}, pointOffColor{1, 1, 1, 0.35f};
    Ref<GameObject> gameobjectLock, gameobjectLockTime;
    Ref<Text> txtStarU, txtTimeUnlock, CoinsUI, txtCarName;
    Ref<Slider> progressAcc, progressSpeed, progressHand;

    // ----- orbit
    float DistanceDefault = 5.6f;
    float AngleDefault = 15;
    Vector2 minAngle{-10, 15};
    Vector3 Target{0, 0.5f, 0};
    Vector3 rotateView{0, 45, 0};
    Vector3 lastrotateView;
    float distance = 5.6f;
    Vector3 backwardUp{0, 0, -1};
    Vector3 normalCam;
    Quaternion currentRotation = Quaternion::identity();
    bool isRetourAngleNormal = true;
    float lastSens = 1;
    float TOUCH_SCALE_FACTOR = 0.1f;
    bool leftClick = false;
    float previousX = 0, previousY = 0;

    // ----- time lock
    double TimeFirstLaunch = 0, TimeNow = 0, TimeLeft = 0;
    bool CalculUnlockTime = false;
    float tmpCountSec = 0;

    // ----- views: 0 car, 1 tyres, 2 smoke, 3 coins, 4 paint
    int StepView = 0;
    float countViewMove = 3.14159265f;
    float SpeedCamMove = 4;
    Vector3 viewStartPos;
    Quaternion viewStartRot = Quaternion::identity();
    Ref<Transform> CustumView_Tire, CustumView_TireLook, CustumView_Smoke, CustumView_SmokeLook, CustumView_Buy,
        CustumView_BuyLook;
    Ref<GameObject> CanvasCAR, CanvasTIRE, CanvasSMOKE, CanvasBUY, CanvasPAINT;
    Ref<Button> viewMoveCarBT, viewMoveTireBT, viewMoveSmokeBT, viewMoveBuyBT, viewMovePaintBT;
    std::array<Ref<ParticleSystem>, 2> SmokeParticles;
    float accRotateTire = -2;
    float speedRotateTire = 0;

    // ----- sound, paint shop, decorations
    Ref<AudioSource> audioClic, audioViewMove, audioSkidmark, audioReward, music;
    Ref<Component> myPainter;  // the paint shop (an IPaintShop); null-safe
    bool colorPickActive = false;
    std::vector<std::shared_ptr<Material>> MatTransparent;
    Ref<GameObject> FPS;
    std::string menuScene = "CarMenu";

    // Seconds from 2010-01-01 00:00 UTC now; null: the real clock.
    inline static double (*clock)() = nullptr;
    static double SecondsSince2010();
    // "47h 59m 59s": whole hours in total, then minutes and seconds on two digits.
    static std::string FormatTimeLeft(double seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    CarInfo* ShownCar() const;
    void updateCarInfo();
    void clickUnlockCar();
    void PreviousCar();
    void NextCar();
    void RotateView(float x, float y);
    void SelectCustumView(int step);
    void ActiveSmokeColor(bool yes);
    void ChangeTire(int tire);
    void SetMainTexture();
    // The painted body of car `id` (ID + ".jpg" in the data folder), or null when there is
    // none or it cannot be read (logged; the stock paint is then used). Also the road car's.
    static std::shared_ptr<Texture2D> LoadPaintedBody(const std::string& id);
    void RefreshCoinUI();
    void ChangeSmokeColor(float r, float g, float b, float a);
    void clickUpdateGame();
    void OnClickRate();
    void clickBack();
    void PlayClic();

private:
    void fillSlots();
    GameObject* createCar(int slot);
    void stepCar(int delta);
    void setButtons(bool on);
    void setPoint(int i, bool on);
    void setActive(const Ref<GameObject>& g, bool on);
    void computeNormalCam();
    void readFirstLaunch();
    void spinTires();
    void cameraPose();
    bool fillNextFrame_ = false;
    bool leaving_ = false;
};

}  // namespace sp
