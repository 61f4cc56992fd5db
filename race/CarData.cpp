/*
 * Builds car records, turns colour text into colours and compares records. The constructor is the
 * part that touches shared state: it draws from the random generator, so building a car with these
 * arguments changes what later draws give. The colour parser and the comparison take their results
 * from their inputs alone.
 */
#include "race/CarData.h"

#include <bit>

#include "engine/core/Debug.h"
#include "engine/math/Random.h"

namespace sp {

CarData::CarData(int32_t carID_, int32_t /*color: not kept*/, int32_t price_, std::string carName_, bool unlocked_,
                 bool bought_, float carAccel_, float carSpeed_, float handelling_)
    : carID(carID_),
      color(Random::Range(0, 5)),
      price(price_),
      carName(std::move(carName_)),
      unlocked(unlocked_),
      bought(bought_),
      carAccel(carAccel_),
      carSpeed(carSpeed_),
      handelling(handelling_) {}

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color CarData::HexToColor(const std::string& hex) {
    int channel[3];
    bool ok = hex.size() == 6;
    // The loop stops at the first bad digit, so a value computed from a -1 may sit in channel but
    // is not read afterwards. A wrong length starts with ok false, which keeps the indexes inside
    // the text.
    for (int i = 0; ok && i < 3; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        channel[i] = hi * 16 + lo;
    }
    if (!ok) {
        Debug::LogWarning("HexToColor: \"" + hex + "\" is not six hex digits; using black");
        return Color::black();
    }
    // "FF8000" gives channels 255, 128 and 0, so about (1, 0.502, 0).
    return Color(channel[0] / 255.0f, channel[1] / 255.0f, channel[2] / 255.0f, 1.0f);
}

static bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// GameData's defaulted comparison goes through this one for its roster, so a field added to
// CarData must be added here too.
bool CarData::operator==(const CarData& o) const {
    return carID == o.carID && color == o.color && price == o.price && carName == o.carName && unlocked == o.unlocked &&
           bought == o.bought && bonnetSticker == o.bonnetSticker && sideSticker == o.sideSticker &&
           wheelRim == o.wheelRim && SameBits(carAccel, o.carAccel) && SameBits(carSpeed, o.carSpeed) &&
           SameBits(handelling, o.handelling) && SameBits(nos, o.nos) && SpeedUpgradeCount == o.SpeedUpgradeCount &&
           AccelUpgradeCount == o.AccelUpgradeCount && HandllingUpgradeCount == o.HandllingUpgradeCount &&
           speedTuningValue == o.speedTuningValue && accelTuningValue == o.accelTuningValue &&
           handellingTunngValue == o.handellingTunngValue && nosTuneValue == o.nosTuneValue;
}

}  // namespace sp
