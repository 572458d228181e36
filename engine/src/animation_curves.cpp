// Curves of animation clips: their values at a time, and their binding to the
// objects and components of one animated tree, which sets what they name.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <emmintrin.h>

#include "animation_internal.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "engine/visibility.h"

namespace engine {

// ---------------------------------------------------------------- curves

float AnimationCurve::evaluate(float t) const {
    int hint = 0;
    return evaluate(t, hint);
}

float AnimationCurve::evaluateFurther(float t, int& hint) const {
    if (quickSpans_) return search(t, hint);
    if (t == memoTime_) return memoValue_;
    float v;
    auto i = static_cast<std::size_t>(static_cast<unsigned>(hint));
    const Span* p = spans_.data() + i;
    if (i < spans_.size() && p->t0 <= t && t < p->t1) v = p->at(t - p->t0);
    else v = search(t, hint);
    memoTime_ = t;
    memoValue_ = v;
    return v;
}

float AnimationCurve::search(float t, int& hint) const {
    // Moved on to the next span, as frames do; past its start, where keys at
    // one time would make the search below take the first of them.
    if (auto i = static_cast<std::size_t>(static_cast<unsigned>(hint)) + 1; i < spans_.size()) {
        const Span& p = spans_[i];
        if (p.t0 < t && t < p.t1) {
            hint = static_cast<int>(i);
            return p.at(t - p.t0);
        }
    }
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
    return p.at(t - keys[static_cast<std::size_t>(i)].time);
}

void AnimationCurve::makeSpans() const {
    spans_.clear();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const CurveKey& a = keys[i];
        const CurveKey& b = keys[i + 1];
        float h = b.time - a.time;
        Span p{a.time, b.time, a.value, 0, 0, 0, {}};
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
    // At the first key's time the search gives the key's value, and a span
    // starting there c0 + 0 * (...): the same bits unless a number is not
    // finite, the value is -0, or the first span holds no time.
    bool same = !spans_.empty() && spans_.front().t1 > spans_.front().t0 &&
                std::bit_cast<std::uint32_t>(keys.front().value) != 0x80000000u;
    for (const Span& p : spans_)
        same = same && std::isfinite(p.c0) && std::isfinite(p.c1) && std::isfinite(p.c2) && std::isfinite(p.c3);
    quickSpans_ = same ? spans_.size() : 0;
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

// ---------------------------------------------------------------- bindings

namespace {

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

bool isEuler(CurveProperty k) {
    return k == CurveProperty::EulerX || k == CurveProperty::EulerY || k == CurveProperty::EulerZ;
}

float* colorPart(Color& c, CurveProperty k) {
    switch (k) {
        case CurveProperty::ColorR: return &c.r;
        case CurveProperty::ColorG: return &c.g;
        case CurveProperty::ColorB: return &c.b;
        default: return &c.a;
    }
}

// Ops, targets and writes are numbered in 16 bits, far beyond any clip.
constexpr std::size_t kMaxBound = 0xffff;

// Four floats in one register, stored and loaded whole.
using Float4 = float __attribute__((vector_size(16)));

// Turns in the picture's plane by the angles met last, each with the
// rotation it makes and that rotation made unit, as objects keep it: a crowd
// playing one state turns through the same few angles, and the sine and
// cosine are the dearest part of moving an object. An angle is found by its
// bits, so each slot holds a value worked out for exactly that angle.
struct PlaneTurn {
    std::uint32_t key = 0;  // the angle's bits; 0 is the angle 0, which turns nothing
    bool near = true;  // the unit rotation is near the made one, by the rotations' comparison
    float z = 0, w = 1;
    Quaternion unit;
};
constexpr std::size_t kTurnSlotBits = 6;
alignas(64) thread_local constinit PlaneTurn g_turns[std::size_t{1} << kTurnSlotBits];
inline PlaneTurn& turnSlot(std::uint32_t bits) { return g_turns[(bits * 0x9E3779B1u) >> (32 - kTurnSlotBits)]; }

// The reciprocal, in double, of the float 1 - 2^-24: for every float v in
// -1..1, v times it rounded to float is v / (1 - 2^-24) to the bit.
constexpr double kInverseOfRootBelowOne = 0x1.000001000001p+0;

// The unit rotation is the one SceneObject::unitRotation makes. With no x and
// y parts its sum of squares is z * z + w * w, which for a sine and cosine is
// 1 - 2^-23, 1 - 2^-24, 1 or 1 + 2^-23 (four floats in a row) all but never:
// their roots are 1 - 2^-24 for the first two and exactly 1 for the others,
// so the parts are divided by 1 - 2^-24 as a product, or multiplied by 1,
// which changes no float. The factor is picked by arithmetic on its bits,
// which keeps the turns of a crowd out of step free of branches that would
// guess wrong, and the scaling need not wait for the sum. Any other sum takes
// the transform's own way.
//
// Inline in its callers, which keep the sine's inputs and the answers in
// registers. The unit rotation comes back in one register, and goes where it
// is kept in one store: read back in parts, or in one piece from parts, it
// would wait for the parts to reach memory.
[[gnu::always_inline]] inline Float4 unitTurn(float z, float w, bool& near) {
    Float4 unit;
    float sum = z * z + w * w;
    std::uint32_t k = std::bit_cast<std::uint32_t>(sum) - 0x3f7ffffeu;
    if (k < 4) [[likely]] {
        // 1, or 1 / (1 - 2^-24) for the sums below 1, by adding to the bits of
        // 1 where the comparison leaves all ones.
        constexpr auto kStep = static_cast<long long>(std::bit_cast<std::uint64_t>(kInverseOfRootBelowOne) -
                                                      std::bit_cast<std::uint64_t>(1.0));
        __m128 below = _mm_cmplt_ps(_mm_set1_ps(sum), _mm_set1_ps(1.0f));
        __m128i f = _mm_add_epi64(_mm_castpd_si128(_mm_set1_pd(1.0)),
                                  _mm_and_si128(_mm_castps_si128(below), _mm_set1_epi64x(kStep)));
        // z and w in the low lanes, the others left as they come.
        Float4 zw = _mm_undefined_ps();
        zw[0] = z;
        zw[1] = w;
        __m128d parts = _mm_mul_pd(_mm_cvtps_pd(zw), _mm_castsi128_pd(f));
        unit = _mm_movelh_ps(_mm_setzero_ps(), _mm_cvtpd_ps(parts));
    } else {
        Quaternion q = SceneObject::unitRotation(Quaternion{0, 0, z, w});
        unit = Float4{q.x, q.y, q.z, q.w};
    }
    // The rotations' comparison, by their dot product, of parts at most a
    // factor 1 + 2^-24 apart always finds the two near.
    near = k < 4 || Quaternion{unit[0], unit[1], unit[2], unit[3]} == Quaternion{0, 0, z, w};
    return unit;
}

// The turn of an angle worked out, kept in no slot.
[[gnu::always_inline]] inline Float4 newPlaneTurn(float degrees, bool& near) {
    float half = degrees * (kPi / 360.0f);
    return unitTurn(std::sin(half), std::cos(half), near);
}

[[gnu::always_inline]] inline Float4 makePlaneTurn(PlaneTurn& t, float degrees, std::uint32_t bits, bool& near) {
    float half = degrees * (kPi / 360.0f);
    float z = std::sin(half), w = std::cos(half);
    Float4 unit = unitTurn(z, w, near);
    t.key = bits;
    t.near = near;
    t.z = z;
    t.w = w;
    std::memcpy(static_cast<void*>(&t.unit), &unit, sizeof unit);
    return unit;
}

// The turn of an angle: its unit rotation, and whether that is near the made one.
[[gnu::always_inline]] inline Float4 planeTurn(float degrees, bool& near) {
    auto bits = std::bit_cast<std::uint32_t>(degrees);
    PlaneTurn& t = turnSlot(bits);
    if (t.key != bits) return makePlaneTurn(t, degrees, bits, near);
    Float4 unit;
    std::memcpy(&unit, &t.unit, sizeof unit);
    near = t.near;
    return unit;
}

inline void setQuaternion(Quaternion& q, Float4 v) { std::memcpy(static_cast<void*>(&q), &v, sizeof v); }

// Both angles are zero (of either sign).
inline bool bothZero(float a, float b) {
    return ((std::bit_cast<std::uint32_t>(a) | std::bit_cast<std::uint32_t>(b)) & 0x7fffffffu) == 0;
}

// In one compare of the four parts' bits at once.
inline bool sameBits(const Quaternion& a, const Quaternion& b) {
    static_assert(sizeof(Quaternion) == 16);
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&a));
    __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&b));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(x, y)) == 0xffff;
}

