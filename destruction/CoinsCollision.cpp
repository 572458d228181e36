/*
 * Takes a coin from pickup to removal: its name gives kind and worth, the session total and wallet
 * are raised, the counters are refreshed, the effect plays, and the coin is hidden and later
 * destroyed. The coin's own 3D trigger and outside callers both arrive at particleStarExplosion,
 * where isInExplosion lets only the first pickup through. start has to make the pulses before a
 * pickup can animate a counter, and update then steps them for as long as the coin exists.
 */
#include "destruction/CoinsCollision.h"

#include "destruction/CoinsScale.h"
#include "engine/animator.h"
#include "engine/particle_system.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/renderer.h"
#include "engine/ui.h"
#include "shell/MoneyScript.h"
#include "utils/zStaticUtils.h"
#include "utils/z_UiUtils.h"
#include "utils/z_nomi.h"

using engine::SceneObject;

namespace {

struct CoinKind {
    int caso;
    int value;
};

// Turns a coin's name into its kind, numbered like the pulses, and its worth. If fattoreDiMoney
// were 10, argento would be worth 10 and platino 100. The match is exact, so a name with anything
// added to it counts as a plain coin worth 1.
CoinKind kindOf(const std::string& name) {
    const int f = MoneyScript::fattoreDiMoney;
    if (name == z_nomi::argento) return {2, f};
    if (name == z_nomi::platino) return {3, f * f};
    return {1, 1};
}

}  // namespace

CoinsCollision::CoinsCollision() = default;
// Copies the scene settings alone. The pulses, made_, isInExplosion and animatorCoins keep their
// defaults, so a copy of a coin already picked up can itself be picked up.
CoinsCollision::CoinsCollision(const CoinsCollision& o)
    : engine::Component(o),
      spriteCoins(o.spriteCoins),
      textCoinsWhite(o.textCoinsWhite),
      textCoinsBlue(o.textCoinsBlue),
      textCoinsRed(o.textCoinsRed),
      animatorContainer(o.animatorContainer),
      speedCoins(o.speedCoins) {}
CoinsCollision::~CoinsCollision() = default;

void CoinsCollision::start() {
    zStaticUtils::preloadSoundRuntimeAndPlay(kSound);
    settaAnimatorRuntime();
    // Only the white counter is tested: when it is unset, all three are looked up and any blue or
    // red one set in the scene is replaced.
    if (!textCoinsWhite) autoRetriveText();
    // Each pulse holds its counter's object, so this has to follow the look-up. A missing counter
    // gives a pulse with nothing to scale.
    makePulse(1, textCoinsWhite ? textCoinsWhite->gameObject() : nullptr);
    makePulse(2, textCoinsBlue ? textCoinsBlue->gameObject() : nullptr);
    makePulse(3, textCoinsRed ? textCoinsRed->gameObject() : nullptr);
    getScale(scales_[0]);
    getScale(scales_[1]);
    getScale(scales_[2]);
    if (animatorContainer) {
        animatorCoins = animatorContainer->getComponent<engine::Animator>();
        if (animatorCoins) animatorCoins->speed = speedCoins;
    }
}

void CoinsCollision::update() {
    // A pulse not made yet is idle, and its step does nothing.
    for (CoinsScale& s : scales_) s.ScaleUpdate();
}

void CoinsCollision::makePulse(int kind, SceneObject* counter) {
    scales_[kind - 1] = CoinsScale(counter);
    // Kind 1 sets bit 0, kind 2 bit 1 and kind 3 bit 2, so made_ is 7 once start has made them
    // all. pulse returns null for a kind whose bit is clear.
    made_ |= static_cast<unsigned char>(1u << (kind - 1));
}

void CoinsCollision::settaAnimatorRuntime() {
    SceneObject* inner = zStaticUtils::getFirstChild(zStaticUtils::getFirstChild(gameObject()));
    if (!inner) return;
    if (auto* a = inner->getComponent<engine::Animator>()) {
        a->updateMode = engine::AnimatorUpdateMode::Normal;
        a->cullingMode = engine::AnimatorCullingMode::CullCompletely;
    }
}

void CoinsCollision::autoRetriveText() {
    textCoinsWhite = z_UiUtils::getTextCoinsWhiteFromCanvas();
    textCoinsBlue = z_UiUtils::getTextFromUI("Text_blue");
    textCoinsRed = z_UiUtils::getTextFromUI("Text_red");
}

