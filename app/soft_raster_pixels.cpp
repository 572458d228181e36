// The pixel loops of drawTriangles, one pixel at a time.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "soft_raster.h"

namespace soft::detail {
namespace {

constexpr int kShift[4] = {16, 8, 0, 24};  // r, g, b, a within 0xAARRGGBB

inline std::uint32_t div255(std::uint32_t x) {  // round(x / 255), exact below 65663
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t pack(const std::uint32_t o[4]) { return o[3] << 24 | o[0] << 16 | o[1] << 8 | o[2]; }

// Blends source s (r, g, b, a in 0..255) over d.
inline std::uint32_t blendPixel(SDL_BlendMode mode, const std::uint32_t s[4], std::uint32_t d) {
    std::uint32_t dc[4], o[4];
    for (int c = 0; c < 4; ++c) dc[c] = (d >> kShift[c]) & 255u;
    const std::uint32_t sa = s[3], ia = 255 - sa;
    switch (mode) {
        case SDL_BLENDMODE_NONE: return pack(s);
        case SDL_BLENDMODE_ADD:
            for (int c = 0; c < 3; ++c) o[c] = std::min(255u, dc[c] + div255(s[c] * sa));
            o[3] = dc[3];
            break;
        case SDL_BLENDMODE_MOD:
            for (int c = 0; c < 3; ++c) o[c] = div255(s[c] * dc[c]);
            o[3] = dc[3];
            break;
        case SDL_BLENDMODE_MUL:
            for (int c = 0; c < 3; ++c) o[c] = div255(std::min(65025u, s[c] * dc[c] + dc[c] * ia));
            o[3] = dc[3];
            break;
        default:
            for (int c = 0; c < 3; ++c) o[c] = div255(s[c] * sa + dc[c] * ia);
            o[3] = sa + div255(dc[3] * ia);
            break;
    }
    return pack(o);
}

// Alpha 0 leaves the destination as it was only in these modes.
inline bool clearChangesNothing(SDL_BlendMode mode) { return mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD; }

inline std::uint32_t toByte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

void shadeSpan(const PixelSpan& sp, std::uint32_t* d, int n) {
    const Source* src = sp.src;
    for (int i = 0; i < n; ++i) {
        float at[6];
        for (int c = 0; c < 6; ++c) at[c] = sp.start[c] + sp.step[c] * static_cast<float>(i);
        float s[4];
        if (!src) {
            for (int c = 0; c < 4; ++c) s[c] = at[c] / 255.0f;
        } else {
            float t[4];
            const float u = std::clamp(at[4], -1.0f, static_cast<float>(src->width));
            const float v = std::clamp(at[5], -1.0f, static_cast<float>(src->height));
            const float fu = std::floor(u), fv = std::floor(v);
            const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
            const int xa = std::clamp(x0, 0, src->width - 1), ya = std::clamp(y0, 0, src->height - 1);
            if (!src->linear) {
                const std::uint32_t c = src->pixels[static_cast<long long>(ya) * src->pitch + xa];
                for (int k = 0; k < 4; ++k) t[k] = static_cast<float>((c >> kShift[k]) & 255u);
            } else {
                const int xb = std::min(x0 + 1, src->width - 1), yb = std::min(y0 + 1, src->height - 1);
                const float wx = u - fu, wy = v - fv;
                const std::uint32_t* ra = src->pixels + static_cast<long long>(ya) * src->pitch;
                const std::uint32_t* rb = src->pixels + static_cast<long long>(std::max(yb, 0)) * src->pitch;
                const int xbb = std::max(xb, 0);
                for (int k = 0; k < 4; ++k) {
                    auto ch = [&](std::uint32_t c) { return static_cast<float>((c >> kShift[k]) & 255u); };
                    const float top = ch(ra[xa]) + (ch(ra[xbb]) - ch(ra[xa])) * wx;
                    const float bottom = ch(rb[xa]) + (ch(rb[xbb]) - ch(rb[xa])) * wx;
                    t[k] = top + (bottom - top) * wy;
                }
            }
            for (int c = 0; c < 4; ++c) s[c] = t[c] * at[c] * sp.mod[c];
        }
        const std::uint32_t sb[4] = {toByte(s[0]), toByte(s[1]), toByte(s[2]), toByte(s[3])};
        if (sb[3] == 0 && clearChangesNothing(sp.blend)) continue;
        d[i] = blendPixel(sp.blend, sb, d[i]);
    }
}

void fillRow(const RectRows& r, std::uint32_t* d) {
    if (r.blend == SDL_BLENDMODE_NONE) {
        std::fill(d, d + r.count, r.colour);
        return;
    }
    const std::uint32_t s[4] = {(r.colour >> 16) & 255u, (r.colour >> 8) & 255u, r.colour & 255u, r.colour >> 24};
    if (s[3] == 0 && clearChangesNothing(r.blend)) return;
    for (int i = 0; i < r.count; ++i) d[i] = blendPixel(r.blend, s, d[i]);
}

void texturedRow(const RectRows& r, std::uint32_t* d) {
    const bool white = r.mul[0] == 65025 && r.mul[1] == 65025 && r.mul[2] == 65025 && r.mul[3] == 65025;
    if (r.straight && r.rowW == 0) {
        const std::uint32_t* t = r.row0 + r.col0[0];
        if (r.blend == SDL_BLENDMODE_NONE && white) {
            std::memcpy(d, t, static_cast<std::size_t>(r.count) * sizeof(std::uint32_t));
            return;
        }
        for (int i = 0; i < r.count; ++i) {
            std::uint32_t s[4];
            for (int c = 0; c < 4; ++c) s[c] = (((t[i] >> kShift[c]) & 255u) * r.mul[c] + 32512) / 65025;
            if (s[3] == 0 && clearChangesNothing(r.blend)) continue;
            d[i] = blendPixel(r.blend, s, d[i]);
        }
        return;
    }
    // The two texel rows mixed once for the columns in use, then across per pixel.
    thread_local std::vector<std::uint32_t> mixed;
    const int span = r.hi - r.lo + 1;
    mixed.resize(static_cast<std::size_t>(span) * 4);
    const std::uint32_t wb = static_cast<std::uint32_t>(r.rowW), wa = kWeightOne - wb;
    for (int k = 0; k < span; ++k) {
        const std::uint32_t a = r.row0[r.lo + k], b = r.row1[r.lo + k];
        for (int c = 0; c < 4; ++c) mixed[k * 4 + c] = ((a >> kShift[c]) & 255u) * wa + ((b >> kShift[c]) & 255u) * wb;
    }
    constexpr std::uint64_t whole = 65025ull * kWeightOne * kWeightOne;
    for (int i = 0; i < r.count; ++i) {
        const std::uint32_t* p = &mixed[static_cast<std::size_t>(r.col0[i] - r.lo) * 4];
        const std::uint32_t* q = &mixed[static_cast<std::size_t>(r.col1[i] - r.lo) * 4];
        const std::uint32_t xb = static_cast<std::uint32_t>(r.colW[i]), xa = kWeightOne - xb;
        std::uint32_t s[4];
        for (int c = 0; c < 4; ++c) {
            const std::uint64_t h = static_cast<std::uint64_t>(p[c] * xa + q[c] * xb);
            s[c] = static_cast<std::uint32_t>((h * r.mul[c] + whole / 2) / whole);
        }
        if (s[3] == 0 && clearChangesNothing(r.blend)) continue;
        d[i] = blendPixel(r.blend, s, d[i]);
    }
}

}  // namespace soft::detail
