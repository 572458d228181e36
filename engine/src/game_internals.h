#pragma once
// Engine-private operations shared by the runtime's source files.

#include "engine/game.h"

namespace engine {

struct GameInternals {
    static void registerCallbacks(Game& g, Component* c);
    static SceneObject* instantiateAt(Game& g, const SceneObject& original, Vector3 position, Quaternion rotation,
                                      SceneObject* parent);
    static void stopRoutine(const std::shared_ptr<RoutineState>& s);
};

}  // namespace engine
