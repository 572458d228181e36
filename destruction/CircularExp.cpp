/*
 * Plays a death explosion at the object's position. explosionStart makes the central effect on its
 * first call only, then launches the pieces with the speeds and angles of kThrows on every call.
 * posizoneEsplosione moves the object itself, so it has to run before explosionStart for the
 * effects to appear at the wanted point. azionaExploder is a separate path that only sets off a
 * child's fragments.
 */
#include "destruction/CircularExp.h"

#include "destruction/AzionaExploded2d.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"
#include "engine/wait.h"
#include "player/CharacterMove.h"
#include "utils/TranslateFromAsset.h"
#include "utils/zStaticUtils.h"

// Matched by index to listaElementExp: piece 0 flies at speed 2 turned to 50 degrees, piece 3 at
// speed 3 turned to -170.
const CircularExp::Throw CircularExp::kThrows[6] = {{2, 50}, {3, -70}, {4, 92}, {3, -170}, {2, 120}, {1, -40}};

void CircularExp::start() { zStaticUtils::rotateAngleZ(&object(), static_cast<float>(zStaticUtils::randomRangeRotate(0, 360))); }

void CircularExp::posizoneEsplosione(engine::Vector3 p) { object().setPosition({p.x + offsetStartX, p.y + offsetStartY, p.z}); }

void CircularExp::explosionStart() {
    const engine::Vector3 at = object().position();
    // The flag is set even when exp is unset, so an effect assigned later would not play. The
    // exploder copy is made inside centralExplosion and therefore needs exp as well.
    if (!isExpStart) {
        isExpStart = true;
        if (exp) centralExplosion(at);
    }
    // A short list or an empty slot just skips that throw, and entries past the sixth are not
    // launched.
    for (std::size_t i = 0; i < std::size(kThrows); ++i)
        if (i < listaElementExp.size() && listaElementExp[i]) startRoutine(launchPiece(listaElementExp[i], kThrows[i]));
}

void CircularExp::centralExplosion(engine::Vector3 at) {
    player = zStaticUtils::getPlayer();
    const CharacterMove* hero = player.get();
    const engine::Ref<engine::SceneObject> pool = hero ? hero->poolerList : engine::Ref<engine::SceneObject>();
    engine::SceneObject* copy = zStaticUtils::istanziaDaPooler_1_objDefaultInst_2_pooler(exp, pool);
    copy->setPosition(at);
    if (copy->getComponent<engine::ParticleSystem>()) {
        engine::SceneObject* burst = engine::SceneObject::instantiate(*copy, at, copy->rotation());
        burst->getComponent<engine::ParticleSystem>()->play();
    }
    if (const engine::SceneObject* second = exploder.get()) engine::SceneObject::instantiate(*second, at, second->rotation());
}

engine::Routine CircularExp::launchPiece(engine::Ref<engine::SceneObject> piece, Throw t) {
    engine::SceneObject& p = *piece.checked();
    p.setActive(true);
    // Each launch starts again from the explosion's current position, so the same pieces can be
    // thrown more than once.
    p.setPosition(object().position());
    if (auto* mover = p.getComponent<TranslateFromAsset>()) mover->speed = t.speed;
    zStaticUtils::rotateAngleZ(piece, t.angle);
    co_await engine::wait::seconds(1);
}

void CircularExp::azionaExploder() {
    engine::SceneObject* child = zStaticUtils::getChildFromName(&object(), "exploder");
    if (!child) return;
    if (auto* fragments = child->getComponent<AzionaExploded2d>()) fragments->azionaEsplosione();
}

ENGINE_REGISTER_COMPONENT(CircularExp, r) {
    r.field("exploder", &CircularExp::exploder);
    r.field("poolerList", &CircularExp::poolerList);
    r.field("offsetStartY", &CircularExp::offsetStartY);
    r.field("offsetStartX", &CircularExp::offsetStartX);
    r.field("exp", &CircularExp::exp);
    r.field("listaElementExp", &CircularExp::listaElementExp);
    r.field("isExpStart", &CircularExp::isExpStart);
    r.method("posizoneEsplosione", &CircularExp::posizoneEsplosione);
    r.method("explosionStart", &CircularExp::explosionStart);
    r.method("azionaExploder", &CircularExp::azionaExploder);
}
