#pragma once
// The character controller: an upright capsule that moves by a displacement,
// sliding along the solid 3D colliders it meets, and reports which sides the
// latest move touched. It does not fall by itself; the mover applies gravity.
//
// During a move the controller calls onControllerColliderHit on the
// components of its own object, once per solid collider touched, in the
// order they were first touched; triggers are never reported. Inside those
// calls the flags are still those of the previous move, and the handler may
// move the controller again, change the touched collider or re-parent the
// controller. For 3D triggers the capsule counts as a kinematic body; the
// solid shapes it moves against, which it keeps its skin width away from,
// reach it through the hit call-back rather than as collisions.

#include <string>
#include <string_view>

#include "engine/physics3d.h"

namespace engine {

enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool any(CollisionFlags f) { return static_cast<int>(f) != 0; }

struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;  // the collider's own object
    Vector3 point;
    Vector3 normal;          // of the touched surface, towards the controller
    Vector3 moveDirection;   // of the move being made
    float moveLength = 0;    // how far the move had gone when it touched
    const std::string& tag() const;
    bool compareTag(std::string_view t) const { return tag() == t; }
};

class CharacterController : public Collider {
public:
    // --- settings (content fields; changes apply at the next move) ---
    Vector3 center;          // in the object's own space
    float height = 2;        // end to end; below twice the radius the capsule is a sphere
    float radius = 0.5f;
    float skinWidth = 0.08f; // the gap kept from surfaces; a surface that close counts as touched
    float stepOffset = 0.3f; // the highest ledge walked up without a jump
    float slopeLimit = 45;   // degrees; steeper ground is climbed no more than a wall

    CharacterController() : Collider(Shape::Controller) {}

    // Moves by the displacement and returns the flags of this move.
    CollisionFlags move(Vector3 motion);
    CollisionFlags collisionFlags() const { return last_.flags; }
    bool isGrounded() const { return any(last_.flags & CollisionFlags::Below); }
    // Displacement of the latest move over the frame time.
    Vector3 velocity() const { return last_.velocity; }

private:
    // The latest move's results; a copy starts with none.
    struct LastMove {
        CollisionFlags flags = CollisionFlags::None;
        Vector3 velocity;
        LastMove() = default;
        LastMove(const LastMove&) noexcept {}
        LastMove& operator=(const LastMove&) noexcept { return *this; }
    };
    LastMove last_;
};

}  // namespace engine
