#pragma once

#include <memory>
#include <string>

#include "engine/component.h"

namespace engine {
class Shader;
}

// Swaps its renderer's materials to a grey-tone shader at start: grey level
// opacityGray (0 to 10), optionally in a fade variant.
class GrayScaleShader : public engine::Component {
public:
    std::string baseUrl = "ShaderGray/";
    // Grey level 0 to 10.
    int opacityGray = 0;
    // Fade variant; 0 for none.
    int fade = 0;
    std::string baseUrlShader2 = "ShaderGray/ShaderFade";

    void start() override;

    // The fade-variant shader for the current grey level: baseUrlShader2, the
    // level, "/shader_gray0", the fade number; null when the resource is missing.
    std::shared_ptr<engine::Shader> recuperaShader(int fades);
};
