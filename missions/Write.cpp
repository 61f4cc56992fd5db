/*
 * Draws the head-up texts, the direction arrow and the damage gauge, and types out instruction
 * messages. Callers hand in text through ecrireTopLeft and InstructionMsg; Update turns time and
 * positions into the bearing, the wrong-way state and the letters shown, and OnGUI draws from that
 * state. Sizes are cached: layout derives them from the screen, and clearing the init flags makes
 * OnGUI measure the labels again. The arrow and the wrong-way warning share one bearing,
 * myParam2Point, which needs both a spawned car and a beacon.
 */
#include "missions/Write.h"

#include <cmath>

#include "core/Config.h"
#include "core/EventManager.h"
#include "core/OneMission.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GUIUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/Utf8.h"
#include "missions/MissionTypes.h"

namespace sp {

namespace {

int N(float x) { return Mathf::RoundToInt(x); }

// The arrow picture used when "img/fleche" is missing: a white arrow pointing up.
std::shared_ptr<Texture> makeArrow() {
    const int n = 64;
    auto t = std::make_shared<Texture2D>(n, n, false);
    t->name = "fleche (built-in)";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples pixel centres, with u running from -0.5 to 0.5 across the middle line. The
            // head is about 0.37 wide on each side at v = 0.5 and narrows to its tip at 0.94.
            float u = (x + 0.5f) / n - 0.5f, v = (y + 0.5f) / n;  // v = 0 bottom, 1 top
            // Kept off the edges so the picture survives being turned.
            bool head = v > 0.5f && v < 0.94f && std::fabs(u) < (0.94f - v) * 0.85f;
            bool shaft = v <= 0.5f && v > 0.08f && std::fabs(u) < 0.11f;
            // Clear pixels are white as well, so blending at the outline brings in no dark fringe.
            t->SetPixel(x, y, head || shaft ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0));
        }
    t->Apply();
    return t;
}

