#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Collider2D;
}
class CharacterMove;
class ExplosionThread;

// The hero's chain control, beside CharacterMove on "Player": the grab on a
// touch of a link, the chain type, the auto-climb from link to link and the
// arms' climbing animations. The hero's mover does the hanging itself.
class MyRopeControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> infoChainRiferiment;  // the grabbed chain's first link, with InfoChains
    engine::Ref<engine::SceneObject> catenaPadre;          // the grabbed chain
    bool isAggrappamentoSinistro = false;                  // a ring taken from the left
    bool isAggrappamentoDestro = false;                    // a ring taken from the right
    float speedAutoclimbing = 3;                           // (scene) replaced by the chain's at a grab
    bool isCordaAutoclimbing = false;
    bool isCordaClimbing = false;
    bool isCordaClimbing_orizontal = false;
    bool climbingBackPress = false;
    bool climbingFrontPress = false;
    // One hero, so one chain at a time.
    static inline engine::Ref<engine::SceneObject> collidedChain;  // the link the auto-climb last reached
    static inline std::vector<engine::Ref<engine::SceneObject>> chains;  // the grabbed chain's links
    engine::Ref<engine::SceneObject> playerTransform;
    int chainIndex = 0;
    engine::Ref<CharacterMove> pControl;
    // The hero dangles: read by his release commands, read and cleared by his jump. (scene)
    bool isPenzola = false;
    float timer = 0;
    std::shared_ptr<ExplosionThread> expThread;
    bool outOfClimbingVerical = false;
    engine::Ref<engine::Collider2D> coll;
    bool isStartClimb_up = false;
    bool isStartClimb_down = false;

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onCollisionEnter2D(engine::Collision2D& c) override;
    // The hero's 2D body is a trigger: a solid shape it meets is the same
    // contact as a collision of a solid body.
    void onTriggerEnter2D(engine::Collider2D& other) override;

    bool getIsAggrappamentoSinistro() const { return isAggrappamentoSinistro; }
    bool getIsAggrappamentoDestro() const { return isAggrappamentoDestro; }
    void setAggrappamentoSinistro(bool on) { isAggrappamentoSinistro = on; }
    void setAggrappamentoDestro(bool on) { isAggrappamentoDestro = on; }
    void setOutOfClimbing(bool setClimb) { outOfClimbingVerical = setClimb; }
    bool isOutOfClimbingVerical() const { return outOfClimbingVerical; }
    void outOfClimbingVericalDelay() { outOfClimbingVerical = false; }

    // The hero's left and right controls: pressed (or held, every frame) and released.
    void downLeft2();
    void LeftUP();
    void downRight2();
    void RightUP();
    void animationClimbUp_Start();
    void animationClimbDown_Start();
    void animationClimbUp_Stop();
    void animationClimbDown_Stop();
    void aggrappatiAnimation();
    void resetVariabiliClimbing();
    void resetPossibilitaSalto();
    void settaTipologiaDiClimbing(const std::string& tipologiaCorda);
    bool isInCorner(const engine::Collider2D* contact) const;
    void delayJump();

    // Lets go of the link the auto-climb hung the hero on, keeping his place
    // in the world; the climb starts again from the first link.
    void lasciaCatena();
    // The chain he hangs from is switched off or destroyed: he lets go of it
    // and falls, out of rope mode.
    void lasciaCatenaCheVaVia();
    // True while the hero hangs from a link of a chain.
    bool isAttaccatoAllaCatena() const;

private:
    void aggrappati(engine::Collider2D& shape);
    void leggiInfoChains(engine::SceneObject& primo, engine::SceneObject& link);
    void avanzaDiUnAnello();
    void attaccaAlLink(engine::SceneObject& link);
    void lasciaSeLaCatenaVaVia();
    // While he hangs from a grip point (not carried by the auto-climb), the
    // hero keeps his place beside it: a ring that travels takes him along.
    void seguiLaPresa();

    engine::Quaternion rotazionePrimaDellaCatena;
    engine::Ref<engine::SceneObject> presaSeguita;  // the grip point of the last grab
    engine::Vector3 scartoDallaPresa;               // the hero's place from it, taken at the grab
    engine::Ref<engine::Component> guardia;  // the watcher on the link he hangs from
    bool inPresa = false;                    // he hangs from this control's last grab
};
