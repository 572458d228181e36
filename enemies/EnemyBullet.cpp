// Life, aiming, flight, the self-destruct check and the explosions of an enemy bullet.
#include "enemies/EnemyBullet.h"

#include <cmath>

#include "destruction/ExplosionThread.h"
#include "enemies/MultiEnemyBullet.h"
#include "enemies/swallowed.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "player/CharacterMove.h"
#include "shell/PrelodSounFx.h"
#include "utils/PoolerList.h"
#include "utils/zStaticUtils.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {
// Stands in when the content leaves speed at exactly 0; fixedUpdate multiplies speed by the frame
// time, so it is a distance per unit of time.
constexpr float kEnemyBulletDefaultSpeed = 500;
// Delay before destroyMissile looks again at a bullet that was still on screen.
constexpr float kEnemyBulletRecheck = 4;
// Delay between enabling a bullet and the call of enableCheckEnemyBullet.
constexpr float kEnemyBulletEnemyGrace = 0.1f;
// The hero must stand this far ahead on the enemy's facing side for an aimed shot.
constexpr float kEnemyBulletAheadMargin = 5;
constexpr float kEnemyBulletNormalRise = 0.7f;
constexpr const char* kEnemyBulletBrownEnemy = "marrone";
constexpr const char* kEnemyBulletBrownSound = "vemtrol";

// A plain copy of a random enemy explosion at `at`; nothing when the content has none.
void enemyBulletRandomExplosion(Vector3 at) {
    const zStaticUtils::TemplateList list = zStaticUtils::getInstance_EslopsioniNemico();
    if (!list || list->empty()) {
        engine::Log::error("EnemyBullet: no enemy explosion templates (\"EsplosioniBuy\" names with \"nemico\")");
        return;
    }
    // The index stays in the list as long as range leaves out its upper end: three templates must
    // give 0, 1 or 2.
    const auto i = static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(list->size())));
    SceneObject* t = (*list)[i].get();
    // An empty slot is passed over silently, unlike an empty list, which is logged.
    if (!t) return;
    SceneObject* copy = SceneObject::instantiate(*t);
    copy->setPosition(at);
}
}  // namespace

// A speed or player that is already set is kept. Clearing isRedy holds the bullet still until one
// of the direction or rotation setters releases it.
void EnemyBullet::awake() {
    if (speed == 0) speed = kEnemyBulletDefaultSpeed;
    if (!player) player = zStaticUtils::getPlayer();
    isRedy = false;
}

// Takes the snapshot once per object. Tag, scale and speed can change during a life, and a later
// snapshot would carry those changes into the next one.
void EnemyBullet::rememberTemplate() {
    if (templateKept_) return;
    templateKept_ = true;
    templateTag_ = object().tag();
    templateScale_ = object().localScale();
    templateSpeed_ = speed;
}

// Undoes what the last life left behind: eseguiEsplosione sets speed to 0 and changes the tag, and
// particleStarExplosion hides the sprite and the trail. Because this runs on enabling, code that
// reuses a bullet must set its speed and direction after activating it; values set earlier are
// replaced or leave the bullet waiting with isRedy false.
void EnemyBullet::resetPerLife() {
    object().setTag(templateTag_);
    object().setLocalScale(templateScale_);
    speed = templateSpeed_;
    jCount = 1;
    isInExplosion = false;
    isRedy = false;
    isEnemyBulletCheck = false;
    if (sprite) {
        if (auto* r = sprite->getComponent<engine::SpriteRenderer>()) r->setEnabled(true);
    }
    if (engine::ParticleSystem* trail = scia.get()) trail->setEnabled(true);
}

void EnemyBullet::onEnable() {
    // The first enabling keeps the template's values; later ones bring them back.
    if (!templateKept_) {
        rememberTemplate();
    } else {
        resetPerLife();
        invoke("enableCheckEnemyBullet", kEnemyBulletEnemyGrace);
        // A shot's sound belongs to each of its lives; start plays the first
        // (pool stock is enabled once before its first life).
        if (hasStarted()) enemy_steps::swallowed(*this, "start sound", [&] { playStartSound(); });
    }
    // A kept pooler is reused on later lives; the search is made again only while the reference is
    // empty.
    if (!poolerList) poolerList = SceneObject::findWithTag(PoolerList::tag_pooler);
    autodestroy();
}

