/*
 * A player's touch plays the pick-up sound, records the gem on the hero through a setter chosen by
 * the object's name, and then removes the object. The sparks have to come before the removal,
 * because they are placed at the gem's position. The hero and the effect catalogue are set up in
 * start, and set up on demand if a trigger finds them empty.
 */
#include "destruction/DiamantePreso.h"

#include <string>

#include "destruction/ExplosionThread.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/text.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

namespace {

constexpr int kGemSparkBlade = 430;

}  // namespace

void DiamantePreso::start() {
    // The pick-up sound is played by name, so it must be loaded even in a level without batteries.
    zStaticUtils::preloadSoundRuntime(z_nomi::snd_power_up, this);
    player = zStaticUtils::getPlayer();
    expThread = std::make_shared<ExplosionThread>(player.get());
}

void DiamantePreso::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    engine::SoundManager::playEffect(z_nomi::snd_power_up);
    if (!player) player = zStaticUtils::getPlayer();
    const std::string name = engine::toLowerAscii(object().name());
    using Setta = void (CharacterMove::*)();
    // The name is matched as a lower-case substring, so "Go_Diamante_2 (Clone)" picks
    // settaDiamante2. The first hit wins; a name without a hit sets nothing, yet the object is
    // still destroyed.
    const struct {
        const char* name;
        Setta setta;
    } gems[] = {{"go_diamante_1", &CharacterMove::settaDiamante1},
                {"go_diamante_2", &CharacterMove::settaDiamante2},
                {"go_diamante_3", &CharacterMove::settaDiamante3}};
    for (const auto& gem : gems) {
        if (name.find(gem.name) == std::string::npos) continue;
        (player.checked()->*gem.setta)();
        scintillaBlue();
        break;
    }
    engine::SceneObject::destroy(&object());
}

bool DiamantePreso::scintillaBlue() {
    const armSelect* equipped = armSelect::getInstance();
    if (!equipped || !equipped->Arm_sword() || equipped->Arm_sword()->Name1() != kGemSparkBlade) return false;
    if (!expThread) expThread = std::make_shared<ExplosionThread>(zStaticUtils::getPlayer());
    const engine::Vector3 at = object().position();
    // The 0 given as z has no effect: the yellow-sparks row takes its depth from the spawned copy.
    // With zero offsets the hero's facing does not matter either.
    expThread->exp_yellowScintille({at.x, at.y, 0}, 0, 0);
    return true;
}

ENGINE_REGISTER_COMPONENT(DiamantePreso, r) {
    r.method("scintillaBlue", &DiamantePreso::scintillaBlue);
}
