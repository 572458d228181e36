#include "enemies/MultiEnemyBullet.h"

#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"

namespace {
constexpr float kMultiBurstRise = 2;
}  // namespace

void MultiEnemyBullet::lanciaColpiAfterEsplosione(engine::Vector3 posizionamento,
                                                  const engine::Ref<engine::SceneObject>& padre) {
    padreFather = padre;
    player = zStaticUtils::getPlayer();
    posizioneDiPartenza = {posizionamento.x, posizionamento.y + kMultiBurstRise, 0};
    // Still to come: one timed shot routine per bullet of l_bullet, with its delay, start effect, speed and angle.
}

void MultiEnemyBullet::stopAllCorutine() {
    // The burst's shot routines are the component's only routines.
    stopAllRoutines();
}

ENGINE_REGISTER_COMPONENT(MultiEnemyBullet, r) {
    r.field("enemyAnim3dSet", &MultiEnemyBullet::enemyAnim3dSet);
    r.field("l_bullet", &MultiEnemyBullet::l_bullet);
    r.field("l_exp", &MultiEnemyBullet::l_exp);
    r.method("stopAllCorutine", &MultiEnemyBullet::stopAllCorutine);
}
