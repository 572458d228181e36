#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// A multi-shot effect: its bullet and explosion templates, and the burst a
// bullet releases where it ends.
class MultiEnemyBullet : public engine::Component {
public:
    // The enemy that fired; set by whoever fires or releases the burst.
    engine::Ref<engine::SceneObject> enemyAnim3dSet;
    std::vector<engine::Ref<engine::SceneObject>> l_bullet;
    std::vector<engine::Ref<engine::SceneObject>> l_exp;

    // Where the burst's bullets start, and who released it.
    engine::Vector3 posizioneDiPartenza{0, 0, 0};
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> padreFather;

    // A burst released by a bullet that ended at `posizionamento`: it starts 2 above.
    void lanciaColpiAfterEsplosione(engine::Vector3 posizionamento, const engine::Ref<engine::SceneObject>& padre);
    void stopAllCorutine();
};
