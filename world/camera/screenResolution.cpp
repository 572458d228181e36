/*
 * Sets the main camera's aspect once; without a main camera nothing happens.
 */
#include "world/camera/screenResolution.h"

#include "engine/camera.h"

void screenResolution::start() {
    if (engine::Camera* cam = engine::Camera::main()) cam->setAspect(1.6666666f);
}

ENGINE_REGISTER_COMPONENT(screenResolution, r) {}
