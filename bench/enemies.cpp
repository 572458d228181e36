// Cost of one physics step of 500 awake walking enemies, each with its brain,
// its activation gate and an aiming flip part, while the hero paces to and fro
// among them so that they walk and turn. Each measured frame runs exactly one
// physics step.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "enemies/Animazione3d.h"
#include "enemies/EnemyEnableDisableTerra.h"
#include "enemies/EnemyFlipHorizontale.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"

using namespace engine;

namespace {

// Builds a crowd, lets it settle, then times further steps of the same length. The hero moves in
// the fixed update, so the enemies have a shifting target in the measured steps. buildScene also
// fills the shared brains list, which is read once after the timing to report how many enemies
// were still at work.
constexpr int kEnemies = 500;
constexpr int kSettleSteps = 50;
constexpr float kStep = Game::kFixedDeltaTime;

// Called once a scene: the 500 animators share this one controller.
std::shared_ptr<AnimatorController> enemyStates() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* name : {"walk", "idle", "attackA", "attackB"}) {
        AnimatorState s;
        s.name = name;
        s.loop = true;
        c->states.push_back(s);
    }
    return c;
}

// Paces the hero between x -6 and 6.
struct Pacer : Component {
    float direction = 1;
    void fixedUpdate() override {
        SceneObject& o = *gameObject();
        o.setPosition(o.position() + Vector3{direction * 6 * Time::deltaTime(), 0, 0});
        // The sign is set by side, not flipped, so a second step past the limit cannot turn the
        // hero outward again.
        if (o.position().x > 6) direction = -1;
        if (o.position().x < -6) direction = 1;
    }
};

// Pointers into the current run's Game; cleared on each build, as the library may run the
// benchmark several times.
std::vector<z_enemyFollowPlayer*> brains;

void buildScene(Game& game) {
    brains.clear();
    SceneObject* hero = game.createObject("Player");
    hero->setTag("Player");
    hero->addComponent<CharacterMove>()->setEnabled(false);
    hero->addComponent<Pacer>();
    auto states = enemyStates();
    for (int i = 0; i < kEnemies; ++i) {
        SceneObject* enemy = game.createObject("enemy");
        // Stays inactive until its components, fields and flip part are all in place.
        enemy->setActive(false);
        // Spaced 0.12 apart: enemy 0 at -30, 250 at 0, 499 at 29.88.
        enemy->setPosition({-30.0f + 60.0f * static_cast<float>(i) / kEnemies, 0.75f, 0});
        enemy->addComponent<Animator>()->setController(states);
        auto* anim = enemy->addComponent<Animazione3d>();
        anim->walk = "walk";
        anim->idle = "idle";
        // These five lists hold two entries each, one per attack; the names are also states of the
        // controller.
        anim->nomiAnimazioni = {"attackA", "attackB"};
        anim->quanteVolte = {2, 1};
        anim->listatempoDiRipetizione = {3, 5};
        anim->speedAnimazioni = {1, 1};
        anim->colpiPrefabs.resize(2);
        auto* brain = enemy->addComponent<z_enemyFollowPlayer>();
        brain->old_anim = enemy;
        // Far wider than the crowd's span and the hero's path.
        brain->rangeXMin = -100;
        brain->rangeXMax = 100;
        brain->is3d_Animation_type = true;
        brains.push_back(brain);
        SceneObject* part = game.createObject("flip", enemy);
        part->setLocalPosition({0, 1, 0});
        auto* flip = part->addComponent<EnemyFlipHorizontale>();
        flip->isFollowPlayer = true;
        flip->ruotaFaccia = true;
        enemy->setActive(true);
        // Not a child of the enemy, so switching the enemy off leaves its gate active.
        SceneObject* gate = game.createObject("gate");
        gate->addComponent<EnemyEnableDisableTerra>()->nemicoDaAttivareDisattivare = enemy;
    }
}

}  // namespace

ENGINE_REGISTER_COMPONENT(Pacer, r) {}

static void BM_EnemiesPhysicsStep(benchmark::State& state) {
    Log::setEcho(false);
    Game game;
    buildScene(game);
    // Past the gates' binding and the enemies' re-activation.
    for (int i = 0; i < kSettleSteps; ++i) game.step(kStep);
    for (auto _ : state) game.step(kStep);
    int awake = 0;
    // The conditional covers the whole && test; 500 means that no brain was off or held still.
    for (z_enemyFollowPlayer* b : brains) awake += b->isActiveAndEnabled() && b->isNemicoMuoviti() ? 1 : 0;
    state.counters["awake"] = awake;
}
BENCHMARK(BM_EnemiesPhysicsStep)->Unit(benchmark::kMicrosecond);
