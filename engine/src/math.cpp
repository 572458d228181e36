/*
 * Implements quaternion, colour, bounds and scalar helpers for the engine. Rotations are built
 * from half angles, turned into matrices when Euler angles are needed and back from matrices in
 * lookRotation. Angles are in degrees at the interface and in radians inside the trigonometric
 * calls. Near-zero lengths, equal ends and nearly parallel rotations are handled before the
 * divisions they would upset. The smoothing functions keep their state in the velocity the caller
 * passes in.
 */
#include "engine/math.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/text.h"

namespace engine {

namespace {
// Indexed as m[row][column]; the columns are the rotated x, y and z axes.
struct Mat3 {
    float m[3][3];
};

// The rotation's matrix, row by row: the columns of its map at unit scale
// (a product by 1 changes no number).
Mat3 toMatrix(const Quaternion& q) {
    const Matrix3x4 m = Matrix3x4::trs({}, q, Vector3::one());
    return {{{m.x.x, m.y.x, m.z.x}, {m.x.y, m.y.y, m.z.y}, {m.x.z, m.y.z, m.z.z}}};
}

// Each branch takes the root for a component that is well away from zero, because s is four times
// that component and divides the others. The identity has trace 3, so s = 4 and w = 1. A half turn
// about x has the diagonal 1, -1, -1 and trace -1, so the second branch gives s = 4 and x = 1.
Quaternion fromMatrix(const Mat3& a) {
    const auto& m = a.m;
    float trace = m[0][0] + m[1][1] + m[2][2];
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q.w = 0.25f * s;
        q.x = (m[2][1] - m[1][2]) / s;
        q.y = (m[0][2] - m[2][0]) / s;
        q.z = (m[1][0] - m[0][1]) / s;
    } else if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        float s = std::sqrt(1.0f + m[0][0] - m[1][1] - m[2][2]) * 2;
        q.w = (m[2][1] - m[1][2]) / s;
        q.x = 0.25f * s;
        q.y = (m[0][1] + m[1][0]) / s;
        q.z = (m[0][2] + m[2][0]) / s;
    } else if (m[1][1] > m[2][2]) {
        float s = std::sqrt(1.0f + m[1][1] - m[0][0] - m[2][2]) * 2;
        q.w = (m[0][2] - m[2][0]) / s;
        q.x = (m[0][1] + m[1][0]) / s;
        q.y = 0.25f * s;
        q.z = (m[1][2] + m[2][1]) / s;
    } else {
        float s = std::sqrt(1.0f + m[2][2] - m[0][0] - m[1][1]) * 2;
        q.w = (m[1][0] - m[0][1]) / s;
        q.x = (m[0][2] + m[2][0]) / s;
        q.y = (m[1][2] + m[2][1]) / s;
        q.z = 0.25f * s;
    }
    return q.normalized();
}

float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must come out as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

// A quaternion holds half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// The rightmost factor acts first, so the turn goes about z, then x, then y. eulerAngles relies on
// this order to undo it.
Quaternion Quaternion::euler(float xDeg, float yDeg, float zDeg) {
    return angleAxis(yDeg, Vector3::up()) * angleAxis(xDeg, Vector3::right()) * angleAxis(zDeg, Vector3::forward());
}

// The up vector is only a hint: y is recomputed from z and x so that the three axes are
// perpendicular. A zero forward gives the identity, and a forward parallel to up leaves no
// sideways axis, so the shortest turn from the default forward is used.
Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() < 1e-10f) return identity();
    Vector3 x = Vector3::cross(up, z);
    if (x.sqrMagnitude() < 1e-10f) return fromToRotation(Vector3::forward(), z);
    x = x.normalized();
    Vector3 y = Vector3::cross(z, x);
    Mat3 m{{{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
    return fromMatrix(m);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // For opposite vectors the cross product vanishes and any perpendicular axis will do. Right
    // serves as the helper unless a lies along it, in which case up takes over.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // The cross product has length 2 sin(h) cos(h) and 1 + d equals 2 cos(h) squared, where h is
    // half the angle, so normalising yields the rotation without trigonometry. Right to up gives
    // (0, 0, 1, 1) before normalising, a quarter turn about z.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign is dropped and the result lies between 0 and
    // 180.
    float d = std::fabs(dot(a, b));
    // Differences below about 0.16 degrees count as none, which also makes rotateTowards land on
    // its target.
    if (d > 1.0f - 1e-6f) return 0;
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = dot(a, b);
    // Negating b keeps its rotation but takes the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) is close to zero and the weights below would be
    // inaccurate, so a straight blend is used.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::clamp01(t);
    if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

// Turns by a fraction of the remaining angle: with 90 degrees to go and a limit of 30, t is one
// third. The cap at 1 prevents overshooting.
Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float ang = angle(from, to);
    if (ang <= 0) return to;
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / ang));
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of practically no length has no direction, so it becomes the identity.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    Mat3 r = toMatrix(normalized());
    const auto& m = r.m;
    float sp = -m[1][2];
    float pitch, yaw, roll;
    // With the pitch at a right angle, yaw and roll turn about the same axis and only their
    // combination is known. Roll is set to 0 and yaw takes it all: euler(90, 30, 10) comes back as
    // about (90, 20, 0).
    if (sp >= 0.99999f || sp <= -0.99999f) {
        pitch = (sp > 0 ? 90.0f : -90.0f);
        roll = 0;
        yaw = std::atan2(-m[2][0], m[0][0]) * kRad2Deg;
    } else {
        pitch = std::asin(sp) * kRad2Deg;
        yaw = std::atan2(m[0][2], m[2][2]) * kRad2Deg;
        roll = std::atan2(m[1][0], m[1][1]) * kRad2Deg;
    }
    return {wrap360(pitch), wrap360(yaw), wrap360(roll)};
}

