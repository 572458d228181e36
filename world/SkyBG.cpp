/*
 * Finds the view's left and right edges, then scales the object so its renderer's world bounds
 * match the view.
 */
#include "world/SkyBG.h"

#include "engine/camera.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "world/OrthographicScreenEdges.h"

void SkyBG::FindTheOrthographicCamera() { findOrthographicScreenEdges(m_Camera, LeftMostOfScreen, RightMostOfScreen); }

void SkyBG::start() {
    FindTheOrthographicCamera();
    engine::Camera* cam = m_Camera.get();
    auto* look = getComponent<engine::Renderer>();
    if (!cam || !look) return;
    const auto b = look->worldBounds();
    // A flat picture would divide by zero below.
    if (!b || b->size().x <= 0 || b->size().y <= 0) return;
    // Edges at -8 and 8 with a picture 4 wide give a scale of 16 / 4 = 4.
    object().setLocalScale({(RightMostOfScreen.x - LeftMostOfScreen.x) / b->size().x,
                            (2 * cam->orthographicSize) / b->size().y, 1});
}

ENGINE_REGISTER_COMPONENT(SkyBG, r) {
    r.field("m_Camera", &SkyBG::m_Camera);
    r.field("LeftMostOfScreen", &SkyBG::LeftMostOfScreen);
    r.field("RightMostOfScreen", &SkyBG::RightMostOfScreen);
}
