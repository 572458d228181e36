/*
 * Handles both sides of a key puzzle through the hero, who holds the collected names and the whole
 * key. Touching a piece shows it in his slot, records its name, checks whether the set is complete
 * and removes the piece. Touching a lock clears the slot and calls apri, which acts only if he
 * holds the whole key. The pieces share no state with each other except through him.
 */
#include "world/KEY_PRESA.h"

#include "engine/physics3d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "player/CharacterMove.h"
#include "utils/AnimationFadeRecursively.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"

using engine::SceneObject;

namespace {
void keySlotShows(CharacterMove& hero, const engine::Ref<SceneObject>& picture) {
    // A picture without a sprite leaves the slot showing what it had.
    if (auto sprite = zStaticUtils::getSpriteFromGameObject(picture))
        z_UiUtils::setSpriteImage(hero.getKeyButton(), std::move(sprite));
}
}  // namespace

void KEY_PRESA::start() { player = zStaticUtils::getPlayer(); }

void KEY_PRESA::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    CharacterMove* hero = player.get();
    if (!hero || !hero->getKeyButton()) return;
    // An object stored with isChiaveTotalePresa set takes this branch too and is not collected.
    if (isScriptControl || isChiaveTotalePresa) {
        // The slot is cleared before apri and whatever its outcome, so touching a lock without the
        // whole key also empties the picture.
        keySlotShows(*hero, trasparente);
        apri();
        if (auto* fade = object().getComponent<AnimationFadeRecursively>()) SceneObject::destroy(fade);
        // With the fade removed, the alpha could be left at a part-faded value; setting it to 1
        // shows the lock fully.
        if (auto* sprite = object().getComponent<engine::SpriteRenderer>()) sprite->color.a = 1;
        return;
    }
    // This comes before the check for the whole set, whose own picture then replaces the piece's
    // when the set is complete.
    keySlotShows(*hero, &object());
    // The name must be recorded before the check below, which counts the names the hero holds,
    // this one included.
    if (SceneObject* piece = chiaveCorrente.get()) hero->settaChiaviPrese(piece->name());
    verificaChiaveTotalePresa();
    SceneObject::destroy(&object());
}

void KEY_PRESA::apri() {
    CharacterMove* hero = player.get();
    if (oggettiDaDistruggere.empty() || !hero || !hero->getChiaveTotalePresa()) return;
    for (const engine::Ref<SceneObject>& guarded : oggettiDaDistruggere)
        if (SceneObject* o = guarded.get()) SceneObject::destroy(o);
}

// With the names "a", "b" and "empty" the result is 2.
int KEY_PRESA::pezziNecessari() const {
    int count = 0;
    for (const std::string* name : {&key_1, &key_2, &key_3})
        if (*name != kKeyEmpty) ++count;
    return count;
}

void KEY_PRESA::verificaChiaveTotalePresa() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    const int needed = pezziNecessari();
    // Only the counts are compared, not the names, and they must be equal. Without the test for 0,
    // an object that names no pieces would complete a set for a hero who holds none.
    if (needed == 0 || static_cast<int>(hero->getChiaviPrese().size()) != needed) return;
    isChiaveTotalePresa = true;
    keySlotShows(*hero, key_total);
    hero->settaChiaveTotalPresa(key_total.get());
}

ENGINE_REGISTER_COMPONENT(KEY_PRESA, r) {
    r.field("isChiaveTotalePresa", &KEY_PRESA::isChiaveTotalePresa);
    r.field("isScriptControl", &KEY_PRESA::isScriptControl);
    r.field("trasparente", &KEY_PRESA::trasparente);
    r.field("oggettiDaDistruggere", &KEY_PRESA::oggettiDaDistruggere);
    r.field("player", &KEY_PRESA::player);
    r.field("chiaveCorrente", &KEY_PRESA::chiaveCorrente);
    r.field("key_total", &KEY_PRESA::key_total);
    r.field("key_1", &KEY_PRESA::key_1);
    r.field("key_2", &KEY_PRESA::key_2);
    r.field("key_3", &KEY_PRESA::key_3);
    r.method("apri", &KEY_PRESA::apri);
    r.method("verificaChiaveTotalePresa", &KEY_PRESA::verificaChiaveTotalePresa);
}
