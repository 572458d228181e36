#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class PlayerInput;

// A level trap: when its switches are all on, a button or a key releases it,
// or the hero touches it, it fires every ExplosionController of its list at
// once and removes the laser (and electric) barrier it guards. An enemy
// laser's trap also freezes the hero's wheel that stays in it.
class MultiExplosionScript : public engine::Component {
public:
    // The barrier the trap removes; while it is absent the trap does nothing. (scene)
    engine::Ref<engine::SceneObject> laserDaDistruggere;
    // Removed with it; optional. (scene)
    engine::Ref<engine::SceneObject> electricDaDistruggere;
    // Floor switches (GameButtonOnOff) that must all be on. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaBottoniAccesi;
    // The trap belongs to an enemy laser. (scene)
    bool isLaserEnemy = false;
    engine::Ref<PlayerInput> pInput;
    // The trap needs a key, and whether it has come. (scene)
    bool isKeyControl = false;
    bool isKeyExp = false;
    // The objects whose ExplosionController the trap fires. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaExplosion;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

    // A switch turned on: the trap goes off once every listed switch is on.
    void checkIfDestroyBlocco();
    // Release by switches or a button: DestroyedDelay 0.05 s later.
    void explosion();
    // Fires, and when it fired the trap switches itself off for good.
    void DestroyedDelay();
    void esplosioni();
    void setKeyExp(bool control);
    // An enemy laser's trap stops the hero's mover for good; any other trap does nothing.
    void speedZero();

private:
    // True when the trap fired.
    bool fire();
};
