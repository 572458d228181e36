/*
 * Connects the 2D body, collider and hinge components to a Box2D world, and answers overlap and
 * ray queries against the current game's world. Enabling a component adds it to the world found
 * for it, and disabling removes it through the world pointer kept in its state. In bodies and
 * colliders a missing state or a negative index means "not simulated"; body accessors then fall
 * back to stored values or the scene object, while forces are dropped. Angles are degrees on the
 * component side and radians inside Box2D, so they are converted at this boundary. The last part
 * registers the fields and the codecs that carry settings to and from JSON.
 */
#include "engine/physics2d.h"

#include <stdexcept>

#include "engine/field_json.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"
#include "physics2d_world.h"

namespace engine {

using detail::fromB2;
using detail::toB2;

// ---------------------------------------------------------------- Rigidbody2D

Rigidbody2D::~Rigidbody2D() { detail::notePhysicsPartFreed(); }

// With no world for this component nothing is added, and the accessors keep using their fallbacks.
void Rigidbody2D::onEnable() {
    if (Physics2DWorld* w = Physics2DWorld::of(*this)) w->addBody(*this);
}

// Goes through the stored world rather than looking one up, so the body leaves the same world that
// its state names.
void Rigidbody2D::onDisable() {
    if (state_ && state_->world) state_->world->removeBody(*this);
}

// The simulated body, brought up to date with the settings and transform; null when not simulated.
#define BODY_OR(fallback)                                 \
    auto* s_ = state_.get();                              \
    if (!s_ || s_->index < 0) return fallback;            \
    b2Body* body = s_->body

// Turning the flag off gives Dynamic whatever the type was before, so a Static body does not
// become Static again.
void Rigidbody2D::setIsKinematic(bool on) { setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    bodyType = type;
    // The field is written first, because the sync takes this component and has to find the new
    // type in it.
    if (state_ && state_->world) state_->world->syncBody(*this);
}

Vector2 Rigidbody2D::velocity() const {
    BODY_OR(velocity_.value);
    return fromB2(body->GetLinearVelocity());
}

// The value is stored even when there is no simulated body, so velocity() reads back what was set
// before enabling.
void Rigidbody2D::setVelocity(Vector2 v) {
    velocity_.value = v;
    BODY_OR();
    body->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const {
    BODY_OR(angularVelocity_.value);
    return body->GetAngularVelocity() * kRad2Deg;
}

// The stored copy stays in degrees while Box2D gets radians: 180 is kept as 180 and handed over as
// about 3.14.
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_.value = degreesPerSecond;
    BODY_OR();
    body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

Vector2 Rigidbody2D::position() const {
    auto* s = state_.get();
    if (!s || s->index < 0) return gameObject() ? gameObject()->position().xy() : Vector2{};
    // The sync needs a non-const reference, hence the cast: this getter can update the simulated
    // body before reading it.
    s->world->syncBody(const_cast<Rigidbody2D&>(*this));
    return fromB2(s->body->GetPosition());
}

void Rigidbody2D::setPosition(Vector2 p) {
    auto* s = state_.get();
    if (!s || s->index < 0) {
        // The object's z is kept, since a 2D position says nothing about depth.
        if (SceneObject* o = gameObject()) o->setPosition({p.x, p.y, o->position().z});
        return;
    }
    s->world->syncBody(*this);
    s->body->SetTransform(toB2(p), s->body->GetAngle());
    // SetTransform does not wake a sleeping body, so without this one moved into mid-air could
    // stay hanging there.
    s->body->SetAwake(true);
    s->world->placeObject(*this);
}

// A simulated angle is not wrapped by Box2D: two full turns read as 720, not 0.
float Rigidbody2D::rotation() const {
    auto* s = state_.get();
    if (!s || s->index < 0) return gameObject() ? gameObject()->eulerAngles().z : 0.0f;
    s->world->syncBody(const_cast<Rigidbody2D&>(*this));
    return s->body->GetAngle() * kRad2Deg;
}

void Rigidbody2D::setRotation(float degrees) {
    auto* s = state_.get();
    if (!s || s->index < 0) {
        if (SceneObject* o = gameObject()) {
            Vector3 e = o->eulerAngles();
            // The x and y angles are written back as read, so just the turn about z changes.
            o->setEulerAngles({e.x, e.y, degrees});
        }
        return;
    }
    s->world->syncBody(*this);
    s->body->SetTransform(s->body->GetPosition(), degrees * kDeg2Rad);
    s->body->SetAwake(true);
    s->world->placeObject(*this);
}

// Unlike setPosition, a simulated body is not moved here: the target is recorded and the body is
// handed to the world for its next step. A second call before that step replaces the target.
// Without a simulated body the object is placed at once.
void Rigidbody2D::movePosition(Vector2 p) {
    auto* s = state_.get();
    if (!s || s->index < 0) {
        setPosition(p);
        return;
    }
    s->world->syncBody(*this);
    s->moveTarget = true;
    s->target = toB2(p);
    s->world->moveNextStep(*this);
}

void Rigidbody2D::moveRotation(float degrees) {
    auto* s = state_.get();
    if (!s || s->index < 0) {
        setRotation(degrees);
        return;
    }
    s->world->syncBody(*this);
    // This flag is separate from moveTarget, so a move and a turn can wait for the same step.
    s->rotateTarget = true;
    s->targetAngle = degrees * kDeg2Rad;
    s->world->moveNextStep(*this);
}

// Does nothing when the body is not simulated; the force is not saved for later. An impulse
// changes the velocity at once, while a force acts over the next step. On a mass of 2, an impulse
// of 10 adds 5 to the speed, but a force of 10 over a 0.02 s step adds 0.1. The final argument
// wakes a sleeping body.
void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
    BODY_OR();
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(toB2(force), true);
    else body->ApplyForceToCenter(toB2(force), true);
}

void Rigidbody2D::addRelativeForce(Vector2 force, ForceMode2D mode) {
    BODY_OR();
    // Rotates without translating: on a body turned by 90 degrees, (1, 0) becomes (0, 1).
    b2Vec2 f = body->GetWorldVector(toB2(force));
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(f, true);
    else body->ApplyForceToCenter(f, true);
}

// A line of force that misses the centre of mass also turns the body: (0, 1) applied 2 units to
// the right of it gives a torque of 2.
void Rigidbody2D::addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    BODY_OR();
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
    else body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    BODY_OR();
    if (mode == ForceMode2D::Impulse) body->ApplyAngularImpulse(torque, true);
    else body->ApplyTorque(torque, true);
}

