// Bringing what code changed since the last step into the 2D world: settings,
// placements, shapes, layers and listeners. Objects tell the world when they
// move, change their layer or gain a component, so only those are looked at;
// settings are plain fields, compared member by member without touching the
// objects.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/scene_object.h"
#include "physics2d_world.h"

namespace engine {

using namespace detail;

// ---------------------------------------------------------------- sync

void Physics2DWorld::syncSettings() {
    const ProjectSettings& ps = game().settings();
    if (!settingsSeen_ || ps.gravity2D != gravity_) {
        gravity_ = ps.gravity2D;
        world_.SetGravity(toB2(gravity_));
        for (const BodySlot& b : bodies_) b.s->body->SetAwake(b.s->type != RigidbodyType2D::Static);
    }
    if (!settingsSeen_ || std::memcmp(matrix_, ps.layerCollision, sizeof matrix_) != 0) {
        bool refilter = settingsSeen_;
        std::memcpy(matrix_, ps.layerCollision, sizeof matrix_);
        if (refilter)
            for (const ColliderSlot& c : colliders_)
                for (b2Fixture* f : c.s->fixtures) f->Refilter();
    }
    settingsSeen_ = true;
}

namespace {
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
}  // namespace

bool Physics2DWorld::sameKey(const Collider2D& c, const float (&key)[8], const detail::Collider2DState& s) {
    const float* k = key;
    bool base = same(k[0], c.isTrigger ? 1.0f : 0.0f) && same(k[1], c.friction) && same(k[2], c.bounciness) &&
                same(k[3], c.offset.get().x) && same(k[4], c.offset.get().y);
    switch (c.shape_) {
        case Collider2D::Shape::Box: {
            const auto& b = static_cast<const BoxCollider2D&>(c);
            return base && same(k[5], b.size.get().x) && same(k[6], b.size.get().y);
        }
        case Collider2D::Shape::Circle: return base && same(k[5], static_cast<const CircleCollider2D&>(c).radius);
        case Collider2D::Shape::Capsule: {
            const auto& p = static_cast<const CapsuleCollider2D&>(c);
            return base && same(k[5], p.size.get().x) && same(k[6], p.size.get().y) && same(k[7], static_cast<float>(p.direction.get()));
        }
        case Collider2D::Shape::Polygon: return base && static_cast<const PolygonCollider2D&>(c).points == s.keyPoints;
        case Collider2D::Shape::Edge: return base && static_cast<const EdgeCollider2D&>(c).points == s.keyPoints;
    }
    return false;
}

Physics2DWorld::BodySettings Physics2DWorld::settingsOf(const Rigidbody2D& rb) {
    return {rb.bodyType,          rb.gravityScale, rb.drag, rb.angularDrag, rb.mass, rb.freezeRotation,
            rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous};
}

Physics2DWorld::BodySettings Physics2DWorld::settingsOf(const detail::Body2DState& s) {
    return {s.type, s.gravityScale, s.drag, s.angularDrag, s.mass, s.fixedRotation, s.bullet};
}

void Physics2DWorld::noteKey(const detail::Collider2DState& s) {
    if (s.index < 0) return;
    ColliderSlot& slot = colliders_[static_cast<std::size_t>(s.index)];
    std::memcpy(slot.key, s.key, sizeof slot.key);
    slot.keyed = s.attached;
}

void Physics2DWorld::sync() {
    syncSettings();
    if (detail::physicsPartsFreed() != freedSeen_) {
        // A component made where a freed one was would look like it: look at every object again.
        freedSeen_ = detail::physicsPartsFreed();
        for (const ColliderSlot& c : colliders_) c.s->shapeSignature = c.s->bodySignature = 0;
    }
    // Moved by code, by a parent or by animation, or a new layer or component: bodies before
    // the shapes they carry, parents before children.
    watches_.drain([&](Rigidbody2D& rb) { syncBodyOne(rb, *rb.state_, rb.object()); },
                   [&](Collider2D& c) { syncColliderAlone(c); });
    // Settings, after any was written: the walks are bound by memory, so members far enough
    // ahead are fetched while one is checked, and only the members are read.
    const bool anyWrites = detail::g_settingWrites != writesSeen_;
    writesSeen_ = detail::g_settingWrites;
    if (detail::g_settingValueWrites != valueWritesSeen_) {
        valueWritesSeen_ = detail::g_settingValueWrites;
        constexpr std::size_t kAhead = 24;
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            if (i + kAhead < bodies_.size())
                __builtin_prefetch(reinterpret_cast<const char*>(bodies_[i + kAhead].rb) + sizeof(Component));
            const BodySlot& b = bodies_[i];
            if (!(settingsOf(*b.rb) == b.settings)) syncBodyOne(*b.rb, *b.s, *b.o);
        }
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (i + kAhead < colliders_.size())
                prefetchLines(reinterpret_cast<const char*>(colliders_[i + kAhead].c) + sizeof(Component),
                              sizeof(BoxCollider2D) - sizeof(Component));
            const ColliderSlot& c = colliders_[i];
            if (!c.keyed || !sameKey(*c.c, c.key, *c.s)) syncColliderAlone(*c.c);
        }
    }
    syncUnkeyed(anyWrites);
    if (kinematicDirty_) rebuildKinematic();
    for (std::size_t i = 0; i < joints_.size(); ++i) syncJointOne(*joints_[i]);
    applyMasses();
}