// Gauge pictures used when the scene gives none: a dark frame whose fillable part
// (58..247 of 256 units) is clear so the fill shows through, and a plain fill.
std::shared_ptr<Texture> makeGaugeFrame() {
    const int w = 256, h = 50;
    auto t = std::make_shared<Texture2D>(w, h, false);
    t->name = "jauge (built-in)";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool inside = x >= 58 && x < 247 && y >= 8 && y < h - 8;
            bool edge = x < 3 || x >= w - 3 || y < 3 || y >= h - 3;
            Color c = inside ? Color(0, 0, 0, 0) : (edge ? Color(1, 1, 1, 0.9f) : Color(0.1f, 0.1f, 0.12f, 0.75f));
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

std::shared_ptr<Texture> makeGaugeFill() {
    auto t = std::make_shared<Texture2D>(4, 4, false);
    t->name = "jauge fill (built-in)";
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel(x, y, Color(0.9f, 0.12f, 0.1f, 1));
    t->Apply();
    return t;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void Write::Awake() {
    UIModule::GetOrCreate(runtime());
    colorRouge = Color(0.88f, 0, 0, 1);
    colorVert = Color(0, 0.88f, 0, 1);
    // A picture set in the scene wins, then the resource, then the built-in one, so there is a
    // texture to draw in any case.
    if (!RadarTexture) RadarTexture = Resources::Load<Texture2D>("img/fleche");
    if (!RadarTexture) RadarTexture = makeArrow();
    if (!JaugeDamage) JaugeDamage = makeGaugeFrame();
    if (!JaugeFill) JaugeFill = makeGaugeFill();
    labelRectTopLeft = Rect();
    labelRectLeft = Rect();
    colorTopLeft = Color::white();
    isInstruction = false;
    if (GameObject* panel = InstructionCanvas.get()) panel->SetActive(false);
    JaugeRightCurrent = JaugeDamage;
    layout();
}

// Computes the fixed rectangles for the current screen and discards the text measurements made for
// the old one. With a WidthRatio of 1 the gauge is 145.92 wide, and its fillable part runs from
// 33.06 to 140.79.
void Write::layout() {
    float wr = Config::WidthRatio;
    float w = wr * 54;
    // The x is kept, because OnGUI sets it from the width of the top label.
    radarRectTopLeft = Rect(radarRectTopLeft.x, wr * 2, w, w);
    radarCenter = Vector2(w / 2, w / 2);
    float b = wr * 256 * 0.57f;  // the gauge picture is 256 units wide, drawn at 57 %
    filldamageMax = b * 247 / 256;
    filldamageMin = b * 58 / 256;
    float sw = float(Screen::width());
    rectTextureD = Rect(sw - b, 0, b, wr * 50 * 0.54f);
    rectTextureFillD = Rect(rectTextureD.x + filldamageMin, rectTextureD.y, 0, rectTextureD.height);
    // Remembered so that OnGUI can tell when the screen has changed and call layout again.
    layoutRatio_ = wr;
    layoutWidth_ = Screen::width();
    initLabelTopLeft = false;
    initLabelLeft = false;
    measured1_.clear();
    measured2_.clear();
}

void Write::OnEnable() {
    // The handler holds a Ref and tests it on each call, so it does nothing if this component no
    // longer exists.
    Ref<Write> self = this;
    spawnSubscription_ = EventManager::OnPlayerSpawned.Subscribe(
        [self](GameObject* player) {
            if (Write* w = self.get(); w && player) w->radarFrom = player->transform();
        },
        this);
}

void Write::OnDisable() {
    if (spawnSubscription_) EventManager::OnPlayerSpawned.Unsubscribe(spawnSubscription_);
    spawnSubscription_ = 0;
}

// ---------------------------------------------------------------- operations

void Write::ecrireTopLeft(const std::string& msg, int color, bool radar) {
    hasRadar = radar;
    const MissionType* type = MissionTypes::Running();
    radarAlert = type && type->wrongWayAlarm;
    // Looked up anew for each message; when no beacon is found, the previous target stays.
    if (GameObject* beacon = GameObject::Find("Beacon")) radarTarget = beacon->transform();
    msgTopLeft = msg;
    // Any value other than 0, 1 or 2 leaves the colour of the previous message.
    if (color == 2) colorTopLeft = colorVert;
    else if (color == 1) colorTopLeft = colorRouge;
    else if (color == 0) colorTopLeft = Color::white();
    labelTopLeft = true;
    // Makes OnGUI measure the new text and apply its colour at the next draw.
    initLabelTopLeft = false;
}

void Write::InstructionMsg(const std::string& msg, float time, float delay) {
    countLettreInstruction = 0;
    countDelayInstruction = 0;
    countTimeInstruction = 0;
    delayInstruction = delay;
    isInstruction = true;
    // A time of 0 means no limit. The delay counts as part of the time: 5 s with a delay of 2 s
    // leaves 3 s of visible text.
    countTotalInstruction = time == 0 ? NoTimeLimit : time;
    msgInstruction = msg;
    // Clears the previous message, which would otherwise stand in the panel during the delay.
    setShown("");
    if (GameObject* panel = InstructionCanvas.get()) panel->SetActive(true);
}

void Write::InstructionEnd() {
    isInstruction = false;
    if (GameObject* panel = InstructionCanvas.get()) panel->SetActive(false);
    // typewriter no longer runs once isInstruction is false, so the sound has to be stopped here.
    if (AudioSource* a = audioTypeWriter.get(); a && a->isPlaying()) a->Stop();
}

void Write::setShown(std::string s) {
    // typewriter calls this every frame while typing; the text is touched only when it has
    // changed.
    if (s == shownInstruction_) return;
    shownInstruction_ = std::move(s);
    if (Text* t = InstructionText.get()) t->text = shownInstruction_;
}

// ---------------------------------------------------------------- every frame

void Write::Update() {
    float dt = Time::deltaTime();
    if (hasRadar && radarTarget && radarFrom) {
        Transform* from = radarFrom.get();
        myParam2Point.calculParam(from->position(), radarTarget->position(), from->eulerAngles().y);
    }
    if (radarAlert && Config::Step == Config::stepInGame) {
        float a = std::fabs(myParam2Point.angleXZ);
        if (a > 90 && !activeAlert) {
            // The warning needs more than AlertRaise seconds of facing over 90 degrees away, so a
            // brief spin does not trigger it. Below 90 the count falls at AlertDecay times real
            // time, and the warning holds until it reaches 0. At exactly 90 nothing changes.
            beginCountAlert += dt;
            if (beginCountAlert > AlertRaise) activeAlert = true;
        } else if (a < 90 && beginCountAlert > 0) {
            beginCountAlert -= AlertDecay * dt;
            if (beginCountAlert <= 0) activeAlert = false;
        }
        msgLimit = WrongWayText;
        labelLimit = activeAlert;
    }
    if (isInstruction) typewriter(dt);
}

void Write::typewriter(float dt) {
    if (msgInstruction.empty()) return;
    // One counter measures both the delay and the whole time, and it stops once the total is
    // reached.
    if (countDelayInstruction < countTotalInstruction) {
        countDelayInstruction += dt;
        if (countDelayInstruction < delayInstruction) return;
        // Reaching the time closes the panel (not only passing it: a frame time that
        // lands exactly on it would otherwise leave the panel up for good).
        if (countDelayInstruction >= countTotalInstruction) {
            InstructionEnd();
            return;
        }
    }
    // Length and prefix both go through Utf8 and not through bytes, so an accented letter is not
    // cut in half.
    int length = int(Utf8::Length(msgInstruction));
    AudioSource* sound = audioTypeWriter.get();
    // Includes the count equal to length, which is the step that shows the whole text. For "abc"
    // the prefixes are 0 to 3 letters long, and the sound stops once the count is 4.
    if (countLettreInstruction <= length) {
        countTimeInstruction += dt;
        setShown(Utf8::Prefix(msgInstruction, size_t(countLettreInstruction)));
        if (countTimeInstruction > LetterTime) {
            // Subtracting keeps the remainder, so the pace holds on average; at most one letter is
            // added per frame, and a long frame is caught up over the next ones.
            countTimeInstruction -= LetterTime;
            ++countLettreInstruction;
            if (sound && !sound->isPlaying()) sound->Play();
        }
    } else if (sound && sound->isPlaying()) {
        sound->Stop();
    }
}

// ---------------------------------------------------------------- score lines

void Write::ScoreLines(std::string& line1, Color& color1, std::string& line2, Color& color2) const {
    // With no mission, or a type without hudLines, the defaults of this struct are handed back.
    MissionHudLines lines;
    const OneMission* m = Config::currentMISSION.get();
    if (const MissionType* t = m ? MissionTypes::Find(m->Type) : nullptr; t && t->hudLines)
        t->hudLines(*m, *this, lines);
    line1 = std::move(lines.line1);
    line2 = std::move(lines.line2);
    color1 = lines.color1;
    color2 = lines.color2;
}

// ---------------------------------------------------------------- drawing

GUISkin* Write::skin() {
    // Checked on every call, so a skin loaded later replaces the fallback; the warning is logged
    // only when the fallback is made.
    if (Config::guiskin) return Config::guiskin.get();
    if (!fallbackSkin_) {
        Debug::LogWarning("Write: no interface skin loaded; the head-up texts use the default look");
        fallbackSkin_ = GUISkin::CreateDefault();
    }
    return fallbackSkin_.get();
}

void Write::OnGUI() {
    // The width is compared as well as the ratio, because the gauge is placed from the right edge
    // of the screen.
    if (layoutRatio_ != Config::WidthRatio || layoutWidth_ != Screen::width()) layout();
    GUISkin* sk = skin();
    GUI::SetSkin(sk);
    GUI::SetDepth(1);
    float wr = Config::WidthRatio, hr = Config::HeightRatio;
    float sw = float(Screen::width()), sh = float(Screen::height());

    // Drawn ahead of the early returns below, so the wrong-way text also shows over an instruction
    // or with the interface hidden.
    if (labelLimit) {
        GUIStyle& st = sk->GetStyle("GameLabelLimit");
        st.fontSize = N(wr * 32);
        GUI::Label(Rect(0, sh * 0.15f, sw, wr * 50), msgLimit, st);
    }
    if (isInstruction) return;  // the instruction panel shows the text
    if (Config::Step == Config::stepIntroCam || !Config::showGUI) return;

    if (Config::ShowCarDamage) {
        // labelRectLeft is set further down, so the gauge follows the position the score lines had
        // at the previous draw.
        float gaugeY = labelRectLeft.y + labelRectLeft.height + nextAvailableLeftY + 2 * (wr * 4);
        rectTextureD.y = gaugeY;
        rectTextureFillD.y = gaugeY;
        // Damage is clamped to 0..1, and the right edge stays fixed while the bar grows to the
        // left. With a WidthRatio of 1, damage of 0.5 gives a width of about 53.9.
        rectTextureFillD.width = (filldamageMax - filldamageMin) * Mathf::Clamp01(Config::CarDamage);
        rectTextureFillD.x = sw - filldamageMin - rectTextureFillD.width;
        // The fill goes first, so that the frame covers it everywhere but in its clear part.
        GUI::DrawTexture(rectTextureFillD, JaugeFill);
        GUI::DrawTexture(rectTextureD, JaugeRightCurrent);
    }

    if (labelTopLeft) {
        GUIStyle& st = sk->GetStyle("GameLabelTopLeft");
        if (!initLabelTopLeft) {
            st.fontSize = N(wr * 19);
            st.padding.right = N(wr * 10);
            st.normal.textColor = colorTopLeft;
            Vector2 size = st.CalcSize(GUIContent(msgTopLeft));
            float pad = float(N(wr * 10));
            labelRectTopLeft = Rect(sw - (size.x + pad), hr * 12, size.x + pad, size.y + wr * 4);
            // The arrow reaches over the label's left edge by a tenth of its own width.
            if (hasRadar) radarRectTopLeft.x = labelRectTopLeft.x - 0.9f * radarRectTopLeft.width;
            initLabelTopLeft = true;
        }
        GUI::Label(labelRectTopLeft, msgTopLeft, st);
        if (hasRadar && radarTarget) {
            // The rotation applies to everything drawn after it, so the matrix is put back once
            // the arrow is done.
            Matrix4x4 saved = GUI::matrix();
            GUIUtility::RotateAroundPivot(
                myParam2Point.angleXZ, Vector2(radarRectTopLeft.x + radarCenter.x, radarRectTopLeft.y + radarCenter.y));
            GUI::DrawTexture(radarRectTopLeft, RadarTexture);
            GUI::SetMatrix(saved);
        }
    }

    if (Config::MissionStep != Config::mstepInGame) return;
    GUIStyle& left = sk->GetStyle("GameLabelLeft");
    GUIStyle& left2 = sk->GetStyle("GameLabelLeft2");
    if (!initLabelLeft) {
        left.fontSize = N(wr * 15);
        left.padding.right = N(wr * 10);
        left.normal.textColor = Color::white();
        left2.fontSize = N(wr * 13);
        left2.padding.right = N(wr * 10);
        left2.normal.textColor = Color::white();
        initLabelLeft = true;
        measured1_.clear();
        measured2_.clear();
    }
    std::string line1, line2;
    Color c1, c2;
    ScoreLines(line1, c1, line2, c2);
    if (line1.empty()) return;
    // Texts are measured only when they change; layout empties the remembered lines to force this
    // after a resize.
    if (line1 != measured1_ || line2 != measured2_ || measuredSize_.x == 0) {
        measuredSize_ = left.CalcSize(GUIContent(line1));
        if (!line2.empty()) {
            Vector2 s2 = left2.CalcSize(GUIContent(line2));
            // The wider line supplies both width and height, and both lines are drawn in a
            // rectangle of that size.
            if (s2.x > measuredSize_.x) measuredSize_ = s2;
        }
        measured1_ = line1;
        measured2_ = line2;
    }
    float pad = float(N(wr * 10));
    // Rebuilt on every draw from the top label's lower edge, so the shift made for the second line
    // does not add up.
    labelRectLeft = Rect(sw - (measuredSize_.x + pad), labelRectTopLeft.y + labelRectTopLeft.height + hr * 6,
                         measuredSize_.x + pad, measuredSize_.y + wr * 6);
    // The styles' own text colour is white, which leaves the hue to this colour.
    GUI::SetColor(c1);
    GUI::Label(labelRectLeft, line1, left);
    if (!line2.empty()) {
        // Moves the shared rectangle itself, so the next draw places the gauge below the second
        // line.
        labelRectLeft.y += labelRectLeft.height + wr;
        GUI::SetColor(c2);
        GUI::Label(labelRectLeft, line2, left2);
    }
}

}  // namespace sp
