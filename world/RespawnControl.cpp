/*
 * Picks the respawn point nearest to the hero among eight slots, counting just those he has
 * reached or passed along x. start() fills the slots; each query with a hero position then runs
 * through scegli(), which writes one distance per slot into listaDistanze and lets
 * getPosizionePiuVicinaObj() return the index of the smallest. Slots and distances share the same
 * index, so an unusable slot is entered as -1 and not dropped.
 */
#include "world/RespawnControl.h"

#include <string>

#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

using engine::SceneObject;
using engine::Vector3;

namespace {
constexpr float kRespawnNessunaDistanza = -1;
constexpr float kRespawnLontanissimo = 1e10f;
}  // namespace

void RespawnControl::start() {
    player = zStaticUtils::getPlayer();
    // The slots must be filled before the loop below copies them, since listaObj receives the
    // references as they stand.
    getPuntiDiRespawn();
    for (const auto* point : punti()) listaObj.push_back(*point);
}

void RespawnControl::getPuntiDiRespawn() {
    panelRestartPosition = SceneObject::find("PanelRestartPosition");
    const std::vector<engine::Ref<SceneObject>*> slots = punti();
    // Slots already set are kept; an empty slot 0 is looked up as "RespawnPoint1", an empty slot 7
    // as "RespawnPoint8".
    for (int i = 0; i < kPunti; ++i)
        if (!*slots[i]) *slots[i] = SceneObject::find("RespawnPoint" + std::to_string(i + 1));
}

std::vector<engine::Ref<SceneObject>*> RespawnControl::punti() {
    // These point to the fields themselves, so writing through them fills the component; they are
    // valid only as long as it lives.
    return {&respawn1, &respawn2, &respawn3, &respawn4, &respawn5, &respawn6, &respawn7, &respawn8};
}

float RespawnControl::distanceFromPoint(const SceneObject* posizioneRespawn) const {
    CharacterMove* hero = player.get();
    if (!hero) hero = zStaticUtils::getPlayer();
    if (!hero || !hero->gameObject()) return kRespawnNessunaDistanza;
    return distanceFromPoint(posizioneRespawn, hero->object().position());
}

float RespawnControl::distanceFromPoint(const SceneObject* p, Vector3 heroAt) const {
    if (!engine::exists(p)) return kRespawnNessunaDistanza;
    const Vector3 at = p->position();
    // A point ahead of the hero on x is ruled out, however near; one at exactly his x counts.
    if (heroAt.x < at.x) return kRespawnNessunaDistanza;
    return Vector3::distance(at, heroAt);
}

SceneObject* RespawnControl::getPosizionePiuVicina() {
    CharacterMove* hero = player.get();
    if (!hero) hero = zStaticUtils::getPlayer();
    if (!hero || !hero->gameObject()) {
        // Overwrites the distances so that none from an earlier query remain.
        listaDistanze.assign(kPunti, kRespawnNessunaDistanza);
        return nullptr;
    }
    return scegli(hero->object().position());
}

SceneObject* RespawnControl::getPosizionePiuVicina(Vector3 heroAt) { return scegli(heroAt); }

SceneObject* RespawnControl::scegli(Vector3 heroAt) {
    listaDistanze.clear();
    const std::vector<engine::Ref<SceneObject>*> slots = punti();
    for (const auto* point : slots) listaDistanze.push_back(distanceFromPoint(point->get(), heroAt));
    const int i = getPosizionePiuVicinaObj();
    // The fields and listaObj are aligned; reading the field also serves a
    // point set after start.
    return i < 0 ? nullptr : slots[i]->get();
}

int RespawnControl::getPosizionePiuVicinaObj() const {
    float best = kRespawnLontanissimo;
    int found = -1;
    for (int i = 0; i < static_cast<int>(listaDistanze.size()); ++i) {
        const float d = listaDistanze[i];
        // With the hero at x 50 and points at 10, 45 and 60 on his level, the distances are 40, 5
        // and -1, so index 1 wins. The strict comparison keeps the lower index on a tie.
        if (d != kRespawnNessunaDistanza && d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

bool RespawnControl::isShowPanelRespawn() {
    // The result is true with or without a panel to show.
    if (SceneObject* panel = panelRestartPosition.get()) panel->setActive(true);
    return true;
}

ENGINE_REGISTER_COMPONENT(RespawnControl, r) {
    r.field("respawn1", &RespawnControl::respawn1);
    r.field("respawn2", &RespawnControl::respawn2);
    r.field("respawn3", &RespawnControl::respawn3);
    r.field("respawn4", &RespawnControl::respawn4);
    r.field("respawn5", &RespawnControl::respawn5);
    r.field("respawn6", &RespawnControl::respawn6);
    r.field("respawn7", &RespawnControl::respawn7);
    r.field("respawn8", &RespawnControl::respawn8);
    r.field("panelRestartPosition", &RespawnControl::panelRestartPosition);
    r.method("isShowPanelRespawn", &RespawnControl::isShowPanelRespawn);
}
