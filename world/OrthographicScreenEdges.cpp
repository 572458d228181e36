/*
 * Settles on a camera and projects two screen corners into the world.
 */
#include "world/OrthographicScreenEdges.h"

#include "engine/camera.h"

void findOrthographicScreenEdges(engine::Ref<engine::Camera>& camera, engine::Vector3& leftMost,
                                 engine::Vector3& rightMost) {
    // The camera found is stored in the caller's reference, so the next call skips the search.
    if (!camera)
        for (engine::Camera* cam : engine::Camera::allCameras())
            if (cam->orthographic) {
                camera = cam;
                break;
            }
    // Without a camera both outputs keep the caller's values.
    if (engine::Camera* cam = camera.get()) {
        leftMost = cam->screenToWorldPoint({0, 0, 0});
        rightMost = cam->screenToWorldPoint({static_cast<float>(engine::Screen::width()), 0, 0});
    }
}
