// Curves of animation clips: their values at a time, and their binding to the
// objects and components of one animated tree, which sets what they name.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "animation_internal.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"

namespace engine {

// ---------------------------------------------------------------- curves

float AnimationCurve::evaluate(float t) const {
    int hint = 0;
    return evaluate(t, hint);
}

float AnimationCurve::search(float t, int& hint) const {
    if (keys.empty()) return 0;
    if (!(t > keys.front().time)) return keys.front().value;  // also when t is not a number
    if (t >= keys.back().time) return keys.back().value;
    // Keys a and a + 1 around t: the hinted pair, the next one, or a search.
    auto n = static_cast<int>(keys.size());
    int i = hint;
    if (i < 0 || i >= n - 1 || !(keys[static_cast<std::size_t>(i)].time <= t)) i = 0;
    if (!(t < keys[static_cast<std::size_t>(i) + 1].time)) {
        if (i + 2 < n && t < keys[static_cast<std::size_t>(i) + 2].time) {
            ++i;
        } else {
            auto it = std::upper_bound(keys.begin() + i + 1, keys.end(), t,
                                       [](float v, const CurveKey& k) { return v < k.time; });
            i = static_cast<int>(it - keys.begin()) - 1;
        }
    }
    hint = i;
    if (spans_.size() + 1 != keys.size()) makeSpans();
    const Span& p = spans_[static_cast<std::size_t>(i)];
    float d = t - keys[static_cast<std::size_t>(i)].time;
    return p.c0 + d * (p.c1 + d * (p.c2 + d * p.c3));
}

void AnimationCurve::makeSpans() const {
    spans_.clear();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const CurveKey& a = keys[i];
        const CurveKey& b = keys[i + 1];
        float h = b.time - a.time;
        Span p{a.value, 0, 0, 0};
        if (!(h > 0)) {
            // Two keys at one time: the later one holds from there.
        } else if (a.interpolation == KeyInterpolation::Linear) {
            p.c1 = (b.value - a.value) / h;
        } else if (a.interpolation == KeyInterpolation::Smooth) {
            // Cubic Hermite through both values with the key's out and the
            // next key's in slope, written as a polynomial in the time since a.
            float m0 = a.outTangent * h, m1 = b.inTangent * h;
            p.c1 = a.outTangent;
            p.c2 = (-3 * a.value - 2 * m0 + 3 * b.value - m1) / (h * h);
            p.c3 = (2 * a.value + m0 - 2 * b.value + m1) / (h * h * h);
        }
        spans_.push_back(p);
    }
}

bool AnimationCurve::discrete() const { return kind == CurveProperty::Sprite || kind == CurveProperty::Active; }

bool parseCurveProperty(const std::string& name, CurveProperty& kind, std::string& component, std::string& field) {
    static const struct {
        const char* name;
        CurveProperty kind;
    } fixed[] = {
        {"localPosition.x", CurveProperty::PositionX},  {"localPosition.y", CurveProperty::PositionY},
        {"localPosition.z", CurveProperty::PositionZ},  {"localEulerAngles.x", CurveProperty::EulerX},
        {"localEulerAngles.y", CurveProperty::EulerY},  {"localEulerAngles.z", CurveProperty::EulerZ},
        {"localScale.x", CurveProperty::ScaleX},        {"localScale.y", CurveProperty::ScaleY},
        {"localScale.z", CurveProperty::ScaleZ},        {"sprite", CurveProperty::Sprite},
        {"color.r", CurveProperty::ColorR},             {"color.g", CurveProperty::ColorG},
        {"color.b", CurveProperty::ColorB},             {"color.a", CurveProperty::ColorA},
        {"active", CurveProperty::Active},
    };
    for (const auto& f : fixed)
        if (name == f.name) {
            kind = f.kind;
            return true;
        }
    auto dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() || name.find('.', dot + 1) != std::string::npos)
        return false;
    std::string c = name.substr(0, dot);
    if (c == "localPosition" || c == "localEulerAngles" || c == "localScale" || c == "color") return false;
    kind = CurveProperty::Field;
    component = std::move(c);
    field = name.substr(dot + 1);
    return true;
}

