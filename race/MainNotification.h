#pragma once
// A large race message in the middle of the screen ("Lap 2", "FinalLap", "Finished").
#include "race/GameplayNotification.h"

namespace sp {

class MainNotification : public GameplayNotification {};

}  // namespace sp