void EnemyBullet::start() {
    // A failing sound skips the look-ups too; parking and the enemy check still happen.
    enemy_steps::swallowed(*this, "start-up", [&] {
        playStartSound();
        poolerList = SceneObject::findWithTag(PoolerList::tag_pooler);
        player = zStaticUtils::getPlayer();
        thredExp = std::make_shared<ExplosionThread>(player.get());
        // The direction is taken once, from the positions at this moment, so the bullet flies
        // straight and doesn't follow a target that moves.
        if (target_Asse) normalizeDirection_Asse = (target_Asse->position() - object().position()).normalized();
        autodestroy();
    });
    // A lead bullet is parked far away in z and fixedUpdate skips it, so it stays there. Its x and
    // y are kept.
    if (isCapoMulti) {
        const Vector3 p = object().position();
        object().setPosition({p.x, p.y, -1000});
    }
    // Revivals arm this in onEnable; start runs once.
    if (!isInvoking("enableCheckEnemyBullet")) invoke("enableCheckEnemyBullet", kEnemyBulletEnemyGrace);
}

void EnemyBullet::fixedUpdate() {
    if (!isRedy || isCapoMulti) return;
    const float dt = engine::Time::deltaTime();
    const Vector3 p = object().position();
    // With a target the step can also change z, while the other path puts the bullet back to z 0
    // on every step. For a direction of (0.6, 0.8), speed 30 and a step of 0.02, the bullet moves
    // by 0.36 and 0.48.
    if (target_Asse) {
        object().setPosition(p + normalizeDirection_Asse * (speed * dt));
    } else {
        object().setPosition({p.x + _direction.x * speed * dt, p.y + _direction.y * speed * dt, 0});
    }
}

// With a target_Asse the values are stored as given, so their length multiplies the speed, and the
// object isn't turned. Otherwise the direction is reduced to length 1 and the object turned to
// match: (0, 5) becomes (0, 1) and 90 degrees.
void EnemyBullet::setDirection(float x, float y) {
    if (target_Asse) {
        normalizeDirection_Asse = {x, y, 0};
    } else {
        _direction = engine::Vector2{x, y}.normalized();
        zStaticUtils::rotateAngleZ(&object(), std::atan2(y, x) * engine::kRad2Deg);
    }
    isRedy = true;
}

void EnemyBullet::setDirectionWithEnemy(float x, float y, const Ref<SceneObject>& enem) {
    _direction = engine::Vector2{x, y}.normalized();
    zStaticUtils::rotateAngleZ(&object(), std::atan2(y, x) * engine::kRad2Deg);
    isRedy = true;
    // Must come after the aiming above, since it may replace both direction and angle with a level
    // shot.
    getSpeedByRotateEnemy(enem, 0, &object());
}

// Leaves speed alone and changes only direction and angle. The aim is kept when the hero is at
// least 5 ahead on the side the enemy faces; otherwise the shot goes level that way. With the hero
// at x 10 and the enemy facing right, an enemy at 5 keeps its aim and one at 6 fires along (1, 0).
// Facing left, 15 keeps the aim and 14 fires along (-1, 0).
void EnemyBullet::getSpeedByRotateEnemy(const Ref<SceneObject>& enemyFollowPlayer, float, const Ref<SceneObject>&) {
    if (!player) player = zStaticUtils::getPlayer();
    if (!enemyFollowPlayer || !player) return;
    auto* brain = enemyFollowPlayer->getComponent<z_enemyFollowPlayer>();
    if (!brain) return;
    const float ex = enemyFollowPlayer->position().x;
    const float hx = player->object().position().x;
    if (brain->getRotateLeft_or_right() == isDestra && ex > hx - kEnemyBulletAheadMargin) {
        zStaticUtils::rotateAngleZ(&object(), 0);
        _direction = {1, 0};
    } else if (brain->getRotateLeft_or_right() == isSinistra && ex < hx + kEnemyBulletAheadMargin) {
        zStaticUtils::rotateAngleZ(&object(), 180);
        _direction = {-1, 0};
    }
}

// Turns the object and releases it. The vectors that fixedUpdate moves along aren't changed here.
void EnemyBullet::setRotation(float angleRotation) {
    zStaticUtils::rotateAngleZ(&object(), angleRotation);
    isRedy = true;
}

