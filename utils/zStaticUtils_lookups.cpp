/*
 * Finds the hero, the input object, tagged objects and children, and performs small actions on
 * what it finds. Most look-ups report failure as a null pointer or an empty list, so callers must
 * test the result; getCharacterMove is the one that throws when the hero object is absent. Child
 * searches cover direct children only, never deeper levels. The returned pointers belong to the
 * scene, and nothing is cached, so each call searches again.
 */
#include <stdexcept>
#include <string>

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "enemies/EnemyBullet.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

using engine::Ref;
using engine::SceneObject;

namespace {

}  // namespace

// ------------------------------------------------------------- hero look-ups

CharacterMove* zStaticUtils::getPlayer() {
    // An exception from the search is treated like a missing hero, so callers have only null to
    // test for.
    try {
        SceneObject* o = SceneObject::find(z_nomi::collison_player3d);
        return o ? o->getComponent<CharacterMove>() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// The strict counterpart of getPlayer: a missing object throws here, and errors from the search
// pass through. The result can still be null when the object has no CharacterMove.
CharacterMove* zStaticUtils::getCharacterMove() {
    SceneObject* o = SceneObject::find(z_nomi::collison_player3d);
    if (!o) throw engine::MissingReferenceError("no scene object named \"Player\"");
    return o->getComponent<CharacterMove>();
}

PlayerInput* zStaticUtils::getPlayerInput() {
    try {
        SceneObject* o = SceneObject::find(z_nomi::collison_pInput);
        return o ? o->getComponent<PlayerInput>() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

// Follows the flag set by changeCharacter: the hero's object while it may move, otherwise the
// second character's. p2 is used without a test, so it must be present whenever the hero's
// movement is off.
SceneObject* zStaticUtils::getCorrectPlayer(const Ref<CharacterMove>& p1, const Ref<Character_friend_script>& p2) {
    if (!p1) return nullptr;
    if (p1->enablePlayerMove) return &p1->object();
    return &p2->object();
}

// ------------------------------------------------------------ scene look-ups

SceneObject* zStaticUtils::getWithFindTag(const std::string& name, bool active) {
    try {
        SceneObject* o = SceneObject::findWithTag(name);
        if (o) o->setActive(active);
        return o;
    } catch (...) {
        return nullptr;
    }
}

SceneObject* zStaticUtils::firstWithTag(const std::string& tag) {
    try {
        return SceneObject::findWithTag(tag);
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}

SceneObject* zStaticUtils::getGestioneArea() { return firstWithTag("GestioneArea"); }

zStaticUtils::ObjectList zStaticUtils::getEnemyList() {
    ObjectList out;
    try {
        for (SceneObject* o : SceneObject::findGameObjectsWithTag(z_nomi::enemyTipe)) out.emplace_back(o);
    } catch (...) {
        // Drops what was gathered so far, so a failure gives an empty list and never a partial
        // one.
        out.clear();
    }
    return out;
}

std::string zStaticUtils::getSceneName() { return engine::SceneManager::current().activeSceneName(); }

// ----------------------------------------------------------------- children

zStaticUtils::ObjectList zStaticUtils::getChildList(const Ref<SceneObject>& padre) {
    ObjectList out;
    if (!padre) return out;
    for (SceneObject* c : padre->children()) out.emplace_back(c);
    return out;
}

// Accepts a missing parent, which lets calls be nested to go down several levels.
SceneObject* zStaticUtils::getFirstChild(const Ref<SceneObject>& padre) {
    if (!padre || padre->childCount() == 0) return nullptr;
    return padre->children().front();
}

// Matches by containment and ignores ASCII case: "pistol" finds a child called "Big_Pistol". The
// first match in child order wins, and an empty name matches the first child.
SceneObject* zStaticUtils::getChildFromName(const Ref<SceneObject>& padre, const std::string& nameChild) {
    if (!padre) return nullptr;
    const std::string wanted = engine::toLowerAscii(nameChild);
    for (SceneObject* c : padre->children())
        if (engine::toLowerAscii(c->name()).find(wanted) != std::string::npos) return c;
    return nullptr;
}

// Counts from 1, whereas getChildPosition counts from 0. With three children this accepts 1 to 3
// and the other 0 to 2, so the two cannot be exchanged without shifting the number.
SceneObject* zStaticUtils::getChildAt(const Ref<SceneObject>& padre, int position) {
    if (!padre || position < 1 || position > padre->childCount()) return nullptr;
    return padre->children()[position - 1];
}

SceneObject* zStaticUtils::getChildPosition(const Ref<SceneObject>& padre, int pos) {
    if (!padre || padre->childCount() == 0 || pos < 0 || pos >= padre->childCount()) return nullptr;
    return padre->children()[pos];
}

// The tag must match exactly, including case, unlike the name search above.
SceneObject* zStaticUtils::findChildFromTag(const Ref<SceneObject>& padre, const std::string& tagDaCercare) {
    if (!padre) return nullptr;
    for (SceneObject* c : padre->children())
        if (c->tag() == tagDaCercare) return c;
    return nullptr;
}

// ------------------------------------------------------ child and list actions

void zStaticUtils::recuperaFiglioEDeattivalo(const std::string& nomeFiglio, const Ref<SceneObject>& padre) {
    if (SceneObject* c = getChildFromName(padre, nomeFiglio)) c->setActive(false);
}

void zStaticUtils::rinfoderaPistolaCorrettoByPadre(const Ref<SceneObject>& padreGo) {
    if (!padreGo) return;
    // Matched by containment, in this order: a name may also take a child whose
    // name merely contains it ("rifle_laser" takes "super_rifle_laser_scheletro"
    // when that one comes first).
    static const std::string firearms[] = {
        z_nomi::goLauncher_granade, z_nomi::goMachin_gun_laser, "pistol_laser", z_nomi::goPistol_dark,
        z_nomi::goMachineGun331, z_nomi::goPistol_granade, z_nomi::goRifle_demolition, z_nomi::goBazooka,
        z_nomi::goRifle_laser, z_nomi::goBlack_double_laser, z_nomi::goArmaViola,
    };
    // One try surrounds the whole loop, so an exception ends the pass: the weapons already handled
    // stay off and the names after it are not tried.
    try {
        for (const std::string& name : firearms) recuperaFiglioEDeattivalo(name, padreGo);
    } catch (...) {
    }
}

// Empty references in the list are skipped, so it may hold objects that no longer exist.
void zStaticUtils::activeAllObject(const ObjectList* listaArmi, bool actives) {
    if (!listaArmi) return;
    for (const Ref<SceneObject>& o : *listaArmi)
        if (SceneObject* p = o.get()) p->setActive(actives);
}

void zStaticUtils::addGameoBjectToOther(const Ref<SceneObject>& padre, const Ref<SceneObject>& figlio) {
    if (!padre) return;
    try {
        // The first argument is the one that moves: padre is placed under figlio. If that throws,
        // the hierarchy change is dropped silently.
        padre->setParent(figlio.checked());
    } catch (...) {
    }
}

void zStaticUtils::set_childd_changeOrderLayer(const Ref<SceneObject>& padre, int orderLayer) {
    if (!padre) return;
    auto* own = padre->getComponent<engine::SpriteRenderer>();
    // The parent must have a sprite renderer of its own, and this is checked before any order is
    // written, so a failure changes nothing. Children without one are simply skipped.
    if (!own) throw engine::MissingReferenceError("\"" + padre->name() + "\" has no sprite renderer");
    own->sortingOrder = orderLayer;
    for (SceneObject* c : padre->children())
        if (auto* r = c->getComponent<engine::SpriteRenderer>()) r->sortingOrder = orderLayer;
}

void zStaticUtils::setBoxCollider2dEnable(const Ref<SceneObject>& gObject, bool enable) {
    if (!gObject) return;
    if (auto* box = gObject->getComponent<engine::BoxCollider2D>()) box->setEnabled(enable);
}

void zStaticUtils::enableDisableBool(bool) {}

// -------------------------------------------------------------------- tests

bool zStaticUtils::isEmptyList(const ObjectList* listaArmi) { return !listaArmi || listaArmi->empty(); }

z_enemyFollowPlayer* zStaticUtils::getEFPScript(const Ref<SceneObject>& enemy) {
    return enemy ? enemy->getComponent<z_enemyFollowPlayer>() : nullptr;
}

// The component decides, not the name or tag, so a new kind of enemy shot needs an EnemyBullet to
// be recognised.
bool zStaticUtils::isColpoEnemyBullet(const Ref<SceneObject>& bullet) {
    return bullet && bullet->getComponent<EnemyBullet>() != nullptr;
}

ENGINE_REGISTER_COMPONENT(zStaticUtils, r) {}