// The rotation Euler angles make, as the animation makes it.
Quaternion rotationOf(const Vector3& e);
[[gnu::noinline]] bool nearRotationOf(const Quaternion& q, const Vector3& e) { return q == rotationOf(e); }
Quaternion rotationOf(const Vector3& e) {
    if (bothZero(e.x, e.y)) {
        bool near;
        planeTurn(e.z, near);
        const PlaneTurn& turn = turnSlot(std::bit_cast<std::uint32_t>(e.z));
        return {0, 0, turn.z, turn.w};
    }
    return Quaternion::euler(e.x, e.y, e.z);
}

}  // namespace

int Bindings::targetFor(SceneObject* o, SceneObject& root) {
    for (std::size_t i = 0; i < targetList_.size(); ++i)
        if (targetList_[i].raw == o) return static_cast<int>(i);
    if (targetList_.size() >= kMaxBound) return -1;
    Target t;
    t.raw = o;
    objects_.emplace_back(o);
    if (o != &root) t.token = objects_.back().token().get();
    targetList_.push_back(t);
    staged_.emplace_back();
    return static_cast<int>(targetList_.size()) - 1;
}

// The channel of a curve on its target, made on first use; -1 (after one
// report) when the target lacks what the property needs.
int Bindings::channelFor(int target, const AnimationCurve& c, const std::string& clip,
                         std::set<std::string>& reported) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        const Channel& ch = channels_[i];
        if (ch.target != target || ch.kind != c.kind) continue;
        if (c.kind != CurveProperty::Field) return static_cast<int>(i);
    }
    if (channels_.size() >= kMaxBound || writeList_.size() >= kMaxBound) return -1;
    SceneObject* o = targetList_[static_cast<std::size_t>(target)].raw;
    Channel ch;
    ch.target = static_cast<std::uint16_t>(target);
    ch.kind = c.kind;
    int slot = transformSlot(c.kind);
    ch.discrete = c.discrete();
    auto fail = [&](const std::string& why) {
        std::string key = clip + "\n" + c.target + "\n" + c.property;
        if (reported.insert(key).second)
            Log::error("Animation clip '" + clip + "' on '" + o->name() + "': " + why + "; that curve is skipped");
        return -1;
    };
    Write w;
    w.target = ch.target;
    w.targetToken = targetList_[static_cast<std::size_t>(target)].token;
    w.kind = c.kind;
    Component* component = nullptr;
    switch (c.kind) {
        case CurveProperty::Sprite:
            if (auto* r = o->getComponent<SpriteRenderer>()) {
                component = r;
                // Written as the shared pointer inside the slot: write() tells the object.
                w.place = static_cast<std::shared_ptr<Sprite>*>(&r->sprite);
            } else if (auto* im = o->getComponent<Image>()) {
                component = im;
                w.place = &im->sprite;
            } else {
                return fail("'" + c.target + "' has no sprite renderer or image for its sprite curve");
            }
            break;
        case CurveProperty::ColorR:
        case CurveProperty::ColorG:
        case CurveProperty::ColorB:
        case CurveProperty::ColorA:
            if (auto* r = o->getComponent<SpriteRenderer>()) {
                component = r;
                w.place = colorPart(r->color, c.kind);
            } else if (auto* g = o->getComponent<Graphic>()) {
                component = g;
                w.place = colorPart(g->color, c.kind);
            } else {
                return fail("'" + c.target + "' has no sprite renderer, image or text for its colour curve");
            }
            w.plainFloat = true;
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
            using detail::valueCodec;
            if (!f) return fail(c.component + " has no float, int or bool field '" + c.field + "'");
            if (f->codec == &valueCodec<float>()) w.store = Store::Float, w.plainFloat = true;
            else if (f->codec == &valueCodec<double>()) w.store = Store::Double;
            else if (f->codec == &valueCodec<int>()) w.store = Store::Int;
            else if (f->codec == &valueCodec<bool>()) w.store = Store::Bool;
            else return fail(c.component + " has no float, int or bool field '" + c.field + "'");
            void* field = f->access(*found);
            for (std::size_t i = 0; i < channels_.size(); ++i)
                if (channels_[i].target == target && channels_[i].slot == kNoSlot &&
                    writeList_[channels_[i].write].kind == CurveProperty::Field &&
                    writeList_[channels_[i].write].place == field)
                    return static_cast<int>(i);
            component = found;
            w.place = field;
            ch.discrete = w.store == Store::Bool;
            break;
        }
        default: break;
    }
    if (slot >= 0) {
        ch.slot = static_cast<std::uint8_t>(slot);
    } else {
        if (component) {
            components_.emplace_back(component);
            w.component = components_.back().token().get();
        }
        ch.write = static_cast<std::uint16_t>(writeList_.size());
        writeList_.push_back(w);
    }
    channels_.push_back(ch);
    return static_cast<int>(channels_.size()) - 1;
}