void Physics2DWorld::syncUnkeyed(bool anyWrites) {
    // With no settings written, only the members waiting in the list and the outlines can
    // differ from what was built. They are taken in the order of the member list, as a full
    // check would, whenever one would have run (a member joined or left, here or in 3D).
    for (Collider2D* c : unkeyed_) c->state_->unkeyedListed = false;
    auto needs = [&](Collider2D& c) {
        const ColliderSlot& slot = colliders_[static_cast<std::size_t>(c.state_->index)];
        return !slot.keyed || !sameKey(c, slot.key, *slot.s);
    };
    if (!anyWrites && unkeyed_.empty()) {
        for (std::size_t i = 0; i < outlines_.size(); ++i)
            if (needs(*outlines_[i])) syncColliderAlone(*outlines_[i]);
        return;
    }
    syncWork_.swap(unkeyed_);
    unkeyed_.clear();
    syncWork_.insert(syncWork_.end(), outlines_.begin(), outlines_.end());
    auto byIndex = [](const Collider2D* a, const Collider2D* b) { return a->state_->index < b->state_->index; };
    std::sort(syncWork_.begin(), syncWork_.end(), byIndex);
    syncWork_.erase(std::unique(syncWork_.begin(), syncWork_.end()), syncWork_.end());
    // A sync below leaves every other member where it is in the list.
    for (Collider2D* c : syncWork_)
        if (needs(*c)) syncColliderAlone(*c);
    syncWork_.clear();
}

void Physics2DWorld::rebuildKinematic() {
    kinematicDirty_ = false;
    kinematic_.clear();
    // Bodies' own shapes first, then the others, as the pairs were always made.
    for (const BodySlot& b : bodies_) {
        if (b.s->type != RigidbodyType2D::Kinematic) continue;
        for (Collider2D* c : b.s->colliders)
            if (c->gameObject() == b.o && c->state_->kinematic) kinematic_.push_back(c);
    }
    // Then the others in the order of the member list; shots joining and leaving bring this
    // rebuild at many steps, so it reads only the shapes that are or were kinematic.
    std::erase_if(looseKinematic_, [&](Collider2D* c) {
        auto& s = *c->state_;
        bool keep = s.kinematic && !colliders_[static_cast<std::size_t>(s.index)].onBodyObject;
        s.looseListed = keep;
        return !keep;
    });
    std::sort(looseKinematic_.begin(), looseKinematic_.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->state_->index < b->state_->index; });
    kinematic_.insert(kinematic_.end(), looseKinematic_.begin(), looseKinematic_.end());
}

