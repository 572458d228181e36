/*
 * Breaks sprites into a grid of smaller sprites that fly apart, spin, fade and are destroyed.
 * SpriteFragmenter chooses the targets, by radius or as one given object, and fragment() builds a
 * moving piece for each grid cell before switching the source renderer off. From then on each
 * SpriteFragment ages and fades its own piece without the fragmenter. The centre used for
 * distances and flight directions is that of the sprite's box, not the object's pivot.
 */
#include "engine/sprite_fragmentation.h"

#include <array>
#include <cmath>
#include <optional>

#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"

namespace engine {

namespace {

Vector2 spriteCentroid(const SpriteRenderer& r) {
    const SceneObject& o = r.object();
    Vector2 lo = r.sprite->localMin(r.flipX, r.flipY), hi = r.sprite->localMax(r.flipX, r.flipY);
    const std::array<Vector2, 4> corners{Vector2{lo.x, lo.y}, Vector2{hi.x, lo.y}, Vector2{hi.x, hi.y},
                                         Vector2{lo.x, hi.y}};
    Vector2 sum;
    // Averaging the transformed corners allows for an off-centre pivot: a 2 by 1 sprite with its
    // pivot at the lower left, unrotated at the origin, has its centre at (1, 0.5).
    for (Vector2 c : corners) sum += o.transformPoint(c).xy();
    return sum / 4.0f;
}

}  // namespace

Vector2 objectCentroid(const SceneObject& o) {
    for (SpriteRenderer* r : o.getComponents<SpriteRenderer>())
        if (r->sprite) return spriteCentroid(*r);
    // Left empty until the first active collider, so that the union does not start from a default
    // box.
    std::optional<Bounds> box;
    for (Collider2D* c : o.getComponents<Collider2D>()) {
        if (!c->isActiveAndEnabled()) continue;
        Bounds b = c->bounds();
        if (!box) {
            box = b;
        } else {
            box->encapsulate(b.min());
            box->encapsulate(b.max());
        }
    }
    if (box) return box->center.xy();
    return o.position().xy();
}

// ---------------------------------------------------------------- fragmenter

SpriteFragmenter* SpriteFragmenter::instance() {
    Game* g = Game::currentOrNull();
    return g ? g->findObjectOfType<SpriteFragmenter>(true) : nullptr;
}

Vector2 SpriteFragmenter::centroid(SceneObject& o) {
    // Asking for the centroid also moves the object to pieceLayer, if that name is set and known.
    if (!pieceLayer.empty()) {
        int layer = o.game().settings().layerFromName(pieceLayer);
        if (layer >= 0) o.setLayer(layer);
    }
    return objectCentroid(o);
}

int SpriteFragmenter::explode(const std::function<void()>& done) {
    SceneObject* self = gameObject();
    // Without an owning object the current game is used, and the blast is centred on the origin.
    Game* g = self ? &self->game() : Game::currentOrNull();
    int made = 0;
    if (g) {
        Vector2 at = self ? self->position().xy() : Vector2{};
        // Chosen before any breaks up: pieces are sprites too.
        std::vector<Ref<SpriteRenderer>> targets;
        for (SpriteRenderer* r : g->findObjectsOfType<SpriteRenderer>()) {
            if (!r->isActiveAndEnabled() || !r->sprite) continue;
            const SceneObject& ro = r->object();
            // Existing pieces are skipped, so repeated explosions do not break them into ever
            // smaller ones.
            if (&ro == self || ro.getComponent<SpriteFragment>()) continue;
            // The distance is to the sprite's centre, so a large sprite that merely overlaps the
            // circle stays whole.
            if (Vector2::distance(spriteCentroid(*r), at) <= radius) targets.emplace_back(r);
        }
        for (const auto& t : targets)
            if (SpriteRenderer* r = t.get()) made += fragment(*r);
    }
    // Called even when nothing was broken or there is no game, so a caller can rely on it to
    // continue.
    if (done) done();
    return made;
}

int SpriteFragmenter::explodeObject(SceneObject& o) {
    auto* r = o.getComponent<SpriteRenderer>();
    return r ? fragment(*r) : 0;
}

int SpriteFragmenter::fragment(SpriteRenderer& source) {
    if (!source.isActiveAndEnabled() || !source.sprite) return 0;
    SceneObject& o = source.object();
    const std::shared_ptr<Sprite> sprite = source.sprite;
    // Counts below 1 are raised to 1, which also keeps the divisions below from dividing by zero.
    const int cols = std::max(1, columns), rws = std::max(1, rows);
    // Both an empty and an unknown layer name end up as the source's own layer.
    int layer = pieceLayer.empty() ? -1 : o.game().settings().layerFromName(pieceLayer);
    if (layer < 0) layer = o.layer();

    const Vector2 centre = spriteCentroid(source);
    const Vector2 lo = sprite->localMin();
    // The cell is in local units, pw and ph in texture pixels. A 64 by 32 pixel sprite at 100
    // pixels per unit, cut 4 by 2, has cells of 0.16 by 0.16 units and 16 by 16 pixels.
    const Vector2 cell = {sprite->size().x / static_cast<float>(cols), sprite->size().y / static_cast<float>(rws)};
    const float pw = sprite->rect.width / static_cast<float>(cols), ph = sprite->rect.height / static_cast<float>(rws);
    const Quaternion rotation = o.rotation();
    const Vector3 scale = o.lossyScale();

    int made = 0;
    for (int cy = 0; cy < rws; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            // The half steps to the middle of the cell: with a centred pivot in that example, the
            // first cell lies at (-0.24, -0.08), or at x = 0.24 when flipped.
            Vector2 local = lo + Vector2{(static_cast<float>(cx) + 0.5f) * cell.x, (static_cast<float>(cy) + 0.5f) * cell.y};
            // A flipped picture is mirrored about the pivot, and its pieces with it.
            if (source.flipX) local.x = -local.x;
            if (source.flipY) local.y = -local.y;
            Vector3 at = o.transformPoint(local);

            SceneObject* piece = o.game().createObject(o.name() + " piece");
            piece->setLayer(layer);
            piece->setPosition(at);
            piece->setRotation(rotation);
            // No parent is passed to createObject, and the source's world scale is used as the
            // piece's local one.
            piece->setLocalScale(scale);

            auto* r = piece->addComponent<SpriteRenderer>();
            // The piece shares the texture and shows only its own cell. Its pivot is central
            // because the piece was placed by the cell's middle.
            r->sprite = Sprite::create(sprite->texture,
                                       Rect{sprite->rect.x + static_cast<float>(cx) * pw,
                                            sprite->rect.y + static_cast<float>(cy) * ph, pw, ph},
                                       {0.5f, 0.5f}, sprite->pixelsPerUnit);
            r->color = source.color;
            r->flipX = source.flipX;
            r->flipY = source.flipY;
            r->sortingLayerName = source.sortingLayerName;
            r->sortingOrder = source.sortingOrder;
            r->setMaterials(source.sharedMaterials);

            Vector2 away = (at.xy() - centre).normalized();
            // The middle cell of a 3 by 3 grid lies on the centre and has no outward direction, so
            // it gets a random one.
            if (away == Vector2{}) {
                float a = Random::range(0.0f, 2 * kPi);
                away = {std::cos(a), std::sin(a)};
            }
            auto* body = piece->addComponent<Rigidbody2D>();
            // A speed of 4 gives pieces between 3 and 5, so they do not spread as an even ring.
            body->setVelocity(away * (speed * Random::range(0.75f, 1.25f)));
            body->setAngularVelocity(Random::range(-spin, spin));

            auto* f = piece->addComponent<SpriteFragment>();
            f->lifetime = lifetime;
            f->startAlpha = source.color.a;
            ++made;
        }
    }
    // Only the renderer is switched off; the object remains, and a second call returns 0 at the
    // check above.
    source.setEnabled(false);
    return made;
}

