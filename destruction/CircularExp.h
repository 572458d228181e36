#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/routine.h"

class CharacterMove;

// On an enemy's death-explosion template: a central explosion, once, and six
// pieces thrown outwards on every start.
class CircularExp : public engine::Component {
public:
    // A second effect copied at the explosion's place; optional. (scene)
    engine::Ref<engine::SceneObject> exploder;
    // Read by nothing. (scene)
    engine::Ref<engine::SceneObject> poolerList;
    float offsetStartY = 0;  // (scene)
    float offsetStartX = 0;  // (scene)
    engine::Ref<CharacterMove> player;
    // The central explosion; optional. (scene)
    engine::Ref<engine::SceneObject> exp;
    // The pieces, each with a TranslateFromAsset; the first six fly. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaElementExp;
    bool isExpStart = false;

    // A piece's launch.
    struct Throw {
        float speed;
        float angle;  // degrees about z
    };
    static const Throw kThrows[6];

    void start() override;
    // To (x + offsetStartX, y + offsetStartY, z) of the point.
    void posizoneEsplosione(engine::Vector3 posizioneEsplosione);
    void explosionStart();
    // The first child named like "exploder" fragments its sprite.
    void azionaExploder();

private:
    void centralExplosion(engine::Vector3 at);
    engine::Routine launchPiece(engine::Ref<engine::SceneObject> piece, Throw t);
};