Bindings::Bindings(SceneObject& root, const std::vector<CurveSet>& sets, std::set<std::string>& reported) {
    for (const CurveSet& set : sets) {
        Range range;
        range.begin = static_cast<std::uint32_t>(opList_.size());
        std::vector<std::pair<Op, std::uint16_t>> writes, moves;  // each with its channel
        if (set.curves)
            for (const AnimationCurve& c : *set.curves) {
                SceneObject* o = c.target.empty() ? &root : root.findChild(c.target);
                if (!o) {
                    std::string key = *set.clipName + "\n" + c.target;
                    if (reported.insert(key).second)
                        Log::error("Animation clip '" + *set.clipName + "' on '" + root.name() + "': no object at '" +
                                   c.target + "'; its curves are skipped");
                    continue;
                }
                int target = targetFor(o, root);
                int channel = target < 0 ? -1 : channelFor(target, c, *set.clipName, reported);
                if (channel < 0) continue;
                const Channel& ch = channels_[static_cast<std::size_t>(channel)];
                Op op;
                op.curve = &c;
                op.slot = ch.slot;
                op.index = ch.slot == kNoSlot ? ch.write : ch.target;
                (ch.slot == kNoSlot ? writes : moves).push_back({op, static_cast<std::uint16_t>(channel)});
            }
        // Transform ops grouped by target, in target order, keeping curve order within each.
        std::stable_sort(moves.begin(), moves.end(),
                         [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
        for (std::size_t i = 0; i < moves.size(); ++i)
            moves[i].first.last = i + 1 == moves.size() || moves[i + 1].first.index != moves[i].first.index;
        for (const auto* list : {&writes, &moves})
            for (const auto& [op, channel] : *list) {
                opList_.push_back(op);
                opChannels_.push_back(channel);
            }
        range.end = static_cast<std::uint32_t>(opList_.size());
        range.masks = static_cast<std::uint32_t>(maskList_.size());
        unsigned mask = 0, ops = 0, planeOp = 0;
        bool pieces = range.end - range.begin <= kMaxPieceOps;
        for (std::uint32_t i = range.begin; i < range.end; ++i) {
            if (opList_[i].slot == kNoSlot) continue;
            mask |= 1u << opList_[i].slot;
            if (opList_[i].slot == 5) planeOp = ops;  // the last one's value is the one set
            ++ops;
            if (!opList_[i].last) continue;
            maskList_.push_back(mask | (pieces ? ops << kOpCountShift | planeOp << kPlaneOpShift : 0));
            mask = ops = planeOp = 0;
        }
        if (set.shared && range.end > range.begin) {
            std::uint64_t h = 1469598103934665603ull;
            auto mix = [&h](std::uint64_t v) {
                h ^= v;
                h *= 1099511628211ull;
            };
            mix(range.end - range.begin);
            for (std::uint32_t i = range.begin; i < range.end; ++i) {
                const Op& op = opList_[i];
                mix(reinterpret_cast<std::uintptr_t>(op.curve));
                mix((std::uint64_t{op.index} << 16) | (std::uint64_t{op.slot} << 8) | (op.last ? 1u : 0u));
            }
            range.shape = h;
            shared_.push_back(set.shared);
            range.shared = set.shared.get();
        }
        setList_.push_back(range);
    }
    touched_.reserve(channels_.size());
    pack();
}

void Bindings::pack() {
    auto words = [](std::size_t bytes) { return (bytes + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t); };
    std::size_t setWords = words(setList_.size() * sizeof(Range)), opWords = words(opList_.size() * sizeof(Op)),
                writeWords = words(writeList_.size() * sizeof(Write)),
                targetWords = words(targetList_.size() * sizeof(Target)),
                maskWords = words(maskList_.size() * sizeof(std::uint32_t));
    std::size_t total = setWords + opWords + writeWords + targetWords + maskWords;
    std::uint64_t* block = inline_;
    if (total > kInlineWords) {
        block_ = std::make_unique<std::uint64_t[]>(total);
        block = block_.get();
    }
    // In the order the frame reads them.
    sets_ = std::uninitialized_copy(setList_.begin(), setList_.end(), reinterpret_cast<Range*>(block)) - setList_.size();
    block += setWords;
    ops_ = std::uninitialized_copy(opList_.begin(), opList_.end(), reinterpret_cast<Op*>(block)) - opList_.size();
    block += opWords;
    writes_ = std::uninitialized_copy(writeList_.begin(), writeList_.end(), reinterpret_cast<Write*>(block)) -
              writeList_.size();
    block += writeWords;
    targets_ = std::uninitialized_copy(targetList_.begin(), targetList_.end(), reinterpret_cast<Target*>(block)) -
               targetList_.size();
    block += targetWords;
    masks_ = std::uninitialized_copy(maskList_.begin(), maskList_.end(), reinterpret_cast<std::uint32_t*>(block)) -
             maskList_.size();
    maskCount_ = static_cast<std::uint32_t>(maskList_.size());
    setCount_ = static_cast<std::uint32_t>(setList_.size());
    writeCount_ = static_cast<std::uint32_t>(writeList_.size());
    targetCount_ = static_cast<std::uint32_t>(targetList_.size());
    setList_ = {};
    opList_ = {};
    writeList_ = {};
    targetList_ = {};
    maskList_ = {};
}

Bindings::~Bindings() = default;

int Bindings::hotLines(const void** out, int max) const {
    constexpr std::uintptr_t kLine = 64;
    int n = 0;
    auto add = [&](const void* p) {
        auto line = reinterpret_cast<std::uintptr_t>(p) / kLine;
        for (int i = 0; i < n; ++i)
            if (reinterpret_cast<std::uintptr_t>(out[i]) / kLine == line) return;
        if (n < max) out[n++] = p;
    };
    auto addRange = [&](const void* from, const void* to) {
        for (auto a = reinterpret_cast<std::uintptr_t>(from); a < reinterpret_cast<std::uintptr_t>(to); a += kLine)
            add(reinterpret_cast<const void*>(a));
        if (from < to) add(static_cast<const char*>(to) - 1);
    };
    // The objects moved first: each is read before it is written.
    for (std::size_t i = 0; i < targetCount_; ++i) {
        const Target& t = targets_[i];
        if (t.token) add(t.token);
        // The flags just before the parts, and the watchers after them.
        const char* parts = static_cast<const char*>(t.raw->localPartsPlace());
        add(parts - 1);
        add(parts + 63);
    }
    for (std::size_t i = 0; i < writeCount_; ++i) {
        if (writes_[i].component) add(writes_[i].component);
        add(writes_[i].place);
    }
    addRange(this, &inline_[0]);
    addRange(sets_, sets_ + setCount_);
    addRange(ops_, ops_ + opChannels_.size());
    addRange(writes_, writes_ + writeCount_);
    addRange(targets_, targets_ + targetCount_);
    addRange(masks_, masks_ + maskCount_);
    return n;
}

// The property's value as it stands, for the part of a blend no sample gives.
float Bindings::present(const Channel& ch) const {
    const Target& t = targets_[ch.target];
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
        default: break;
    }
    const Write& w = writes_[ch.write];
    switch (ch.kind) {
        case CurveProperty::ColorR:
        case CurveProperty::ColorG:
        case CurveProperty::ColorB:
        case CurveProperty::ColorA: return *static_cast<const float*>(w.place);
        case CurveProperty::Field:
            switch (w.store) {
                case Store::Float: return *static_cast<const float*>(w.place);
                case Store::Double: return static_cast<float>(*static_cast<const double*>(w.place));
                case Store::Int: return static_cast<float>(*static_cast<const int*>(w.place));
                case Store::Bool: return *static_cast<const bool*>(w.place) ? 1.0f : 0.0f;
            }
            return 0;
        default: return 0;
    }
}

// Whether the object's rotation is still near the one its last written
// Euler angles make.
inline bool Bindings::keepsEuler(const Target& t, const Quaternion& now) {
    if (!t.wroteEuler) return false;
    if (sameBits(now, t.lastSet)) [[likely]]
        return t.setNear;
    return nearRotationOf(now, t.lastEuler);
}

Vector3 Bindings::euler(const Target& t) {
    Quaternion q = t.raw->localRotation();
    return keepsEuler(t, q) ? t.lastEuler : q.eulerAngles();
}

// Sets a property outside the transform; `curve` gives a sprite curve's sprites.
void Bindings::write(const Write& w, const Target& t, const AnimationCurve* curve, float v) {
    switch (w.kind) {
        case CurveProperty::Sprite: {
            const auto& list = curve->sprites;
            if (list.empty()) return;
            auto i = static_cast<std::size_t>(
                std::clamp(static_cast<long>(std::lround(v)), 0L, static_cast<long>(list.size()) - 1));
            auto& held = *static_cast<std::shared_ptr<Sprite>*>(w.place);
            if (held == list[i]) break;
            held = list[i];
            // Past a sprite renderer's slot: its object tells the visibility test of the new box.
            t.raw->game().module<Visibility>().objectPartsChanged(*t.raw);
            break;
        }
        case CurveProperty::ColorR:
        case CurveProperty::ColorG:
        case CurveProperty::ColorB:
        case CurveProperty::ColorA: *static_cast<float*>(w.place) = v; break;
        case CurveProperty::Active: t.raw->setActive(v >= 0.5f); break;
        case CurveProperty::Field:
            switch (w.store) {
                case Store::Float: *static_cast<float*>(w.place) = v; break;
                case Store::Double: *static_cast<double*>(w.place) = v; break;
                case Store::Int: *static_cast<int*>(w.place) = static_cast<int>(std::lround(v)); break;
                case Store::Bool: *static_cast<bool*>(w.place) = v >= 0.5f; break;
            }
            break;
        default: break;
    }
}

// Sets the transform slots `m` from `v`: the parts are set together, so the
// object and its children are told once.
[[gnu::always_inline]] inline void Bindings::placeTurned(Target& t, const float* v, unsigned m, float ez,
                                                         const float* turn, bool turnNear) {
    SceneObject& o = *t.raw;
    if (!(m & 0070u)) {
        o.setLocalTransform(v, m, nullptr);
        return;
    }
    float ex, ey;
    if ((m & 0070u) == 0040u && t.plane && sameBits(o.localRotation(), t.lastSet)) [[likely]] {
        // Only the angle in the picture's plane is named, and the object
        // still has the plane turn it was given, near the angles written:
        // the other two stay zero, and the turn is a plane turn again.
        bool near = turnNear;
        Float4 unit;
        if (turn) {
            std::memcpy(&unit, turn, sizeof unit);
        } else if (std::bit_cast<std::uint32_t>(ez) == std::bit_cast<std::uint32_t>(t.lastEuler.z)) {
            // The angle it was turned by last: it is a plane turn only after
            // a turn found near, so what it has is that angle's turn.
            std::memcpy(&unit, &t.lastSet, sizeof unit);
            near = true;
        } else {
            // Not looked for among the turns met last: a target's new angle
            // is seldom another's in the same frame, and a held one is its own.
            unit = newPlaneTurn(ez, near);
        }
        t.lastEuler.z = ez;
        setQuaternion(t.lastSet, unit);
        t.setNear = t.plane = near;
        // Handed over from the register: read back from where it is kept, it
        // would wait for the store, which the parts' stores may overwrite.
        Quaternion given;
        setQuaternion(given, unit);
        o.setLocalTransform(v, m, &given);
        return;
    }
    if ((m & 0070u) == 0070u) {
        ex = v[3];
        ey = v[4];
    } else {
        // The axes no curve names keep what they are.
        Quaternion now = o.localRotation();
        Vector3 e = keepsEuler(t, now) ? t.lastEuler : now.eulerAngles();
        ex = m & 010u ? v[3] : e.x;
        ey = m & 020u ? v[4] : e.y;
        if (!(m & 040u)) ez = e.z;
    }
    bool plane = bothZero(ex, ey);
    if (plane) {
        // A turn in the picture's plane, the usual one: no need for the general composition.
        bool near;
        setQuaternion(t.lastSet, planeTurn(ez, near));
        t.setNear = near;
    } else {
        Quaternion q = Quaternion::euler(ex, ey, ez);
        t.lastSet = SceneObject::unitRotation(q);
        t.setNear = t.lastSet == q;
    }
    t.plane = plane && t.setNear;
    t.wroteEuler = true;
    t.lastEuler = Vector3{ex, ey, ez};
    // Handed over where it is kept: a copy through the stack would be read
    // back whole before its parts had reached memory.
    o.setLocalTransform(v, m, &t.lastSet);
}

bool Bindings::makePieces(const Range& r, SharedFrame::Pieces& p) const {
    p.made = p.unfit = false;
    p.shape = r.shape;
    p.bounds.clear();
    p.lanes.clear();
    std::uint32_t n = r.end - r.begin;
    if (n == 0 || n > kMaxPieceOps) {
        p.unfit = true;
        return false;
    }
    // The times every curve spans, from the latest first key to the earliest last one.
    float from = -std::numeric_limits<float>::infinity(), to = std::numeric_limits<float>::infinity();
    for (std::uint32_t i = r.begin; i < r.end; ++i) {
        const AnimationCurve& c = *ops_[i].curve;
        // Spans not made yet: perhaps by a later frame.
        if (c.keys.size() < 2 || c.spans_.size() + 1 != c.keys.size()) return false;
        // Only spans that answer whichever way they are asked.
        if (c.quickSpans_ != c.spans_.size()) {
            p.unfit = true;
            return false;
        }
        from = std::max(from, c.keys.front().time);
        to = std::min(to, c.keys.back().time);
    }
    if (!(from < to)) {
        p.unfit = true;
        return false;
    }
    for (std::uint32_t i = r.begin; i < r.end; ++i)
        for (const CurveKey& k : ops_[i].curve->keys)
            if (from <= k.time && k.time <= to) p.bounds.push_back(k.time);
    std::sort(p.bounds.begin(), p.bounds.end());
    p.bounds.erase(std::unique(p.bounds.begin(), p.bounds.end()), p.bounds.end());
    p.count = static_cast<std::uint32_t>(p.bounds.size()) - 1;
    p.groups = (n + SharedFrame::kLanes - 1) / SharedFrame::kLanes;
    p.lanes.assign(std::size_t{p.count} * p.groups, SharedFrame::Lanes{});
    for (std::uint32_t s = 0; s < p.count; ++s)
        for (std::uint32_t k = 0; k < n; ++k) {
            // No key of the curve falls inside the piece: one span holds all of it.
            const auto& spans = ops_[r.begin + k].curve->spans_;
            float start = p.bounds[s];
            auto span = std::find_if(spans.begin(), spans.end(),
                                     [start](const auto& q) { return q.t0 <= start && start < q.t1; });
            if (span == spans.end()) {
                p.bounds.clear();
                p.lanes.clear();
                p.unfit = true;
                return false;
            }
            SharedFrame::Lanes& l = p.lanes[std::size_t{s} * p.groups + k / SharedFrame::kLanes];
            std::uint32_t lane = k % SharedFrame::kLanes;
            l.t0[lane] = span->t0;
            l.c0[lane] = span->c0;
            l.c1[lane] = span->c1;
            l.c2[lane] = span->c2;
            l.c3[lane] = span->c3;
        }
    p.made = true;
    return true;
}

[[gnu::always_inline]] inline bool Bindings::valuesFromPieces(const Range& r, SharedFrame& s, float t,
                                                              float* out) const {
    SharedFrame::Pieces& p = s.pieces;
    if (!p.made || p.shape != r.shape) [[unlikely]] {
        // Made for the first layout met (sets bound on trees that lack some
        // targets differ): the others evaluate curve by curve.
        if (p.made || p.unfit || !makePieces(r, p)) return false;
    }
    // The piece holding t: the last one, the next, or a search.
    const float* b = p.bounds.data();
    std::uint32_t i = r.piece;
    if (!(i < p.count && b[i] <= t && t < b[i + 1])) [[unlikely]] {
        if (i + 1 < p.count && b[i + 1] <= t && t < b[i + 2]) {
            ++i;
        } else {
            // Also when t is not a number.
            if (!(b[0] <= t && t < b[p.count])) return false;
            i = static_cast<std::uint32_t>(std::upper_bound(b, b + p.count + 1, t) - b) - 1;
        }
        r.piece = i;
    }
    // Pieces once made for the set's layout stay as they are.
    r.pieceFrom = b[i];
    r.pieceTo = b[i + 1];
    r.pieceLanes = p.lanes.data() + std::size_t{i} * p.groups;
    return lanesAt(r, r.pieceLanes, t, out);
}

[[gnu::always_inline]] inline bool Bindings::lanesAt(const Range& r, const SharedFrame::Lanes* l, float t,
                                                     float* out) {
    // The spans' cubic lane by lane, the very operations of a span's own.
    const std::uint32_t groups = (r.end - r.begin + SharedFrame::kLanes - 1) / SharedFrame::kLanes;
    Float4 tv{t, t, t, t};
    for (std::uint32_t g = 0; g < groups; ++g, ++l, out += SharedFrame::kLanes) {
        Float4 t0, c0, c1, c2, c3;
        std::memcpy(&t0, l->t0, sizeof t0);
        std::memcpy(&c0, l->c0, sizeof c0);
        std::memcpy(&c1, l->c1, sizeof c1);
        std::memcpy(&c2, l->c2, sizeof c2);
        std::memcpy(&c3, l->c3, sizeof c3);
        Float4 d = tv - t0;
        Float4 v = c0 + d * (c1 + d * (c2 + d * c3));
        std::memcpy(out, &v, sizeof v);
    }
    return true;
}

void Bindings::applyOwn(const Range& r, float time) {
    alignas(16) float given[kMaxPieceOps];
    if (SharedFrame* shared = r.shared) {
        auto bits = std::bit_cast<std::uint32_t>(time);
        // The second of a crowd at this time fills the values in.
        bool fill = shared->hasSeen && shared->seen == bits;
        shared->seen = bits;
        shared->hasSeen = true;
        if (fill) [[unlikely]] {
            shared->hasFilled = false;
            shared->writes.clear();
            shared->groups.clear();
            work<true, false>(r, time, shared, nullptr);
            shared->filled = bits;
            shared->shape = r.shape;
            shared->hasFilled = true;
            return;
        }
        if (r.pieceFrom <= time && time < r.pieceTo ? lanesAt(r, r.pieceLanes, time, given)
                                                     : valuesFromPieces(r, *shared, time, given)) [[likely]] {
            work<false, true>(r, time, nullptr, given);
            return;
        }
    }
    // A crowd out of step, or a player of its own: nothing to fill in.
    work<false, false>(r, time, nullptr, nullptr);
}

template <bool kFill, bool kGiven>
[[gnu::always_inline]] inline void Bindings::work(const Range& r, float time, SharedFrame* shared,
                                                  const float* given) {
    Op* op = ops_ + r.begin;
    Op* end = ops_ + r.end;
    // The given values are walked beside the ops.
    auto value = [&](Op* o) {
        if constexpr (kGiven) return *given++;
        else return o->curve->evaluate(time, o->hint);
    };
    // Outside the transforms first, in curve order.
    for (; op != end && op->slot == kNoSlot; ++op) {
        const Write& w = writes_[op->index];
        float v = value(op);
        if constexpr (kFill) shared->writes.push_back(v);
        if (!w.live()) continue;
        if (w.plainFloat) *static_cast<float*>(w.place) = v;
        else write(w, targets_[w.target], op->curve, v);
    }
    // Then each target's transform slots, set together after its last.
    float values[kTransformSlots];
    if constexpr (kGiven) {
        // Target by target, with the count of its ops noted beside its slots.
        // The plane angle is read where it was worked out, not after its copy.
        const std::uint32_t* mask = masks_ + r.masks;
        while (op != end) {
            unsigned m = *mask++;
            unsigned n = (m >> kOpCountShift) & kOpBits;
            float angle = given[m >> kPlaneOpShift];
            for (unsigned k = 0; k < n; ++k) values[op[k].slot] = given[k];
            Target& t = targets_[op->index];
            op += n;
            given += n;
            if (t.live()) placeTurned(t, values, m & kSlotBits, angle, nullptr, false);
        }
        return;
    }
    unsigned slots = 0;
    for (; op != end; ++op) {
        values[op->slot] = value(op);
        slots |= 1u << op->slot;
        if (!op->last) continue;
        if constexpr (kFill) {
            SharedFrame::Group& g = shared->groups.emplace_back();
            for (int k = 0; k < kTransformSlots; ++k) g.values[k] = slots & (1u << k) ? values[k] : 0.0f;
            g.slots = slots;
            if ((slots & 0070u) == 0040u) {
                Float4 unit = planeTurn(values[5], g.near);
                std::memcpy(g.turn, &unit, sizeof unit);
            }
        }
        Target& t = targets_[op->index];
        if (t.live()) place(t, values, slots);
        slots = 0;
    }
}

// What apply() does, with the values another player of the crowd worked out.
void Bindings::applyShared(const Range& r, const SharedFrame& s) {
    const Op* op = ops_ + r.begin;
    const Op* end = ops_ + r.end;
    const float* value = s.writes.data();
    for (; op != end && op->slot == kNoSlot; ++op, ++value) {
        const Write& w = writes_[op->index];
        if (!w.live()) continue;
        if (w.plainFloat) *static_cast<float*>(w.place) = *value;
        else write(w, targets_[w.target], op->curve, *value);
    }
    const SharedFrame::Group* g = s.groups.data();
    for (; op != end; ++op) {
        if (!op->last) continue;
        Target& t = targets_[op->index];
        if (t.live()) place(t, g->values, g->slots, (g->slots & 0070u) == 0040u ? g->turn : nullptr, g->near);
        ++g;
    }
}

void Bindings::apply(const Sample* samples, std::size_t count) {
    if (count == 1 && samples[0].weight >= 1) {
        apply(samples[0].set, samples[0].time);
        return;
    }
    touched_.clear();
    for (std::size_t s = 0; s < count; ++s) {
        const Sample& sm = samples[s];
        if (sm.set < 0 || static_cast<std::uint32_t>(sm.set) >= setCount_ || !(sm.weight > 0)) continue;
        const Range r = sets_[static_cast<std::size_t>(sm.set)];
        for (std::uint32_t i = r.begin; i < r.end; ++i) {
            Op& op = ops_[i];
            std::uint16_t id = opChannels_[i];
            Channel& ch = channels_[id];
            if (ch.weight == 0 && ch.best < 0) touched_.push_back(id);
            float v = op.curve->evaluate(sm.time, op.hint);
            if (ch.discrete) {
                // Later samples (the state being faded to) win a tie.
                if (sm.weight >= ch.best) {
                    ch.best = sm.weight;
                    ch.chosen = v;
                    ch.chosenCurve = op.curve;
                }
                ch.weight = 1;
            } else {
                ch.sum += sm.weight * v;
                ch.weight += sm.weight;
            }
        }
    }
    // Outside the transforms as they come; the transforms staged, then set once per target.
    for (int id : touched_) {
        Channel& ch = channels_[static_cast<std::size_t>(id)];
        const Target& t = targets_[ch.target];
        float sum = ch.sum, weight = ch.weight, best = ch.best, chosen = ch.chosen;
        ch.sum = ch.weight = 0;
        ch.best = -1;
        if (!t.live()) continue;
        if (ch.slot == kNoSlot && !writes_[ch.write].live()) continue;
        float v = chosen;
        if (ch.discrete) {
            if (best < 0.5f) continue;
        } else {
            v = sum / weight;
            if (weight < 0.999f) {
                float now = present(ch);
                // Angles come back in 0..360: take the turn nearest the sampled one.
                if (isEuler(ch.kind)) now = v + std::remainder(now - v, 360.0f);
                v = sum + (1 - weight) * now;
            }
        }
        if (ch.slot == kNoSlot) {
            write(writes_[ch.write], t, ch.chosenCurve, v);
        } else {
            Staged& st = staged_[ch.target];
            st.values[ch.slot] = v;
            st.pending |= 1u << ch.slot;
        }
    }
    for (std::size_t i = 0; i < targetCount_; ++i) {
        Staged& st = staged_[i];
        if (!st.pending) continue;
        unsigned m = st.pending;
        st.pending = 0;
        if (targets_[i].live()) place(targets_[i], st.values, m);
    }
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
