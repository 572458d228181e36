#pragma once

#include <string>

#include "engine/component.h"

// Starts the video-advertising client when it starts. The access token is
// the engine's advert setting; the content field access_token is kept for
// the scene's shape but is never read, so no token lives in content.
class TessulSettingsInit : public engine::Component {
public:
    std::string access_token;

    void start() override;
    void update() override {}
};