void Physics2DWorld::markMassDirty(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    if (s.massDirty) return;
    s.massDirty = true;
    massDirty_.push_back(&rb);
}

void Physics2DWorld::applyMasses() {
    for (const Ref<Rigidbody2D>& ref : massDirty_)
        if (Rigidbody2D* rb = ref.get(); rb && rb->state_ && rb->state_->index >= 0 && rb->state_->massDirty) applyMass(*rb);
        else if (rb && rb->state_) rb->state_->massDirty = false;
    massDirty_.clear();
}

void Physics2DWorld::syncBody(Rigidbody2D& rb) {
    if (!rb.state_ || rb.state_->index < 0) return;
    syncSettings();
    syncBodyOne(rb, *rb.state_, *rb.gameObject());
    applyMasses();
}

void Physics2DWorld::syncCollider(Collider2D& c) {
    auto* s = c.state_.get();
    if (!s || s->index < 0) return;
    syncSettings();
    Rigidbody2D* rb = s->body ? s->body : nearestBody(c);
    if (rb) syncBodyOne(*rb, *rb->state_, *rb->gameObject());
    syncColliderAlone(c);
    applyMasses();
}

void Physics2DWorld::syncBodyOne(Rigidbody2D& rb, detail::Body2DState& s, SceneObject& o) {
    b2Body* b = s.body;
    if (rb.bodyType != s.type) {
        dynamicBodies_ += dynamicCount(rb.bodyType) - dynamicCount(s.type);
        s.type = rb.bodyType;
        b->SetType(toB2(s.type));
        markMassDirty(rb);
        for (Collider2D* c : s.colliders) {
            c->state_->kinematic = s.type == RigidbodyType2D::Kinematic;
            noteLoose(*c);
        }
        kinematicDirty_ = true;
    }
    if (rb.gravityScale != s.gravityScale) {
        s.gravityScale = rb.gravityScale;
        b->SetGravityScale(s.gravityScale);
        b->SetAwake(true);
    }
    if (rb.drag != s.drag) b->SetLinearDamping(s.drag = rb.drag);
    if (rb.angularDrag != s.angularDrag) b->SetAngularDamping(s.angularDrag = rb.angularDrag);
    if (rb.freezeRotation != s.fixedRotation) {
        b->SetFixedRotation(s.fixedRotation = rb.freezeRotation);
        markMassDirty(rb);
    }
    bool bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (bullet != s.bullet) b->SetBullet(s.bullet = bullet);
    if (rb.mass != s.mass) {
        s.mass = rb.mass;
        markMassDirty(rb);
    }
    if (s.index >= 0) bodies_[static_cast<std::size_t>(s.index)].settings = settingsOf(s);
    std::uint64_t v = o.transformVersion();
    if (v != s.version) {
        s.version = v;
        Vector3 p = o.position();
        Quaternion q = o.rotation();
        if (!s.angleKnown || std::memcmp(&q, &s.angleFrom, sizeof q) != 0) {
            s.angleFrom = q;
            s.angleOfFrom = angleOf(q);
            s.angleKnown = true;
        }
        float angle = s.angleOfFrom;
        s.rotation = q;
        if (p.x != s.position.x || p.y != s.position.y || angle != s.angle) {
            s.position.Set(p.x, p.y);
            s.angle = angle;
            detail::placeBody(*b, s.position, angle);
            if (b->GetType() == b2_staticBody) wakeTouching(b, nullptr);
            else b->SetAwake(true);
        }
    }
}

