#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}

// The level's respawn points, on the scene object "RespawnControl". The death
// panel and the checkpoint restart ask it for the point the hero passed last.
class RespawnControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> respawn1;
    engine::Ref<engine::SceneObject> respawn2;
    engine::Ref<engine::SceneObject> respawn3;
    engine::Ref<engine::SceneObject> respawn4;
    engine::Ref<engine::SceneObject> respawn5;
    engine::Ref<engine::SceneObject> respawn6;
    engine::Ref<engine::SceneObject> respawn7;
    engine::Ref<engine::SceneObject> respawn8;

    // Among the set points whose x is not greater than the hero's (the ones
    // passed), the nearest to the hero; the first of equals in order 1 to 8.
    // Nothing without a hero or when no point has been passed.
    engine::SceneObject* getPosizionePiuVicina() const;
    // The same choice for a hero at that place (a dead hero's body is moved away).
    engine::SceneObject* getPosizionePiuVicina(engine::Vector3 heroAt) const;
};