void EnemyBullet::setDirectionRotate(engine::Quaternion rotation) {
    object().setRotation(rotation);
    isRedy = true;
}

// Sets speed for this life only; the next enabling brings the template's speed back.
void EnemyBullet::setForceAngleAndStart(float angle, float speedX) {
    zStaticUtils::rotateAngleZ(&object(), angle);
    speed = speedX;
    isRedy = true;
}

void EnemyBullet::setRotationWhitEnem(float angle, const Ref<SceneObject>& enem, float speedX) {
    // A bullet marked isRaggiera keeps the angle it was given. For the others it may be mirrored
    // or replaced by 0, depending on where the hero stands.
    if (!isRaggiera) angle = getOppositAngleFromEnemy(enem, 0, angle);
    zStaticUtils::rotateAngleZ(&object(), angle);
    speed = speedX;
    isRedy = true;
}

// Gives the angle as it is for an enemy facing right, its opposite for one facing left, and 0 when
// the hero isn't more than 5 ahead or a reference is missing. With the hero at x 20, the enemy
// facing right and an angle of 30, an enemy at 14 gives 30 and one at 16 gives 0. At exactly 15
// the result is 0, whereas getSpeedByRotateEnemy keeps the aim at that distance.
float EnemyBullet::getOppositAngleFromEnemy(const Ref<SceneObject>& enemyFollowPlayer, float, float angle) {
    if (!enemyFollowPlayer) return 0;
    if (!player) player = zStaticUtils::getPlayer();
    if (!player) return 0;
    auto* brain = enemyFollowPlayer->getComponent<z_enemyFollowPlayer>();
    if (!brain) return 0;
    const float ex = enemyFollowPlayer->position().x;
    const float hx = player->object().position().x;
    if (brain->getRotateLeft_or_right() == isDestra) return ex < hx - kEnemyBulletAheadMargin ? angle : 0;
    if (brain->getRotateLeft_or_right() == isSinistra) {
        return ex > hx + kEnemyBulletAheadMargin ? zStaticUtils::calcolaAngoloOpposto(angle) : 0;
    }
    return 0;
}

void EnemyBullet::autodestroy() { invoke("destroyMissile", autoDestroyTime); }

void EnemyBullet::canceInvokeAutodestroy() { cancelInvoke("destroyMissile"); }

// Runs when the life time is over, but retires the bullet only once it has left the view; until
// then it arms itself again. isNotAutodestroy ends the chain, because the return comes before the
// new invoke.
void EnemyBullet::destroyMissile() {
    if (isNotAutodestroy) return;
    multipleExpFinale();
    if (isOutOfScreen()) {
        playEsplosioneOnly();
        deactivate();
        return;
    }
    invoke("destroyMissile", kEnemyBulletRecheck);
}

// Judges the object's position alone, not its size, so a large sprite can count as outside while
// part of it still shows. A point exactly on the edge counts as inside. Without a main camera the
// answer is false, so destroyMissile goes on checking instead of retiring the bullet. min and max
// keep the bounds of the last call.
bool EnemyBullet::isOutOfScreen() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const Vector3 lo = cam->viewportToWorldPoint({0, 0, 0});
    const Vector3 hi = cam->viewportToWorldPoint({1, 1, 0});
    min = {lo.x, lo.y};
    max = {hi.x, hi.y};
    const Vector3 p = object().position();
    return p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y;
}

void EnemyBullet::outOfScreen() {
    if (isOutOfScreen()) deactivate();
}

// Switching off instead of destroying lets the same object be enabled again, when onEnable
// restores its template values.
void EnemyBullet::deactivate() { object().setActive(false); }

void EnemyBullet::precaricaSuonoStringaDaResources() {
    // The flag isn't among the values resetPerLife restores, so the sound is loaded once for the
    // object and not once for each life.
    if (isPrecaricato) return;
    zStaticUtils::preloadSoundRuntime(sound_start, this);
    isPrecaricato = true;
}

void EnemyBullet::playStartSound() {
    // The loading happens even when isPlaySound is off; that flag only decides whether the sound
    // is heard.
    precaricaSuonoStringaDaResources();
    if (isPlaySound) engine::SoundManager::playEffect(sound_start);
}

