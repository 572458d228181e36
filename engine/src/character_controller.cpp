// The character controller's move: collide-and-slide on Bullet's convex sweeps.
//
// A move is split, as kinematic character controllers usually are, into an
// upward pass, a sideways pass and a downward pass, and each pass slides
// along what it meets. The pass that meets a surface tells the flag: the
// downward pass reports below, the upward one above, the sideways one the
// sides (or below, for walkable ground it walks up). A grounded controller
// that moves sideways first lifts by its step offset and comes down again,
// so it walks up ledges lower than that.
//
// The sweeps use the capsule grown by the skin width, so the capsule keeps
// that gap from surfaces, and a surface within the gap counts as touched: a
// controller at rest on the ground touches it with any small downward move,
// whatever the frame rate.

#include "engine/character_controller.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/scene_object.h"
#include "physics3d_world.h"

namespace engine {

namespace {

constexpr int kMaxSlides = 4;
constexpr float kMinMove = 1e-6f;
constexpr float kFlat = 1e-3f;  // |normal.y| below this is a vertical surface

bool sameBits(Vector3 a, Vector3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

struct ControllerTouch {
    Ref<Collider> collider;
    Vector3 point, normal;
    float length = 0;
};

// A capsule (or a sphere, when the height leaves no cylinder) as a Bullet shape on the stack.
class CapsuleShape {
public:
    CapsuleShape(float radius, float cylinder) {
        if (cylinder > 0) capsule_.emplace(radius, cylinder);
        else sphere_.emplace(radius);
    }
    const btConvexShape& shape() const {
        return capsule_ ? static_cast<const btConvexShape&>(*capsule_) : static_cast<const btConvexShape&>(*sphere_);
    }

private:
    std::optional<btCapsuleShape> capsule_;
    std::optional<btSphereShape> sphere_;
};

class Mover {
public:
    enum class Pass { Up, Side, Down };

    Mover(Physics3DWorld& w, const CharacterController& cc, const btConvexShape& shape, Vector3 start, float cosSlope)
        : world_(w), cc_(cc), shape_(shape), pos_(start), cosSlope_(cosSlope) {}

    Vector3 position() const { return pos_; }
    CollisionFlags flags() const { return flags_; }
    std::vector<ControllerTouch>& touches() { return touches_; }
    // The first surface the downward pass came down on.
    bool landed() const { return landed_; }

    const Physics3DWorld::SweepHit& landing() const { return landing_; }

    // Collide-and-slide by `motion`. In the upward pass only a hit within
    // `aboveWithin` of travel counts (the rest is the step lift).
    void pass(Vector3 motion, Pass kind, float aboveWithin = 0) {
        Vector3 planes[kMaxSlides];
        int planeCount = 0;
        float done = 0;
        Vector3 remaining = motion;
        for (int i = 0; i < kMaxSlides; ++i) {
            float len = remaining.magnitude();
            if (len < kMinMove) return;
            Vector3 dir = remaining / len;
            Physics3DWorld::SweepHit hit;
            if (!world_.sweep(cc_, shape_, pos_, pos_ + remaining, hit)) {
                pos_ += remaining;
                travelled_ += len;
                return;
            }
            float travel = hit.fraction * len;
            pos_ += dir * travel;
            done += travel;
            travelled_ += travel;
            Vector3 n = hit.normal;
            classify(kind, n, hit, done <= aboveWithin + 1e-5f);
            if (kind == Pass::Down && !landed_) {
                landed_ = true;
                landing_ = hit;
            }
            if (kind == Pass::Down && n.y >= cosSlope_) return;  // standing on walkable ground
            if (kind == Pass::Side && n.y > 0 && n.y < cosSlope_) {
                // Too steep to walk up: it blocks like a wall.
                Vector3 flat{n.x, 0, n.z};
                if (flat.sqrMagnitude() > 1e-8f) n = flat.normalized();
            }
            Vector3 left = dir * (len - travel);
            float into = Vector3::dot(left, n);
            if (into < 0) left -= n * into;
            for (int k = 0; k < planeCount; ++k)
                if (Vector3::dot(left, planes[k]) < -1e-6f) {
                    // Wedged between two surfaces: only their crease is free.
                    Vector3 crease = Vector3::cross(planes[k], n);
                    float c2 = crease.sqrMagnitude();
                    left = c2 > 1e-10f ? crease * (Vector3::dot(left, crease) / c2) : Vector3{};
                    break;
                }
            if (kind == Pass::Up && left.y < 0) left.y = 0;
            if (kind == Pass::Down && left.y > 0) left.y = 0;
            planes[planeCount++] = n;
            remaining = left;
        }
    }

private:
    void classify(Pass kind, Vector3 n, const Physics3DWorld::SweepHit& hit, bool withinUp) {
        CollisionFlags f = CollisionFlags::None;
        switch (kind) {
            case Pass::Up:
                if (!withinUp) return;  // met only while lifting for a step
                f = CollisionFlags::Above;
                break;
            case Pass::Side:
                f = n.y >= cosSlope_ ? CollisionFlags::Below : n.y <= -cosSlope_ ? CollisionFlags::Above : CollisionFlags::Sides;
                break;
            case Pass::Down:
                f = n.y > kFlat ? CollisionFlags::Below : CollisionFlags::Sides;
                break;
        }
        flags_ = flags_ | f;
        for (const ControllerTouch& t : touches_)
            if (t.collider.raw() == hit.collider) return;
        touches_.push_back({Ref<Collider>(hit.collider), hit.point, hit.normal, travelled_});
    }

    Physics3DWorld& world_;
    const CharacterController& cc_;
    const btConvexShape& shape_;
    Vector3 pos_;
    float cosSlope_;
    float travelled_ = 0;
    CollisionFlags flags_ = CollisionFlags::None;
    std::vector<ControllerTouch> touches_;
    bool landed_ = false;
    Physics3DWorld::SweepHit landing_;
};

}  // namespace

const std::string& ControllerColliderHit::tag() const {
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

CollisionFlags CharacterController::move(Vector3 motion) {
    auto* s = state_.get();
    SceneObject* o = gameObject();
    if (!o || !s || s->index < 0 || !isActiveAndEnabled()) return CollisionFlags::None;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) return last_.flags;
    Physics3DWorld& world = *s->world;
    world.sync();

    Vector3 scale = o->lossyScale();
    float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
    float h = std::fabs(height) * std::fabs(scale.y);
    float skin = std::max(skinWidth, 1e-3f);
    float cylinder = std::max(0.0f, h - 2 * r);
    if (!(r > 0)) r = 1e-3f;
    CapsuleShape body(r, cylinder);
    CapsuleShape grown(r + skin, cylinder);
    float cosSlope = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);

