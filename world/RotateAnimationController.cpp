#include "world/RotateAnimationController.h"

// Still to come: the rotation sequence with its sounds, delays and camera moves.
void RotateAnimationController::animationPlay() {}

ENGINE_REGISTER_COMPONENT(RotateAnimationController, r) { r.method("animationPlay", &RotateAnimationController::animationPlay); }
