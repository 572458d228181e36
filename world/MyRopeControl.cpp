// The hero's chain control: the grab, the chain type, the auto-climb and the
// arms' animations of manual climbing.
#include "world/MyRopeControl.h"

#include "destruction/ExplosionThread.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "player/ContactRight.h"
#include "utils/AnimatorBaseController.h"
#include "utils/zStaticUtils.h"
#include "utils/z_nomi.h"
#include "world/InfoChains.h"
#include "world/MyRopeAttachGuard.h"
#include "world/RotateAnimationController.h"

using engine::SceneObject;

namespace {

// The grab looks for this text anywhere in the tag, so the three longer tags pass too; those are
// compared whole to choose the chain type.
const std::string kRopeTag = "rope2D";
const std::string kRopeAutoclimbing = "rope2D_autoclimbing";
const std::string kRopeClimbingOrizontal = "rope2D_climbing_orizontal";
const std::string kRopeClimbing = "rope2D_climbing";

// A link whose hinge joint is switched off cannot be held (nor climbed onto).
bool ropeLinkHeld(const SceneObject& link) {
    const auto* hinge = link.getComponent<engine::HingeJoint2D>();
    return hinge && hinge->enabled();
}

// Not the opposite of ropeLinkHeld: a link without a hinge is neither held nor blocked, so a grab
// refuses it but the auto-climb may step onto it.
bool ropeLinkBlocked(const SceneObject& link) {
    const auto* hinge = link.getComponent<engine::HingeJoint2D>();
    return hinge && !hinge->enabled();
}

// The "Crashterrain" spark at the link, turned about z; nothing without the effect.
void ropeGrabSpark(const SceneObject& link, float angleZ) {
    const zStaticUtils::TemplateList list = zStaticUtils::getInstance_CrashTerrain();
    if (!list || list->empty() || !(*list)[0]) return;
    SceneObject* spark =
        SceneObject::instantiate(*(*list)[0], link.position(), engine::Quaternion::euler({0, 0, angleZ}));
    spark->setActive(true);
}

}  // namespace

void MyRopeControl::start() {
    playerTransform = &object();
    pControl = zStaticUtils::getPlayer();
    expThread = std::make_shared<ExplosionThread>(pControl.get());
}

// ------------------------------------------------------------------ grab

void MyRopeControl::onCollisionEnter2D(engine::Collision2D& c) {
    if (c.collider) aggrappati(*c.collider);
}

void MyRopeControl::onTriggerEnter2D(engine::Collider2D& other) {
    // Triggers are left out here because aggrappati drops the shield before it looks at the tag.
    if (!other.isTrigger) aggrappati(other);
}

// Every solid contact comes through here, chain or not, and the tag is tested only after the
// shield and the jump animation are dealt with. From then on each test may refuse the grab; only
// the setIsInRope(true) at the end completes it. A refusal after setIsInRope(false) leaves the
// hero off the rope, and the next fixedUpdate clears up the earlier grab.
void MyRopeControl::aggrappati(engine::Collider2D& shape) {
    if (!pControl) pControl = zStaticUtils::getPlayer();
    CharacterMove* hero = pControl.get();
    if (!hero) return;
    hero->shieldOff();
    hero->jumpAnimation_Only();

    SceneObject* link = shape.gameObject();
    if (!link) return;
    const std::string tag = link->tag();
    if (tag.find(kRopeTag) == std::string::npos || hero->isDisableAggramentoRope()) return;
    coll = &shape;
    // A link of a corner chain can be taken only while ContactRight reports lateral terrain.
    if (isInCorner(&shape) && !ContactRight::isInTerrainLateral) return;
    hero->crashTerrainPlayStop(false);
    outOfClimbingVerical = false;
    // Has to come before leggiInfoChains: it clears both side-grip flags, which the chain's
    // InfoChains then sets.
    settaTipologiaDiClimbing(tag);
    hero->setIsInRope(false);
    resetPossibilitaSalto();
    if (!ropeLinkHeld(*link)) return;
    aggrappatiAnimation();

    // The list is rebuilt at each grab, but chainIndex is kept when the new link belongs to the
    // chain already carrying the hero, so his climb goes on from where it was.
    chains.clear();
    SceneObject* padre = link->parent();
    // Hanging from another chain than the one the auto-climb hung him on.
    if (isAttaccatoAllaCatena() && collidedChain->parent() != padre) lasciaCatena();
    catenaPadre = padre;
    // A link without a parent forms no chain: the list stays empty and rope mode stays off.
    if (!padre) return;
    const std::vector<SceneObject*> links = padre->children();
    for (std::size_t i = 0; i < links.size(); ++i) {
        chains.emplace_back(links[i]);
        if (i == 0 && links[i]->getComponent<InfoChains>()) leggiInfoChains(*links[i], *link);
    }
    // Read after leggiInfoChains, which hands the hero his follow object. The offset is taken
    // once, in world units: hero at (10, 5) and grip at (12, 8) give (-2, -3), which seguiLaPresa
    // adds to the grip's later positions.
    presaSeguita = hero->getRopeFollow();
    if (SceneObject* grip = presaSeguita.get()) scartoDallaPresa = object().position() - grip->position();
    hero->setIsInRope(true);
    // Arms the single outOfTheRope call that fixedUpdate makes when the hero leaves the rope.
    inPresa = true;
}

