#pragma once
// Small stateless helpers shared by the whole game: interface number formats, random
// signs, quality-level picks, ground distance, angle wrapping and a follow step.
#include <string>

#include "engine/math/Vector3.h"

namespace sp {

class Utils {
public:
    Utils() = delete;

    // Diagnostic line: seconds since start + " : " + msg.
    static void Log(const std::string& msg);
    // Uniform integer in [0, max); 0 when max <= 0.
    static int nbRandom(int max);
    // -1 or +1, equally likely.
    static int nbRandomSens();
    // -1, +1 or 0, equally likely.
    static int nbRandomSens3();
    // x for low quality (-1), y for normal (0), z for anything else; reads Config::Quality.
    static float QualityToV3(const Vector3& v);
    // Degrees wrapped once into -180..180.
    static float Angle180(float angle);
    // One step towards target by a fixed increment; crossing zero first stops just below it.
    static float SmoothFollow(float current, float target, float smoothIncrease);
    // Race position text: "1st", "2nd", "3rd", then "4th", "11th", "21th"...; 0 gives "0".
    static std::string NbToPos(int nb);
    // |dx| + |dz|: distance on the ground, height ignored.
    static float DistanceFast(const Vector3& a, const Vector3& b);
    // Position in the catalogue of the first mission with this Id; 0 when none has it.
    static int MissionGetPosFromId(int id);
    // "mm:ss" from seconds, hundredths truncated: 65 -> "01:05", 6000 -> "100:00".
    static std::string FormatSeconds(float elapsed);
    // Whole number with a blank between groups of three digits: 12345 -> "12 345".
    static std::string FormatSpaceNumber(long long number);
    static std::string FormatSpaceNumber(int number) { return FormatSpaceNumber(static_cast<long long>(number)); }
    // Rounded to a whole number first (halves to even); not-a-number gives "0".
    static std::string FormatSpaceNumber(double number);
    static std::string FormatSpaceNumber(float number) { return FormatSpaceNumber(static_cast<double>(number)); }
    // The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
    // whatever the rounding mode of the processor.
    static double RoundHalfEven(double v);
    // Fixed point with `decimals` (0..6) decimals, halves to even: the game's "F0" and "F1"
    // texts (100.5 -> "100", 0.25 -> "0.2"). Never "-0"; not a number reads as 0; beyond
    // +-1e15 the value is held there.
    static std::string FixedText(float v, int decimals);
};

}  // namespace sp
