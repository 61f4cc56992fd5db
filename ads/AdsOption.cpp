/*
 * Stores the choice as 1 or 0; a missing key reads as 1, thus on.
 */
#include "ads/AdsOption.h"

#include "engine/io/Prefs.h"

namespace sp {

bool AdsOption::BetweenScreens() { return PlayerPrefs::GetInt(kKey, 1) != 0; }

void AdsOption::SetBetweenScreens(bool on) {
    PlayerPrefs::SetInt(kKey, on ? 1 : 0);
    PlayerPrefs::Save();
}

}  // namespace sp
