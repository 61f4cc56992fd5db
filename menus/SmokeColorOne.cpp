/*
 * Works out whether a smoke colour is available from its price and its stored unlock flag, and
 * brings the price badge and selection mark into line with that and the current smoke colour.
 */
#include "menus/SmokeColorOne.h"

#include <cmath>

#include "core/Config.h"
#include "engine/core/GameObject.h"
#include "engine/io/Prefs.h"
#include "engine/ui/Text.h"

namespace sp {

bool SmokeColorOne::isAvailable() const { return CoinNeeded == 0 || PlayerPrefs::GetInt(UnlockKey(), 0) != 0; }

void SmokeColorOne::RefreshUI() {
    bool locked = !isAvailable();
    if (goPrice) goPrice->SetActive(locked);
    if (txtPrice) txtPrice->text = std::to_string(CoinNeeded);
    if (goSelected) {
        const Color& c = Config::COLORSMOKE;
        // A tolerance of 0.001 per channel absorbs float rounding; alpha is not compared.
        auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
        goSelected->SetActive(near(c.r, SmokeColor.r) && near(c.g, SmokeColor.g) && near(c.b, SmokeColor.b));
    }
}

}  // namespace sp
