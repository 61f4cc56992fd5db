/*
 * Collects small stateless helpers for random picks, angles, smoothing, mission lookup and number
 * texts. The text helpers share their rounding: the floating-point FormatSpaceNumber and FixedText
 * both go through RoundHalfEven, while FormatSeconds truncates. Odd input such as not-a-number is
 * turned into a plain value before any conversion to an integer or text.
 */
#include "core/Utils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/Config.h"
#include "core/OneMission.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace sp {

namespace {

std::string shortFloat(float f) {
    char buf[64];
    // Writes the shortest digits that read back as the same float. No terminator is added, so the
    // end comes from res.ptr.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, res.ptr);
}

// At least two digits, sign in front, like a "00" number format.
std::string twoDigits(long long v) {
    char buf[32];
    // The sign is written apart because a width of 2 would count it: -5 becomes "-05", not "-5".
    std::snprintf(buf, sizeof buf, v < 0 ? "-%02lld" : "%02lld", v < 0 ? -v : v);
    return buf;
}

}  // namespace

void Utils::Log(const std::string& msg) { Debug::Log(shortFloat(Time::time()) + " : " + msg); }

// A max of zero or less gives 0 without drawing a random number.
int Utils::nbRandom(int max) { return max <= 0 ? 0 : Random::Range(0, max); }

int Utils::nbRandomSens() { return Random::Range(0, 2) == 0 ? -1 : 1; }

int Utils::nbRandomSens3() {
    switch (Random::Range(0, 3)) {
        case 0: return -1;
        case 1: return 1;
        default: return 0;
    }
}

float Utils::QualityToV3(const Vector3& v) {
    if (Config::Quality == -1) return v.x;
    if (Config::Quality == 0) return v.y;
    return v.z;
}

float Utils::Angle180(float angle) {
    if (angle > 180.0f) return angle - 360.0f;
    if (angle < -180.0f) return angle + 360.0f;
    return angle;
}

float Utils::SmoothFollow(float current, float target, float smoothIncrease) {
    auto sign = [](float x) { return x < 0 ? -1 : 1; };
    // A change of sign jumps to the edge of zero instead of stepping through it. Zero counts as
    // positive, so going from 0.5 to -1 first returns -0.0001, which puts the next call on the
    // target's side.
    if (sign(current) != sign(target)) return current >= 0 ? -0.0001f : 0.0f;
    if (target > current) {
        float v = current + smoothIncrease;
        // The step is cut at the target, so the value never overshoots and swings around it.
        return v > target ? target : v;
    }
    if (target < current) {
        float v = current - smoothIncrease;
        return v < target ? target : v;
    }
    return target;
}

std::string Utils::NbToPos(int nb) {
    switch (nb) {
        case 0: return "0";
        case 1: return "1st";
        case 2: return "2nd";
        case 3: return "3rd";
        default: return std::to_string(nb) + "th";
    }
}

// Adds the x and z differences and ignores height, avoiding a square root. Offsets of 3 and 4 give
// 7, not 5, so compare it only with limits meant for this measure.
float Utils::DistanceFast(const Vector3& a, const Vector3& b) { return std::fabs(a.x - b.x) + std::fabs(a.z - b.z); }

// A miss gives 0, which is also a real position; MissionCatalogue::FindPos tells the two apart.
int Utils::MissionGetPosFromId(int id) {
    const auto& all = Config::AllMissions;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && all[i]->Id == id) return int(i);
    return 0;
}

std::string Utils::FormatSeconds(float elapsed) {
    // Hundredths truncated towards zero; out-of-range or not-a-number times are clamped
    // instead of overflowing the conversion.
    float h = elapsed * 100.0f;
    // Not-a-number passes none of the tests below and stays 0, shown as "00:00".
    long long c = 0;
    if (std::isfinite(h)) {
        if (h >= float(INT_MAX)) c = INT_MAX;
        else if (h <= float(INT_MIN)) c = INT_MIN;
        else c = static_cast<long long>(h);
    } else if (h > 0) {
        c = INT_MAX;
    } else if (h < 0) {
        c = INT_MIN;
    }
    // There are 6000 hundredths in a minute: 75.5 s gives 7550, so 1 minute and 1550 / 100 = 15
    // seconds, "01:15".
    return twoDigits(c / 6000) + ":" + twoDigits((c % 6000) / 100);
}

std::string Utils::FormatSpaceNumber(long long number) {
    bool negative = number < 0;
    // Digits of the magnitude, computed unsigned so that the smallest value works too.
    unsigned long long mag =
        negative ? 0ull - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    std::string digits = std::to_string(mag);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in wherever the digits left are a multiple of three: 1234567 becomes "1 234
        // 567". The i > 0 test keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(' ');
        out.push_back(digits[i]);
    }
    return out;
}

std::string Utils::FormatSpaceNumber(double number) {
    if (std::isnan(number)) return "0";
    double r = RoundHalfEven(number);
    // The limit sits just under the largest long long, so the cast below cannot overflow.
    if (r >= 9.2e18) return FormatSpaceNumber(LLONG_MAX);
    if (r <= -9.2e18) return FormatSpaceNumber(LLONG_MIN);
    return FormatSpaceNumber(static_cast<long long>(r));
}

double Utils::RoundHalfEven(double v) {
    double r = std::round(v);
    // std::round sends halves away from zero, so exact halves are redone on half the value: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v * 0.5);
    return r;
}

std::string Utils::FixedText(float v, int decimals) {
    if (!std::isfinite(v)) v = 0;
    decimals = std::clamp(decimals, 0, 6);
    // A float times a power of ten up to a million is exact in a double, so a half is
    // seen as one.
    double scale = std::pow(10.0, decimals);
    // With two decimals, 0.125 scales to 12.5, rounds to 12 and prints as "0.12".
    double r = RoundHalfEven(std::clamp(double(v), -1e15, 1e15) * scale);
    if (r == 0) r = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, r / scale);
    return buf;
}

}  // namespace sp
