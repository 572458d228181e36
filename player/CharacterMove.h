#pragma once

#include <array>
#include <memory>

#include "engine/component.h"
#include "engine/object_ref.h"
#include "player/AdaptorPlayer.h"

namespace engine {
class Animator;
}

// The hero's controller, on the scene object "Player". Other subsystems read
// its public fields and call its commands.
class CharacterMove : public engine::Component {
public:
    // The hero takes input; false while the second playable character is steered.
    bool enablePlayerMove = true;
    // Slow motion is running.
    bool slowOn = false;

    // The hero faces left (turned).
    bool haRuotato = false;
    // The hero died; never cleared (the scene is reloaded).
    bool isPlayerDead = false;
    // The ball game (gravity flip) is on.
    bool gioco_palla_UpDown = false;

    // The object tagged "directionWater": the axis handed to the mover's knock-back impulses.
    engine::Ref<engine::SceneObject> directionWater;
    // The hero's health record.
    std::shared_ptr<AdaptorPlayer> autoPlayer = std::make_shared<AdaptorPlayer>();

    // --- projectile catalogue and shot pools ---
    // Templates the weapons in hand fire, loaded by resource path at level start.
    engine::Ref<engine::SceneObject> proiectile1;
    engine::Ref<engine::SceneObject> missileTipo1;
    engine::Ref<engine::SceneObject> proiettile_machine_gun_laser;
    engine::Ref<engine::SceneObject> proiettile_pistol_dark;
    engine::Ref<engine::SceneObject> proiettile_pistol_explosion_laser;
    engine::Ref<engine::SceneObject> green_super_fire_colpo;
    engine::Ref<engine::SceneObject> proiettile_launcher_granade;
    engine::Ref<engine::SceneObject> proiettile_pistol_granade;
    engine::Ref<engine::SceneObject> proiettile_1_rifle_demolition;
    engine::Ref<engine::SceneObject> proiettile_2_rifle_demolition;
    engine::Ref<engine::SceneObject> proiettile_bazooka;
    engine::Ref<engine::SceneObject> proiettile_rifle_laser;
    engine::Ref<engine::SceneObject> proiettile_super_rifle_laser;
    engine::Ref<engine::SceneObject> proiettile_super_rifle_laser2;
    engine::Ref<engine::SceneObject> proiettile_rifle_double_laser;
    engine::Ref<engine::SceneObject> proiettile_machine_gun_331;
    engine::Ref<engine::SceneObject> super_proiettile_pistol_dark;
    // The object that carries the level's pool registry.
    engine::Ref<engine::SceneObject> poolerList;

    engine::SceneObject* getProiectile1() const { return proiectile1.get(); }
    engine::SceneObject* getMissileTipo1() const { return missileTipo1.get(); }
    engine::SceneObject* getProiettile_machine_gun_laser() const { return proiettile_machine_gun_laser.get(); }
    engine::SceneObject* getProiettile_pistol_dark() const { return proiettile_pistol_dark.get(); }
    engine::SceneObject* getProiettile_pistol_explosion_laser() const { return proiettile_pistol_explosion_laser.get(); }
    engine::SceneObject* get_green_fire_super_colpo() const { return green_super_fire_colpo.get(); }
    engine::SceneObject* get_proiettile_launcher_granade() const { return proiettile_launcher_granade.get(); }
    engine::SceneObject* get_proiettile_pistol_granade() const { return proiettile_pistol_granade.get(); }
    engine::SceneObject* get_proiettile_1_rifle_demolition() const { return proiettile_1_rifle_demolition.get(); }
    engine::SceneObject* get_proiettile_2_rifle_demolition() const { return proiettile_2_rifle_demolition.get(); }
    engine::SceneObject* get_proiettile_bazooka() const { return proiettile_bazooka.get(); }
    engine::SceneObject* get_proiettile_rifle_laser() const { return proiettile_rifle_laser.get(); }
    engine::SceneObject* get_proiettile_super_rifle_laserr() const { return proiettile_super_rifle_laser.get(); }
    engine::SceneObject* get_proiettile_super_rifle_laser2() const { return proiettile_super_rifle_laser2.get(); }
    engine::SceneObject* get_proiettile_rifle_double_laser() const { return proiettile_rifle_double_laser.get(); }
    engine::SceneObject* get_proiettile_machine_gun_331() const { return proiettile_machine_gun_331.get(); }
    engine::SceneObject* get_super_proiettile_pistol_dark() const { return super_proiettile_pistol_dark.get(); }
    // Registers the template with the registry on poolerList, when that is set.
    void aggiungiProiettileAlPooler(const engine::Ref<engine::SceneObject>& colpo);

    // --- shot placement ---
    // Barrel counter of the double pistols (weapons 4 and 13).
    int doubleFirePistol = 0;
    // Placement at the muzzles and the blade's launch point is still to come;
    // for now the copies stay where they were made.
    void settaProtiettileFire(const engine::Ref<engine::SceneObject>& bullet01, float xOff, float yOff);
    void settaProtiettileFire2(const engine::Ref<engine::SceneObject>& bullet02);
    void settaProtiettileFire_SWORD(const engine::Ref<engine::SceneObject>& bullet01, float offsetY);

    // --- sword fighting ---
    // The blade's animation player.
    engine::Ref<engine::Animator> animatorSword;
    // No shot while a blade's laser super strike runs.
    bool isStopFire = false;
    // The laser object of the blade's super strike.
    engine::Ref<engine::SceneObject> laserSword;
    engine::Animator* getAnimatorSword() const;
    // Ends the laser super strike: clears isStopFire and destroys laserSword.
    void ripristinaFireSword();

    // Render width and height in pixels last applied; zeros until set.
    static inline std::array<float, 2> resolution{0, 0};

    bool getIsPlayerDead() const { return isPlayerDead; }
    bool getIsGiocoPalla() const { return gioco_palla_UpDown; }
    bool isSlowMotionInAction() const { return slowOn; }
    // Ends slow motion: the game runs on at time scale 1.15.
    void stopSlowMotionEffect();

    AdaptorPlayer* getAdaptorPlayer() const { return autoPlayer.get(); }
    engine::SceneObject* getDirectionWater() const;
    // PlayerInput.isRunnerGame of the object "pInput": an auto-runner level.
    bool isRunnerGame() const;
    // The main camera's orthographic size back to 8.
    void resetStandardCamera();
    // The hero dies.
    void DistruggiPlayer();
};
