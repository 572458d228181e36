#pragma once

#include "engine/component.h"

// A waypoint mover. Still to come: the waypoints and the movement along them.
class FollowPoints : public engine::Component {
public:
    bool isAzioneRun = false;  // the mover runs (scene)

    bool getIsGiaAzionata() const { return isGiaAzionata; }
    void setIsGiaAzionata(bool isAzionata) { isGiaAzionata = isAzionata; }

private:
    bool isGiaAzionata = false;
};
