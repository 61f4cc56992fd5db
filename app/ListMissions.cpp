// `skidpatrol --list-missions`: one line per mission of the catalogue, the 24 built-in
// drift tracks then the second catalogue (data/missions): id, type, vehicle, name.
#include <cstdio>

#include "app/AppRegistry.h"
#include "core/Config.h"
#include "core/MissionCatalogue.h"
#include "core/OneMission.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace sp {
namespace {

int runList(const Options& o) {
    RuntimeOptions ro;
    ro.dataDir = o.dataDir;
    ro.persistent = false;
    ro.headless = true;
    Runtime rt(ro);
    MissionCatalogue::BuildAll();
    for (const auto& m : Config::AllMissions)
        if (m) std::printf("%d\t%d\t%s\t%s\n", m->Id, m->Type, m->vehicle.c_str(), m->line1.c_str());
    return 0;
}

RegisterDemo regListMissions("list-missions", "one line per mission: id, type, vehicle, name (--list-missions)",
                             runList);

}  // namespace
}  // namespace sp