// Needs a hero and an InfoChains on `primo`; aggrappati has tested both. It copies the chain's
// settings, sets its rotation and ring going, then turns the hero for a side grip.
void MyRopeControl::leggiInfoChains(SceneObject& primo, SceneObject& link) {
    CharacterMove& hero = *pControl.checked();
    auto& info = *primo.getComponent<InfoChains>();
    infoChainRiferiment = &primo;
    speedAutoclimbing = info.speedAutoclimbing;
    isAggrappamentoSinistro = info.isAnelloAggrappamentoSinistro;
    isAggrappamentoDestro = info.isAnelloAggrappamentoDestro;
    // A rotation that already reports its start is not played again by a second grab.
    if (SceneObject* centre = info.centerRotation.get())
        if (auto* rotation = centre->getComponent<RotateAnimationController>(); rotation && !rotation->isStartTransalte())
            rotation->animationPlay();
    if (SceneObject* path = info.followPathStart.get()) {
        hero.resetJumpGravity(true);
        if (auto* ring = path->getComponent<AnimatorBaseController>()) ring->startAnimazioneAnello();
    }
    hero.setInRopeFollowObject(info.followPosizioneSullaCatena.get());
    hero.setDisableLeftRight(false);
    if (isAggrappamentoDestro) {
        zStaticUtils::playAnimation(hero.animatorWalk, z_nomi::jump_name_animation);
        // Turns him only when haRuotato is set; the left grip below tests the opposite, so the two
        // sides ask for opposite facings.
        if (hero.haRuotato) hero.ruotaAPersonaggio();
        ropeGrabSpark(link, 180);
    }
    if (isAggrappamentoSinistro) {
        zStaticUtils::playAnimation(hero.animatorWalk, z_nomi::jump_name_animation);
        if (!hero.haRuotato) hero.ruotaAPersonaggio();
        ropeGrabSpark(link, 0);
    }
    // One call even if both sides are set; a chain with neither side gets none.
    if (isAggrappamentoDestro || isAggrappamentoSinistro)
        if (expThread) expThread->exp_aggrappamento(link.position(), 0, 1);
}

// Clears all five flags first, so nothing of the last chain remains. "rope2D_climbing_orizontal"
// then sets both the climbing and the horizontal flag, while plain "rope2D" sets none.
void MyRopeControl::settaTipologiaDiClimbing(const std::string& tipologiaCorda) {
    isAggrappamentoSinistro = false;
    isAggrappamentoDestro = false;
    isCordaAutoclimbing = false;
    isCordaClimbing = false;
    isCordaClimbing_orizontal = false;
    if (tipologiaCorda == kRopeAutoclimbing) {
        isCordaAutoclimbing = true;
    } else if (tipologiaCorda == kRopeClimbingOrizontal) {
        isCordaClimbing = true;
        isCordaClimbing_orizontal = true;
    } else if (tipologiaCorda == kRopeClimbing) {
        isCordaClimbing = true;
    }
}