void Rigidbody2D::sleep() {
    BODY_OR();
    s_->world->syncBody(*this);
    // Box2D also clears velocities and pending forces when a body is put to sleep, so wakeUp()
    // does not resume the old motion.
    body->SetAwake(false);
}

void Rigidbody2D::wakeUp() {
    BODY_OR();
    body->SetAwake(true);
}

bool Rigidbody2D::isSleeping() const {
    // A body that is not simulated counts as sleeping.
    BODY_OR(true);
    return !body->IsAwake();
}

#undef BODY_OR

// ---------------------------------------------------------------- Collider2D

Collider2D::~Collider2D() { detail::notePhysicsPartFreed(); }

void Collider2D::onEnable() {
    if (Physics2DWorld* w = Physics2DWorld::of(*this)) w->addCollider(*this);
}

void Collider2D::onDisable() {
    if (state_ && state_->world) state_->world->removeCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    auto* s = state_.get();
    if (!s || s->index < 0) return nullptr;
    // The attachment is resolved on demand. The result can still be null, for a collider that has
    // no rigidbody.
    if (!s->attached) s->world->syncCollider(const_cast<Collider2D&>(*this));
    return s->body;
}

// Gives an empty box at the object's position when there is no simulated shape. Otherwise it is
// the union over the children of the fixtures, flat at the object's z. One transform serves them
// all, which relies on a collider's fixtures sharing one body.
Bounds Collider2D::bounds() const {
    SceneObject* o = gameObject();
    Vector3 at = o ? o->position() : Vector3{};
    auto* s = state_.get();
    if (!s || s->index < 0) return {at, {}};
    s->world->syncCollider(const_cast<Collider2D&>(*this));
    if (s->fixtures.empty()) return {at, {}};
    // Box2D keeps swept boxes for its broad phase; the bounds are those of the shape where it is.
    const b2Transform& xf = s->fixtures.front()->GetBody()->GetTransform();
    b2AABB box;
    // b2AABB starts uninitialised, so the first child seeds the box; the loop meets that child
    // again, which changes nothing.
    s->fixtures.front()->GetShape()->ComputeAABB(&box, xf, 0);
    for (b2Fixture* f : s->fixtures)
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, xf, child);
            box.Combine(part);
        }
    Bounds b = Bounds::fromMinMax({box.lowerBound.x, box.lowerBound.y, at.z}, {box.upperBound.x, box.upperBound.y, at.z});
    return b;
}