// ---------------------------------------------------------------- pieces

void SpriteFragment::update() {
    age += Time::deltaTime();
    // Returning here keeps age / lifetime below 1 and avoids dividing by a lifetime of 0.
    if (age >= lifetime) {
        object().game().destroy(gameObject());
        return;
    }
    // Fades in a straight line from the source's own alpha: 0.8 at age 1 of 4 gives 0.6.
    if (auto* r = getComponent<SpriteRenderer>()) r->color.a = startAlpha * (1 - age / lifetime);
}

ENGINE_REGISTER_COMPONENT(SpriteFragmenter, r) {
    r.field("radius", &SpriteFragmenter::radius);
    r.field("columns", &SpriteFragmenter::columns);
    r.field("rows", &SpriteFragmenter::rows);
    r.field("speed", &SpriteFragmenter::speed);
    r.field("spin", &SpriteFragmenter::spin);
    r.field("lifetime", &SpriteFragmenter::lifetime);
    r.field("pieceLayer", &SpriteFragmenter::pieceLayer);
}

ENGINE_REGISTER_COMPONENT(SpriteFragment, r) {
    r.field("lifetime", &SpriteFragment::lifetime);
    r.field("age", &SpriteFragment::age);
    r.field("startAlpha", &SpriteFragment::startAlpha);
}

}  // namespace engine
