/*
 * Contact call-backs from either world end in one shared routine, which appends a line to the
 * test's log and then calls the test's hook. Collision enters and stays also keep a copy of the
 * collision for later checks.
 */
#pragma once
// Components that record every contact call-back of their object as
// "label kind other" (kind: triggerEnter, collisionStay, ...), in the 2D
// and the 3D world. A test registers the one it adds.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/scene_object.h"

template <class ColliderT, class CollisionT>
struct ContactRecorder : engine::Component {
    // Borrowed, so it must outlive the component's call-backs; when null, nothing is logged but
    // onEvent still runs.
    std::vector<std::string>* log = nullptr;
    std::string label;
    std::function<void(const std::string& kind, ColliderT& other)> onEvent;
    // Set by enters and stays but not by exits, so after parting it still holds the last touching
    // contact.
    CollisionT lastCollision;
    CollisionT firstEnter;

protected:
    void note(const char* kind, ColliderT& other) {
        if (log) log->push_back(label + " " + kind + " " + other.gameObject()->name());
        if (onEvent) onEvent(kind, other);
    }
    void collided(const char* kind, CollisionT& c) {
        // Stored before note(), so onEvent can already read this collision from lastCollision.
        lastCollision = c;
        note(kind, *c.collider);
    }
    void entered(CollisionT& c) {
        // A null collider means no enter is kept yet; later enters change only lastCollision.
        if (!firstEnter.collider) firstEnter = c;
        collided("collisionEnter", c);
    }
    void left(CollisionT& c) { note("collisionExit", *c.collider); }
};

struct Contacts2D : ContactRecorder<engine::Collider2D, engine::Collision2D> {
    void onTriggerEnter2D(engine::Collider2D& o) override { note("triggerEnter", o); }
    void onTriggerStay2D(engine::Collider2D& o) override { note("triggerStay", o); }
    void onTriggerExit2D(engine::Collider2D& o) override { note("triggerExit", o); }
    void onCollisionEnter2D(engine::Collision2D& c) override { entered(c); }
    // With label "a" touching "b", this logs "a collisionStay b".
    void onCollisionStay2D(engine::Collision2D& c) override { collided("collisionStay", c); }
    void onCollisionExit2D(engine::Collision2D& c) override { left(c); }
};

struct Contacts3D : ContactRecorder<engine::Collider, engine::Collision> {
    void onTriggerEnter(engine::Collider& o) override { note("triggerEnter", o); }
    void onTriggerStay(engine::Collider& o) override { note("triggerStay", o); }
    void onTriggerExit(engine::Collider& o) override { note("triggerExit", o); }
    void onCollisionEnter(engine::Collision& c) override { entered(c); }
    void onCollisionStay(engine::Collision& c) override { collided("collisionStay", c); }
    void onCollisionExit(engine::Collision& c) override { left(c); }
};
