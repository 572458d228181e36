// The plain form of drawTriangles: every pixel of the box tested on its own,
// every value in double. Slow; the fast paths are checked against it.
#include <algorithm>
#include <cmath>

#include "soft_raster.h"

namespace soft {
namespace {
namespace plain {  // apart from the fast paths' names where files are compiled together

using Wide = __int128;

// In 1/256 of a pixel: the centre of pixel 3 is at 3 * 256 + 128 = 896.
struct Snapped {
    long long x, y;
};

// Positions snap to 1/256 of a pixel, as GL's rasterizers do, so that the
// inside test is exact and two triangles sharing an edge agree on it.
bool snap(const SDL_FPoint& p, Snapped& out) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // At the limit a snapped value is 2.56e17, well within long long, and the products of
    // differences taken later fit in 128 bits. Both tests come before llround, whose result is
    // unspecified for values it cannot represent.
    if (std::fabs(p.x) > kLargestCoordinate || std::fabs(p.y) > kLargestCoordinate) return false;
    out.x = std::llround(static_cast<double>(p.x) * 256.0);
    out.y = std::llround(static_cast<double>(p.y) * 256.0);
    return true;
}

// Inside an edge (a to b) of a triangle wound so that its area is positive:
// on the edge counts only for top edges (level, the triangle below) and left ones.
bool insideEdge(const Snapped& a, const Snapped& b, long long px, long long py) {
    const long long ea = a.y - b.y, eb = b.x - a.x;
    // The cross product of the edge and the vector from a to the point: positive on the inner
    // side, zero on the line itself.
    const Wide e = static_cast<Wide>(ea) * (px - a.x) + static_cast<Wide>(eb) * (py - a.y);
    if (e != 0) return e > 0;
    // With rows counted downwards and positive area, left edges run upwards (ea > 0) and level top
    // edges run to the right (eb > 0). The neighbour across a shared edge runs along it the other
    // way, so exactly one of the two takes a centre lying on it.
    return ea > 0 || (ea == 0 && eb > 0);
}

double channel(std::uint32_t c, int shift) { return static_cast<double>((c >> shift) & 255u); }

struct Texel {
    double r, g, b, a;  // 0..255
};

Texel fetch(const Source& s, int x, int y) {
    // Places outside the source read its nearest edge texel, which lets the filter ask for ix + 1
    // or -1 without a test of its own.
    x = std::clamp(x, 0, s.width - 1);
    y = std::clamp(y, 0, s.height - 1);
    const std::uint32_t c = s.pixels[static_cast<long long>(y) * s.pitch + x];
    return {channel(c, 16), channel(c, 8), channel(c, 0), channel(c, 24)};
}

Texel sample(const Source& s, double u, double v) {
    if (!s.linear) {
        // Limited while still a double, because a huge coordinate would not fit the cast to int.
        // One texel beyond each side is enough, as fetch brings it back to the edge.
        const double fx = std::clamp(std::floor(u * s.width), -1.0, static_cast<double>(s.width));
        const double fy = std::clamp(std::floor(v * s.height), -1.0, static_cast<double>(s.height));
        return fetch(s, static_cast<int>(fx), static_cast<int>(fy));
    }
    // Texel centres lie at halves, so half a texel comes off before the floor. With a width of 4,
    // u = 0.5 gives x = 1.5: texels 1 and 2, half of each.
    const double x = std::clamp(u * s.width - 0.5, -1.0, static_cast<double>(s.width));
    const double y = std::clamp(v * s.height - 0.5, -1.0, static_cast<double>(s.height));
    const double x0 = std::floor(x), y0 = std::floor(y);
    const double fx = x - x0, fy = y - y0;
    const int ix = static_cast<int>(x0), iy = static_cast<int>(y0);
    const Texel t00 = fetch(s, ix, iy), t10 = fetch(s, ix + 1, iy), t01 = fetch(s, ix, iy + 1), t11 = fetch(s, ix + 1, iy + 1);
    auto mix = [&](double Texel::*c) {
        const double top = t00.*c + (t10.*c - t00.*c) * fx;
        const double bottom = t01.*c + (t11.*c - t01.*c) * fx;
        return top + (bottom - top) * fy;
    };
    return {mix(&Texel::r), mix(&Texel::g), mix(&Texel::b), mix(&Texel::a)};
}

// The clamp also serves as the saturation of blend, whose sums for SDL_BLENDMODE_ADD and
// SDL_BLENDMODE_MUL can exceed 1.
std::uint32_t toByte(double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

// s and d: r, g, b, a in 0..1.
std::uint32_t blend(SDL_BlendMode mode, const double s[4], std::uint32_t dst) {
    const double d[4] = {channel(dst, 16) / 255.0, channel(dst, 8) / 255.0, channel(dst, 0) / 255.0, channel(dst, 24) / 255.0};
    double o[4];
    for (int i = 0; i < 3; ++i) {
        switch (mode) {
            case SDL_BLENDMODE_NONE: o[i] = s[i]; break;
            case SDL_BLENDMODE_ADD: o[i] = s[i] * s[3] + d[i]; break;
            case SDL_BLENDMODE_MOD: o[i] = s[i] * d[i]; break;
            case SDL_BLENDMODE_MUL: o[i] = s[i] * d[i] + d[i] * (1 - s[3]); break;
            default: o[i] = s[i] * s[3] + d[i] * (1 - s[3]); break;
        }
    }
    // Alpha is chosen apart from the colours: adding, SDL_BLENDMODE_MOD and SDL_BLENDMODE_MUL
    // leave the destination's as it was.
    switch (mode) {
        case SDL_BLENDMODE_NONE: o[3] = s[3]; break;
        case SDL_BLENDMODE_BLEND: o[3] = s[3] + d[3] * (1 - s[3]); break;
        default: o[3] = d[3]; break;
    }
    return toByte(o[3]) << 24 | toByte(o[0]) << 16 | toByte(o[1]) << 8 | toByte(o[2]);
}

void drawOne(const Image& dst, int x0, int y0, int x1, int y1, const Source* src, const Paint& paint, const SDL_Vertex* v[3]) {
    Snapped p[3];
    for (int i = 0; i < 3; ++i) {
        if (!snap(v[i]->position, p[i])) return;
        // Tested even when there is no source, so a bad texture coordinate drops a plainly
        // coloured triangle as well.
        if (!std::isfinite(v[i]->tex_coord.x) || !std::isfinite(v[i]->tex_coord.y)) return;
    }
    const Wide area = static_cast<Wide>(p[1].x - p[0].x) * (p[2].y - p[0].y) - static_cast<Wide>(p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return;
    if (area < 0) {
        // insideEdge needs positive area, so either winding is turned into that one. The vertices
        // are swapped along with the points to keep the same index for the same corner.
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
    }
    // Barycentric weights from the caller's positions, in double.
    const double ax = v[0]->position.x, ay = v[0]->position.y;
    const double bx = v[1]->position.x - ax, by = v[1]->position.y - ay;
    const double cx = v[2]->position.x - ax, cy = v[2]->position.y - ay;
    const double det = bx * cy - by * cx;
    // The determinant comes from positions that were not snapped, so it can be zero although the
    // snapped area is not; the weights divide by it.
    if (det == 0 || !std::isfinite(det)) return;
    const double minX = std::min({p[0].x, p[1].x, p[2].x}) / 256.0, maxX = std::max({p[0].x, p[1].x, p[2].x}) / 256.0;
    const double minY = std::min({p[0].y, p[1].y, p[2].y}) / 256.0, maxY = std::max({p[0].y, p[1].y, p[2].y}) / 256.0;
    // A pixel of margin on each side costs only time, since insideEdge decides on each pixel. The
    // clamp keeps the cast within int for corners far away.
    x0 = std::max(x0, static_cast<int>(std::clamp(std::floor(minX) - 1, -1.0, 1e9)));
    x1 = std::min(x1, static_cast<int>(std::clamp(std::ceil(maxX) + 1, -1.0, 1e9)));
    y0 = std::max(y0, static_cast<int>(std::clamp(std::floor(minY) - 1, -1.0, 1e9)));
    y1 = std::min(y1, static_cast<int>(std::clamp(std::ceil(maxY) + 1, -1.0, 1e9)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const long long px = static_cast<long long>(x) * 256 + 128, py = static_cast<long long>(y) * 256 + 128;
            if (!insideEdge(p[0], p[1], px, py) || !insideEdge(p[1], p[2], px, py) || !insideEdge(p[2], p[0], px, py)) continue;
            const double qx = x + 0.5 - ax, qy = y + 0.5 - ay;
            // Solves q = w1 * b + w2 * c, all measured from the first vertex. As coverage uses
            // snapped points and this does not, a weight can come out slightly below 0 at an edge;
            // toByte limits the result.
            const double w1 = (qx * cy - qy * cx) / det, w2 = (bx * qy - by * qx) / det, w0 = 1 - w1 - w2;
            auto at = [&](auto get) { return w0 * get(*v[0]) + w1 * get(*v[1]) + w2 * get(*v[2]); };
            double s[4] = {at([](const SDL_Vertex& q) { return q.color.r / 255.0; }), at([](const SDL_Vertex& q) { return q.color.g / 255.0; }),
                           at([](const SDL_Vertex& q) { return q.color.b / 255.0; }), at([](const SDL_Vertex& q) { return q.color.a / 255.0; })};
            if (src) {
                const Texel t = sample(*src, at([](const SDL_Vertex& q) { return static_cast<double>(q.tex_coord.x); }),
                                       at([](const SDL_Vertex& q) { return static_cast<double>(q.tex_coord.y); }));
                s[0] *= t.r / 255.0 * paint.r / 255.0;
                s[1] *= t.g / 255.0 * paint.g / 255.0;
                s[2] *= t.b / 255.0 * paint.b / 255.0;
                s[3] *= t.a / 255.0 * paint.a / 255.0;
            }
            std::uint32_t& d = dst.pixels[static_cast<long long>(y) * dst.pitch + x];
            // Read and written at once, so later triangles of the same call blend over the earlier
            // ones.
            d = blend(paint.blend, s, d);
        }
    }
}

}  // namespace plain
}  // namespace

void drawTrianglesReference(const Image& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const Source* src,
                            const Paint& paint, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    const int x0 = std::max(clip.x, 0), x1 = std::min(clip.x + clip.w, dst.width);
    const int y0 = std::max({clip.y, rowBegin, 0}), y1 = std::min({clip.y + clip.h, rowEnd, dst.height});
    if (x0 >= x1 || y0 >= y1 || !vertices) return;
    // An empty source has no edge texel to clamp to, and std::clamp needs its lower bound not to
    // exceed the upper.
    if (src && (!src->pixels || src->width <= 0 || src->height <= 0)) return;
    const int count = indices ? indexCount : vertexCount;
    // Leftover entries that do not make a triangle are ignored: a count of 7 draws two.
    for (int t = 0; t + 2 < count; t += 3) {
        const SDL_Vertex* v[3];
        bool ok = true;
        for (int i = 0; i < 3; ++i) {
            const int k = indices ? indices[t + i] : t + i;
            // An index out of range drops only its own triangle. Its place in v stays unset, so
            // drawOne must not be called then.
            if (k < 0 || k >= vertexCount) ok = false;
            else v[i] = &vertices[k];
        }
        if (ok) plain::drawOne(dst, x0, y0, x1, y1, src, paint, v);
    }
}

}  // namespace soft
