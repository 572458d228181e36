#include "world/camera/SmoothCameraFollow.h"

ENGINE_REGISTER_COMPONENT(SmoothCameraFollow, r) {
    r.field("stopFollow", &SmoothCameraFollow::stopFollow);
    r.field("lockCamera", &SmoothCameraFollow::lockCamera);
    r.field("targetFollow", &SmoothCameraFollow::targetFollow);
}
