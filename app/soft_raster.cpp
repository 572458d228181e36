// Triangles are drawn a row at a time: each row's run of pixels inside the
// triangle is found exactly from the edges (positions snapped to 1/256 of a
// pixel, as in the reference), then shaded in one go. Two triangles that
// make an axis-aligned rectangle with one colour and texture coordinates
// that follow the axes (sprites, particles, copies, fills) are drawn as the
// rectangle: its texel columns and rows are worked out once, not per pixel.
#include <algorithm>
#include <cmath>
#include <vector>

#include "soft_raster.h"

namespace soft {
namespace {

using namespace detail;
using Wide = __int128;

struct Box {
    int x0, y0, x1, y1;
};

struct Snapped {
    long long x, y;
};

bool snap(const SDL_FPoint& p, Snapped& out) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (std::fabs(p.x) > kLargestCoordinate || std::fabs(p.y) > kLargestCoordinate) return false;
    out.x = std::llround(static_cast<double>(p.x) * 256.0);
    out.y = std::llround(static_cast<double>(p.y) * 256.0);
    return true;
}

// Snapped coordinates within this keep every edge sum of a row in 64 bits.
constexpr long long kSmall = 1LL << 29;

Wide floorDiv(Wide n, long long d) {
    Wide q = n / d;
    if (n % d != 0 && n < 0) --q;
    return q;
}

long long clampToLong(Wide v, long long lo, long long hi) { return v < lo ? lo : v > hi ? hi : static_cast<long long>(v); }

// One edge of a triangle wound with positive area: on a row, the pixels
// inside it are those from a bound on (A > 0) or up to one (A < 0), or all
// or none (level edges).
struct Edge {
    long long A = 0, B = 0, ax = 0, ay = 0;
    int t = 0;                  // 1 where a centre on the edge counts (top and left edges)
    long long D = 0;            // 256 |A|
    long long q = 0, r = 0;     // the bound, less one, as floor(N / D) and its remainder
    long long qStep = 0, rStep = 0;
    bool exact64 = true;

