#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

class CharacterMove;

// The motorboat's twin gun, on "Player" beside the hero's controller: two
// copies of the current gun model on the mount, both barrels fired on each
// attack, the gun type swapped at the pickups.
class Mots : public engine::Component {
public:
    static constexpr const char* motoscafo_arma_1 = "motoscafo_arma_1";
    static constexpr const char* motoscafo_arma_2 = "motoscafo_arma_2";
    static constexpr const char* motoscafo_arma_3 = "motoscafo_arma_3";
    static constexpr const char* baseUrl = "ArmiMotoscafo";

    // One gun type: its name and model template; the boat's guns never run dry.
    struct AmmoInstantiate {
        engine::Ref<engine::SceneObject> positionFire;
        std::string name;
        std::string nameAnimation;
        engine::Ref<engine::SceneObject> ammo;
        int bullet = 0;
        bool infinite = false;
        bool isPrimary = false;
        engine::Ref<engine::Animator> animatorPositionZero;
        std::string nameAnimatorZero;

        const std::string& Name1() const { return name; }
        void setName1(const std::string& n);
        engine::SceneObject* Ammo() const { return ammo.get(); }
        int Bullet() const { return bullet; }
        bool Infinite() const { return infinite; }

        // Plays nomeAnimazione + "_fire" from its start on padre's animation player.
        static void playAnimationFromObject(const engine::Ref<engine::SceneObject>& padre,
                                            const std::string& nomeAnimazione);
    };

    engine::Ref<engine::SceneObject> startPositionFire;  // (scene) not used
    engine::Ref<engine::SceneObject> corpoMotoscafo;     // (scene) its z angle turns the guns
    engine::Ref<CharacterMove> plr;
    std::shared_ptr<AmmoInstantiate> mots_arm_type_1_object;
    std::shared_ptr<AmmoInstantiate> mots_arm_type_2_object;
    std::shared_ptr<AmmoInstantiate> mots_arm_type_3_object;
    std::string currentArm;
    std::vector<std::shared_ptr<AmmoInstantiate>> listAmmo;
    engine::Ref<engine::SceneObject> posizione_arma_secondaria_motscafo;
    engine::Ref<engine::SceneObject> posizione_arma_primaria_motscafo;
    engine::Ref<engine::SceneObject> positionFire1;
    engine::Ref<engine::SceneObject> positionFire2;
    std::vector<engine::Ref<engine::SceneObject>> armiCorrentiIstanziate;

    void start() override;

    void recuperaMotsArm();
    void inizializzaAmmo();
    engine::SceneObject* istanziaGameobjectAmmoList(const std::string& nome);
    void setAmmoPositionInstance(const std::string& nome, const engine::Ref<engine::SceneObject>& figlioArma);
    void istanziaArma1_1_2();
    void istanziaArma2_1_2();
    void clearAmmo();
    void secletArma1();
    void secletArma2();

    void fireMotoscafo();
    void motoscafo_arma_1_fire_1();
    void motoscafo_arma_1_fire_2();
    void motoscafo_arma_2_fire_1();
    void motoscafo_arma_2_fire_2();
    void fireColpo() {}
    void addBulletCurrentAmmo(const std::string& nome);
    void settaBulletMax(const std::shared_ptr<AmmoInstantiate>& type, const std::string& nome);

private:
    void mountPair(const engine::SceneObject& model, engine::Vector3 first, engine::Vector3 second);
    // One barrel: k is 1 or 2; type 1 fires the blue shot, type 2 the red one.
    void fireBarrel(int type, int k);
};