void EnemyBullet::playAudioInBaseAlNemico(const std::string& nomeNemico) {
    if (nomeNemico == kEnemyBulletBrownEnemy) engine::SoundManager::playEffect(kEnemyBulletBrownSound);
}

void EnemyBullet::multipleExpFinale() {
    SceneObject* carrierTemplate = multiFireExplosion.get();
    // The template is tested before a copy is requested, so an explosion without MultiEnemyBullet
    // costs no pooled object.
    if (!carrierTemplate || !carrierTemplate->getComponent<MultiEnemyBullet>()) return;
    SceneObject* copy = zStaticUtils::istanziaDaPooler_EXPLOSIONE2(multiFireExplosion, poolerList);
    if (!copy) return;
    const Vector3 at = object().position();
    copy->setPosition(at);
    auto* carrier = copy->getComponent<MultiEnemyBullet>();
    if (!carrier) return;
    // Handed over before the launch, so the carrier already knows its enemy when
    // lanciaColpiAfterEsplosione runs.
    carrier->enemyAnim3dSet = enemyFPlayer;
    carrier->lanciaColpiAfterEsplosione(at, &object());
}

void EnemyBullet::stopAllCorutine() {
    if (!isMultiStopCorutine) return;
    if (auto* carrier = object().getComponent<MultiEnemyBullet>()) carrier->stopAllCorutine();
}

// Ends the bullet with one of three explosions but doesn't hurt the hero. A selected explosion
// comes first, then the big yellow one, and both switch the bullet off. The last case only shows
// an explosion, and only on screen, leaving the object active. The pending destroyMissile is
// cancelled first so that it can't run again on a bullet that has already exploded.
void EnemyBullet::playEsplosioneOnly() {
    cancelInvoke("destroyMissile");
    multipleExpFinale();
    if (esplosioneSelezionata) {
        colliderExplosion();
        deactivate();
    } else if (tipoEsplosione == exp_gialla_big) {
        // start normally creates this helper, but a failed start-up step or a call before start
        // leaves it empty.
        if (!thredExp) thredExp = std::make_shared<ExplosionThread>(player.get());
        thredExp->exp_yellow_big(object().position(), 0, 0);
        deactivate();
    } else if (!isOutOfScreen()) {
        zStaticUtils::exp_yellow_big(&object());
    }
}

// Chooses among the same explosions as playEsplosioneOnly, but doesn't launch the shots of
// multiFireExplosion.
void EnemyBullet::playEsplosioneOnlyFromSpada() {
    cancelInvoke("destroyMissile");
    if (esplosioneSelezionata) {
        colliderExplosion();
        // Keeps the object on after the selected explosion, where playEsplosioneOnly switches it
        // off.
        object().setActive(true);
    } else if (tipoEsplosione == exp_gialla_big) {
        if (!thredExp) thredExp = std::make_shared<ExplosionThread>(player.get());
        thredExp->exp_yellow_big(object().position(), 0, 0);
        deactivate();
    } else if (!isOutOfScreen()) {
        zStaticUtils::exp_yellow_big(&object());
    }
}

void EnemyBullet::colliderExplosion() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const Vector3 v = cam->worldToViewportPoint(object().position());
    // Asks for a copy only when the position is strictly inside the view. A point exactly on the
    // edge gets no explosion here, although isOutOfScreen still counts it as on screen.
    if (!(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1)) return;
    SceneObject* copy = zStaticUtils::istanziaDaPooler_EXPLOSIONE2(esplosioneSelezionata, poolerList);
    if (!copy) return;
    copy->setPosition(object().position());
    if (auto* sound = copy->getComponent<PrelodSounFx>()) sound->startSound();
    zStaticUtils::instanziaExpObjectOffsetInterno(copy);
}

void EnemyBullet::playEsplosione() {
    playEsplosioneOnly();
    decreaseHelathPoints();
    if (esplosioneSelezionata) {
        deactivate();
    } else if (tipoEsplosione == exp_gialla_big) {
        // thredExp needs no test: playEsplosioneOnly has just taken the same branch and created it
        // if it was empty.
        thredExp->exp_yellow_big(object().position(), 0, 0);
        deactivate();
    } else if (!isOutOfScreen()) {
        zStaticUtils::exp_yellow_big(&object());
    }
}

