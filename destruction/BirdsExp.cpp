/*
 * Turns one contact with the hero into twelve flying birds. awake finds the hero and loads the
 * bird template and the explosion catalogue; the contact then calls birdsFlyFunction, sets a
 * yellow explosion at the hero's position and removes the flock. The launch figures come from the
 * fixed table kBirds.
 */
#include "destruction/BirdsExp.h"

#include "destruction/ExplosionThread.h"
#include "engine/log.h"
#include "engine/physics3d.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "player/CharacterMove.h"
#include "utils/zStaticUtils.h"
#include "weapons/CollisioneMissile.h"

namespace {

const char* const kBirdTemplate = "ProiettiliDrago/proiettile_birds_no_collider";

}  // namespace

// Each entry is a speed and an angle. Speeds run from 15 to 45 and angles from -74 to 74 degrees,
// so the birds spread to both sides of the template's heading.
const BirdsExp::Bird BirdsExp::kBirds[12] = {
    {29, 10}, {32, -20}, {36, -24}, {27, 60}, {15, -74}, {28, -40},
    {45, -15}, {25, -56}, {30, 27}, {35, 33}, {15, 74}, {15, 56},
};

void BirdsExp::awake() {
    player = zStaticUtils::getPlayer();
    proiettile_birds_no_collider = engine::Resources::loadTemplate(kBirdTemplate);
    expThread = std::make_shared<ExplosionThread>(player.get());
}

void BirdsExp::onTriggerEnter(engine::Collider& other) {
    if (!other.compareTag("Player")) return;
    // The flock scatters once, even when two of the hero's shapes reach it in one step.
    if (object().isDestroying()) return;
    // Tested before anything changes: without the template the hero keeps his fireball and the
    // flock stays in place.
    if (!proiettile_birds_no_collider) {
        engine::Log::error(describe() + std::string(": no template \"") + kBirdTemplate + "\"");
        return;
    }
    birdsFlyFunction();
    if (!player) player = zStaticUtils::getPlayer();
    expThread->exp_yellow_big(player.checked()->object().position(), 2, 0);
    engine::SceneObject::destroy(&object());
}

void BirdsExp::birdsFlyFunction() {
    // The hero is looked up again here because this method is also registered and can be called
    // without a contact.
    if (!player) player = zStaticUtils::getPlayer();
    player.checked()->SferaDiFuocoActionOFF();
    const engine::SceneObject& bird = *proiettile_birds_no_collider.checked();
    for (const Bird& b : kBirds) {
        engine::SceneObject* copy = engine::SceneObject::instantiate(bird, object().position(), bird.rotation());
        // A copy without CollisioneMissile is still made and turned, but gets no speed from the
        // table.
        if (auto* flight = copy->getComponent<CollisioneMissile>()) flight->speed = b.speed;
        zStaticUtils::rotateAngleZ(copy, b.angle);
    }
}

ENGINE_REGISTER_COMPONENT(BirdsExp, r) {
    r.method("birdsFlyFunction", &BirdsExp::birdsFlyFunction);
}
