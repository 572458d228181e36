/*
 * Runs a turret that picks the nearest listed enemy each frame, turns towards it and fires copies
 * of a missile template. start() fills the list and loads the template; update() then selects,
 * checks range and timer, aims and fires. Aiming must precede Fire, because the missile reads its
 * flight angle from the turret's rotation.
 */
#include "weapons/AutoFire.h"

#include <cmath>
#include <limits>

#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "weapons/AutoFireProiectile.h"

namespace {
constexpr const char* kAutoFireMissilePath = "Proiettili/missile1_autofire";
constexpr float kAutoFireFarthest = 1000;
}  // namespace

void AutoFire::start() {
    SelectedTarget = nullptr;
    Enemies.clear();
    AddEnemiesToList();
    missile1_autofire = engine::Resources::loadTemplate(kAutoFireMissilePath);
    player = nullptr;
    if (engine::SceneObject* hero = engine::SceneObject::find("Player")) player = hero->getComponent<CharacterMove>();
}

void AutoFire::AddEnemiesToList() {
    for (engine::SceneObject* o : engine::SceneObject::findGameObjectsWithTag("EnemyTipe")) AddTarget(o);
}

// Enemies keep their names: other code finds them by name.
void AutoFire::AddTarget(const engine::Ref<engine::SceneObject>& enemy) { Enemies.push_back(enemy); }

engine::SceneObject* AutoFire::getEnemyPiuVicino() const {
    engine::SceneObject* best = nullptr;
    float limit = kAutoFireFarthest;
    const engine::Vector3 at = object().position();
    for (const auto& e : Enemies) {
        // Empty references are skipped but stay in the list, so isEnemyNullOrEmpty can be false
        // with no target left.
        if (!e) continue;
        const float d = (e->position() - at).magnitude();
        if (d < limit) {
            best = e.get();
            limit = d;
        }
    }
    return best;
}

void AutoFire::update() {
    TargetedEnemy();
    if (!SelectedTarget || !player) return;
    const engine::Vector3 t = SelectedTarget->position();
    const engine::Vector3 at = object().position();
    const float d = std::hypot(t.x - at.x, t.y - at.y);
    // At distance 0 there is no direction to aim in. The timer below runs only while a target is
    // in range.
    if (d == 0 || d >= kRange) return;
    timerFire -= engine::Time::deltaTime();
    if (timerFire > 0) return;
    // For a target 10 units to the right at equal height, the second shot aims atan2(0.8, 10),
    // about 4.6 degrees, higher.
    const float rise[] = {0, kAimRise, -kAimRise};
    const float aimY = t.y + rise[count];
    count = (count + 1) % 3;
    setDirection({t.x - at.x, aimY - at.y});
    Fire();
    timerFire = repatFire;
}

void AutoFire::setDirection(engine::Vector2 direction) {
    const float turn = player && player->isMotoscafo ? kTurnOnBoat : kTurnOnFoot;
    object().setEulerAngles({0, 0, std::atan2(direction.y, direction.x) * engine::kRad2Deg + turn});
}

void AutoFire::Fire() {
    if (!missile1_autofire) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*missile1_autofire);
    auto* m = copy->getComponent<AutoFireProiectile>();
    if (!m) return;
    // The missile's start() returns early without targetCannon and reads the muzzle position, so
    // these fields must be filled before it runs.
    m->targetCannon = &object();
    const engine::Vector3 muzzle = positionFire ? positionFire->position() : object().position();
    m->xPosition = muzzle.x;
    m->yPosition = muzzle.y;
    m->isReady = true;
}

ENGINE_REGISTER_COMPONENT(AutoFire, r) {
    r.field("positionFire", &AutoFire::positionFire);
    r.field("repatFire", &AutoFire::repatFire);
}
