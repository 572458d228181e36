/*
 * Decides what a 3D contact does to the hero by walking through tag rules from top to bottom. Some
 * rules return at once, others fall through, so their order is part of the behaviour. The fireball
 * flag sferaFuoco shapes most outcomes: it breaks wood, and it turns enemy contacts that would
 * cost health into a bounce. The hero is looked up at start and again on demand if that reference
 * is empty.
 */
#include "player/CorpoCollisionePlayr.h"

#include <string>

#include "destruction/WoodsCrash.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"

namespace {

const std::string kTerrainUp = "terrainUp";
const std::string kSpine = "spine";
const std::string kEnemyMissile = "EnemyMissile";

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

}  // namespace

void CorpoCollisionePlayr::start() { player = zStaticUtils::getPlayer(); }

CharacterMove& CorpoCollisionePlayr::hero() {
    if (!player) player = zStaticUtils::getPlayer();
    return *player.checked();
}

void CorpoCollisionePlayr::onTriggerEnter(engine::Collider& other) {
    CharacterMove& h = hero();
    engine::SceneObject& o = other.object();
    const std::string tag = o.tag();

    if (tag == z_nomi::tag_punte) {
        h.DistruggiPlayer();
        return;
    }
    if (tag == z_nomi::woods_exp_cassa && h.sferaFuoco) {
        h.SferaDiFuocoActionOFF();
        // Only an object that carries WoodsCrash breaks and pushes the hero, yet the fireball ends
        // on this tag either way.
        if (auto* wood = o.getComponent<WoodsCrash>()) {
            wood->startExp();
            h.mover().impulseByAngle(h.getDirectionWater(), 0, -100);
        }
    }
    if (tag == z_nomi::woods_exp && h.sferaFuoco) {
        h.SferaDiFuocoActionOFF();
        if (auto* wood = o.getComponent<WoodsCrash>()) wood->startExp();
    }
    if (tag == z_nomi::terrain && !h.getIsGiocoPalla()) h.SferaDiFuocoActionOFF();
    // The ball game alone already makes isNuotaOrPalla true, so this rule comes down to the ball
    // game with getJumpNegativo true.
    if (tag == kTerrainUp && isNuotaOrPalla() && h.getJumpNegativo() && h.getIsGiocoPalla()) {
        h.DistruggiPlayer();
        return;
    }
    const bool sword = contains(tag, z_nomi::tag_sword_enemy.c_str());
    if (tag == "BloccoEsplosione" || tag == "missileBlock1" || sword || contains(tag, "Enem")) {
        zStaticUtils::applicazioneForzaContrariaAlNemico(&h, 30, &o);
        // A fireball only bounces off; the tests below still apply to it.
        if (!h.sferaFuoco) {
            // A shielded sword hit costs no health: the hero gets the push of 30 above, then this
            // one of 45. Unshielded, a sword takes 2 points and other enemy contacts take 1.
            if (sword && h.IsInShield()) {
                zStaticUtils::applicazioneForzaContrariaAlNemico(&h, 45, &o);
                return;
            }
            zStaticUtils::decreaseHelathPoints(&h, sword ? 2 : 1);
            return;
        }
    }
    // The tag EnemyMissile contains "Enem", so it gets this far only while sferaFuoco is set;
    // otherwise the branch above has returned.
    if (tag == kSpine || tag == kEnemyMissile) h.DistruggiPlayer();
}

void CorpoCollisionePlayr::decreaseHelathPoints() { zStaticUtils::decreaseHelathPoints(&hero()); }

void CorpoCollisionePlayr::setJumpDelay() { hero().jumpCount = 1; }

// Being const, it can't store a hero it had to look up, so it searches on each call until another
// method fills player. With no hero at all it throws rather than answering false.
bool CorpoCollisionePlayr::isNuotaOrPalla() const {
    const CharacterMove* h = player.get();
    if (!h) h = zStaticUtils::getPlayer();
    if (!h) throw engine::MissingReferenceError("no CharacterMove on \"Player\"");
    return h->getIsNuota() || h->getIsGiocoPalla() || h->isMotoscafo;
}

ENGINE_REGISTER_COMPONENT(CorpoCollisionePlayr, r) {
    r.field("player", &CorpoCollisionePlayr::player);
    r.method("decreaseHelathPoints", &CorpoCollisionePlayr::decreaseHelathPoints);
    r.method("setJumpDelay", &CorpoCollisionePlayr::setJumpDelay);
    r.method("isNuotaOrPalla", &CorpoCollisionePlayr::isNuotaOrPalla);
}