namespace animation_curves {

float clipTime(double time, float length, WrapMode mode) {
    double L = length > 0 ? length : 0;
    if (!(time > 0) || L <= 0) return 0;
    if (time < L) return static_cast<float>(time);
    auto wrap = [](double t, double span) { return std::max(0.0, t - std::floor(t / span) * span); };
    if (mode == WrapMode::Loop) return static_cast<float>(wrap(time, L));
    if (mode == WrapMode::PingPong) {
        double t = wrap(time, 2 * L);
        return static_cast<float>(t <= L ? t : 2 * L - t);
    }
    return static_cast<float>(std::min(time, L));
}

// ---------------------------------------------------------------- bindings

namespace {

// How a Field curve writes its field.
enum class Store { Float, Double, Int, Bool };

bool storeOf(const FieldInfo& f, Store& s) {
    using detail::valueCodec;
    if (f.codec == &valueCodec<float>()) s = Store::Float;
    else if (f.codec == &valueCodec<double>()) s = Store::Double;
    else if (f.codec == &valueCodec<int>()) s = Store::Int;
    else if (f.codec == &valueCodec<bool>()) s = Store::Bool;
    else return false;
    return true;
}

constexpr int kTransformSlots = 9;  // position, Euler angles, scale; x, y, z each
constexpr float kPi = 3.14159265358979f;

int transformSlot(CurveProperty k) {
    switch (k) {
        case CurveProperty::PositionX: return 0;
        case CurveProperty::PositionY: return 1;
        case CurveProperty::PositionZ: return 2;
        case CurveProperty::EulerX: return 3;
        case CurveProperty::EulerY: return 4;
        case CurveProperty::EulerZ: return 5;
        case CurveProperty::ScaleX: return 6;
        case CurveProperty::ScaleY: return 7;
        case CurveProperty::ScaleZ: return 8;
        default: return -1;
    }
}

}  // namespace

struct Bindings::Impl {
    struct Target {
        Ref<SceneObject> object;
        SceneObject* raw = nullptr;
        bool live = false;  // still there, this frame
        unsigned pending = 0;  // transform slots set this frame
        float values[kTransformSlots] = {};
        // The Euler angles last written and the rotation they made: while the
        // rotation is still that one, the axes no curve names keep their
        // written values instead of a re-derived (possibly flipped) triple.
        bool wroteEuler = false;
        Vector3 lastEuler;
        Quaternion lastRotation;
    };
    struct Channel {
        int target = 0;
        CurveProperty kind = CurveProperty::PositionX;
        int slot = -1;                // transform slot, or -1
        bool discrete = false;
        Ref<Component> component;     // sprite, colour and field channels
        bool needsComponent = false;
        Color* color = nullptr;
        std::shared_ptr<Sprite>* sprite = nullptr;
        void* field = nullptr;
        Store store = Store::Float;
        // This frame's samples.
        float sum = 0, weight = 0;
        float best = -1, chosen = 0;
        const AnimationCurve* chosenCurve = nullptr;
    };
    std::vector<Target> targets;
    std::vector<Channel> channels;
    struct Entry {
        const AnimationCurve* curve;
        int channel;  // -1 when the curve could not be bound
        int hint;     // its key search's start
    };
    std::vector<std::vector<Entry>> sets;  // per set, per curve
    std::vector<int> touched;  // channels sampled this frame

