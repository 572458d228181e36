/*
 * Loads a grey shader by a resource path built from the grey level and puts it on the object's
 * renderer at start. With no fade it changes one material; with a fade it changes all of them. If
 * the renderer or the shader is missing, the materials stay as they are.
 */
#include "utils/GrayScaleShader.h"

#include "engine/material.h"
#include "engine/renderer.h"
#include "engine/resources.h"

namespace {
constexpr int kLightestGray = 0;
constexpr int kDarkestGray = 10;
}  // namespace

void GrayScaleShader::start() {
    engine::Renderer* rend = getComponent<engine::Renderer>();
    if (fade <= 0) {
        // The grey level is range-checked only on this path, both ends included.
        if (opacityGray < kLightestGray || opacityGray > kDarkestGray || !rend) return;
        // With the default baseUrl, level 3 loads "ShaderGray/shader_gray3".
        auto shader = engine::Resources::load<engine::Shader>(baseUrl + "shader_gray" + std::to_string(opacityGray));
        if (!shader) return;
        if (auto m = rend->material()) m->shader = shader;
        return;
    }
    if (!rend) return;
    auto shader = recuperaShader(fade);
    if (!shader) return;
    for (auto& m : rend->materials())
        if (m) m->shader = shader;
}

std::shared_ptr<engine::Shader> GrayScaleShader::recuperaShader(int fades) {
    // With the default path, level 3 and fade 2 give "ShaderGray/ShaderFade3/shader_gray02".
    return engine::Resources::load<engine::Shader>(baseUrlShader2 + std::to_string(opacityGray) + "/shader_gray0" +
                                                   std::to_string(fades));
}

ENGINE_REGISTER_COMPONENT(GrayScaleShader, r) {
    r.field("baseUrl", &GrayScaleShader::baseUrl);
    r.field("opacityGray", &GrayScaleShader::opacityGray);
    r.field("fade", &GrayScaleShader::fade);
    r.field("baseUrlShader2", &GrayScaleShader::baseUrlShader2);
    r.method("recuperaShader", &GrayScaleShader::recuperaShader);
}
