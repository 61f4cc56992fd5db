#pragma once
// The drift track (type 47): TrackMain on the track's world object, no score lines (the
// drift panel shows the race), the plain finish, and the autoplay round the course.
#include "missions/MissionType.h"

namespace sp {

MissionType TrackDriftMission();

}  // namespace sp