Color Color::lerp(Color a, Color b, float p) {
    p = mathf::clamp01(p);
    return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
}

// Accepts a colour name in any letter case, or # followed by 3, 4, 6 or 8 hex digits. Anything
// else, including a lone #, gives no colour.
std::optional<Color> Color::parseHtml(std::string_view text) {
    static const std::pair<const char*, Color> names[] = {
        {"red", {1, 0, 0, 1}},           {"cyan", {0, 1, 1, 1}},         {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 160 / 255.0f, 1}}, {"lightblue", {173 / 255.0f, 216 / 255.0f, 230 / 255.0f, 1}},
        {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},       {"white", {1, 1, 1, 1}},        {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}}, {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"black", {0, 0, 0, 1}},         {"orange", {1, 165 / 255.0f, 0, 1}}, {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
        {"maroon", {128 / 255.0f, 0, 0, 1}}, {"green", {0, 128 / 255.0f, 0, 1}}, {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
        {"navy", {0, 0, 128 / 255.0f, 1}}, {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}}, {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower = toLowerAscii(text);
        for (const auto& [n, c] : names)
            if (lower == n) return c;
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (char c : hex)
        if (nibble(c) < 0) return std::nullopt;
    // Alpha starts at 1, so the forms without an alpha part are opaque.
    float ch[4] = {0, 0, 0, 1};
    if (hex.size() == 3 || hex.size() == 4) {
        // Multiplying by 17 doubles the digit: 8 becomes 136, the same as 88 in the long form, and
        // f becomes 255.
        for (size_t i = 0; i < hex.size(); ++i) ch[i] = nibble(hex[i]) * 17 / 255.0f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = (nibble(hex[2 * i]) * 16 + nibble(hex[2 * i + 1])) / 255.0f;
    } else {
        return std::nullopt;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

// Boxes that merely touch count as intersecting; contains likewise includes the surface.
bool Bounds::intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

bool Bounds::contains(Vector3 p) const {
    Vector3 a0 = min(), a1 = max();
    return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z && p.z <= a1.z;
}

void Bounds::encapsulate(Vector3 p) {
    Vector3 a0 = min(), a1 = max();
    a0 = {std::min(a0.x, p.x), std::min(a0.y, p.y), std::min(a0.z, p.z)};
    a1 = {std::max(a1.x, p.x), std::max(a1.y, p.y), std::max(a1.z, p.z)};
    *this = fromMinMax(a0, a1);
}


namespace mathf {

// Also works for a descending range: a = 10, b = 0 and v = 5 give 0.5. Equal ends give 0 instead
// of dividing by zero.
float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

// The curve is flat at both ends; p = 0.25 gives a weight of 0.15625.
float smoothStep(float a, float b, float p) {
    p = clamp01(p);
    float s = p * p * (3.0f - 2.0f * p);
    return a + (b - a) * s;
}

float repeat(float x, float length) {
    if (length == 0) return 0;
    // Rounding down rather than towards zero makes negatives wrap upwards: repeat(-1, 3) is 2. The
    // clamp then catches rounding errors at the edges.
    float r = x - std::floor(x / length) * length;
    return clamp(r, 0.0f, length);
}

float pingPong(float x, float length) {
    if (length == 0) return 0;
    // One full swing is twice the length: for x = 4 and length 3, t is 4 and the result is 2, on
    // the way back.
    float t = repeat(x, length * 2.0f);
    return length - std::fabs(t - length);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

Vector2 moveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float dist = d.magnitude();
    // The zero test matters when maxDelta is negative, since the first comparison then lets a zero
    // distance through to the division.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0) return target;
    return current + d / dist * maxDelta;
}

// Gives the shorter way round, above -180 and up to 180: from 350 to 10 is 20, from 10 to 350 is
// -20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float p) { return a + deltaAngle(a, b) * clamp01(p); }

// Within reach the target is returned as given; otherwise the step follows the shorter way, so 350
// towards 10 by 5 gives 355.
float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

// Follows the target like a critically damped spring. The caller must keep velocity between calls,
// as it carries the motion from one step to the next.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial, which stays between 0 and 1 for any positive step,
    // so long frames do not make the motion diverge.
    float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Speed is limited by shortening the distance to cover; the working target moves closer to
    // match, which is why the real one was saved first.
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * ex;
    float output = target + (change + temp) * ex;
    // When the step reaches or passes the real target, it stops there and the velocity becomes
    // zero, so there is no swing back.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Vector3 smoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float sq = change.sqrMagnitude();
    // Limits the length of the whole vector rather than each axis, so the direction is kept.
    if (sq > maxChange * maxChange) change = change / std::sqrt(sq) * maxChange;
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * ex;
    Vector3 output = target + (change + temp) * ex;
    // A positive dot product means the output lies beyond the target as seen from the start.
    if (Vector3::dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

bool approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000, and has a fixed floor so that
    // numbers near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}

// 2.5 gives 2 and 3.5 gives 4. The value must fit an int, since the cast is undefined beyond that
// range.
int roundToInt(float v) {
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace mathf
}  // namespace engine
