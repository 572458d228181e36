#pragma once

#include "engine/component.h"

// A fake blob shadow's offset under its mesh, applied when it starts.
class BlobFakeParameter : public engine::Component {
public:
    // Use parameterPosZ; otherwise the shadow sits at local z 0.
    bool isEnableZ = false;
    float parameterPosX = 0;
    float parameterPosY = 0;
    float parameterPosZ = 0;

    void start() override;
};
