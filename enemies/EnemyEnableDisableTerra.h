#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;
class z_enemyFollowPlayer;

// A level object bound to one walking enemy: keeps it active only while the
// hero stands inside the enemy's patrol range widened by 65 on each side.
class EnemyEnableDisableTerra : public engine::Component {
public:
    static constexpr float kWiden = 65;
    static constexpr float kBindDelay = 0.1f;  // after the enemy took its range from its markers

    engine::Ref<engine::SceneObject> nemicoDaAttivareDisattivare;
    engine::Ref<z_enemyFollowPlayer> scriptAgganciato;
    engine::Ref<CharacterMove> player;
    float rangeXMax = 0;
    float rangeXMin = 0;
    bool isInformazioniRecuperate = false;

    void start() override;
    void fixedUpdate() override;

    bool isINRANGE() const;
    void recuperaInformazioniDealy();
};
