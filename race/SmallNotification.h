#pragma once
// A small race message in the side stack ("Nitro+", "Lap Time ..."); a drift message is
// one that a running drift keeps alive and updates.
#include "race/GameplayNotification.h"

namespace sp {

enum class SmallNotifType { normal = 0, drift = 1 };

class SmallNotification : public GameplayNotification {
public:
    SmallNotifType notifType = SmallNotifType::normal;
};

}  // namespace sp