// Reads the InfoChains on the link's parent, not the one on the first link that leggiInfoChains
// uses. Without a hinge, a parent or that component the answer is no corner.
bool MyRopeControl::isInCorner(const engine::Collider2D* contact) const {
    const SceneObject* link = contact ? contact->gameObject() : nullptr;
    if (!link || !link->getComponent<engine::HingeJoint2D>()) return false;
    const SceneObject* padre = link->parent();
    if (!padre || padre->childCount() == 0) return false;
    const auto* info = padre->getComponent<InfoChains>();
    return info && info->isInCorner;
}

// ------------------------------------------------------------ auto-climb

void MyRopeControl::fixedUpdate() {
    // Comes first: leaving a dying chain also ends rope mode, so the test below can finish the
    // letting go in this same step.
    lasciaSeLaCatenaVaVia();
    // Off the rope (his jump, a refused grab) the hero lets go of the chain;
    // a climb that went on would hang him on it again.
    if (!pControl || !pControl->getIsInRope()) {
        // Once per letting go: the hero drops his side grip and the rings' start.
        if (inPresa) {
            inPresa = false;
            if (CharacterMove* hero = pControl.get()) hero->outOfTheRope();
        }
        // Repeated at every step off the rope; with no guard and no link held it merely sets
        // chainIndex back to 0.
        lasciaCatena();
        return;
    }
    // Guards the chainIndex + 1 lookup in avanzaDiUnAnello: with 5 links the last advance is from
    // 3 to 4. The size is cast to int before the subtraction, so an empty list gives -1 and stops
    // here instead of wrapping to a huge number.
    if (!isCordaAutoclimbing || chainIndex >= static_cast<int>(chains.size()) - 1) return;
    // The chain's speed scales the wait. With steps of 0.02 s, speed 3 adds 0.06 and advances at
    // each step; speed 1 passes 0.05 only at the third.
    timer += engine::Time::deltaTime() * speedAutoclimbing;
    if (timer > 0.05f) {
        avanzaDiUnAnello();
        // Reset even when the next link refused him, so a halted climb tries again after another
        // full wait. The excess over 0.05 is dropped.
        timer = 0;
    }
}

void MyRopeControl::lateUpdate() {
    // Checked again here, before the hero is placed at his grip.
    lasciaSeLaCatenaVaVia();
    seguiLaPresa();
}

// The mover hangs at the grip point but does not place "Player" while he
// hangs; without this a travelling ring would leave him in mid-air.
void MyRopeControl::seguiLaPresa() {
    CharacterMove* hero = pControl.get();
    SceneObject* grip = presaSeguita.get();
    // The offset belongs to the grip of the last grab, so it is not applied once the hero follows
    // something else.
    if (!hero || !grip || !hero->getIsInRope() || hero->getRopeFollow() != grip) return;
    // Carried by the auto-climb he is a child of the link and moves with it; setting his position
    // too would pull him off it.
    if (isAttaccatoAllaCatena()) return;
    object().setPosition(grip->position() + scartoDallaPresa);
}

void MyRopeControl::avanzaDiUnAnello() {
    // From a chainIndex of 0 the climb first hangs him on chains[1], not on chains[0].
    SceneObject* next = chains[static_cast<std::size_t>(chainIndex) + 1].get();
    // A link gone, switched off or held by a switched-off hinge halts the climb there.
    if (!next || !next->activeInHierarchy() || ropeLinkBlocked(*next)) return;
    collidedChain = next;
    attaccaAlLink(*next);
    // Counted only after he hangs there, so a halted climb keeps its index and retries the same
    // link.
    ++chainIndex;
}

void MyRopeControl::attaccaAlLink(SceneObject& link) {
    SceneObject& hero = *playerTransform.checked();
    if (!isAttaccatoAllaCatena()) rotazionePrimaDellaCatena = hero.rotation();
    if (auto* old = guardia.get()) {
        // Cleared before the destroy: the old guard's onDisable would otherwise call
        // lasciaCatenaCheVaVia and drop the hero from the link he is just moving to.
        static_cast<MyRopeAttachGuard*>(old)->rope = nullptr;
        SceneObject::destroy(old);
    }
    hero.setParent(&link, true);
    auto* guard = link.addComponent<MyRopeAttachGuard>();
    guard->rope = this;
    guardia = guard;
}