// Replaces the default range and growth rate. The values must be set before onStart, which puts
// the counter at scale_MIN. The pulse is still idle here, so the ScaleUpdate step changes nothing.
void CoinsCollision::getScale(CoinsScale& s) {
    s.scale_MAX = 3.2f;
    s.scale_MIN = 0.7f;
    s.speedSlow = 12;
    s.onStart();
    s.ScaleUpdate();
}

CoinsScale* CoinsCollision::pulse(int kind) const {
    if (kind < 1 || kind > 3 || !(made_ & (1u << (kind - 1)))) return nullptr;
    // A const look-up hands the pulse out to be stepped or started.
    return const_cast<CoinsScale*>(&scales_[kind - 1]);
}

void CoinsCollision::onTriggerEnter(engine::Collider& other) {
    if (other.compareTag(z_nomi::collison_player3d)) particleStarExplosion(name());
}

void CoinsCollision::particleStarExplosion(const std::string& name) {
    if (isInExplosion) return;
    if (spriteCoins)
        if (auto* r = spriteCoins->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
    const CoinKind k = kindOf(name);
    MoneyScript::incrementaMoneteInSessione(k.value);
    MoneyScript& wallet = *MoneyScript::getInstance();
    // The three counts go in and come back in the same order, white, blue, red, and k.caso tells
    // which kind was picked up.
    const MoneyScript::Coins c =
        MoneyScript::VorqinAlgoritm(wallet.conis_whyte, wallet.coins_blue, wallet.coins_red, k.caso);
    wallet.conis_whyte = c[0];
    wallet.coins_blue = c[1];
    wallet.coins_red = c[2];
    // Without the counters the coin still counts; there is just nothing to show it on.
    if (textCoinsWhite && textCoinsBlue && textCoinsRed) {
        zStaticUtils::updateTextCoins(textCoinsWhite, textCoinsBlue, textCoinsRed);
        // pulse gives null when start has not run yet, so a pickup that early still counts but
        // animates nothing.
        if (CoinsScale* s = pulse(k.caso)) s->ScaleStartScale();
    }
    esplosioneCoins();
    retire();
}

// The coin drives its counter's pulse, so it leaves play at once but is
// removed only when a pulse would be over.
void CoinsCollision::retire() {
    // The coin's own object stays active so that update keeps stepping the pulse, while hidden
    // children and disabled 3D and 2D colliders take it out of play. Growing and shrinking last
    // about 0.15 s each, 0.3 s together, which fits inside the 0.35 s delay.
    for (SceneObject* c : object().children()) c->setActive(false);
    for (auto* col : object().getComponents<engine::Collider>()) col->setEnabled(false);
    for (auto* col : object().getComponents<engine::Collider2D>()) col->setEnabled(false);
    SceneObject::destroy(gameObject(), kRemovalDelay);
}

void CoinsCollision::esplosioneCoins() {
    engine::SoundManager::playEffect(kSound);
    // The burst is optional: with no list, an empty one or an empty first slot, only the sound
    // plays.
    const auto list = zStaticUtils::getExplosionCoins();
    if (list && !list->empty() && (*list)[0]) {
        SceneObject& templ = *(*list)[0];
        if (templ.getComponent<engine::ParticleSystem>()) {
            SceneObject* copy = SceneObject::instantiate(templ, object().position(), templ.rotation());
            if (auto* p = copy->getComponent<engine::ParticleSystem>()) p->play();
        }
    }
    // This closes the coin to further pickups, whether or not a burst was made. Without it, a
    // later call to particleStarExplosion would add the coin's worth again.
    isInExplosion = true;
}

// Starts the blue pulse alone, leaving the wallet untouched, and does nothing before start has
// made it.
void CoinsCollision::startWithDelayBlue() {
    if (CoinsScale* s = pulse(2)) s->ScaleStartScale();
}
void CoinsCollision::startWithDelayRed() {
    if (CoinsScale* s = pulse(3)) s->ScaleStartScale();
}

ENGINE_REGISTER_COMPONENT(CoinsCollision, r) {
    r.field("spriteCoins", &CoinsCollision::spriteCoins);
    r.field("textCoinsWhite", &CoinsCollision::textCoinsWhite);
    r.field("textCoinsBlue", &CoinsCollision::textCoinsBlue);
    r.field("textCoinsRed", &CoinsCollision::textCoinsRed);
    r.field("animatorContainer", &CoinsCollision::animatorContainer);
    r.field("speedCoins", &CoinsCollision::speedCoins);
    r.method("particleStarExplosion", &CoinsCollision::particleStarExplosion);
    r.method("startWithDelayBlue", &CoinsCollision::startWithDelayBlue);
    r.method("startWithDelayRed", &CoinsCollision::startWithDelayRed);
}
