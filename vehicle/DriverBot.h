#pragma once
// A driver for the player's car, written as game code: every frame it decides throttle,
// steering and handbrake and gives them through the input bindings ("Vertical",
// "Horizontal", "Brake"), exactly as a keyboard or a gamepad would, so the command layer
// (PlayerMove) and the game steps treat it as the player.
//
// Modes:
//   Course  drifts round a course given by its nodes in driving order, along a smooth
//           line through them. Once rolling it keeps the car sliding the whole way: full
//           lock into the slide (the car's counter-steer assist holds the angle), the
//           throttle setting the speed each bend allows, a tap of the handbrake whenever
//           the rear tyres grip, and a change of side when the car is about to leave the
//           line on the side it turns to, so on straights it weaves from one slide into
//           the next and one drift runs through many bends. It banks the drift (stops
//           sliding so that it drains and counts) once it is worth enough, and always
//           before the finish, then drives on grip. When it stalls against a wall or ends
//           up facing the wrong way it backs out and finds the line again.
//   Road    cruises along a line without sliding, in the right-hand lane, following
//           what is ahead, passing slower traffic when the other lane is clear and
//           backing off to pass what does not move (free drive, benchmarks).
//   Point   drives slowly to a point and stops there (a mission pad).
//   Chase   runs down a moving target (a fugitive, an opponent): aims where it will be,
//           closes in at up to `chaseOver` m/s above the target's speed and drives into it.
// Put it on the player's car; it acts only while it has a mode.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace sp {

class CarController;
class Transform;
class CarPhysics;
class Rigidbody;

class DriverBot : public Component {
public:
    enum class Mode { Idle, Course, Road, Point, Chase };

    // Tuning of the drift driving; defaults suit the game's drift handling.
    struct Tuning {
        float lookAhead = 7;  // m, plus lookAheadPerMs x speed
        float lookAheadPerMs = 0.5f;
        float predictTime = 0.8f;      // s ahead the car's place is predicted
        float weaveBand = 2.5f;        // m off the line before the slide changes side
        float switchHold = 0.7f;       // s between two changes of side
        float slideBase = 28;          // degrees the slide settles at on full lock (shown as the target)
        float slideMax = 50;           // degrees: past it the lock is let go
        float slideGrip = 7.0f;        // m/s^2 of sideways grip in a slide, for the corner speeds
        float slowDown = 4.0f;         // m/s^2 the car loses off the throttle
        float brakeMargin = 3.0f;      // m/s above the wanted speed before braking
        float minSpeed = 8;            // m/s
        float gripSpeed = 9;           // m/s: below it the car drives on grip to gain speed
        float gripGrip = 8.0f;         // m/s^2 of sideways grip without a slide
        float gripBrake = 5.0f;        // m/s^2 of braking on grip
        float bankTime = 3.0f;         // s of driving before the finish when the drift is banked
        float bankDistance = 15;       // m, plus bankTime x speed
        float maxSpeed = 26;           // m/s
        float kickSpeed = 7;           // m/s needed to throw a slide in
        float kickTime = 0.2f;         // s of handbrake for a kick
        float kickCooldown = 1.2f;     // s between kicks
        float gripBeforeKick = 0.35f;  // s the rear grips before a kick
    };
    Tuning tuning;

    // ----- state, readable for logs -----
    Mode mode = Mode::Idle;
    float throttle = 0, steer = 0;
    bool handbrake = false;
    float progress = 0;     // m along the line (course and road), growing past a lap
    float lateral = 0;      // m off the line, + to the right
    float slideTarget = 0;  // degrees, + for a left-hand slide
    float slideNow = 0;     // degrees, the car's slide
    float targetSpeed = 0;  // m/s the bot aims at
    float speedNow = 0;     // m/s over the ground
    int recoveries = 0;     // times it had to back out or straighten up
    int kicks = 0;          // handbrake taps
    float predictedLateral = 0;

    // The course: node positions in driving order (the line is closed when `closed`).
    void SetCourse(const std::vector<Vector3>& nodes, bool closed, float halfWidth);
    // A line to cruise along at `speed` m/s.
    void SetRoad(const std::vector<Vector3>& points, bool closed, float speed);
    // Drive to `target` at walking pace and stop there.
    void DriveTo(const Vector3& target);
    // Run down `target` (chase mode), closing at up to `closing` m/s above its speed.
    // With `keepBack` > 0 it follows the target that far behind instead of running into it.
    void Chase(Transform* target, float closing, float keepBack = 0);
    Transform* chaseTarget() const { return chaseTarget_.get(); }
    // The road mode's cruising speed, changed on the way (m/s).
    void SetRoadSpeed(float speed) { roadSpeed_ = speed; }
    float roadSpeed() const { return roadSpeed_; }
    // Lets go of every control.
    void Stop();

    // What the run asks for (course mode): the bot banks the drift in progress (stops
    // sliding so that it drains and counts) when the finish comes within `bankDistance`
    // plus a couple of seconds of driving, or once the drift would bring the total to
    // `bankAtPoints`. After that it drives on grip to the finish.
    float finishAhead = 1e9f;   // m along the line to the finish, set every frame by the caller
    float bankAtPoints = 1e9f;  // total drift points worth banking for
    bool careful = false;       // crashes count: a narrower weave and slower corners
    bool banking = false;       // state: straightening up to bank the drift

    // Metres along the line from the car to the point of the line nearest `p` (0..length).
    float AheadTo(const Vector3& p) const;

    // The smoothed line the bot follows (every ~2 m).
    const std::vector<Vector3>& line() const { return line_; }
    float lineLength() const { return length_; }
    // Point of the line at `s` metres (wrapping on a closed line).
    Vector3 PointAt(float s) const;
    // Signed curvature at `s` (1/m, + for a right-hand bend).
    float CurvatureAt(float s) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void buildLine(const std::vector<Vector3>& pts, bool closed, float spacing);
    void project(const Vector3& p);
    float tangentYaw(float s) const;
    float maxCurvature(float s0, float s1) const;
    void driveCourse(float dt);
    void driveRoad(float dt);
    void drivePoint(float dt);
    void driveChase(float dt);
    void gripDrive(const Vector3& p, float s, float speed, float noseYaw, float vMax);
    void send();

    Ref<CarController> car_;
    Ref<CarPhysics> physics_;
    Ref<Rigidbody> body_;
    std::vector<Vector3> line_;
    std::vector<float> s_;
    std::vector<float> curv_;
    bool closed_ = true;
    float length_ = 0;
    float halfWidth_ = 7;
    float roadSpeed_ = 12;
    int index_ = 0;
    float laps_ = 0;
    Vector3 target_;
    Ref<Transform> chaseTarget_;
    float chaseOver_ = 12;
    float keepBack_ = 0;
    float kick_ = 0;  // s of handbrake left
    float kickCooldown_ = 0;
    float stuck_ = 0;    // s going nowhere
    float reverse_ = 0;  // s of reversing left
    int dir_ = 1;        // side of the slide: +1 left-hand, -1 right-hand
    float switchHold_ = 0;
    float gripTime_ = 0;
    float waited_ = 0;       // s stopped behind something on the road
    float passSide_ = 1;     // +1 the right-hand lane, -1 the left one to pass
    float followTime_ = 0;   // s held up behind slower traffic
    float passTime_ = 0;     // s in the passing lane
    float pushThrough_ = 0;  // s of going round a car that waits for this one
    bool sent_ = false;
};

}  // namespace sp
