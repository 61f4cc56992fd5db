// `--demo savechurn --data-dir DIR`: the game's two save writers (the preferences and the
// race save) writing the wallet over and over, for tools/killsaves.sh, which kills it at
// random moments and checks every file after each kill. It starts by printing what it read
// ("start coins=C race=R saving=1"), then one line "saved N" after both files hold N.
// `--frames 0` only reads and prints the start line: the check after a kill.
#include <algorithm>
#include <cstdio>

#include "app/AppRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/io/Prefs.h"
#include "race/DataHandler.h"

namespace sp {
namespace {

int runSaveChurn(const Options& o) {
    if (o.dataDir.empty()) {
        std::fprintf(stderr, "skidpatrol: --demo savechurn writes in a data folder of its own: give --data-dir DIR\n");
        return 2;
    }
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.seed = o.seed ? o.seed : 1;
    ro.headless = true;
    Runtime rt(ro);
    DataHandler* wallet = DataHandler::GetOrCreate();
    const int coins = PlayerPrefs::GetInt("coins", -1);
    std::printf("start coins=%d race=%d saving=%d\n", coins, wallet->data.balance, Application::saving() ? 1 : 0);
    std::fflush(stdout);
    const long rounds = o.frames >= 0 ? o.frames : 1000000;
    int value = std::max(coins, wallet->data.balance);
    for (long i = 0; i < rounds; ++i) {
        ++value;
        PlayerPrefs::SetInt("coins", value);
        PlayerPrefs::SetString("note", "round " + std::to_string(i));
        if (!rt.prefs().Save()) return 1;
        wallet->data.balance = value;
        wallet->data.carData[size_t(value) % wallet->data.carData.size()].carAccel = float(value % 100);
        if (!wallet->Save()) return 1;
        std::printf("saved %d\n", value);
        std::fflush(stdout);
    }
    return 0;
}

RegisterDemo regSaveChurn("savechurn", "(tools/killsaves.sh) save the wallet over and over in --data-dir DIR",
                          runSaveChurn);

}  // namespace
}  // namespace sp
