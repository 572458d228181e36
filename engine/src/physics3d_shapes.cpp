// Turning a collider's settings into a Bullet shape and placing it.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/scene_object.h"
#include "physics3d_world.h"

namespace engine {

using namespace detail;

// ---------------------------------------------------------------- poses and shapes

btTransform Physics3DWorld::poseOf(const Collider& c) const {
    const SceneObject& o = *c.gameObject();
    // A controller leaves here, before the object's rotation is read and before the cached basis
    // is touched. Its centre still goes through transformPoint, so the object's transform moves
    // the capsule without tilting it.
    if (c.shape_ == Collider::Shape::Controller) {
        const auto& cc = static_cast<const CharacterController&>(c);
        // The capsule stays upright whatever the object's rotation.
        return btTransform(btQuaternion::getIdentity(), toBt(o.transformPoint(cc.center)));
    }
    Vector3 centre;
    switch (c.shape_) {
        case Collider::Shape::Box: centre = static_cast<const BoxCollider&>(c).center; break;
        case Collider::Shape::Sphere: centre = static_cast<const SphereCollider&>(c).center; break;
        case Collider::Shape::Capsule: centre = static_cast<const CapsuleCollider&>(c).center; break;
        // A mesh has no centre setting, so centre keeps its default value.
        default: break;
    }
    Quaternion q = o.rotation();
    // Scale is applied before the turn, along the object's own axes: a centre of (1, 0, 0) at
    // scale (2, 1, 1) becomes (2, 0, 0), and only then is it rotated.
    const Vector3 offset = Vector3::scale(o.lossyScale(), centre);
    // Most shapes sit at their object's origin: a finite turn takes an offset of +0s to +0s, each
    // part of the turn being a sum of zeros led by one, so the turn is not worked out.
    const bool plusZeros = (std::bit_cast<std::uint32_t>(offset.x) | std::bit_cast<std::uint32_t>(offset.y) |
                            std::bit_cast<std::uint32_t>(offset.z)) == 0;
    // A NaN or infinite part in q would turn even a zero offset into NaN, so such a rotation must
    // take the full multiplication to give the same result.
    const bool finiteTurn = std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    Vector3 p = o.position() + (plusZeros && finiteTurn ? Vector3{} : q * offset);
    // A shape that moves keeps its rotation mostly: the basis made for the same bits is reused.
    Collider3DState* s = c.state_.get();
    btTransform t;
    // Comparing bytes rather than values means that 0 and -0 count as different and an unchanged
    // NaN as equal, so a reused basis is the one setRotation made from identical input. Until
    // poseKnown is set, the stored rotation means nothing.
    if (s && s->poseKnown && std::memcmp(&s->poseRotation, &q, sizeof q) == 0) {
        t.setBasis(s->poseBasis);
    } else {
        t.getBasis().setRotation(toBt(q));
        if (s) {
            s->poseRotation = q;
            s->poseBasis = t.getBasis();
            s->poseKnown = true;
        }
    }
    t.setOrigin(toBt(p));
    return t;
}

btTransform Physics3DWorld::localPoseIn(const Collider& c, const Rigidbody& rb) const {
    const SceneObject& bo = *rb.gameObject();
    btTransform body(toBt(bo.rotation()), toBt(bo.position()));
    // Undoing the body's pose leaves the collider's pose in the body's frame: with no rotation, a
    // body at (5, 0, 0) and a collider at (7, 0, 0) give (2, 0, 0). The body transform carries no
    // scale; poseOf has already put it into the offset.
    return body.inverse() * poseOf(c);
}

void Physics3DWorld::keyOf(const Collider& c, float (&key)[10]) {
    // Slots that a shape doesn't use stay zero. Neither the kind of shape nor the scale is stored,
    // so a key is only meaningful against the same kind of collider, and a scale change has to be
    // noticed separately.
    std::fill(std::begin(key), std::end(key), 0.0f);
    key[0] = c.isTrigger ? 1.0f : 0.0f;
    auto v3 = [&](int at, Vector3 v) {
        key[at] = v.x;
        key[at + 1] = v.y;
        key[at + 2] = v.z;
    };
    switch (c.shape_) {
        case Collider::Shape::Box:
            v3(1, static_cast<const BoxCollider&>(c).center);
            v3(4, static_cast<const BoxCollider&>(c).size);
            break;
        case Collider::Shape::Sphere:
            v3(1, static_cast<const SphereCollider&>(c).center);
            key[4] = static_cast<const SphereCollider&>(c).radius;
            break;
        case Collider::Shape::Capsule: {
            const auto& k = static_cast<const CapsuleCollider&>(c);
            v3(1, k.center);
            key[4] = k.radius;
            key[5] = k.height;
            key[6] = static_cast<float>(k.direction);
            break;
        }
        case Collider::Shape::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            // Only the counts go into the key; makeShape records the addresses of the arrays in
            // the collider's state.
            key[1] = static_cast<float>(m.vertices.size());
            key[2] = static_cast<float>(m.triangles.size());
            break;
        }
        case Collider::Shape::Controller: {
            const auto& k = static_cast<const CharacterController&>(c);
            v3(1, k.center);
            key[4] = k.radius;
            key[5] = k.height;
            break;
        }
    }
}