// ---------------------------------------------------------------- HingeJoint2D

HingeJoint2D::~HingeJoint2D() { detail::notePhysicsPartFreed(); }

void HingeJoint2D::onEnable() {
    if (Physics2DWorld* w = Physics2DWorld::of(*this)) w->addJoint(*this);
}

void HingeJoint2D::onDisable() {
    if (state_ && state_->world) state_->world->removeJoint(*this);
}

// Reads 0 while no joint exists, which a caller cannot tell from a joint at rest at angle 0.
float HingeJoint2D::jointAngle() const {
    auto* s = state_.get();
    return s && s->joint ? s->joint->GetJointAngle() * kRad2Deg : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    auto* s = state_.get();
    return s && s->joint ? s->joint->GetJointSpeed() * kRad2Deg : 0.0f;
}

// ---------------------------------------------------------------- records

const ContactPoint2D& Collision2D::getContact(int index) const {
    // The limit is the filled count, not the array's capacity. Exit records are filled with a
    // count of 0, so even index 0 throws for them.
    if (index < 0 || index >= contactCount) throw std::out_of_range("Collision2D contact index out of range");
    return contactPoints[static_cast<std::size_t>(index)];
}

const std::string& Collision2D::tag() const {
    // Static, so that the returned reference stays valid after the call.
    static const std::string none;
    return gameObject ? gameObject->tag() : none;
}

// ---------------------------------------------------------------- queries

RaycastHit2D Physics2D::raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return Physics2DWorld::of(Game::current()).raycast(origin, direction, distance, layerMask);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vector2 point, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    // Written as a negation so that NaN is refused along with negative values; a radius of 0
    // passes and tests a point.
    if (!(radius >= 0)) return out;
    b2CircleShape s;
    s.m_radius = radius;
    b2Transform xf;
    xf.Set(toB2(point), 0);
    Physics2DWorld::of(Game::current()).overlap(s, xf, layerMask, out);
    return out;
}

Collider2D* Physics2D::overlapCircle(Vector2 point, float radius, int layerMask) {
    // Gathers the full list to return its first entry, so it costs as much as overlapCircleAll.
    auto all = overlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    std::vector<Collider2D*> out;
    // Box2D takes half extents, and the sign of a size is ignored: (-4, 2) gives 2 and 1. A zero
    // or NaN side then returns no hits, because a box without area is no valid polygon.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    if (!(hx > 0) || !(hy > 0)) return out;
    b2PolygonShape s;
    s.SetAsBox(hx, hy);
    b2Transform xf;
    xf.Set(toB2(point), angle * kDeg2Rad);
    Physics2DWorld::of(Game::current()).overlap(s, xf, layerMask, out);
    return out;
}

Collider2D* Physics2D::overlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    auto all = overlapBoxAll(point, size, angle, layerMask);
    return all.empty() ? nullptr : all.front();
}

Vector2 Physics2D::gravity() { return Game::current().settings().gravity2D; }
// Writes the game's settings and does not touch the world or wake bodies here.
void Physics2D::setGravity(Vector2 g) { Game::current().settings().gravity2D = g; }
void Physics2D::syncTransforms() { Physics2DWorld::of(Game::current()).sync(); }

// ---------------------------------------------------------------- content