    void set(const Snapped& a, const Snapped& b, bool small) {
        A = a.y - b.y;
        B = b.x - a.x;
        ax = a.x;
        ay = a.y;
        t = (A > 0 || (A == 0 && B > 0)) ? 1 : 0;
        D = 256 * (A < 0 ? -A : A);
        exact64 = small;
    }
    // N at row y: the condition 256 A x + M(y) > 0 turned into floor(N / D) + 1.
    Wide n(int y) const {
        const Wide m = static_cast<Wide>(A) * (128 - ax) + static_cast<Wide>(B) * (256LL * y + 128 - ay) + t;
        return A > 0 ? -m : m - 1;
    }
    bool levelInside(int y) const { return static_cast<Wide>(B) * (256LL * y + 128 - ay) + t > 0; }
    void start(int y) {
        if (A == 0) return;
        if (exact64) {
            const long long nn = static_cast<long long>(n(y));
            q = nn / D;
            r = nn % D;
            if (r < 0) r += D, --q;
            const long long s = A > 0 ? -256 * B : 256 * B;
            qStep = s / D;
            rStep = s % D;
            if (rStep < 0) rStep += D, --qStep;
        }
    }
    // The bound on row y (which is the started row, then each next one in turn).
    long long bound(int y, int lo, int hi) {
        if (exact64) return q + 1;
        return clampToLong(floorDiv(n(y), D) + 1, lo - 1, hi + 1);
    }
    void step() {
        if (!exact64 || A == 0) return;
        q += qStep;
        r += rStep;
        if (r >= D) r -= D, ++q;
    }
};

// An attribute as a + dx (x - x0) + dy (y - y0), from the caller's positions.
struct Attribute {
    double a, dx, dy;
};

struct Setup {
    double x0, y0, det, ex1, ey1, ex2, ey2;
    bool set(const SDL_Vertex* v[3]) {
        x0 = v[0]->position.x;
        y0 = v[0]->position.y;
        ex1 = v[1]->position.x - x0;
        ey1 = v[1]->position.y - y0;
        ex2 = v[2]->position.x - x0;
        ey2 = v[2]->position.y - y0;
        det = ex1 * ey2 - ey1 * ex2;
        return det != 0 && std::isfinite(det);
    }
    Attribute attribute(double f0, double f1, double f2) const {
        const double d1 = f1 - f0, d2 = f2 - f0;
        return {f0, (d1 * ey2 - d2 * ey1) / det, (d2 * ex1 - d1 * ex2) / det};
    }
};

bool sameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

void drawTriangle(const Kernels& k, const Image& dst, const Box& box, const Source* src, const Paint& paint, const SDL_Vertex* v[3]) {
    Snapped p[3];
    for (int i = 0; i < 3; ++i) {
        if (!snap(v[i]->position, p[i])) return;
        if (!std::isfinite(v[i]->tex_coord.x) || !std::isfinite(v[i]->tex_coord.y)) return;
    }
    const Wide area = static_cast<Wide>(p[1].x - p[0].x) * (p[2].y - p[0].y) - static_cast<Wide>(p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
    }
    Setup setup;
    if (!setup.set(v)) return;
    const long long minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    const int y0 = static_cast<int>(std::max<long long>(box.y0, (minY >> 8) - 1));
    const int y1 = static_cast<int>(std::min<long long>(box.y1, (maxY >> 8) + 2));
    if (y0 >= y1) return;
    bool small = true;
    for (const Snapped& q : p) small = small && std::llabs(q.x) < kSmall && std::llabs(q.y) < kSmall;
    Edge e[3];
    for (int i = 0; i < 3; ++i) {
        e[i].set(p[i], p[(i + 1) % 3], small);
        e[i].start(y0);
    }

    PixelSpan span;
    span.src = src;
    span.blend = paint.blend;
    const Attribute attrs[6] = {
        setup.attribute(v[0]->color.r, v[1]->color.r, v[2]->color.r),
        setup.attribute(v[0]->color.g, v[1]->color.g, v[2]->color.g),
        setup.attribute(v[0]->color.b, v[1]->color.b, v[2]->color.b),
        setup.attribute(v[0]->color.a, v[1]->color.a, v[2]->color.a),
        setup.attribute(v[0]->tex_coord.x, v[1]->tex_coord.x, v[2]->tex_coord.x),
        setup.attribute(v[0]->tex_coord.y, v[1]->tex_coord.y, v[2]->tex_coord.y),
    };
    // Texture coordinates in texels, the half texel of filtering taken off.
    const double scale[6] = {1, 1, 1, 1, src ? src->width : 0.0, src ? src->height : 0.0};
    const double half = src && src->linear ? 0.5 : 0.0;
    if (src)
        for (int c = 0; c < 4; ++c) span.mod[c] = static_cast<float>((&paint.r)[c] / (255.0 * 255.0 * 255.0));
    for (int c = 0; c < 6; ++c) span.step[c] = static_cast<float>(attrs[c].dx * scale[c]);

    for (int y = y0; y < y1; ++y) {
        long long xl = box.x0, xr = box.x1;
        bool empty = false;
        for (Edge& ed : e) {
            if (ed.A == 0) {
                empty = empty || !ed.levelInside(y);
            } else if (ed.A > 0) {
                xl = std::max(xl, ed.bound(y, box.x0, box.x1));
            } else {
                xr = std::min(xr, ed.bound(y, box.x0, box.x1));
            }
            ed.step();
        }
        if (empty || xl >= xr) continue;
        const double cx = static_cast<double>(xl) + 0.5 - setup.x0, cy = y + 0.5 - setup.y0;
        for (int c = 0; c < 6; ++c) {
            const double at = attrs[c].a + attrs[c].dx * cx + attrs[c].dy * cy;
            span.start[c] = static_cast<float>(c >= 4 ? at * scale[c] - half : at);
        }
        k.shadeSpan(span, dst.pixels + static_cast<long long>(y) * dst.pitch + xl, static_cast<int>(xr - xl));
    }
}

// ---- rectangles

struct Rect {
    float x0, y0, x1, y1;  // x0 < x1, y0 < y1
    Snapped s0, s1;
    float u0, u1, v0, v1;  // at x0, x1 and y0, y1
    SDL_Color colour;
};

// Whether triangles a and b make one axis-aligned rectangle split along a
// diagonal, one colour, u following x alone and v y alone.
bool asRect(const SDL_Vertex* a[3], const SDL_Vertex* b[3], Rect& r) {
    const SDL_Vertex* all[6] = {a[0], a[1], a[2], b[0], b[1], b[2]};
    float xs[2] = {all[0]->position.x, 0}, ys[2] = {all[0]->position.y, 0};
    int nx = 1, ny = 1;
    for (const SDL_Vertex* q : all) {
        if (!sameColour(q->color, all[0]->color)) return false;
        if (q->position.x != xs[0]) {
            if (nx == 2 && q->position.x != xs[1]) return false;
            xs[1] = q->position.x, nx = 2;
        }
        if (q->position.y != ys[0]) {
            if (ny == 2 && q->position.y != ys[1]) return false;
            ys[1] = q->position.y, ny = 2;
        }
    }
    if (nx != 2 || ny != 2) return false;
    // Each triangle has three different corners, and they share exactly two
    // of them, opposite ones.
    auto corner = [&](const SDL_Vertex* q) { return (q->position.x == xs[1] ? 1 : 0) | (q->position.y == ys[1] ? 2 : 0); };
    int ma = 0, mb = 0;
    for (int i = 0; i < 3; ++i) ma |= 1 << corner(a[i]), mb |= 1 << corner(b[i]);
    auto bits = [](int m) { return __builtin_popcount(static_cast<unsigned>(m)); };
    if (bits(ma) != 3 || bits(mb) != 3 || (ma | mb) != 15) return false;
    const int shared = ma & mb;
    if (shared != (1 | 8) && shared != (2 | 4)) return false;
    const int lowX = xs[0] < xs[1] ? 0 : 1, lowY = ys[0] < ys[1] ? 0 : 1;
    bool haveU[2] = {false, false}, haveV[2] = {false, false};
    float us[2] = {0, 0}, vs[2] = {0, 0};
    for (const SDL_Vertex* q : all) {
        const int cx = q->position.x == xs[1] ? 1 : 0, cy = q->position.y == ys[1] ? 1 : 0;
        if (!std::isfinite(q->tex_coord.x) || !std::isfinite(q->tex_coord.y)) return false;
        if (haveU[cx] && us[cx] != q->tex_coord.x) return false;
        if (haveV[cy] && vs[cy] != q->tex_coord.y) return false;
        us[cx] = q->tex_coord.x, haveU[cx] = true;
        vs[cy] = q->tex_coord.y, haveV[cy] = true;
    }
    r.x0 = xs[lowX];
    r.x1 = xs[1 - lowX];
    r.y0 = ys[lowY];
    r.y1 = ys[1 - lowY];
    r.u0 = us[lowX];
    r.u1 = us[1 - lowX];
    r.v0 = vs[lowY];
    r.v1 = vs[1 - lowY];
    r.colour = all[0]->color;
    return snap({r.x0, r.y0}, r.s0) && snap({r.x1, r.y1}, r.s1);
}

// The first pixel whose centre is at or past a snapped coordinate.
long long firstCentreFrom(long long s) { return (s - 128 + 255) >> 8; }

// The texel (or pair of texels and the weight of the second) for each pixel
// along one axis: texture coordinate t0 at position p0, t1 at p1. In pairs,
// the second texel is always the one after the first (a filter at the
// edges puts all its weight on one of them).
void axisTexels(const Source& src, int size, double p0, double p1, double t0, double t1, int first, int count, bool pairs, int* i0,
                int* i1, int* w) {
    const double scale = (t1 - t0) / (p1 - p0) * size;
    const double base = t0 * size - (src.linear ? 0.5 : 0.0);
    const bool linear = src.linear;
    for (int k = 0; k < count; ++k) {
        double at = base + scale * (first + k + 0.5 - p0);
        at = at >= -1.0 ? (at <= size ? at : size) : -1.0;  // NaN too goes to -1
        int n = static_cast<int>(at);
        if (at < n) --n;
        const int weight = linear ? static_cast<int>((at - n) * kWeightOne + 0.5) : 0;
        if (pairs) {
            i0[k] = n < 0 ? 0 : n >= size - 1 ? size - 2 : n;
            i1[k] = i0[k] + 1;
            w[k] = n < 0 ? 0 : n >= size - 1 ? kWeightOne : weight;
            continue;
        }
        i0[k] = n < 0 ? 0 : n > size - 1 ? size - 1 : n;
        i1[k] = n + 1 < 0 ? 0 : n + 1 > size - 1 ? size - 1 : n + 1;
        w[k] = weight;
        if (w[k] == kWeightOne) i0[k] = i1[k], w[k] = 0;
    }
}

void drawRect(const Kernels& k, const Image& dst, const Box& box, const Source* src, const Paint& paint, const Rect& r) {
    const int x0 = static_cast<int>(std::max<long long>(box.x0, firstCentreFrom(r.s0.x)));
    const int x1 = static_cast<int>(std::min<long long>(box.x1, firstCentreFrom(r.s1.x)));
    const int y0 = static_cast<int>(std::max<long long>(box.y0, firstCentreFrom(r.s0.y)));
    const int y1 = static_cast<int>(std::min<long long>(box.y1, firstCentreFrom(r.s1.y)));
    if (x0 >= x1 || y0 >= y1) return;
    const int w = x1 - x0;
    RectRows rows;
    rows.blend = paint.blend;
    rows.count = w;
    if (!src) {
        rows.colour = static_cast<std::uint32_t>(r.colour.a) << 24 | static_cast<std::uint32_t>(r.colour.r) << 16 |
                      static_cast<std::uint32_t>(r.colour.g) << 8 | r.colour.b;
        for (int y = y0; y < y1; ++y) k.fillRow(rows, dst.pixels + static_cast<long long>(y) * dst.pitch + x0);
        return;
    }
    // The tables run on to a multiple of 8 columns, the last one repeated.
    const int whole = (w + 7) & ~7;
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(whole) * 3);
    int* c0 = columns.data();
    int* c1 = c0 + whole;
    int* cw = c1 + whole;
    rows.pairs = src->linear && src->width >= 2;
    axisTexels(*src, src->width, r.x0, r.x1, r.u0, r.u1, x0, w, rows.pairs, c0, c1, cw);
    for (int j = w; j < whole; ++j) c0[j] = c0[w - 1], c1[j] = c1[w - 1], cw[j] = cw[w - 1];
    const std::uint8_t cols[4] = {r.colour.r, r.colour.g, r.colour.b, r.colour.a};
    for (int c = 0; c < 4; ++c) {
        const std::uint32_t mul = static_cast<std::uint32_t>(cols[c]) * (&paint.r)[c];
        rows.factor[c] = (mul * 32768u + 32512u) / 65025u;
        rows.white = rows.white && mul == 65025u;
    }
    rows.linear = src->linear;
    rows.col0 = c0;
    rows.col1 = c1;
    rows.colW = cw;
    // Each pixel its own texel, the next one along.
    auto texel = [&](int j) { return cw[j] == kWeightOne ? c1[j] : c0[j]; };
    rows.straightFrom = texel(0);
    rows.straight = true;
    for (int j = 0; j < w && rows.straight; ++j) rows.straight = (cw[j] == 0 || cw[j] == kWeightOne) && texel(j) == rows.straightFrom + j;
    if (rows.pairs && !rows.straight && w <= 64 && y1 - y0 <= 64) {
        int r0[64], r1[64], rw[64];
        const int h = y1 - y0;
        axisTexels(*src, src->height, r.y0, r.y1, r.v0, r.v1, y0, h, false, r0, r1, rw);
        for (int j = 0; j < h; ++j) r0[j] *= src->pitch, r1[j] *= src->pitch;
        RectBlock block;
        block.rows = &rows;
        block.texels = src->pixels;
        block.row0 = r0;
        block.row1 = r1;
        block.rowW = rw;
        block.height = h;
        block.dst = dst.pixels + static_cast<long long>(y0) * dst.pitch + x0;
        block.dstPitch = dst.pitch;
        k.texturedBlock(block);
        return;
    }
    for (int y = y0; y < y1; ++y) {
        int r0, r1, rw;
        axisTexels(*src, src->height, r.y0, r.y1, r.v0, r.v1, y, 1, false, &r0, &r1, &rw);
        rows.row0 = src->pixels + static_cast<long long>(r0) * src->pitch;
        rows.row1 = src->pixels + static_cast<long long>(r1) * src->pitch;
        rows.rowW = rw;
        k.texturedRow(rows, dst.pixels + static_cast<long long>(y) * dst.pitch + x0);
    }
}