    Vector3 start = o->transformPoint(center);
    // Only a change in the world, or a teleport, can push something into a controller that
    // ended its last move clear of everything.
    bool clear = s->clearChanges == world.changes() && s->clearVersion == o->transformVersion();

    Vector3 side{motion.x, 0, motion.z};
    float up = std::max(0.0f, motion.y);
    float down = std::min(0.0f, motion.y);
    float step = 0;
    if (side.sqrMagnitude() > kMinMove * kMinMove && stepOffset > 0 && any(last_.flags & CollisionFlags::Below))
        step = std::min(stepOffset, h > 0 ? h : 2 * r);
    // No sweep of either run goes further from the start than all its passes' lengths together.
    const float reach = up + 2 * step + side.magnitude() - down;
    // Gathered from the start, the leaves also answer the test for overlaps there, which mostly
    // finds none; a push out of something gathers them again from where it ends.
    world.gatherNear(*this, grown.shape(), start, reach);
    Vector3 from = clear ? start : start + world.penetration(*this, body.shape(), start);
    if (!sameBits(from, start)) world.gatherNear(*this, grown.shape(), from, reach);
    // A grounded controller moving sideways lifts by the step offset first and comes down
    // again by as much: it walks up ledges and slopes at full pace.
    auto run = [&](std::optional<Mover>& m, float step) {
        m.emplace(world, *this, grown.shape(), from, cosSlope);
        m->pass({0, up + step, 0}, Mover::Pass::Up, up);
        float lifted = std::max(0.0f, m->position().y - from.y - up);
        m->pass(side, Mover::Pass::Side);
        m->pass({0, down - std::min(lifted, step), 0}, Mover::Pass::Down);
    };
    std::optional<Mover> lifted, plain;
    run(lifted, step);
    Mover* m = &*lifted;
    if (step > 0 && lifted->landed()) {
        // A step is taken only onto walkable ground no higher than the step offset; otherwise
        // the move is made again without lifting, so that what is in the way blocks it.
        const Physics3DWorld::SweepHit& land = lifted->landing();
        float ground = from.y - (cylinder * 0.5f + r + skin);
        bool low = land.point.y - ground <= step + 1e-3f;
        bool walkable = land.normal.y >= cosSlope;
        if (low && !walkable) {
            // On an edge the contact normal leans; the face beside the edge says what it is.
            Vector3 inward = Vector3{-land.normal.x, 0, -land.normal.z}.normalized() * 0.02f;
            Vector3 n;
            walkable = world.probe(*this, land.point + inward + Vector3{0, 0.05f, 0},
                                   land.point + inward - Vector3{0, 0.05f, 0}, n) &&
                       n.y >= cosSlope;
        }
        if (!low || !walkable) {
            run(plain, 0);
            m = &*plain;
        }
    }

    world.dropNear();

    Vector3 delta = m->position() - start;
    if (delta.sqrMagnitude() > 0) o->setPosition(o->position() + delta);
    world.placeController(*this);
    s->clearChanges = world.changes();
    s->clearVersion = o->transformVersion();

    CollisionFlags flags = m->flags();
    Vector3 direction = motion.normalized();
    // Hits go out before the flags change, so handlers still see those of the previous move.
    Ref<CharacterController> self(this);
    for (const ControllerTouch& t : m->touches()) {
        if (!self) break;
        Collider* c = t.collider.get();
        if (!c) continue;
        ControllerColliderHit hit;
        hit.controller = this;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.gameObject = c->gameObject();
        hit.point = t.point;
        hit.normal = t.normal;
        hit.moveDirection = direction;
        hit.moveLength = t.length;
        SceneObject* own = gameObject();
        detail::forEachReceiver(own, own, [&](Component* comp) {
            if (!t.collider) return;
            o->game().guarded(comp, "onControllerColliderHit", [&] { comp->onControllerColliderHit(hit); });
        });
    }
    if (!self) return flags;
    last_.flags = flags;
    float dt = o->game().deltaTime();
    last_.velocity = dt > 0 ? delta / dt : Vector3{};
    return flags;
}

ENGINE_REGISTER_COMPONENT(CharacterController, r) {
    r.field("center", &CharacterController::center);
    r.field("height", &CharacterController::height);
    r.field("radius", &CharacterController::radius);
    r.field("skinWidth", &CharacterController::skinWidth);
    r.field("stepOffset", &CharacterController::stepOffset);
    r.field("slopeLimit", &CharacterController::slopeLimit);
}

}  // namespace engine