    int targetFor(SceneObject* o) {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i].raw == o) return static_cast<int>(i);
        Target t;
        t.object = o;
        t.raw = o;
        targets.push_back(t);
        return static_cast<int>(targets.size()) - 1;
    }

    // The channel of a curve on its target, made on first use; -1 (after one
    // report) when the target lacks what the property needs.
    int channelFor(int target, const AnimationCurve& c, const std::string& clip, std::set<std::string>& reported) {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const Channel& ch = channels[i];
            if (ch.target != target || ch.kind != c.kind) continue;
            if (c.kind != CurveProperty::Field) return static_cast<int>(i);
        }
        SceneObject* o = targets[static_cast<std::size_t>(target)].raw;
        Channel ch;
        ch.target = target;
        ch.kind = c.kind;
        ch.slot = transformSlot(c.kind);
        ch.discrete = c.discrete();
        auto fail = [&](const std::string& why) {
            std::string key = clip + "\n" + c.target + "\n" + c.property;
            if (reported.insert(key).second)
                Log::error("Animation clip '" + clip + "' on '" + o->name() + "': " + why + "; that curve is skipped");
            return -1;
        };
        switch (c.kind) {
            case CurveProperty::Sprite:
                if (auto* r = o->getComponent<SpriteRenderer>()) {
                    ch.component = r;
                    ch.sprite = &r->sprite;
                } else if (auto* im = o->getComponent<Image>()) {
                    ch.component = im;
                    ch.sprite = &im->sprite;
                } else {
                    return fail("'" + c.target + "' has no sprite renderer or image for its sprite curve");
                }
                break;
            case CurveProperty::ColorR:
            case CurveProperty::ColorG:
            case CurveProperty::ColorB:
            case CurveProperty::ColorA:
                if (auto* r = o->getComponent<SpriteRenderer>()) {
                    ch.component = r;
                    ch.color = &r->color;
                } else if (auto* g = o->getComponent<Graphic>()) {
                    ch.component = g;
                    ch.color = &g->color;
                } else {
                    return fail("'" + c.target + "' has no sprite renderer, image or text for its colour curve");
                }
                break;
            case CurveProperty::Field: {
                Component* found = nullptr;
                for (const auto& comp : o->components())
                    if (exists(comp.get()) && comp->classInfo().name == c.component) {
                        found = comp.get();
                        break;
                    }
                if (!found) return fail("'" + c.target + "' has no " + c.component + " for '" + c.property + "'");
                const FieldInfo* f = found->classInfo().field(c.field);
                if (!f || !storeOf(*f, ch.store))
                    return fail(c.component + " has no float, int or bool field '" + c.field + "'");
                for (std::size_t i = 0; i < channels.size(); ++i)
                    if (channels[i].target == target && channels[i].field == f->access(*found))
                        return static_cast<int>(i);
                ch.component = found;
                ch.field = f->access(*found);
                ch.discrete = ch.store == Store::Bool;
                break;
            }
            default: break;
        }
        ch.needsComponent = ch.component.raw() != nullptr;
        channels.push_back(std::move(ch));
        return static_cast<int>(channels.size()) - 1;
    }

    // The property's value as it stands, for the part of a blend no sample gives.
    float present(const Channel& ch, Target& t) const {
        switch (ch.kind) {
            case CurveProperty::PositionX: return t.raw->localPosition().x;
            case CurveProperty::PositionY: return t.raw->localPosition().y;
            case CurveProperty::PositionZ: return t.raw->localPosition().z;
            case CurveProperty::EulerX: return euler(t).x;
            case CurveProperty::EulerY: return euler(t).y;
            case CurveProperty::EulerZ: return euler(t).z;
            case CurveProperty::ScaleX: return t.raw->localScale().x;
            case CurveProperty::ScaleY: return t.raw->localScale().y;
            case CurveProperty::ScaleZ: return t.raw->localScale().z;
            case CurveProperty::ColorR: return ch.color->r;
            case CurveProperty::ColorG: return ch.color->g;
            case CurveProperty::ColorB: return ch.color->b;
            case CurveProperty::ColorA: return ch.color->a;
            case CurveProperty::Field:
                switch (ch.store) {
                    case Store::Float: return *static_cast<float*>(ch.field);
                    case Store::Double: return static_cast<float>(*static_cast<double*>(ch.field));
                    case Store::Int: return static_cast<float>(*static_cast<int*>(ch.field));
                    case Store::Bool: return *static_cast<bool*>(ch.field) ? 1.0f : 0.0f;
                }
                return 0;
            default: return 0;
        }
    }

    static Vector3 euler(const Target& t) {
        Quaternion q = t.raw->localRotation();
        if (t.wroteEuler && q == t.lastRotation) return t.lastEuler;
        return q.eulerAngles();
    }

    void write(Channel& ch, Target& t, float v) {
        if (ch.slot >= 0) {
            t.values[ch.slot] = v;
            t.pending |= 1u << ch.slot;
            return;
        }
        switch (ch.kind) {
            case CurveProperty::Sprite: {
                const auto& list = ch.chosenCurve->sprites;
                if (list.empty()) return;
                auto i = static_cast<std::size_t>(std::clamp(static_cast<long>(std::lround(v)), 0L,
                                                             static_cast<long>(list.size()) - 1));
                *ch.sprite = list[i];
                break;
            }
            case CurveProperty::ColorR: ch.color->r = v; break;
            case CurveProperty::ColorG: ch.color->g = v; break;
            case CurveProperty::ColorB: ch.color->b = v; break;
            case CurveProperty::ColorA: ch.color->a = v; break;
            case CurveProperty::Active: t.raw->setActive(v >= 0.5f); break;
            case CurveProperty::Field:
                switch (ch.store) {
                    case Store::Float: *static_cast<float*>(ch.field) = v; break;
                    case Store::Double: *static_cast<double*>(ch.field) = v; break;
                    case Store::Int: *static_cast<int*>(ch.field) = static_cast<int>(std::lround(v)); break;
                    case Store::Bool: *static_cast<bool*>(ch.field) = v >= 0.5f; break;
                }
                break;
            default: break;
        }
    }

    void flushAll() {
        for (Target& t : targets)
            if (t.pending) {
                if (t.live) flush(t);
                else t.pending = 0;
            }
    }

    // Each part is put together from plain numbers, so that no partly
    // written vector goes through memory on the way.
    void flush(Target& t) {
        unsigned m = t.pending;
        t.pending = 0;
        const float* v = t.values;
        // The parts are set together, so the object and its children are told once.
        Vector3 pos, scale;
        Quaternion q;
        if (m & 0007u) {
            Vector3 p = t.raw->localPosition();
            pos = Vector3{(m & 1u) ? v[0] : p.x, (m & 2u) ? v[1] : p.y, (m & 4u) ? v[2] : p.z};
        }
        if (m & 0070u) {
            Vector3 e = (m & 0070u) == 0070u ? Vector3{} : euler(t);
            float ex = (m & 010u) ? v[3] : e.x, ey = (m & 020u) ? v[4] : e.y, ez = (m & 040u) ? v[5] : e.z;
            if (ex == 0 && ey == 0) {
                // A turn in the picture's plane, the usual one: no need for the general composition.
                float half = ez * (kPi / 360.0f);
                q = Quaternion{0, 0, std::sin(half), std::cos(half)};
            } else {
                q = Quaternion::euler(ex, ey, ez);
            }
            t.wroteEuler = true;
            t.lastEuler = Vector3{ex, ey, ez};
        }
        if (m & 0700u) {
            Vector3 s = t.raw->localScale();
            scale = Vector3{(m & 0100u) ? v[6] : s.x, (m & 0200u) ? v[7] : s.y, (m & 0400u) ? v[8] : s.z};
        }
        t.raw->setLocalTransform((m & 0007u) ? &pos : nullptr, (m & 0070u) ? &q : nullptr,
                                 (m & 0700u) ? &scale : nullptr);
        if (m & 0070u) t.lastRotation = q;
    }
};

