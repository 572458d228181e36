// The pixel loops of drawTriangles. Each row is done in chunks: first the
// source colours of the chunk's pixels, then the blend of all of them, in
// plain loops of 32-bit lanes that the compiler turns into vector code.
// soft_raster_avx2.cpp builds this same file again for AVX2; nothing here
// may be an inline function or template the two builds could share, so all
// of it lives in a namespace of its own build.
#include <cstdint>
#include <cstring>


#include "soft_raster.h"

#ifndef SOFT_RASTER_ISA
#define SOFT_RASTER_ISA sse2
#define SOFT_RASTER_BASELINE 1
#endif

namespace soft::detail {
namespace SOFT_RASTER_ISA {
namespace {

constexpr int kChunk = 256;
constexpr std::uint32_t kOne = kWeightOne;

inline std::uint32_t lower(std::uint32_t a, std::uint32_t b) { return a < b ? a : b; }
inline int lowerInt(int a, int b) { return a < b ? a : b; }
inline float clampFloat(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
inline int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

inline int floorToInt(float v) {  // v well within int
    const int i = static_cast<int>(v);
    return v < static_cast<float>(i) ? i - 1 : i;
}

inline std::uint32_t div255(std::uint32_t x) {  // round(x / 255), exact below 65663
    x += 128;
    return (x + (x >> 8)) >> 8;
}

template <int Mode>
void blendChunk(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t sp = s[i], dp = d[i];
        const std::uint32_t sa = sp >> 24, ia = 255 - sa;
        const std::uint32_t sr = (sp >> 16) & 255, sg = (sp >> 8) & 255, sb = sp & 255;
        const std::uint32_t dr = (dp >> 16) & 255, dg = (dp >> 8) & 255, db = dp & 255, da = dp >> 24;
        std::uint32_t r, g, b, a = da;
        if constexpr (Mode == SDL_BLENDMODE_ADD) {
            r = lower(255, dr + div255(sr * sa));
            g = lower(255, dg + div255(sg * sa));
            b = lower(255, db + div255(sb * sa));
        } else if constexpr (Mode == SDL_BLENDMODE_MOD) {
            r = div255(sr * dr);
            g = div255(sg * dg);
            b = div255(sb * db);
        } else if constexpr (Mode == SDL_BLENDMODE_MUL) {
            r = div255(lower(65025, sr * dr + dr * ia));
            g = div255(lower(65025, sg * dg + dg * ia));
            b = div255(lower(65025, sb * db + db * ia));
        } else {
            r = div255(sr * sa + dr * ia);
            g = div255(sg * sa + dg * ia);
            b = div255(sb * sa + db * ia);
            a = sa + div255(da * ia);
        }
        d[i] = a << 24 | r << 16 | g << 8 | b;
    }
}

void blendChunk(SDL_BlendMode mode, std::uint32_t* d, const std::uint32_t* s, int n) {
    switch (mode) {
        case SDL_BLENDMODE_NONE: std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t)); break;
        case SDL_BLENDMODE_ADD: blendChunk<SDL_BLENDMODE_ADD>(d, s, n); break;
        case SDL_BLENDMODE_MOD: blendChunk<SDL_BLENDMODE_MOD>(d, s, n); break;
        case SDL_BLENDMODE_MUL: blendChunk<SDL_BLENDMODE_MUL>(d, s, n); break;
        default: blendChunk<SDL_BLENDMODE_BLEND>(d, s, n); break;
    }
}

inline std::uint32_t toByte(float v) { return static_cast<std::uint32_t>(clampFloat(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The source colours of a triangle's run: everything in float.
void spanSources(const PixelSpan& sp, int first, int n, std::uint32_t* out) {
    const Source* src = sp.src;
    for (int j = 0; j < n; ++j) {
        const float i = static_cast<float>(first + j);
        float at[6];
        for (int c = 0; c < 6; ++c) at[c] = sp.start[c] + sp.step[c] * i;
        float s[4];
        if (!src) {
            for (int c = 0; c < 4; ++c) s[c] = at[c] * (1.0f / 255.0f);
        } else {
            const float u = clampFloat(at[4], -1.0f, static_cast<float>(src->width));
            const float v = clampFloat(at[5], -1.0f, static_cast<float>(src->height));
            const int x0 = floorToInt(u), y0 = floorToInt(v);
            const float fu = static_cast<float>(x0), fv = static_cast<float>(y0);
            const int xa = clampInt(x0, 0, src->width - 1), ya = clampInt(y0, 0, src->height - 1);
            const std::uint32_t* ra = src->pixels + static_cast<long long>(ya) * src->pitch;
            float t[4];
            if (!src->linear) {
                const std::uint32_t c = ra[xa];
                t[0] = static_cast<float>((c >> 16) & 255u);
                t[1] = static_cast<float>((c >> 8) & 255u);
                t[2] = static_cast<float>(c & 255u);
                t[3] = static_cast<float>(c >> 24);
            } else {
                const int xb = clampInt(x0 + 1, 0, src->width - 1), yb = clampInt(y0 + 1, 0, src->height - 1);
                const std::uint32_t* rb = src->pixels + static_cast<long long>(yb) * src->pitch;
                const float wx = u - fu, wy = v - fv;
                const std::uint32_t p00 = ra[xa], p10 = ra[xb], p01 = rb[xa], p11 = rb[xb];
                const int shifts[4] = {16, 8, 0, 24};
                for (int k = 0; k < 4; ++k) {
                    const int sh = shifts[k];
                    const float a = static_cast<float>((p00 >> sh) & 255u), b = static_cast<float>((p10 >> sh) & 255u);
                    const float c = static_cast<float>((p01 >> sh) & 255u), e = static_cast<float>((p11 >> sh) & 255u);
                    const float top = a + (b - a) * wx, bottom = c + (e - c) * wx;
                    t[k] = top + (bottom - top) * wy;
                }
            }
            for (int c = 0; c < 4; ++c) s[c] = t[c] * at[c] * sp.mod[c];
        }
        out[j] = toByte(s[3]) << 24 | toByte(s[0]) << 16 | toByte(s[1]) << 8 | toByte(s[2]);
    }
}

void shadeSpan(const PixelSpan& sp, std::uint32_t* d, int n) {
    std::uint32_t s[kChunk];
    for (int first = 0; first < n; first += kChunk) {
        const int m = lowerInt(kChunk, n - first);
        spanSources(sp, first, m, s);
        blendChunk(sp.blend, d + first, s, m);
    }
}

void fillRow(const RectRows& r, std::uint32_t* d) {
    if (r.blend == SDL_BLENDMODE_NONE) {
        for (int i = 0; i < r.count; ++i) d[i] = r.colour;
        return;
    }
    if ((r.colour >> 24) == 0 && (r.blend == SDL_BLENDMODE_BLEND || r.blend == SDL_BLENDMODE_ADD)) return;  // changes nothing
    std::uint32_t s[kChunk];
    for (int i = 0; i < kChunk; ++i) s[i] = r.colour;
    for (int first = 0; first < r.count; first += kChunk) blendChunk(r.blend, d + first, s, lowerInt(kChunk, r.count - first));
}

// Vertex colour times mod, as a factor over 2^15.
struct Modulation {
    bool white;
    const std::uint32_t* m;  // r, g, b, a
    explicit Modulation(const RectRows& r) : white(r.white), m(r.factor) {}
};

// Texels as they are, times the modulation.
void straightSources(const std::uint32_t* __restrict t, const Modulation& mod, int n, std::uint32_t* __restrict out) {
    const std::uint32_t mr = mod.m[0], mg = mod.m[1], mb = mod.m[2], ma = mod.m[3];
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = t[i];
        const std::uint32_t r = (((p >> 16) & 255) * mr + 16384) >> 15, g = (((p >> 8) & 255) * mg + 16384) >> 15;
        const std::uint32_t b = ((p & 255) * mb + 16384) >> 15, a = ((p >> 24) * ma + 16384) >> 15;
        out[i] = a << 24 | r << 16 | g << 8 | b;
    }
}

void modulate(std::uint32_t* s, const Modulation& mod, int n) {
    const std::uint32_t mr = mod.m[0], mg = mod.m[1], mb = mod.m[2], ma = mod.m[3];
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = s[i];
        const std::uint32_t r = (((p >> 16) & 255) * mr + 16384) >> 15, g = (((p >> 8) & 255) * mg + 16384) >> 15;
        const std::uint32_t b = ((p & 255) * mb + 16384) >> 15, a = ((p >> 24) * ma + 16384) >> 15;
        s[i] = a << 24 | r << 16 | g << 8 | b;
    }
}

// The texels row[index[i]]. (AVX2's gather instruction is slower here than
// the loads the compiler makes of this loop.)
void gatherTexels(const std::uint32_t* __restrict row, const int* __restrict index, int n, std::uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) out[i] = row[index[i]];
}

// Four texels mixed with 10-bit weights; the colour rounded once at the end.
template <bool White>
void mixTexels(const std::uint32_t* __restrict p00, const std::uint32_t* __restrict p10, const std::uint32_t* __restrict p01,
               const std::uint32_t* __restrict p11, const int* __restrict cw, std::uint32_t wb, const Modulation& mod, int n,
               std::uint32_t* __restrict out) {
    const std::uint32_t wa = kOne - wb;
    const std::uint32_t mr = mod.m[0], mg = mod.m[1], mb = mod.m[2], ma = mod.m[3];
    for (int i = 0; i < n; ++i) {
        const std::uint32_t xb = static_cast<std::uint32_t>(cw[i]), xa = kOne - xb;
        const std::uint32_t q00 = p00[i], q10 = p10[i], q01 = p01[i], q11 = p11[i];
        auto mix = [&](int sh) {
            const std::uint32_t top = ((q00 >> sh) & 255) * xa + ((q10 >> sh) & 255) * xb;
            const std::uint32_t bottom = ((q01 >> sh) & 255) * xa + ((q11 >> sh) & 255) * xb;
            return top * wa + bottom * wb;  // value times 2^20
        };
        const std::uint32_t vr = mix(16), vg = mix(8), vb = mix(0), va = mix(24);
        std::uint32_t o;
        if constexpr (White) {
            o = (va + (1u << 19)) >> 20 << 24 | (vr + (1u << 19)) >> 20 << 16 | (vg + (1u << 19)) >> 20 << 8 | (vb + (1u << 19)) >> 20;
        } else {
            auto scaled = [](std::uint32_t v, std::uint32_t m) { return (((v + 2048) >> 12) * m + (1u << 22)) >> 23; };
            o = scaled(va, ma) << 24 | scaled(vr, mr) << 16 | scaled(vg, mg) << 8 | scaled(vb, mb);
        }
        out[i] = o;
    }
}

void linearSources(const RectRows& r, const Modulation& mod, int first, int n, std::uint32_t* __restrict out) {
    std::uint32_t p00[kChunk], p10[kChunk], p01[kChunk], p11[kChunk];
    gatherTexels(r.row0, r.col0 + first, n, p00);
    gatherTexels(r.row0, r.col1 + first, n, p10);
    gatherTexels(r.row1, r.col0 + first, n, p01);
    gatherTexels(r.row1, r.col1 + first, n, p11);
    const std::uint32_t wb = static_cast<std::uint32_t>(r.rowW);
    if (mod.white) mixTexels<true>(p00, p10, p01, p11, r.colW + first, wb, mod, n, out);
    else mixTexels<false>(p00, p10, p01, p11, r.colW + first, wb, mod, n, out);
}

void texturedRow(const RectRows& r, std::uint32_t* d) {
    const Modulation mod(r);
    if (r.straight && r.rowW == 0) {
        const std::uint32_t* t = r.row0 + r.col0[0];
        if (mod.white && r.blend == SDL_BLENDMODE_NONE) {
            std::memcpy(d, t, static_cast<std::size_t>(r.count) * sizeof(std::uint32_t));
            return;
        }
        if (mod.white) {
            blendChunk(r.blend, d, t, r.count);
            return;
        }
    }
    std::uint32_t s[kChunk];
    const bool linear = r.linear;
    for (int first = 0; first < r.count; first += kChunk) {
        const int n = lowerInt(kChunk, r.count - first);
        if (r.straight && r.rowW == 0) {
            straightSources(r.row0 + r.col0[0] + first, mod, n, s);
        } else if (!linear) {
            gatherTexels(r.row0, r.col0 + first, n, s);
            if (!mod.white) modulate(s, mod, n);
        } else {
            linearSources(r, mod, first, n, s);
        }
        blendChunk(r.blend, d + first, s, n);
    }
}

}  // namespace

extern const Kernels table;
const Kernels table{shadeSpan, fillRow, texturedRow};

}  // namespace SOFT_RASTER_ISA

#ifdef SOFT_RASTER_BASELINE
namespace avx2 {
extern const Kernels table;
}

const Kernels& sse2Kernels() { return sse2::table; }

const Kernels* avx2Kernels() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has ? &avx2::table : nullptr;
}
#endif

}  // namespace soft::detail