// Small pieces (particles) lie far apart in memory, and each row of one
// would wait for its own pixels: the next piece's rows are asked for while
// this one is drawn.
void prefetchPiece(const Image& dst, const Box& box, const SDL_Vertex* vertices, int vertexCount, const int* indices, int first,
                   int count) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = first; i < first + 6 && i < count; ++i) {
        const int k = indices ? indices[i] : i;
        if (k < 0 || k >= vertexCount) return;
        const SDL_FPoint& p = vertices[k].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (!(x1 - x0 <= 64 && y1 - y0 <= 64)) return;  // wide rows the processor fetches ahead by itself (NaN: not at all)
    const int left = std::max(box.x0, static_cast<int>(std::max(x0, -1.0f)));
    const int right = std::min(box.x1, static_cast<int>(std::min(x1 + 1, 1e9f)));
    const int top = std::max(box.y0, static_cast<int>(std::max(y0, -1.0f)));
    const int bottom = std::min(box.y1, static_cast<int>(std::min(y1 + 1, 1e9f)));
    if (left >= right) return;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t* p = dst.pixels + static_cast<long long>(y) * dst.pitch;
        for (int x = left; x < right; x += 16) __builtin_prefetch(p + x, 1);
        __builtin_prefetch(p + right - 1, 1);
    }
}