namespace detail {
// Wraps the codec of T so that it can read and write a Setting<T>. The lambdas capture nothing and
// reach the inner codec through self.element. There is one codec per T, built on first use, so its
// reference can be kept.
template <class T>
const FieldCodec& settingCodec() {
    static const FieldCodec codec = [] {
        FieldCodec k;
        k.kind = FieldTraits<T>::kind;
        k.element = &FieldTraits<T>::codec();
        k.get = [](const FieldCodec& self, const void* v) -> Json {
            return self.element->get(*self.element, &static_cast<const Setting<T>*>(v)->get());
        };
        k.set = [](const FieldCodec& self, void* v, const Json& j, const FieldContext& ctx) {
            auto& setting = *static_cast<Setting<T>*>(v);
            // Starts from the current value, so whatever the inner codec leaves unwritten is
            // preserved; the setting is then assigned once as a whole.
            T value = setting.get();
            self.element->set(*self.element, &value, j, ctx);
            setting = value;
        };
        return k;
    }();
    return codec;
}
// The template body is visible just in this source file, so a Setting of a further type needs its
// own line here or linking fails.
template const FieldCodec& settingCodec<bool>();
template const FieldCodec& settingCodec<int>();
template const FieldCodec& settingCodec<float>();
template const FieldCodec& settingCodec<Vector2>();
template const FieldCodec& settingCodec<Vector3>();
template const FieldCodec& settingCodec<RigidbodyType2D>();
template const FieldCodec& settingCodec<CollisionDetectionMode2D>();
template const FieldCodec& settingCodec<CapsuleDirection2D>();
template const FieldCodec& settingCodec<RigidbodyConstraints>();
}  // namespace detail

// Registers settings, not running state: the velocities are left out.
ENGINE_REGISTER_COMPONENT(Rigidbody2D, r) {
    r.field("bodyType", &Rigidbody2D::bodyType);
    r.field("mass", &Rigidbody2D::mass);
    r.field("gravityScale", &Rigidbody2D::gravityScale);
    r.field("drag", &Rigidbody2D::drag);
    r.field("angularDrag", &Rigidbody2D::angularDrag);
    r.field("freezeRotation", &Rigidbody2D::freezeRotation);
    r.field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode);
}

// The five shape components below take these fields in through inherits, so a field added here
// reaches them too.
ENGINE_REGISTER_COMPONENT(Collider2D, r) {
    r.field("isTrigger", &Collider2D::isTrigger);
    r.field("offset", &Collider2D::offset);
    r.field("friction", &Collider2D::friction);
    r.field("bounciness", &Collider2D::bounciness);
}

ENGINE_REGISTER_COMPONENT(BoxCollider2D, r) {
    r.inherits<Collider2D>();
    r.field("size", &BoxCollider2D::size);
}

ENGINE_REGISTER_COMPONENT(CircleCollider2D, r) {
    r.inherits<Collider2D>();
    r.field("radius", &CircleCollider2D::radius);
}

ENGINE_REGISTER_COMPONENT(PolygonCollider2D, r) {
    r.inherits<Collider2D>();
    r.field("points", &PolygonCollider2D::points);
}

// The points are registered per shape because the polygon and the edge each have their own member,
// not one shared through Collider2D.
ENGINE_REGISTER_COMPONENT(EdgeCollider2D, r) {
    r.inherits<Collider2D>();
    r.field("points", &EdgeCollider2D::points);
}

ENGINE_REGISTER_COMPONENT(CapsuleCollider2D, r) {
    r.inherits<Collider2D>();
    r.field("size", &CapsuleCollider2D::size);
    r.field("direction", &CapsuleCollider2D::direction);
}

// The measured angle and speed are read from the live joint and so are not registered.
ENGINE_REGISTER_COMPONENT(HingeJoint2D, r) {
    r.field("connectedBody", &HingeJoint2D::connectedBody);
    r.field("anchor", &HingeJoint2D::anchor);
    r.field("connectedAnchor", &HingeJoint2D::connectedAnchor);
    r.field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor);
    r.field("enableCollision", &HingeJoint2D::enableCollision);
    r.field("useMotor", &HingeJoint2D::useMotor);
    r.field("motorSpeed", &HingeJoint2D::motorSpeed);
    r.field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
    r.field("useLimits", &HingeJoint2D::useLimits);
    r.field("lowerAngle", &HingeJoint2D::lowerAngle);
    r.field("upperAngle", &HingeJoint2D::upperAngle);
}

}  // namespace engine
