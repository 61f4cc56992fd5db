#pragma once
// The gameplay scene's head-up text layer, on the main camera. Mission controllers put
// their goal in the top-right corner (optionally with an arrow pointing at a target) and
// type out instructions letter by letter; the writer adds the score lines of the running
// mission's type under the goal, a car-damage gauge and the wrong-way banner of races.
// Drawn in the immediate-mode pass with the named styles of the skin Config::guiskin;
// every size is a design value on an 800 x 480 screen scaled by Config::WidthRatio.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "missions/Param2Point.h"

namespace sp {

class AudioSource;
class GameObject;
class GUISkin;
class Text;
class Texture;
class Transform;

class Write : public Component {
public:
    static constexpr float LetterTime = 0.06f;      // s per typed letter
    static constexpr float AlertRaise = 2.0f;       // s facing away before the wrong-way alarm
    static constexpr float AlertDecay = 1.5f;       // the alarm's counter falls this much faster
    static constexpr float NoTimeLimit = 99999.0f;  // an instruction given for 0 s stays
    static constexpr const char* WrongWayText = "!! Wrong Way !!";

    // ----- goal label -----
    std::string msgTopLeft;
    Color colorTopLeft = Color::white();
    bool labelTopLeft = false;
    bool initLabelTopLeft = false;
    Rect labelRectTopLeft;

    // ----- direction arrow and wrong way -----
    bool hasRadar = false;
    Ref<Transform> radarTarget;  // set by controllers, or the scene object "Beacon"
    Ref<Transform> radarFrom;    // the player, from the player-spawned event
    Rect radarRectTopLeft;
    Vector2 radarCenter;
    std::shared_ptr<Texture> RadarTexture;  // "img/fleche"
    Param2Point myParam2Point;              // bearing of the target from the player's heading (angleXZ)
    bool radarAlert = false;
    float beginCountAlert = 0;
    bool activeAlert = false;
    bool labelLimit = false;
    std::string msgLimit;

    // ----- score lines and damage gauge -----
    Rect labelRectLeft;
    bool initLabelLeft = false;
    Color colorRouge{0.88f, 0, 0, 1};
    Color colorVert{0, 0.88f, 0, 1};
    std::shared_ptr<Texture> JaugeDamage, JaugeArrest, JaugeFill, JaugeRightCurrent;
    float filldamageMin = 0, filldamageMax = 0;
    Rect rectTextureD, rectTextureFillD;
    float nextAvailableLeftY = 0;

    // ----- instructions -----
    bool isInstruction = false;
    Ref<GameObject> InstructionCanvas;
    Ref<Text> InstructionText;
    std::string msgInstruction;
    int countLettreInstruction = 0;
    float countTotalInstruction = 0;
    float countDelayInstruction = 0;
    float countTimeInstruction = 0;
    float delayInstruction = 0;
    Ref<AudioSource> audioTypeWriter;

    // A failure reason that car and helicopter missions keep here before they report a
    // loss; nothing is drawn from it (the lost dialog shows Config::failedExplication).
    bool hasFailedExplication = false;
    std::string failedExplication;

    // Goal text; color 2 green, 1 red, 0 white, anything else keeps the colour.
    void ecrireTopLeft(const std::string& msg, int color, bool radar);
    // Types msg out after `delay` seconds; the panel closes `time` seconds after the call
    // (never by itself when time is 0).
    void InstructionMsg(const std::string& msg, float time, float delay);
    void InstructionEnd();
    // The instruction text shown now (the letters typed so far).
    const std::string& instructionShown() const { return shownInstruction_; }

    // The two score lines of the running mission (empty when its type shows none), and
    // their colours, as the immediate-mode pass draws them.
    void ScoreLines(std::string& line1, Color& color1, std::string& line2, Color& color2) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    void layout();
    void typewriter(float dt);
    void setShown(std::string s);
    GUISkin* skin();

    std::string shownInstruction_;
    int spawnSubscription_ = 0;
    float layoutRatio_ = -1;
    int layoutWidth_ = -1;
    std::shared_ptr<GUISkin> fallbackSkin_;
    // Score lines measured once per text change.
    std::string measured1_, measured2_;
    Vector2 measuredSize_;
};

}  // namespace sp
