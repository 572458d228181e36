#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A breakable block (wood, crate, glass, door, bones) with a 3D box collider.
// Breaking plays its material's sound and effect, drops the coins of a linked
// holder, and moves the block 2000 up, out of play; it is never destroyed.
class WoodsCrash : public engine::Component {
public:
    static constexpr const char* kSndWoods = "woods_crash_snd";
    // How far up a broken block goes.
    static constexpr float kOutOfPlay = 2000;

    // ---- scene fields
    bool isForceYffset = false;
    bool isBrutalCrashInitial = false;
    // Horizontal plank: a trigger the hero passes, solid while the hero stands on it.
    bool isHorizontal = false;
    // A crate block that breaks when the hero's capsule lands on it.
    bool isGameLeops = false;
    float exp_bones_offset_y = 0;
    int colpiDrago = 0;
    engine::Ref<engine::SceneObject> listaGeneratoriCasse;
    // Crate block: a "trap" breaks it and its generator makes a new crate.
    bool isCassa = false;
    // The crate body, the body of a new-wood or bones block, or the holder of its coins.
    engine::Ref<engine::SceneObject> CassaDaDistruggere;
    engine::Ref<CharacterMove> player;
    // "legno", "vetro", "porta_gialla", "legnoNew", "bones".
    std::string tipoDiEsplosione = "legno";
    float scale = 3;
    engine::Ref<engine::SceneObject> GeneratoreCassa;
    float offsetFromMine_X = 0;
    float offsetFromMine_Y = 0;
    engine::Ref<engine::SceneObject> poolerList;
    // The block has broken; it never breaks twice.
    bool isEsploso = false;

    float getOffsetFromMine_X() const { return offsetFromMine_X; }
    void setOffsetFromMine_X(float v) { offsetFromMine_X = v; }
    float getOffsetFromMine_Y() const { return offsetFromMine_Y; }
    void setOffsetFromMine_Y(float v) { offsetFromMine_Y = v; }

    // ---- life cycle and contacts
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // ---- breaking
    void startExp();
    void startExpLos();
    void calcolaEsplosioneCheck();
    void initExp();
    void expBones();
    void expBonesNormal();
    void exp_WOODS_NEW();
    void exp_WOODS_NEW_Normal();
    void exp_Woods_new_Thread();
    void explosion_Woods();
    void calculateAngle(engine::SceneObject* bone, float invertSpeed, float angle);
    // A dragon projectile (on the touching object's parent, or on the object
    // itself when it has none) explodes while hits remain; true when it did.
    bool checkExplosionDrago(engine::Collider& collider);
    bool isRunnerAndCollisionPlayer(engine::Collider& collider);
    void destroyAfter();
    void DestroyAllChild();
    void findCassaWithDelay() {}
    void reperimentoConDelay();
    void delayExit();

private:
    void placeEffect(engine::SceneObject& templ, bool randomTurn);
    void burstWoodsNew(bool facesLeft);
    void burstBones(bool facesLeft);
    bool heroFacesLeft();
    void setTrigger(bool on);
    void dropLinkedCoins();
};