bool MyRopeControl::isAttaccatoAllaCatena() const {
    const SceneObject* hero = playerTransform.get();
    const SceneObject* link = collidedChain.get();
    // collidedChain keeps its value after a release, so it proves nothing alone; the hero's actual
    // parent decides.
    return hero && link && hero->parent() == link;
}

void MyRopeControl::lasciaCatena() {
    if (auto* old = guardia.get()) {
        // Cleared first here too, so that the guard's end does not call back into the release
        // under way.
        static_cast<MyRopeAttachGuard*>(old)->rope = nullptr;
        SceneObject::destroy(old);
    }
    guardia = nullptr;
    if (isAttaccatoAllaCatena()) {
        SceneObject& hero = *playerTransform.checked();
        hero.setParent(nullptr, true);
        // The links swing; the hero stands up again as he was when he took hold.
        hero.setRotation(rotazionePrimaDellaCatena);
    }
    // Outside the test above, so the index is reset even when he was not hanging from a link.
    chainIndex = 0;
}

// Reached from the guard's onDisable and from the destruction check. If both happen, the second
// call finds him already unparented and returns. inPresa stays set, so the next fixedUpdate still
// makes its outOfTheRope call.
void MyRopeControl::lasciaCatenaCheVaVia() {
    if (!isAttaccatoAllaCatena()) return;
    lasciaCatena();
    if (CharacterMove* hero = pControl.get()) hero->setIsInRope(false);
}

// A chain about to be destroyed would take the hero with it.
void MyRopeControl::lasciaSeLaCatenaVaVia() {
    if (!isAttaccatoAllaCatena()) return;
    // Walks from the link up to the root, since destroying any ancestor takes the link and the
    // hero with it. A link merely switched off is left to the guard.
    for (const SceneObject* o = collidedChain.get(); o; o = o->parent())
        if (o->isDestroying()) {
            lasciaCatenaCheVaVia();
            return;
        }
}

// ------------------------------------------------------- manual climbing

void MyRopeControl::downLeft2() {
    if (!isCordaClimbing) return;
    // The control calls this every frame while held; the flag lets only the first call start the
    // animation, until LeftUP or a right press clears it.
    if (!climbingBackPress) {
        animationClimbDown_Start();
        climbingBackPress = true;
    }
}

void MyRopeControl::downRight2() {
    // Cleared before the chain test, so a right press re-arms the left control on any chain.
    climbingBackPress = false;
    if (!isCordaClimbing) return;
    if (!climbingFrontPress) {
        animationClimbUp_Start();
        climbingFrontPress = true;
    }
}

void MyRopeControl::LeftUP() {
    climbingFrontPress = false;
    if (!isCordaClimbing) return;
    climbingBackPress = false;
    isStartClimb_down = false;
    // The arms go back to the holding pose only if the upward animation is not the one running.
    if (!isStartClimb_up) aggrappatiAnimation();
}

void MyRopeControl::RightUP() {
    if (!isCordaClimbing) return;
    climbingFrontPress = false;
    isStartClimb_up = false;
    if (!isStartClimb_down) aggrappatiAnimation();
}

// Up and down exclude each other: the other flag is cleared first, and a repeated call does not
// restart an animation already marked as running.
void MyRopeControl::animationClimbDown_Start() {
    isStartClimb_up = false;
    if (isStartClimb_down) return;
    if (pControl) zStaticUtils::playAnimation(pControl->animatorBraccia, z_nomi::animazione_climb_down);
    isStartClimb_down = true;
}

void MyRopeControl::animationClimbUp_Start() {
    isStartClimb_down = false;
    if (isStartClimb_up) return;
    if (pControl) zStaticUtils::playAnimation(pControl->animatorBraccia, z_nomi::animazione_climb_up);
    isStartClimb_up = true;
}

void MyRopeControl::animationClimbUp_Stop() {
    isStartClimb_up = false;
    if (!isStartClimb_down) aggrappatiAnimation();
}

void MyRopeControl::animationClimbDown_Stop() {
    isStartClimb_down = false;
    if (!isStartClimb_up) aggrappatiAnimation();
}

