#include "world/FollowPoints.h"

ENGINE_REGISTER_COMPONENT(FollowPoints, r) { r.field("isAzioneRun", &FollowPoints::isAzioneRun); }
