#pragma once
// A small level built in code for the hero's tests: ground, the start
// point, "Player" with its controller and body parts, "pInput" with the
// capsule and the mover. Each test gets its own runtime and data folder,
// and the singletons the start-up touches go back to their start values.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/character_controller.h"
#include "engine/files.h"
#include "engine/game.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/prefs.h"
#include "engine/renderer.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Shared_secure.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armSelect.h"

#include "AnimatorStates.h"
#include "BoxObject.h"
#include "ScratchDataFolder.h"

namespace herotest {

using engine::SceneObject;
using engine::Vector3;

// The states the hero's animation players know.
inline std::shared_ptr<engine::AnimatorController> heroStates() {
    return controllerWithStates({"idle_lumb", "jump_lumb", "run_super", "lumbrin", "nuota_animation", "motoscafo_jump",
                                 "braccia_animation", "braccia_jumpp", "braccia_nuotata", "braccia_sposta_cassa"});
}

// The data folder of a device past its first level start, its player having
// left the assisted jump off (a first start switches it on), in both stores.
class DataFolder : public ScratchDataFolder {
public:
    DataFolder() {
        engine::Prefs::setString(z_nomi::isForceAssistedJump, "true");
        engine::Prefs::save();
        Shared_secure::saveToShared(z_nomi::isForceAssistedJump, "true");
    }
};

inline void resetSingletons() {
    armSelect* s = armSelect::getInstance();
    s->arm_fire1 = s->arm_fire2 = s->arm_sword = nullptr;
    s->isSword = false;
    s->currentArmSelect = 0;
    LevelList::getInstance()->soundOn = LevelList::getInstance()->musicOn = "true";
    MoneyScript* wallet = MoneyScript::getInstance();
    wallet->moneteInSessione = wallet->conis_whyte = wallet->coins_blue = wallet->coins_red = 0;
    CharacterMove::resolution = {0, 0};
}

class HeroScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    HeroScene() {
        engine::Log::setEcho(false);
        engine::Log::clear();
        resetSingletons();
        declareTags(game);
    }
    static void declareTags(engine::Game& g) {
        for (const char* tag : {"terrain", "BlobShadow", "?braccias", "corpotrasformazione", "bullet_pistol_one",
                                 "PlayerBulletTag", "missiletype1"})
            g.settings().declareTag(tag);
    }
    ~HeroScene() override { resetSingletons(); }

    // A box of the 3D world; top at the given height when it is ground.
    SceneObject* box(const std::string& name, Vector3 centre, Vector3 size, const std::string& tag = "terrain") {
        SceneObject* o = boxObject(*world, name, centre, size);
        o->setTag(tag);
        return o;
    }
    SceneObject* ground(float top = 0, float fromX = -100, float toX = 100) {
        return box("ground", {(fromX + toX) / 2, top - 0.5f, 0}, {toX - fromX, 1, 10});
    }
    SceneObject* child(SceneObject* parent, const std::string& name, Vector3 local = {}) {
        SceneObject* o = world->createObject(name, parent);
        o->setLocalPosition(local);
        return o;
    }
    engine::Animator* animatorOn(SceneObject* o) {
        auto* a = o->addComponent<engine::Animator>();
        a->setController(heroStates());
        return a;
    }

    // The hero: "pInput" with a capsule standing 2 units tall and the mover;
    // "Player" with its controller, body object, shadow, arms and animation players.
    void buildHero(Vector3 start = {0, 1.1f, 0}) {
        SceneObject* startPoint = world->createObject("POSIZIONE PLAYER");
        startPoint->setPosition(start);

        // The mover starts first, as in the levels.
        moverObject = world->createObject("pInput");
        moverObject->setActive(false);
        capsule = moverObject->addComponent<engine::CharacterController>();
        capsule->radius = 0.3f;
        capsule->height = 2;
        mover = moverObject->addComponent<PlayerInput>();
        moverObject->setActive(true);

        playerObject = world->createObject("Player");
        playerObject->setTag("Player");
        playerObject->setActive(false);
        hero = playerObject->addComponent<CharacterMove>();
        body = child(playerObject, "corpo");
        body->addComponent<engine::SpriteRenderer>();
        hero->corpoAnimal = body;
        SceneObject* walk = child(playerObject, "walk");
        animatorOn(walk);
        hero->animator_walk = walk;
        arms = child(playerObject, "bracciaAnimazione");
        animatorOn(arms);
        hero->bracciaAnimazione = arms;
        shadow = child(playerObject, "shadow");
        shadow->setTag("BlobShadow");
        shadow->addComponent<engine::SpriteRenderer>();
        SceneObject* wheel = child(playerObject, "ruota");
        wheel->addComponent<engine::SpriteRenderer>();
        hero->ruotaPlayer = wheel;
        playerObject->setActive(true);

    }

    // The same hero in another runtime (the pointers above then point into it).
    void buildHeroIn(engine::Game& other, Vector3 start = {0, 1.1f, 0}) {
        world = &other;
        declareTags(other);
        buildHero(start);
        world = &game;
    }

    // A fresh level in its own runtime for each case of a table: the helpers
    // above build into it while it lives. It declares the hero's tags and the
    // ones given, and holds the health bar "EnergiaFill".
    struct LocalLevel {
        HeroScene& t;
        engine::Game local;
        engine::Image* bar = nullptr;
        LocalLevel(HeroScene& owner, std::initializer_list<const char*> tags) : t(owner) {
            t.world = &local;
            declareTags(local);
            for (const char* tag : tags) local.settings().declareTag(tag);
            bar = local.createObject("EnergiaFill")->addComponent<engine::Image>();
        }
        ~LocalLevel() { t.world = &t.game; }
        LocalLevel(const LocalLevel&) = delete;
        LocalLevel& operator=(const LocalLevel&) = delete;
    };

    // Frames of real time until the mover's capsule rests on the ground.
    void settle(int frames = 30) { game.runFrames(frames, kFrame); }

    void press(const std::string& key) {
        engine::Input::pressKey(key);
        game.step(kFrame);
    }
    void release(const std::string& key) {
        engine::Input::releaseKey(key);
        game.step(kFrame);
    }

    DataFolder data;
    engine::Game game;
    // Where the helpers build.
    engine::Game* world = &game;
    SceneObject* playerObject = nullptr;
    SceneObject* moverObject = nullptr;
    SceneObject* body = nullptr;
    SceneObject* arms = nullptr;
    SceneObject* shadow = nullptr;
    CharacterMove* hero = nullptr;
    PlayerInput* mover = nullptr;
    engine::CharacterController* capsule = nullptr;
};

}  // namespace herotest
