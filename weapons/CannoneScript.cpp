/*
 * Keeps a cannon at a set distance from the hero and scales it by whether he is turned over. The
 * hero is looked up once, in start; each update places the cannon afresh from his position, then
 * eases its scale towards one of two targets.
 */
#include "weapons/CannoneScript.h"

#include "engine/game.h"
#include "engine/math.h"
#include "engine/particle_system.h"
#include "engine/scene_object.h"

using engine::SceneObject;
using engine::Vector3;

void CannoneScript::start() { player = SceneObject::findWithTag("Player"); }

bool CannoneScript::isCapovolto(float zDegrees) {
    // Angles read back from the rotation carry float noise (a turn of 1 degree
    // reads 0.99999); the small nudge keeps whole degrees whole.
    return static_cast<int>(zDegrees + 1e-3f) != 0;
}

void CannoneScript::update() {
    SceneObject* hero = player.get();
    // Without a hero the cannon keeps its last place and scale.
    if (!hero) return;
    ++counter;
    SceneObject& self = object();
    const Vector3 h = hero->position();
    // With the default offsets and the hero at (0, 0) this gives (35.7, -10.08).
    self.setPosition({h.x + kCannoneBaseX + horizontalOffset, h.y + kCannoneBaseY + verticalPosition, 0});
    // The share of the remaining scale difference covered this frame: 0.2 at 0.02 s per frame.
    const float step = 10 * engine::Time::deltaTime();
    if (isCapovolto(hero->eulerAngles().z)) {
        self.setLocalScale(engine::mathf::lerp(self.localScale(), Vector3{0, 0, 2}, step));
        const Vector3 p = self.position();
        // The shift does not add up over frames, since the position was set from the hero just
        // above.
        self.setPosition({p.x - 0.1f, p.y + 0.65f, 0});
        isChange = true;
    } else {
        self.setLocalScale(engine::mathf::lerp(self.localScale(), Vector3{1.7f, 1.7f, 0}, step));
        isChange = false;
    }
}

ENGINE_REGISTER_COMPONENT(CannoneScript, r) {
    r.field("horizontalOffset", &CannoneScript::horizontalOffset);
    r.field("verticalPosition", &CannoneScript::verticalPosition);
    r.field("isChange", &CannoneScript::isChange);
    r.field("particle", &CannoneScript::particle);
    r.method("particleStarExplosion", &CannoneScript::particleStarExplosion);
}
