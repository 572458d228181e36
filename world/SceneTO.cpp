/*
 * Opens an exit on contact. Both trigger callbacks lead to tocca, which asks apre about the gems
 * and the boss, then latches isGiaEntrato, halts the hero and activates loadingScene. Since
 * staying inside also counts, a condition met while the hero waits in the zone still opens it.
 */
#include "world/SceneTO.h"

#include "enemies/EnemyColpito.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;

void SceneTO::start() { playerX = zStaticUtils::getPlayer(); }

// The three gems are needed in either case. isBossIninfluente wins over isBossdeath; with neither
// set the exit stays shut, and an empty boss reference counts as not dead.
bool SceneTO::apre() const {
    const CharacterMove* hero = playerX.get();
    if (!hero) return false;
    const bool gemme = hero->getIsDiamante1() && hero->getIsDiamante2() && hero->getIsDiamante3();
    if (isBossIninfluente && gemme) return true;
    if (!isBossdeath || !gemme) return false;
    SceneObject* capo = boss.get();
    const EnemyColpito* enemy = capo ? capo->getComponent<EnemyColpito>() : nullptr;
    return enemy && enemy->isMortoOk();
}

// Only an opening uses the exit up: a hero who first comes without the gems
// can come back with them.
void SceneTO::tocca(engine::Collider& other) {
    if (isGiaEntrato || !other.compareTag("Player")) return;
    if (!apre()) return;
    // Set before anything else, so the next stay callback returns at the first test.
    isGiaEntrato = true;
    if (CharacterMove* hero = zStaticUtils::getPlayer()) {
        hero->setDisableInput(true);
        hero->stopCamminata();
    }
    if (SceneObject* loading = loadingScene.get()) loading->setActive(true);
}

ENGINE_REGISTER_COMPONENT(SceneTO, r) {
    r.field("isBossIninfluente", &SceneTO::isBossIninfluente);
    r.field("timeDelay", &SceneTO::timeDelay);
    r.field("loadingScene", &SceneTO::loadingScene);
    r.field("isBossdeath", &SceneTO::isBossdeath);
    r.field("boss", &SceneTO::boss);
    r.field("nameSceneTo", &SceneTO::nameSceneTo);
    r.field("nameSceneReturn", &SceneTO::nameSceneReturn);
    r.field("isGiaEntrato", &SceneTO::isGiaEntrato);
    r.method("cambioScena", &SceneTO::cambioScena);
}