bool fetch(const SDL_Vertex* vertices, int vertexCount, const int* indices, int t, const SDL_Vertex* v[3]) {
    for (int i = 0; i < 3; ++i) {
        const int k = indices ? indices[t + i] : t + i;
        if (k < 0 || k >= vertexCount) return false;
        v[i] = &vertices[k];
    }
    return true;
}

}  // namespace

namespace detail {

const Kernels& bestKernels() {
    static const Kernels& best = avx2Kernels() ? *avx2Kernels() : sse2Kernels();
    return best;
}

void drawTrianglesWith(const Kernels& k, const Image& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const Source* src,
                       const Paint& paint, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    const Box box{std::max(clip.x, 0), std::max({clip.y, rowBegin, 0}), std::min(clip.x + clip.w, dst.width),
                  std::min({clip.y + clip.h, rowEnd, dst.height})};
    if (box.x0 >= box.x1 || box.y0 >= box.y1 || !vertices) return;
    if (src && (!src->pixels || src->width <= 0 || src->height <= 0)) return;
    const int count = indices ? indexCount : vertexCount;
    for (int t = 0; t + 2 < count; t += 3) {
        const SDL_Vertex* a[3];
        if (t % 6 == 0 && t + 6 < count) prefetchPiece(dst, box, vertices, vertexCount, indices, t + 6, count);
        if (!fetch(vertices, vertexCount, indices, t, a)) continue;
        if (t + 5 < count) {
            const SDL_Vertex* b[3];
            Rect r;
            if (fetch(vertices, vertexCount, indices, t + 3, b) && asRect(a, b, r)) {
                drawRect(k, dst, box, src, paint, r);
                t += 3;
                continue;
            }
        }
        drawTriangle(k, dst, box, src, paint, a);
    }
}

}  // namespace detail

void drawTriangles(const Image& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const Source* src, const Paint& paint,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    drawTrianglesWith(bestKernels(), dst, clip, rowBegin, rowEnd, src, paint, vertices, vertexCount, indices, indexCount);
}

}  // namespace soft
