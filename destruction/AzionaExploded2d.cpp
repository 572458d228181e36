#include "destruction/AzionaExploded2d.h"

#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/sprite_fragmentation.h"

namespace {

const char* const kFragmentLayer = "ortografica";
// Only the object's own sprite lies this close to its centroid.
constexpr float kRadius = 0.1f;

// The mean of the sprite's world corners, or the position of an object that
// shows no sprite (the engine would take its 2D shapes instead). The object
// goes to the fragment layer first.
engine::Vector2 centroidOnFragmentLayer(engine::SceneObject& obj) {
    const int layer = obj.game().settings().layerFromName(kFragmentLayer);
    if (layer >= 0) obj.setLayer(layer);
    const auto* sprite = obj.getComponent<engine::SpriteRenderer>();
    return sprite && sprite->sprite ? engine::objectCentroid(obj) : obj.position().xy();
}

}  // namespace

void AzionaExploded2d::start() {
    exploder = engine::SpriteFragmenter::instance();
    if (isExpOnStart) azionaEsplosione();
}

void AzionaExploded2d::azionaEsplosione() {
    exploder = engine::SpriteFragmenter::instance();
    if (!exploder) return;
    ExplodeObject(object());
}

void AzionaExploded2d::ExplodeObject(engine::SceneObject& obj) {
    engine::SpriteFragmenter& fragmenter = *exploder;
    fragmenter.object().setActive(true);
    const engine::Vector2 c = centroidOnFragmentLayer(obj);
    fragmenter.object().setPosition({c.x, c.y, 0});
    fragmenter.radius = kRadius;
    fragmenter.explode([this] { OnExplosion(); });
}

ENGINE_REGISTER_COMPONENT(AzionaExploded2d, r) {
    r.field("isExpOnStart", &AzionaExploded2d::isExpOnStart);
    r.field("exploder", &AzionaExploded2d::exploder);
    r.method("azionaEsplosione", &AzionaExploded2d::azionaEsplosione);
}