// Checks the collider against a key without building a second one. The slots must match keyOf
// exactly, so a setting added there has to be added here too.
bool Physics3DWorld::sameKey(const Collider& c, const float (&k)[10]) {
    // With a bitwise test a NaN setting equals itself, where == would report a change on every
    // check.
    auto same = [](float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); };
    auto same3 = [&](int at, Vector3 v) { return same(k[at], v.x) && same(k[at + 1], v.y) && same(k[at + 2], v.z); };
    bool trig = same(k[0], c.isTrigger ? 1.0f : 0.0f);
    switch (c.shape_) {
        case Collider::Shape::Box: {
            const auto& b = static_cast<const BoxCollider&>(c);
            return trig && same3(1, b.center) && same3(4, b.size);
        }
        case Collider::Shape::Sphere: {
            const auto& b = static_cast<const SphereCollider&>(c);
            return trig && same3(1, b.center) && same(k[4], b.radius);
        }
        case Collider::Shape::Capsule: {
            const auto& b = static_cast<const CapsuleCollider&>(c);
            return trig && same3(1, b.center) && same(k[4], b.radius) && same(k[5], b.height) &&
                   same(k[6], static_cast<float>(b.direction));
        }
        case Collider::Shape::Mesh: {
            const auto& m = static_cast<const MeshCollider&>(c);
            return trig && same(k[1], static_cast<float>(m.vertices.size())) && same(k[2], static_cast<float>(m.triangles.size()));
        }
        case Collider::Shape::Controller: {
            const auto& b = static_cast<const CharacterController&>(c);
            return trig && same3(1, b.center) && same(k[4], b.radius) && same(k[5], b.height);
        }
    }
    return false;
}

// Returns null when the settings give no usable shape. The collider must already have its state,
// and the old mesh data is dropped first, so a mesh shape built earlier for this collider must not
// be queried afterwards.
std::unique_ptr<btCollisionShape> Physics3DWorld::makeShape(Collider& c, Vector3 scale) {
    auto& st = *c.state_;
    st.mesh.reset();
    st.meshVertices = st.meshTriangles = nullptr;
    auto capsule = [](float radius, float height, int axis) -> std::unique_ptr<btCollisionShape> {
        // Written as a negated test so that NaN is refused along with zero and negative radii.
        if (!(radius > 0) || !std::isfinite(radius)) return nullptr;
        // The height includes both round caps, while Bullet wants only the straight part: height 2
        // with radius 0.5 leaves 1. At height 1 nothing is left, and the capsule becomes a sphere.
        float cylinder = height - 2 * radius;
        if (!(cylinder > 0)) return std::make_unique<btSphereShape>(radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    };
    switch (c.shape_) {
        case Collider::Shape::Box: {
            // Bullet takes half extents, and absolute keeps mirrored scales usable: size (2, 1, 4)
            // at scale (1, -1, 1) gives (1, 0.5, 2).
            Vector3 half = absolute(Vector3::scale(static_cast<BoxCollider&>(c).size, scale)) * 0.5f;
            float smallest = std::min({half.x, half.y, half.z});
            if (!(smallest > 0) || !std::isfinite(smallest)) return nullptr;
            auto box = std::make_unique<btBoxShape>(toBt(half));
            // Bullet keeps its margin inside the box; thin boxes need a thinner one.
            box->setMargin(std::min(box->getMargin(), smallest * 0.25f));
            return box;
        }
        case Collider::Shape::Sphere: {
            // A sphere can't be stretched, so the largest scale wins: radius 0.5 at scale (1, 3,
            // 2) gives 1.5.
            float r = std::fabs(static_cast<SphereCollider&>(c).radius) * std::max({scale.x, scale.y, scale.z});
            if (!(r > 0) || !std::isfinite(r)) return nullptr;
            return std::make_unique<btSphereShape>(r);
        }
        case Collider::Shape::Capsule: {
            const auto& k = static_cast<CapsuleCollider&>(c);
            int axis = std::clamp(k.direction.get(), 0, 2);
            float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
            // Height follows the scale along the axis and radius the larger of the other two. For
            // axis 1, scale (2, 3, 1), radius 0.5 and height 2, the result is radius 1 and height
            // 6, hence a cylinder of 4.
            float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
            return capsule(std::fabs(k.radius) * across, std::fabs(k.height) * along, axis);
        }
        case Collider::Shape::Controller: {
            const auto& k = static_cast<CharacterController&>(c);
            return capsule(std::fabs(k.radius) * std::max(scale.x, scale.z), std::fabs(k.height) * scale.y, 1);
        }
        case Collider::Shape::Mesh: {
            const auto& m = static_cast<MeshCollider&>(c);
            auto mesh = std::make_unique<btTriangleMesh>();
            int n = static_cast<int>(m.vertices.size());
            // One or two indices left over at the end are ignored: seven indices make two
            // triangles.
            for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
                int a = m.triangles[i], b = m.triangles[i + 1], d = m.triangles[i + 2];
                if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                // Scale is baked into the vertices, so a new scale needs a new shape.
                auto v = [&](int k) { return toBt(Vector3::scale(m.vertices[static_cast<std::size_t>(k)], scale)); };
                btVector3 p0 = v(a), p1 = v(b), p2 = v(d);
                // The cross product is twice the triangle's area, so this drops scaled triangles
                // with an area below about 5e-7, which have no dependable normal.
                if ((p1 - p0).cross(p2 - p0).length2() < 1e-12f) continue;
                mesh->addTriangle(p0, p1, p2);
            }
            if (mesh->getNumTriangles() == 0) return nullptr;
            st.meshVertices = m.vertices.data();
            st.meshTriangles = m.triangles.data();
            auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
            // The shape holds only a plain pointer to the triangle mesh, so the state must keep
            // the mesh alive as long as the shape is used. Moving the owner doesn't move the mesh
            // itself, and the pointer stays valid.
            st.mesh = std::move(mesh);
            return shape;
        }
    }
    return nullptr;
}

}  // namespace engine
