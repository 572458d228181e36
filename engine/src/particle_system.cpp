/*
 * Runs particle effects on the CPU: each system ages, moves and removes its particles, then emits
 * new ones from a burst and a steady rate. A module steps the playing systems once per animation
 * update, in the order they awoke. Three flags carry the state: emitting_ means new particles
 * still come, playing_ also covers the time until the last one dies, and paused_ freezes both.
 * Starting a system puts it in the module's list, with listed_ guarding against a second entry,
 * and only the end of the module's walk takes it out. A system must have been through awake, which
 * gives it order_, before it can join.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/game.h"
#include "engine/scene_object.h"

namespace engine {

// The systems that play, paused ones included, in the order they first
// awoke: one that does not play has nothing to simulate, so the pool stock and
// the spent effects are not walked at all. A system joins when it starts
// playing and leaves at the end of the first walk that finds it stopped.
class ParticleModule : public Module {
public:
    struct Entry {
        Ref<ParticleSystem> system;
        SceneObject* object;  // the system's, for its life
        std::uint64_t order;  // its place among all systems, by awake
    };
    // Kept sorted by order, rising: join searches it by halves and the walk stops at the first
    // entry that is too new.
    std::vector<Entry> playing;
    std::uint64_t awoken = 0;
    static constexpr std::size_t kNotWalking = ~std::size_t{0};
    std::size_t cursor = kNotWalking;  // during the walk: the entry being simulated

    // The caller makes sure p is not listed yet; nothing here looks for a duplicate. order_ must
    // already be set, since it decides the place.
    void join(ParticleSystem& p) {
        p.listed_ = true;
        auto at = std::upper_bound(playing.begin(), playing.end(), p.order_,
                                   [](std::uint64_t order, const Entry& e) { return order < e.order; });
        const auto place = static_cast<std::size_t>(at - playing.begin());
        // Inserting at or before the cursor pushes the running entry one place up, so the cursor
        // has to follow. With the cursor at 2 and an insert at 1, the running entry moves to 3;
        // without the step it would be simulated twice.
        playing.insert(at, {Ref<ParticleSystem>(&p), p.gameObject(), p.order_});
        // One that comes before the walk's place waits for the next frame, as it would in a
        // walk over every system; one after it is simulated in this one.
        if (cursor != kNotWalking && place <= cursor) ++cursor;
    }

    void animationUpdate(float dt) override {
        // Systems that awake during the walk join from the next frame.
        const std::uint64_t before = awoken;
        // Goes by index and reads the size anew each round, because simulate can insert entries.
        // Entries are sorted by order, so the first one at or past the limit ends the walk.
        for (cursor = 0; cursor < playing.size() && playing[cursor].order < before; ++cursor) {
            // A join inside simulate may move the vector's storage, so this reference must not be
            // used once simulate has run.
            const Entry& e = playing[cursor];
            // This test comes before any use of e.object, a plain pointer that is good only while
            // the system lives.
            if (!e.system.token() || !e.system.token()->alive) continue;
            if (!e.object->activeInHierarchy()) continue;
            // May start others playing, which join the list.
            if (ParticleSystem* p = e.system.get()) p->simulate(dt);
        }
        cursor = kNotWalking;
        // Removal waits until the walk is over so that no index shifts under it. A system stopped
        // and started again before this point keeps its entry. Clearing listed_ lets a later play
        // join again; a destroyed system is dropped without being touched.
        std::erase_if(playing, [](const Entry& e) {
            ParticleSystem* p = e.system.token() && e.system.token()->alive ? e.system.raw() : nullptr;
            if (p && p->playing_) return false;
            if (p) p->listed_ = false;
            return true;
        });
    }
};
ENGINE_REGISTER_MODULE(ParticleModule, 160);

namespace {

// Calls f on the systems found below self's object, leaving out self, which the search can also
// return. Callers pass false for withChildren inside f, so that each child acts for itself alone
// and does not search again.
template <class F>
void forChildren(ParticleSystem& self, F f) {
    SceneObject* o = self.gameObject();
    if (!o) return;
    for (ParticleSystem* p : o->getComponentsInChildren<ParticleSystem>(true))
        if (p != &self) f(*p);
}

}  // namespace

// Takes over the settings and a derived seed, but not the particles, clock, flags, order_ or
// listed_: those belong to one running system and its entry in the module. A new setting has to be
// added here as well as in the registration below, or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startDelay(o.startDelay),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      rateOverTime(o.rateOverTime),
      burstCount(o.burstCount),
      maxParticles(o.maxParticles),
      deathSubEmitters(o.deathSubEmitters),
      spreadAngle(o.spreadAngle),
      shapeRadius(o.shapeRadius),
      gravityModifier(o.gravityModifier),
      startRotationRange(o.startRotationRange),
      spinRange(o.spinRange),
      simulationSpace(o.simulationSpace),
      sizeAtStart(o.sizeAtStart),
      sizeAtEnd(o.sizeAtEnd),
      colorAtStart(o.colorAtStart),
      colorAtEnd(o.colorAtEnd),
      sheetTilesX(o.sheetTilesX),
      sheetTilesY(o.sheetTilesY),
      sheetCycles(o.sheetCycles),
      // Copies made in one frame still scatter differently.
      seed_(o.seed_ * 747796405u + 2891336453u) {}

void ParticleSystem::awake() {
    Renderer::awake();
    auto& module = gameObject()->game().module<ParticleModule>();
    // The number has to be drawn before join, which sorts by it. A play that came before awake
    // could not join, so playing_ is looked at here to catch up.
    order_ = module.awoken++;
    awake_ = true;
    if (playing_) module.join(*this);
}

void ParticleSystem::joinWalk() {
    if (listed_ || !awake_) return;
    if (SceneObject* o = gameObject()) o->game().module<ParticleModule>().join(*this);
}

// A system that is still playing, such as one whose renderer was only switched off, carries on
// instead of starting over.
void ParticleSystem::onEnable() {
    if (playOnAwake && !playing_) play(false);
}

void ParticleSystem::onDisable() {
    // Only switching the object off ends the particles; a disabled renderer
    // merely stops drawing them.
    SceneObject* o = gameObject();
    if (o && !o->activeInHierarchy()) {
        // With playing_ off, the module drops the entry at the end of its next walk, and onEnable
        // starts the effect from the beginning if playOnAwake is set.
        playing_ = emitting_ = paused_ = false;
        particles_.clear();
    }
}

// A paused system just resumes where it was. One that is stopped, or only waiting for its last
// particles to die, starts a new run at time zero and keeps the particles still alive. One that is
// already emitting is left as it is.
void ParticleSystem::play(bool withChildren) {
    if (paused_) {
        paused_ = false;
    } else if (!playing_ || !emitting_) {
        playing_ = emitting_ = true;
        burstDone_ = false;
        time_ = 0;
        carry_ = 0;
        joinWalk();
    }
    if (withChildren) forChildren(*this, [](ParticleSystem& p) { p.play(false); });
}

// Without clearParticles the living particles finish their lives: playing_ stays on until simulate
// finds the pool empty. The pause is lifted too, as simulate would otherwise never age them.
void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    emitting_ = false;
    paused_ = false;
    if (clearParticles) particles_.clear();
    if (particles_.empty()) playing_ = false;
    if (withChildren) forChildren(*this, [clearParticles](ParticleSystem& p) { p.stop(false, clearParticles); });
}

void ParticleSystem::clear(bool withChildren) {
    particles_.clear();
    // A system that still emits plays on and fills up again; one that has finished emitting has
    // nothing left to do.
    if (!emitting_) playing_ = false;
    if (withChildren) forChildren(*this, [](ParticleSystem& p) { p.clear(false); });
}

void ParticleSystem::pause(bool withChildren) {
    // Only a playing system takes the flag. On a stopped one it would use up the next play, which
    // would lift the pause instead of starting.
    if (playing_) paused_ = true;
    if (withChildren) forChildren(*this, [](ParticleSystem& p) { p.pause(false); });
}

bool ParticleSystem::isEmitting() const { return playing_ && emitting_ && !paused_; }

// A paused system counts as alive, since the flags and the pool are read without regard to
// paused_.
bool ParticleSystem::isAlive(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return true;
    if (!withChildren || !gameObject()) return false;
    for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true))
        if (p != this && (p->emitting_ || !p->particles_.empty())) return true;
    return false;
}

float ParticleSystem::random01() {
    // A generator of its own: particles do not draw on the game's random
    // sequence, which game logic and tests rely on.
    seed_ = seed_ * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1; the
    // largest is 16777215 / 16777216.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

Particle ParticleSystem::spawn() {
    Particle p;
    p.lifetime = std::max(0.0f, startLifetime);
    float spread = std::clamp(spreadAngle, 0.0f, 360.0f);
    // The fan is centred on straight up, 90 degrees: a spread of 60 gives angles from 60 up to
    // 120.
    float angle = (90 + (random01() - 0.5f) * spread) * kDeg2Rad;
    Vector3 dir{std::cos(angle), std::sin(angle), 0};
    Vector3 offset;
    if (shapeRadius > 0) {
        // The square root spreads the points evenly over the disc's area; a plain random radius
        // would crowd them at the centre.
        float a = random01() * 2 * kPi, r = shapeRadius * std::sqrt(random01());
        offset = {std::cos(a) * r, std::sin(a) * r, 0};
    }
    p.rotation = (random01() * 2 - 1) * startRotationRange;
    p.spin = (random01() * 2 - 1) * spinRange;
    SceneObject* o = gameObject();
    // World particles go through the transform once, at birth, and no longer follow the object.
    // Local ones stay in the object's space and are converted when worldPosition is asked.
    if (simulationSpace == ParticleSpace::World && o) {
        p.position = o->transformPoint(offset);
        p.velocity = o->transformDirection(dir) * startSpeed;
    } else {
        p.position = offset;
        p.velocity = dir * startSpeed;
    }
    return p;
}

// The request is capped at maxParticles first, so the number dropped never exceeds the number
// alive. With a maximum of 100, 90 alive and 30 asked for, the 20 at the front go. New ones are
// added at the back and removals keep the order, so the front holds the oldest.
void ParticleSystem::emit(int n) {
    if (n <= 0 || maxParticles <= 0) return;
    const std::size_t budget = static_cast<std::size_t>(maxParticles);
    const std::size_t count = std::min(static_cast<std::size_t>(n), budget);
    // Without particles it has no box, and the visibility test waits to hear of the first.
    if (particles_.empty()) tellVisibility();
    // A full pool makes room by dropping its oldest particles.
    if (particles_.size() + count > budget)
        particles_.erase(particles_.begin(),
                         particles_.begin() + static_cast<std::ptrdiff_t>(particles_.size() + count - budget));
    for (std::size_t i = 0; i < count; ++i) particles_.push_back(spawn());
    updateBox();
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    SceneObject* o = gameObject();
    if (simulationSpace == ParticleSpace::World || !o) return p.position;
    return o->transformPoint(p.position);
}

// Works from startSize as it is now, not as it was at birth, so changing it resizes living
// particles too. colorOf treats startColor the same way.
float ParticleSystem::sizeOf(const Particle& p) const {
    return startSize * mathf::lerp(sizeAtStart, sizeAtEnd, p.life());
}

Color ParticleSystem::colorOf(const Particle& p) const {
    Color over = Color::lerp(colorAtStart, colorAtEnd, mathf::clamp01(p.life()));
    return {startColor.r * over.r, startColor.g * over.g, startColor.b * over.b, startColor.a * over.a};
}

int ParticleSystem::sheetFrameOf(const Particle& p) const {
    const int tiles = std::max(1, sheetTilesX) * std::max(1, sheetTilesY);
    if (tiles == 1) return 0;
    // With 8 tiles, 2 cycles and a life of 0.75 this gives 12, which the remainder turns into
    // frame 4. At a life of 1 with whole cycles it wraps to frame 0.
    int frame = static_cast<int>(std::floor(mathf::clamp01(p.life()) * static_cast<float>(tiles) * std::max(0.0f, sheetCycles)));
    return frame % tiles;
}

// The box is in the simulation space. An empty pool leaves the old box standing, which is why
// worldBounds tests for particles first.
void ParticleSystem::updateBox() {
    if (particles_.empty()) return;
    Vector3 mn = particles_.front().position, mx = mn;
    for (const Particle& p : particles_) {
        mn = {std::min(mn.x, p.position.x), std::min(mn.y, p.position.y), std::min(mn.z, p.position.z)};
        mx = {std::max(mx.x, p.position.x), std::max(mx.y, p.position.y), std::max(mx.z, p.position.z)};
    }
    boxMin_ = mn;
    boxMax_ = mx;
}

void ParticleSystem::simulate(float dt) {
    if (paused_ || !playing_ || dt <= 0) return;
    std::size_t before = particles_.size();
    Vector3 gravity;
    if (gravityModifier != 0) {
        Vector2 g = gameObject()->game().settings().gravity2D * gravityModifier;
        gravity = {g.x, g.y, 0};
        // Local particles keep their velocity in the object's space, so gravity is turned into
        // that space before it is added.
        if (simulationSpace == ParticleSpace::Local) gravity = gameObject()->inverseTransformDirection(gravity);
    }
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removal comes before emission, so particles born in this step are neither moved nor aged
    // until the next. However many die in a step, each sub-emitter gets one play.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (particles_.size() < before)
        for (const auto& sub : deathSubEmitters)
            if (ParticleSystem* p = sub.get()) p->play(false);

    // The step is spent in pieces, so a delay or cycle may end in the middle of it. Looping with a
    // duration of 1 and no delay, a step of 2.5 passes through three cycles and fires three
    // bursts.
    float remaining = dt;
    while (emitting_ && remaining > 0) {
        if (time_ < startDelay) {
            float step = std::min(remaining, startDelay - time_);
            time_ += step;
            remaining -= step;
            if (time_ < startDelay) break;
        }
        if (!burstDone_) {
            emit(burstCount);
            burstDone_ = true;
        }
        float end = startDelay + std::max(0.0f, duration);
        float step = std::min(remaining, end - time_);
        carry_ += rateOverTime * step;
        // The fraction is carried over: at a rate of 10 and steps of 0.025 each adds 0.25, and
        // every fourth step emits one particle.
        int n = static_cast<int>(std::floor(carry_));
        carry_ -= static_cast<float>(n);
        emit(n);
        time_ += step;
        remaining -= step;
        if (time_ >= end - 1e-6f) {
            // The start delay comes once, not at every cycle.
            if (loop && duration > 0) {
                // Looping needs a duration above zero. With zero, each pass would use up no time
                // and the while loop would not end.
                time_ = startDelay;
                burstDone_ = false;
            } else {
                emitting_ = false;
            }
        }
    }
    updateBox();
    // Emission may be over long before this; playing_ lasts until the last particle is gone.
    if (!emitting_ && particles_.empty()) playing_ = false;
}

std::optional<Bounds> ParticleSystem::worldBounds() const {
    SceneObject* o = gameObject();
    if (!o || particles_.empty()) return std::nullopt;
    // The particles' box as of the last step, grown by the largest particle.
    float grow = std::fabs(startSize) * std::max(std::fabs(sizeAtStart), std::fabs(sizeAtEnd)) * 0.5f;
    if (simulationSpace == ParticleSpace::World) {
        Bounds b = Bounds::fromMinMax(boxMin_, boxMax_);
        b.extents = b.extents + Vector3{grow, grow, grow};
        return b;
    }
    Bounds b = transformBounds(*o, boxMin_, boxMax_);
    Vector3 s = o->lossyScale();
    // Local sizes scale with the object, by the larger of its x and y scale: a grow of 1 under a
    // scale of (3, 2) widens the box by 3 on every side.
    float k = grow * std::max({std::fabs(s.x), std::fabs(s.y), 1e-3f});
    b.extents = b.extents + Vector3{k, k, k};
    return b;
}

ENGINE_REGISTER_COMPONENT(ParticleSystem, r) {
    r.inherits<Renderer>();
    r.field("duration", &ParticleSystem::duration);
    r.field("loop", &ParticleSystem::loop);
    r.field("playOnAwake", &ParticleSystem::playOnAwake);
    r.field("startDelay", &ParticleSystem::startDelay);
    r.field("startLifetime", &ParticleSystem::startLifetime);
    r.field("startSpeed", &ParticleSystem::startSpeed);
    r.field("startSize", &ParticleSystem::startSize);
    r.field("startColor", &ParticleSystem::startColor);
    r.field("rateOverTime", &ParticleSystem::rateOverTime);
    r.field("burstCount", &ParticleSystem::burstCount);
    r.field("maxParticles", &ParticleSystem::maxParticles);
    r.field("deathSubEmitters", &ParticleSystem::deathSubEmitters);
    r.field("spreadAngle", &ParticleSystem::spreadAngle);
    r.field("shapeRadius", &ParticleSystem::shapeRadius);
    r.field("gravityModifier", &ParticleSystem::gravityModifier);
    r.field("startRotationRange", &ParticleSystem::startRotationRange);
    r.field("spinRange", &ParticleSystem::spinRange);
    r.field("simulationSpace", &ParticleSystem::simulationSpace);
    r.field("sizeAtStart", &ParticleSystem::sizeAtStart);
    r.field("sizeAtEnd", &ParticleSystem::sizeAtEnd);
    r.field("colorAtStart", &ParticleSystem::colorAtStart);
    r.field("colorAtEnd", &ParticleSystem::colorAtEnd);
    r.field("sheetTilesX", &ParticleSystem::sheetTilesX);
    r.field("sheetTilesY", &ParticleSystem::sheetTilesY);
    r.field("sheetCycles", &ParticleSystem::sheetCycles);
}

}  // namespace engine
