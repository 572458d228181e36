// Small reactions of an enemy that animation events may name: the sprite
// flash, the facing tests, a name cleaner and the fireball crash.
#include <string>

#include "enemies/EnemyColpito.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/sprite_tint.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"

namespace {

constexpr float kFlashSeconds = 0.2f;
constexpr float kFireballCrashDown = -100;

void effectsTint(engine::SceneObject* o, bool on) {
    // Both a missing object and one without a SpriteTint are passed over, so callers need no
    // tests.
    if (!o) return;
    if (auto* tint = o->getComponent<engine::SpriteTint>()) tint->setEnabled(on);
}

}  // namespace

void EnemyColpito::enableDisableShaderColpito(const engine::Ref<engine::SceneObject>& objectColpitoSPrite) {
    engine::SceneObject* given = objectColpitoSPrite.get();
    // The argument only decides whether to flash; the tint is switched on spritesFlash.
    if (!given || !given->getComponent<engine::SpriteTint>()) return;
    effectsTint(spritesFlash.get(), true);
    invoke(kFlashOffCall, kFlashSeconds);
}

void EnemyColpito::OffEffectSHader() { effectsTint(spritesFlash.get(), false); }

// Without a z_enemyFollowPlayer both facing tests give false, so a false here does not prove that
// the enemy faces left.
bool EnemyColpito::isNemicoGiratoADetra() const {
    const auto* brain = getComponent<z_enemyFollowPlayer>();
    return brain && brain->getRotateLeft_or_right() == girato_a_destra;
}

bool EnemyColpito::isNemicoGiratoASinistra() const {
    const auto* brain = getComponent<z_enemyFollowPlayer>();
    return brain && brain->getRotateLeft_or_right() == girato_a_sinistra;
}

std::string EnemyColpito::changeCharacterFromName(const std::string& name) {
    if (name.empty()) return {};
    static const std::string kSuffix = "_sprite";
    std::string out = name;
    // The search resumes at the place of the cut, so suffixes in a row all go. "ninja_sprite_red"
    // becomes "ninja_red", then "ninja red" below.
    for (std::size_t at = out.find(kSuffix); at != std::string::npos; at = out.find(kSuffix, at)) out.erase(at, kSuffix.size());
    // Must follow the removal: the suffix begins with an underscore and would no longer match.
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}

void EnemyColpito::destryoEnemy() {
    // As a trigger the box stops blocking the hero, who is pushed down next.
    if (auto* box = getComponent<engine::BoxCollider>()) box->isTrigger = true;
    if (CharacterMove* hero = player.get()) {
        hero->mover().impulseByAngle(hero->getDirectionWater(), 0, kFireballCrashDown);
        zStaticUtils::exp_red_big(&hero->object());
        hero->SferaDiFuocoActionOFF();
    }
    // Comes after the fireball is switched off; a repeated crash is stopped there by
    // isMortoSequenza.
    destroyWithCoins();
}