// The arms' resting pose on a rope, used at a grab and whenever neither climb animation is marked
// as running. It also switches the hero's fire object off and his arms on.
void MyRopeControl::aggrappatiAnimation() {
    CharacterMove* hero = pControl.get();
    if (!hero) return;
    if (SceneObject* fire = hero->getObjectFire()) fire->setActive(false);
    if (SceneObject* arms = hero->bracciaAnimazione.get()) arms->setActive(true);
    if (hero->animatorBraccia)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::animazione_braccia_corda,
                                                                          hero->animatorBraccia, 1);
}

// Resets the two animation flags only; the pressed flags keep their state.
void MyRopeControl::resetVariabiliClimbing() {
    isStartClimb_up = false;
    isStartClimb_down = false;
    if (pControl && pControl->animatorBraccia)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::animazione_braccia_corda,
                                                                          pControl->animatorBraccia, 1);
}

// Needs a hero, which aggrappati has tested. It runs before the hinge test there, so the jump
// count returns to 0 even when the link then refuses him.
void MyRopeControl::resetPossibilitaSalto() {
    CharacterMove& hero = *pControl.checked();
    hero.setJump(false);
    hero.setJumpCount(0);
    hero.SferaDiFuocoActionOFF();
    resetVariabiliClimbing();
    if (hero.animatorBraccia)
        zStaticUtils::startAnimazioneInModoCorrettPlayFixedSpeedCorrectly(z_nomi::animazione_braccia_corda,
                                                                          hero.animatorBraccia, 1);
}

// Uses the checked reference, so a missing hero is not passed over quietly as in the animation
// methods.
void MyRopeControl::delayJump() { pControl.checked()->Jump(); }

// The grip, its offset, the guard and the static chain list are not registered: they are filled in
// during play.
ENGINE_REGISTER_COMPONENT(MyRopeControl, r) {
    r.field("infoChainRiferiment", &MyRopeControl::infoChainRiferiment);
    r.field("catenaPadre", &MyRopeControl::catenaPadre);
    r.field("isAggrappamentoSinistro", &MyRopeControl::isAggrappamentoSinistro);
    r.field("isAggrappamentoDestro", &MyRopeControl::isAggrappamentoDestro);
    r.field("speedAutoclimbing", &MyRopeControl::speedAutoclimbing);
    r.field("isCordaAutoclimbing", &MyRopeControl::isCordaAutoclimbing);
    r.field("isCordaClimbing", &MyRopeControl::isCordaClimbing);
    r.field("isCordaClimbing_orizontal", &MyRopeControl::isCordaClimbing_orizontal);
    r.field("climbingBackPress", &MyRopeControl::climbingBackPress);
    r.field("climbingFrontPress", &MyRopeControl::climbingFrontPress);
    r.field("playerTransform", &MyRopeControl::playerTransform);
    r.field("chainIndex", &MyRopeControl::chainIndex);
    r.field("pControl", &MyRopeControl::pControl);
    r.field("isPenzola", &MyRopeControl::isPenzola);
    r.field("timer", &MyRopeControl::timer);
    r.field("outOfClimbingVerical", &MyRopeControl::outOfClimbingVerical);
    r.field("isStartClimb_up", &MyRopeControl::isStartClimb_up);
    r.field("isStartClimb_down", &MyRopeControl::isStartClimb_down);
    r.method("outOfClimbingVericalDelay", &MyRopeControl::outOfClimbingVericalDelay);
    r.method("downLeft2", &MyRopeControl::downLeft2);
    r.method("LeftUP", &MyRopeControl::LeftUP);
    r.method("downRight2", &MyRopeControl::downRight2);
    r.method("RightUP", &MyRopeControl::RightUP);
    r.method("animationClimbUp_Start", &MyRopeControl::animationClimbUp_Start);
    r.method("animationClimbDown_Start", &MyRopeControl::animationClimbDown_Start);
    r.method("animationClimbUp_Stop", &MyRopeControl::animationClimbUp_Stop);
    r.method("animationClimbDown_Stop", &MyRopeControl::animationClimbDown_Stop);
    r.method("aggrappatiAnimation", &MyRopeControl::aggrappatiAnimation);
    r.method("resetVariabiliClimbing", &MyRopeControl::resetVariabiliClimbing);
    r.method("resetPossibilitaSalto", &MyRopeControl::resetPossibilitaSalto);
    r.method("delayJump", &MyRopeControl::delayJump);
}
