/*
 * Splits the stored preference at commas and keeps matching names: prefix "a." turns
 * "a.x,,b.y,a.z" into "a.x,a.z,", dropping empty entries.
 */
#include "platform/services/InstalledPackages.h"

#include <sstream>

#include "engine/io/Prefs.h"

namespace sp {

std::string InstalledPackages::List(const std::string& prefix) {
    std::stringstream ss(PlayerPrefs::GetString(kKey, ""));
    std::string name, out;
    while (std::getline(ss, name, ','))
        if (!name.empty() && name.rfind(prefix, 0) == 0) out += name + ",";
    return out;
}

}  // namespace sp
