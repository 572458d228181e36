/*
 * Applies a fixed alpha once at start, first to the object's own sprite and then to its
 * children's, and afterwards removes the component.
 */
#include "utils/AnimationFadeRecursively.h"

#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

void AnimationFadeRecursively::start() {
    engine::SpriteRenderer* own = getComponent<engine::SpriteRenderer>();
    if (own) own->color.a = fadeValue;
    for (const engine::Ref<engine::SceneObject>& child : zStaticUtils::getChildList(gameObject())) {
        engine::SceneObject* c = child.get();
        // Empty references and children without a renderer are skipped.
        if (!c) continue;
        engine::SpriteRenderer* r = c->getComponent<engine::SpriteRenderer>();
        if (!r) continue;
        // The children take this object's tint; without a sprite of its own they keep theirs.
        engine::Color tint = own ? own->color : r->color;
        r->color = engine::Color(tint.r, tint.g, tint.b, fadeValue);
    }
    // Passing the component rather than gameObject() leaves the object and its new colours in
    // place.
    engine::SceneObject::destroy(this);
}

ENGINE_REGISTER_COMPONENT(AnimationFadeRecursively, r) { r.field("fadeValue", &AnimationFadeRecursively::fadeValue); }
