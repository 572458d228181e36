/*
 * Throws the hero upward when he touches the sea bottom and, each frame, compares his height with
 * getFondoPositionUP to drive the splashes and the surface trigger. CollisionWatherUP links the
 * two: splashes need it inactive, and setActiveObj is called on it once he is high enough. The
 * splashes in update are the hero's own; this class's schizzi is a separate entry that clones a
 * shared effect.
 */
#include "world/collision_fondo_marno.h"

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/CollisionWatherUP.h"
#include "world/HeroPush.h"

namespace {
constexpr std::size_t kSeaBottomSplashItem = 1;
}  // namespace

void collision_fondo_marno::start() {
    if (!player) player = zStaticUtils::getPlayer();
}

void collision_fondo_marno::onTriggerEnter2D(engine::Collider2D& other) {
    if (!other.compareTag(z_nomi::collison_player)) return;
    CharacterMove* hero = player.get();
    if (!hero) return;
    // The animation depends on jump, so this test has to come before the next line clears it; the
    // other way round it would not play.
    if (hero->jump) zStaticUtils::playAnimation(hero->getAnimationWalk(), "motoscafo_jump");
    hero->jump = false;
    hero->jumpCount = 0;
    hero->SferaDiFuocoActionOFF();
    const engine::Vector2 up{0, 350};
    hero->rb.checked()->addForce(up);
    heropush::push(*hero, up, false);
}

void collision_fondo_marno::update() {
    CharacterMove* hero = player.get();
    if (!hero) return;
    const float b = hero->getFondoPositionUP();
    const float y = hero->object().position().y;
    CollisionWatherUP* surface = hero->getWaterUpScript();
    // With b at -10 the band runs from -11.4 to -8.5, both ends included.
    if (y >= b - 1.4f && y <= b + 1.5f && surface && !surface->getActiveObj()) {
        hero->schizzi();
        hero->schizzi();
    }
    // This range overlaps the splash band between b + 1 and b + 1.5. Since the splash test comes
    // first, a hero arriving there can still splash in the frame that switches the surface on.
    if (y >= b + 1 && surface) surface->setActiveObj();
}

void collision_fondo_marno::schizzi() {
    const zStaticUtils::TemplateList effects = zStaticUtils::getInstance_CrashTerrain();
    // A missing list, a list that is too short and an empty slot are tested in that order, because
    // each test relies on the one before it.
    if (!effects || effects->size() <= kSeaBottomSplashItem || !(*effects)[kSeaBottomSplashItem]) {
        engine::Log::error(describe() + ": \"Crashterrain\" has no second effect; no splash shown");
        return;
    }
    const engine::Vector3 own = object().position();
    engine::SceneObject* copy = engine::SceneObject::instantiate(*(*effects)[kSeaBottomSplashItem].get());
    copy->setPosition({player.checked()->object().position().x - 8.5f, own.y + 2, own.z});
}

void collision_fondo_marno::particleStarExplosion() {
    engine::ParticleSystem* ps = particle.get();
    if (!ps) return;
    if (auto* sprite = getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
    engine::SceneObject::destroy(&object(), ps->duration);
    ps->play();
}

ENGINE_REGISTER_COMPONENT(collision_fondo_marno, r) {
    r.field("player", &collision_fondo_marno::player);
    r.field("particle", &collision_fondo_marno::particle);
    r.method("schizzi", &collision_fondo_marno::schizzi);
    r.method("particleStarExplosion", &collision_fondo_marno::particleStarExplosion);
}