Bindings::Bindings(SceneObject& root, const std::vector<CurveSet>& sets, std::set<std::string>& reported)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    for (const CurveSet& set : sets) {
        std::vector<Impl::Entry> entries;
        if (set.curves)
            for (const AnimationCurve& c : *set.curves) {
                SceneObject* o = c.target.empty() ? &root : root.findChild(c.target);
                if (!o) {
                    std::string key = *set.clipName + "\n" + c.target;
                    if (reported.insert(key).second)
                        Log::error("Animation clip '" + *set.clipName + "' on '" + root.name() + "': no object at '" +
                                   c.target + "'; its curves are skipped");
                    entries.push_back({&c, -1, 0});
                    continue;
                }
                entries.push_back({&c, m.channelFor(m.targetFor(o), c, *set.clipName, reported), 0});
            }
        m.sets.push_back(std::move(entries));
    }
    m.touched.reserve(m.channels.size());
}

Bindings::~Bindings() = default;

bool Bindings::empty() const { return impl_->channels.empty(); }

void Bindings::apply(const Sample* samples, std::size_t count) {
    Impl& m = *impl_;
    for (Impl::Target& t : m.targets) t.live = t.object.alive();
    if (count == 1 && samples[0].weight >= 1 && samples[0].set >= 0 &&
        static_cast<std::size_t>(samples[0].set) < m.sets.size()) {
        // One clip at full weight, the usual case: every value goes straight in.
        const Sample& sm = samples[0];
        for (Impl::Entry& e : m.sets[static_cast<std::size_t>(sm.set)]) {
            if (e.channel < 0) continue;
            Impl::Channel& ch = m.channels[static_cast<std::size_t>(e.channel)];
            Impl::Target& t = m.targets[static_cast<std::size_t>(ch.target)];
            if (!t.live || (ch.needsComponent && !ch.component.alive())) continue;
            float v = e.curve->evaluate(sm.time, e.hint);
            if (ch.slot >= 0) {
                t.values[ch.slot] = v;
                t.pending |= 1u << ch.slot;
            } else {
                ch.chosenCurve = e.curve;
                m.write(ch, t, v);
            }
        }
        m.flushAll();
        return;
    }
    m.touched.clear();
    for (std::size_t s = 0; s < count; ++s) {
        const Sample& sm = samples[s];
        if (sm.set < 0 || static_cast<std::size_t>(sm.set) >= m.sets.size() || !(sm.weight > 0)) continue;
        for (Impl::Entry& e : m.sets[static_cast<std::size_t>(sm.set)]) {
            if (e.channel < 0) continue;
            Impl::Channel& ch = m.channels[static_cast<std::size_t>(e.channel)];
            if (ch.weight == 0 && ch.best < 0) m.touched.push_back(e.channel);
            float v = e.curve->evaluate(sm.time, e.hint);
            if (ch.discrete) {
                // Later samples (the state being faded to) win a tie.
                if (sm.weight >= ch.best) {
                    ch.best = sm.weight;
                    ch.chosen = v;
                    ch.chosenCurve = e.curve;
                }
                ch.weight = 1;
            } else {
                ch.sum += sm.weight * v;
                ch.weight += sm.weight;
            }
        }
    }
    for (int id : m.touched) {
        Impl::Channel& ch = m.channels[static_cast<std::size_t>(id)];
        Impl::Target& t = m.targets[static_cast<std::size_t>(ch.target)];
        float sum = ch.sum, weight = ch.weight, best = ch.best, chosen = ch.chosen;
        ch.sum = ch.weight = 0;
        ch.best = -1;
        if (!t.live || (ch.needsComponent && !ch.component.alive())) continue;
        if (ch.discrete) {
            if (best >= 0.5f) m.write(ch, t, chosen);
            continue;
        }
        float v = sum / weight;
        if (weight < 0.999f) {
            float now = m.present(ch, t);
            // Angles come back in 0..360: take the turn nearest the sampled one.
            if (ch.kind == CurveProperty::EulerX || ch.kind == CurveProperty::EulerY || ch.kind == CurveProperty::EulerZ)
                now = v + std::remainder(now - v, 360.0f);
            v = sum + (1 - weight) * now;
        }
        m.write(ch, t, v);
    }
    m.flushAll();
}

