#pragma once
// The race tracks, read from data/race/tracks.json and built into a level scene: the road
// (a closed spline with its height profile of hills and jump kickers), striped walls, the
// numbered waypoint triggers of the route, the start grid, boost pickups, prop stacks,
// the optional "Traffic", scenery, sun, sky and fog.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace sp {

struct TrackJump {
    float at = 0;  // fraction of the lap where the kicker's crest is
    float length = 20;
    float height = 4;
};

struct TrackDef {
    std::string name;                    // the scene name
    std::string title;                   // shown to the player
    std::string character;               // "fast oval", "technical", ...
    std::vector<Vector3> controlPoints;  // x, z (y unused), in driving order
    float width = 24;
    std::string theme = "day";
    float hillAmplitude = 0;
    int hillWaves = 0;
    std::vector<TrackJump> jumps;
    std::vector<float> pickups;    // fractions of the lap
    std::vector<float> obstacles;  // fractions of the lap
    int traffic = 0;               // barges in the "Traffic" group
};

// The road worked out from a definition: the dense centre line with heights, and the
// route points (every ~25 m, the first on the finish line).
struct TrackShape {
    std::vector<Vector3> centre;   // every ~2 m, closed (the last joins the first)
    std::vector<Vector3> tangent;  // unit, flat
    std::vector<float> along;      // metres from the finish line
    float length = 0;
    std::vector<Vector3> route;
    int IndexAt(float fraction) const;
};

class RaceTrack {
public:
    static constexpr float kRouteSpacing = 25;
    // A kicker's landing slope, as a share of its ramp's length: long and gentle, so a car
    // comes down on it level, however fast it took the crest.
    static constexpr float kLandingShare = 2.0f;

    // The tracks of data/race/tracks.json; a missing or broken file logs a line and gives
    // a built-in oval, so the races still run.
    static const std::vector<TrackDef>& All();
    static const TrackDef* Find(const std::string& name);
    // Parses a tracks file's text; errors go to `error` and the result is empty.
    static std::vector<TrackDef> Parse(const std::string& json, std::string* error);
    static TrackShape Shape(const TrackDef& def);
    // Builds the track into the scene being built.
    static void Build(const TrackDef& def);
};

}  // namespace sp