// Looks the hero up afresh instead of using the player field, so it doesn't depend on awake or
// start having found him.
void EnemyBullet::decreaseHelathPoints() { zStaticUtils::decreaseHelathPoints(zStaticUtils::getPlayer()); }

// Stops the bullet in place and leaves it active. The new tag means a search by the old one no
// longer finds it; resetPerLife restores tag and speed on the next enabling.
void EnemyBullet::eseguiEsplosione() {
    speed = 0;
    particleStarExplosion();
    object().setTag("layer");
}

void EnemyBullet::particleStarExplosion() {
    // isInExplosion allows one such explosion per life, and without a particle reference nothing
    // is hidden or shown.
    if (!particle || isInExplosion) return;
    // Switched off rather than removed: a pooled ball gets it back on its next life.
    if (engine::ParticleSystem* trail = scia.get()) {
        trail->stop(true, true);
        trail->setEnabled(false);
    }
    if (sprite) {
        if (auto* r = sprite->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
    }
    enemyBulletRandomExplosion(object().position());
    isInExplosion = true;
}

// Shows the explosion slightly above the bullet, so y 2 becomes 2.7. It doesn't touch the bullet
// or isInExplosion, so each call adds another explosion.
void EnemyBullet::esplosioneNormale() {
    const Vector3 p = object().position();
    enemyBulletRandomExplosion({p.x, p.y + kEnemyBulletNormalRise, p.z});
}

// The names destroyMissile and enableCheckEnemyBullet are also passed as text to invoke in this
// class, so a rename has to be made in both places.
ENGINE_REGISTER_COMPONENT(EnemyBullet, r) {
    r.field("isPlaySound", &EnemyBullet::isPlaySound);
    r.field("sound_start", &EnemyBullet::sound_start);
    r.field("isMultiStopCorutine", &EnemyBullet::isMultiStopCorutine);
    r.field("MEB_is_rotationAngle", &EnemyBullet::MEB_is_rotationAngle);
    r.field("isRaggiera", &EnemyBullet::isRaggiera);
    r.field("multiFireExplosion", &EnemyBullet::multiFireExplosion);
    r.field("isCapoMulti", &EnemyBullet::isCapoMulti);
    r.field("autoDestroyTime", &EnemyBullet::autoDestroyTime);
    r.field("isNotAutodestroy", &EnemyBullet::isNotAutodestroy);
    r.field("tipoEsplosione", &EnemyBullet::tipoEsplosione);
    r.field("speed", &EnemyBullet::speed);
    r.field("tag_chi_sono", &EnemyBullet::tag_chi_sono);
    r.field("scia", &EnemyBullet::scia);
    r.field("esplosioneSelezionata", &EnemyBullet::esplosioneSelezionata);
    r.field("sprite", &EnemyBullet::sprite);
    r.field("particle", &EnemyBullet::particle);
    r.field("target_Asse", &EnemyBullet::target_Asse);
    r.field("enemyFPlayer", &EnemyBullet::enemyFPlayer);
    r.method("canceInvokeAutodestroy", &EnemyBullet::canceInvokeAutodestroy);
    r.method("decreaseHelathPoints", &EnemyBullet::decreaseHelathPoints);
    r.method("destroyMissile", &EnemyBullet::destroyMissile);
    r.method("enableCheckEnemyBullet", &EnemyBullet::enableCheckEnemyBullet);
    r.method("outOfScreen", &EnemyBullet::outOfScreen);
    r.method("setjCount", &EnemyBullet::setjCount);
    r.method("getjCount", &EnemyBullet::getjCount);
    r.method("precaricaSuonoStringaDaResources", &EnemyBullet::precaricaSuonoStringaDaResources);
    r.method("playAudioInBaseAlNemico", &EnemyBullet::playAudioInBaseAlNemico);
    r.method("playEsplosioneOnlyFromSpada", &EnemyBullet::playEsplosioneOnlyFromSpada);
    r.method("multipleExpFinale", &EnemyBullet::multipleExpFinale);
    r.method("esplosioneNormale", &EnemyBullet::esplosioneNormale);
    r.method("stopAllCorutine", &EnemyBullet::stopAllCorutine);
}