// ---------------------------------------------------------------- content

namespace {

bool interpolationFrom(const std::string& n, KeyInterpolation& out) {
    if (n == "constant") out = KeyInterpolation::Constant;
    else if (n == "linear") out = KeyInterpolation::Linear;
    else if (n == "smooth") out = KeyInterpolation::Smooth;
    else return false;
    return true;
}

float finite(const Json& j, const char* what) {
    if (!j.is_number()) throw std::runtime_error(std::string(what) + " is not a number");
    float v = j.get<float>();
    if (!std::isfinite(v)) throw std::runtime_error(std::string(what) + " is not a finite number");
    return v;
}

AnimationCurve parseCurve(const Json& j, const ResourceLoadContext& ctx, const std::string& owner) {
    AnimationCurve c;
    c.target = j.value("target", std::string());
    c.property = j.at("property").get<std::string>();
    if (!parseCurveProperty(c.property, c.kind, c.component, c.field))
        throw std::runtime_error("unknown property \"" + c.property + "\"");
    KeyInterpolation standard = c.discrete() ? KeyInterpolation::Constant : KeyInterpolation::Linear;
    if (j.contains("interpolation") && !interpolationFrom(j.at("interpolation").get<std::string>(), standard))
        throw std::runtime_error("unknown interpolation \"" + j.at("interpolation").get<std::string>() + "\"");
    for (const Json& k : j.at("keys")) {
        CurveKey key;
        key.interpolation = standard;
        const Json* value = nullptr;
        if (k.is_array()) {
            if (k.size() != 2) throw std::runtime_error("a key as a list is [time, value]");
            key.time = finite(k[0], "a key's time");
            value = &k[1];
        } else {
            key.time = finite(k.at("time"), "a key's time");
            if (k.contains("interpolation") &&
                !interpolationFrom(k.at("interpolation").get<std::string>(), key.interpolation))
                throw std::runtime_error("unknown interpolation \"" + k.at("interpolation").get<std::string>() + "\"");
            if (k.contains("inTangent")) key.inTangent = finite(k.at("inTangent"), "inTangent");
            if (k.contains("outTangent")) key.outTangent = finite(k.at("outTangent"), "outTangent");
            value = k.contains("sprite") ? &k.at("sprite") : k.contains("value") ? &k.at("value") : nullptr;
            if (!value) throw std::runtime_error("a key without a value");
        }
        if (c.kind == CurveProperty::Sprite) {
            if (!value->is_string()) throw std::runtime_error("a sprite key names a sprite");
            std::string path = value->get<std::string>();
            auto sprite = ctx.resolve ? std::dynamic_pointer_cast<Sprite>(ctx.resolve(typeid(Sprite), path)) : nullptr;
            if (!sprite) ctx.error(owner + ", curve \"" + c.property + "\": sprite \"" + path + "\" not found");
            key.value = static_cast<float>(c.sprites.size());
            key.interpolation = KeyInterpolation::Constant;
            c.sprites.push_back(std::move(sprite));
        } else if (value->is_boolean()) {
            key.value = value->get<bool>() ? 1.0f : 0.0f;
        } else {
            key.value = finite(*value, "a key's value");
        }
        if (!c.keys.empty() && key.time < c.keys.back().time)
            throw std::runtime_error("keys are not in time order");
        c.keys.push_back(key);
    }
    if (c.keys.empty()) throw std::runtime_error("no keys");
    return c;
}

}  // namespace

std::vector<AnimationCurve> parseCurves(const Json& list, const ResourceLoadContext& ctx, const std::string& owner) {
    std::vector<AnimationCurve> out;
    if (!list.is_array()) {
        ctx.error(owner + ": \"curves\" is not a list");
        return out;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            out.push_back(parseCurve(list[i], ctx, owner));
        } catch (const std::exception& e) {
            // A bad curve is left out; the clip's other curves still play.
            ctx.error(owner + ", curve " + std::to_string(i + 1) + ": " + e.what());
        }
    }
    return out;
}

float lastKeyTime(const std::vector<AnimationCurve>& curves) {
    float t = 0;
    for (const AnimationCurve& c : curves)
        if (!c.keys.empty()) t = std::max(t, c.keys.back().time);
    return t;
}

}  // namespace animation_curves
}  // namespace engine