void Physics2DWorld::syncColliderAlone(Collider2D& c) {
    auto& s = *c.state_;
    SceneObject& o = *c.gameObject();
    bool onBody = s.attached && s.body && s.body->gameObject() == &o;
    bool wasKinematic = s.kinematic, wasOnBodyObject = colliders_[static_cast<std::size_t>(s.index)].onBodyObject;
    syncColliderOne(c, s, o, onBody ? s.body->state_->version : o.transformVersion(), detail::listenerSignature(o));
    noteLoose(c);
    if (s.kinematic != wasKinematic || colliders_[static_cast<std::size_t>(s.index)].onBodyObject != wasOnBodyObject)
        kinematicDirty_ = true;
}

void Physics2DWorld::syncColliderOne(Collider2D& c, detail::Collider2DState& s, SceneObject& o, std::uint64_t v,
                                     std::uint64_t signature) {
    if (!s.attached) [[unlikely]] {
        attach(c);
        s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
        return;
    }
    bool rebuild = false;
    if (v != s.version) [[unlikely]] {
        s.version = v;
        b2Body* host;
        if (s.body) {
            // A shape on a child may have been re-parented onto another body.
            if (s.body->gameObject() != &o && nearestBody(c) != s.body) {
                detach(c);
                attach(c);
                s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
                return;
            }
            host = s.body->state_->body;
        } else {
            if (nearestBody(c)) {
                detach(c);
                attach(c);
                s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
                return;
            }
            Vector3 p = o.position();
            float angle = angleOf(o.rotation());
            if (!s.moved) {
                if (p.x != s.placed.x || p.y != s.placed.y || angle != s.placedAngle) {
                    // A shape moved by code counts as kinematic from now on, on a body of its own.
                    s.moved = true;
                    detach(c);
                    attach(c);
                    s.kinematic = true;
                    return;
                }
                host = groundBody();
            } else {
                host = s.own;
                const b2Transform& xf = host->GetTransform();
                if (p.x != xf.p.x || p.y != xf.p.y || angle != host->GetAngle()) {
                    detail::placeBody(*host, {p.x, p.y}, angle);
                    host->SetAwake(true);
                }
            }
        }
        // Most moves of a shape are its body's: the map, worked out from the same inputs, is the
        // same, and so is the answer whether it is near the one built.
        detail::MapInputs from = mapInputs(c, host);
        if (!s.mapFromKnown || !(from == s.mapFrom)) {
            s.mapFrom = from;
            s.mapFromKnown = true;
            detail::Map2D m = mapFor(from);
            if (!m.near(s.map)) {
                s.map = m;
                rebuild = true;
            }
        }
    }
    if (o.layer() != s.layer) [[unlikely]] {
        s.layer = o.layer();
        for (b2Fixture* f : s.fixtures) f->Refilter();
        if (!s.fixtures.empty()) s.fixtures.front()->GetBody()->SetAwake(true);
    }
    if (!sameKey(c, s)) [[unlikely]] {
        keyOf(c, s.key);
        if (const auto* pts = pointsOf(c)) s.keyPoints = *pts;
        noteKey(s);
        rebuild = true;
    }
    if (rebuild) buildFixtures(c, s.body ? s.body->state_->body : s.moved ? s.own : groundBody());
    if (signature != s.shapeSignature || (s.body && s.body->gameObject() != &o)) [[unlikely]] updateListeners(c);
    s.kinematic = s.body ? s.body->state_->type == RigidbodyType2D::Kinematic : s.moved;
}

void Physics2DWorld::applyMass(Rigidbody2D& rb) {
    auto& s = *rb.state_;
    s.massDirty = false;
    b2Body* b = s.body;
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(rb.mass.get(), 1e-4f);
    float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0 && md.I > 0) {
        float centreI = md.I - md.mass * c2;
        md.I = centreI * (m / md.mass) + m * c2;
    } else {
        md.I = 0;
        if (md.mass <= 0) md.center.SetZero();
    }
    md.mass = m;
    b->SetMassData(&md);
}

}  // namespace engine
