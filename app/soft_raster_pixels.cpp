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
// The name picks the namespace every definition below goes into. It is set here only when no
// includer has set it, and SOFT_RASTER_BASELINE with it, so that the functions choosing between
// the tables are defined in one build and not in both.
#define SOFT_RASTER_ISA sse2
#define SOFT_RASTER_BASELINE 1
#endif

namespace soft::detail {
namespace SOFT_RASTER_ISA {
namespace {

// The room in each stack array below, so no run handed to the helpers may be longer. It has to
// stay a multiple of 8: a run is rounded up to one before its texels are mixed, and a last run of
// 250 pixels then takes 256 places, which still fit.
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

// At full scale, 255 * 255 = 65025 becomes 65153 with the 128, then (65153 + 254) >> 8 = 255. The
// blends below keep what they pass in at 65025 or less.
inline std::uint32_t div255(std::uint32_t x) {  // round(x / 255), exact below 65663
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The mode is a template argument so that the loop has no branch on it for each pixel. d and s
// must not overlap. Destination alpha stays as it is unless the last branch, ordinary blending,
// replaces it.
template <int Mode>
void blendChunk(std::uint32_t* __restrict d, const std::uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t sp = s[i], dp = d[i];
        const std::uint32_t sa = sp >> 24, ia = 255 - sa;
        const std::uint32_t sr = (sp >> 16) & 255, sg = (sp >> 8) & 255, sb = sp & 255;
        const std::uint32_t dr = (dp >> 16) & 255, dg = (dp >> 8) & 255, db = dp & 255, da = dp >> 24;
        std::uint32_t r, g, b, a = da;
        if constexpr (Mode == SDL_BLENDMODE_ADD) {
            // The sum can reach 510; without the limit the ninth bit would run into the
            // neighbouring channel when the word is put together.
            r = lower(255, dr + div255(sr * sa));
            g = lower(255, dg + div255(sg * sa));
            b = lower(255, db + div255(sb * sa));
        } else if constexpr (Mode == SDL_BLENDMODE_MOD) {
            r = div255(sr * dr);
            g = div255(sg * dg);
            b = div255(sb * db);
        } else if constexpr (Mode == SDL_BLENDMODE_MUL) {
            // With a bright source of low alpha the sum passes 65025: sr = 255, dr = 200 and ia =
            // 255 give 102000. Limiting it before the division keeps div255 in its exact range and
            // the channel at 255.
            r = div255(lower(65025, sr * dr + dr * ia));
            g = div255(lower(65025, sg * dg + dg * ia));
            b = div255(lower(65025, sb * db + db * ia));
        } else {
            // sa and ia add up to 255, so the sum is at most 65025 and needs no limit. For example
            // sr = 200 at sa = 128 over dr = 100 gives 25600 + 12700 = 38300, which div255 makes
            // 150.
            r = div255(sr * sa + dr * ia);
            g = div255(sg * sa + dg * ia);
            b = div255(sb * sa + db * ia);
            // At most sa + ia = 255, reached over an opaque destination, so the shift into the top
            // byte loses nothing.
            a = sa + div255(da * ia);
        }
        d[i] = a << 24 | r << 16 | g << 8 | b;
    }
}

// Picks the loop once for a whole run. Without blending the source words, alpha included, replace
// the destination; a mode not named here is drawn as ordinary blending.
void blendChunk(SDL_BlendMode mode, std::uint32_t* d, const std::uint32_t* s, int n) {
    switch (mode) {
        case SDL_BLENDMODE_NONE: std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t)); break;
        case SDL_BLENDMODE_ADD: blendChunk<SDL_BLENDMODE_ADD>(d, s, n); break;
        case SDL_BLENDMODE_MOD: blendChunk<SDL_BLENDMODE_MOD>(d, s, n); break;
        case SDL_BLENDMODE_MUL: blendChunk<SDL_BLENDMODE_MUL>(d, s, n); break;
        default: blendChunk<SDL_BLENDMODE_BLEND>(d, s, n); break;
    }
}

// The texels row[index[i]]. (AVX2's gather instruction is slower here than
// the loads the compiler makes of this loop.)
void gatherTexels(const std::uint32_t* __restrict row, const int* __restrict index, int n, std::uint32_t* __restrict out) {
    for (int i = 0; i < n; ++i) out[i] = row[index[i]];
}

// A triangle's run: texel places, weights and colour factors worked out for
// every pixel in float, then the texels fetched and mixed in integers.
void spanSources(const PixelSpan& sp, int first, int n, std::uint32_t* __restrict out) {
    float at[6];
    // Each chunk starts from the run's own start rather than from the end of the chunk before, so
    // float rounding does not pile up along a wide run.
    for (int c = 0; c < 6; ++c) at[c] = sp.start[c] + sp.step[c] * static_cast<float>(first);
    const float r0 = at[0], g0 = at[1], b0 = at[2], a0 = at[3], dr = sp.step[0], dg = sp.step[1], db = sp.step[2], da = sp.step[3];
    const Source* src = sp.src;
    if (!src) {
        for (int j = 0; j < n; ++j) {
            const float x = static_cast<float>(j);
            // Interpolated colours can land slightly outside 0..255 at a triangle's edge, hence
            // the clamp before the cast. Adding a half makes the truncation round, and the cast
            // goes through int because SSE2 and AVX2 convert floats to signed integers only.
            auto byte = [](float v) { return static_cast<std::uint32_t>(static_cast<int>(clampFloat(v, 0.0f, 255.0f) + 0.5f)); };
            out[j] = byte(a0 + da * x) << 24 | byte(r0 + dr * x) << 16 | byte(g0 + dg * x) << 8 | byte(b0 + db * x);
        }
        return;
    }
    const float u0 = at[4], v0 = at[5], du = sp.step[4], dv = sp.step[5];
    const float w = static_cast<float>(src->width), h = static_cast<float>(src->height);
    const int lastX = src->width - 1, lastY = src->height - 1, pitch = src->pitch;
    // Colour (0..255) times mod over 255^3, as a factor over 2^15.
    const float k = 255.0f * 32768.0f;
    // A colour of 255 under a mod of 255 comes to exactly 32768, a factor of one: the mod is then
    // 1/65025, fr is about 128.502, and 255 times that is 32768. A colour of 128 gives 16448.
    const float fr = sp.mod[0] * k, fg = sp.mod[1] * k, fb = sp.mod[2] * k, fa = sp.mod[3] * k;
    int i00[kChunk], i10[kChunk], i01[kChunk], i11[kChunk], wx[kChunk], wy[kChunk];
    std::uint32_t mr[kChunk], mg[kChunk], mb[kChunk], ma[kChunk];
    for (int j = 0; j < n; ++j) {
        const float x = static_cast<float>(j);
        // Clamped to [-1, size], so that truncating one more is the floor.
        const float u = clampFloat(u0 + du * x, -1.0f, w), v = clampFloat(v0 + dv * x, -1.0f, h);
        // For u = -0.3 this is int(0.7) - 1 = -1, where a bare cast would give 0. The floor is
        // kept unclamped in xf because the weight below is measured from it.
        const int xf = static_cast<int>(u + 1.0f) - 1, yf = static_cast<int>(v + 1.0f) - 1;
        // Both columns are clamped on their own, so beyond an edge they name the same edge texel
        // and the weights no longer matter. With xf = -1, xa and xb are both 0.
        const int xa = clampInt(xf, 0, lastX), xb = clampInt(xf + 1, 0, lastX);
        const int ya = clampInt(yf, 0, lastY), yb = clampInt(yf + 1, 0, lastY);
        i00[j] = ya * pitch + xa;
        i10[j] = ya * pitch + xb;
        i01[j] = yb * pitch + xa;
        i11[j] = yb * pitch + xb;
        // Rounding lets the weight reach 1024 itself, not just 1023; the other texel's weight,
        // kOne less this one, is then 0 and never negative.
        wx[j] = static_cast<int>((u - static_cast<float>(xf)) * kWeightOne + 0.5f);
        wy[j] = static_cast<int>((v - static_cast<float>(yf)) * kWeightOne + 0.5f);
        // Limited to 32768 so that a texel of 255 times the factor, plus the rounding half, still
        // shifts down to 255 and cannot spill into the next channel.
        mr[j] = static_cast<std::uint32_t>(static_cast<int>(clampFloat((r0 + dr * x) * fr, 0.0f, 32768.0f) + 0.5f));
        mg[j] = static_cast<std::uint32_t>(static_cast<int>(clampFloat((g0 + dg * x) * fg, 0.0f, 32768.0f) + 0.5f));
        mb[j] = static_cast<std::uint32_t>(static_cast<int>(clampFloat((b0 + db * x) * fb, 0.0f, 32768.0f) + 0.5f));
        ma[j] = static_cast<std::uint32_t>(static_cast<int>(clampFloat((a0 + da * x) * fa, 0.0f, 32768.0f) + 0.5f));
    }
    std::uint32_t p00[kChunk], p10[kChunk], p01[kChunk], p11[kChunk];
    const std::uint32_t* texels = src->pixels;
    if (!src->linear) {
        // The nearest texel: floor(u w) with no half texel taken off, which the run's start already has.
        gatherTexels(texels, i00, n, p00);
        for (int j = 0; j < n; ++j) {
            const std::uint32_t p = p00[j];
            // Adding 16384, half of 2^15, rounds to the nearest. A texel of 200 at a factor of
            // 16448 gives 3305984 >> 15 = 100.
            const std::uint32_t r = (((p >> 16) & 255) * mr[j] + 16384) >> 15, g = (((p >> 8) & 255) * mg[j] + 16384) >> 15;
            const std::uint32_t b = ((p & 255) * mb[j] + 16384) >> 15, a = ((p >> 24) * ma[j] + 16384) >> 15;
            out[j] = a << 24 | r << 16 | g << 8 | b;
        }
        return;
    }
    gatherTexels(texels, i00, n, p00);
    gatherTexels(texels, i10, n, p10);
    gatherTexels(texels, i01, n, p01);
    gatherTexels(texels, i11, n, p11);
    for (int j = 0; j < n; ++j) {
        const std::uint32_t xb = static_cast<std::uint32_t>(wx[j]), xa = kOne - xb;
        const std::uint32_t yb = static_cast<std::uint32_t>(wy[j]), ya = kOne - yb;
        const std::uint32_t q00 = p00[j], q10 = p10[j], q01 = p01[j], q11 = p11[j];
        auto mix = [&](int sh, std::uint32_t m) {
            const std::uint32_t top = ((q00 >> sh) & 255) * xa + ((q10 >> sh) & 255) * xb;
            const std::uint32_t bottom = ((q01 >> sh) & 255) * xa + ((q11 >> sh) & 255) * xb;
            // The sum is the channel times 2^20, up to 255 * 2^20. Multiplying that by a 15-bit
            // factor would overflow 32 bits, so 12 bits are rounded off first: at most 65280 *
            // 32768 + 2^22, which fits. The last shift, 23, takes off the 8 bits left and the
            // factor's 15.
            return ((((top * ya + bottom * yb) + 2048) >> 12) * m + (1u << 22)) >> 23;
        };
        out[j] = mix(24, ma[j]) << 24 | mix(16, mr[j]) << 16 | mix(8, mg[j]) << 8 | mix(0, mb[j]);
    }
}

// The sources of a chunk are finished in s before any of its destination pixels are touched. The
// last chunk takes what is left, so 600 pixels go as 256, 256 and 88.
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
    // Only these two modes can skip the row. SDL_BLENDMODE_MOD does not look at the source's
    // alpha, and SDL_BLENDMODE_MUL at alpha 0 still adds sr * dr to the destination.
    if ((r.colour >> 24) == 0 && (r.blend == SDL_BLENDMODE_BLEND || r.blend == SDL_BLENDMODE_ADD)) return;  // changes nothing
    std::uint32_t s[kChunk];
    // blendChunk wants one source word for each pixel, so the colour is repeated once here and the
    // same array serves every chunk of the row.
    for (int i = 0; i < kChunk; ++i) s[i] = r.colour;
    for (int first = 0; first < r.count; first += kChunk) blendChunk(r.blend, d + first, s, lowerInt(kChunk, r.count - first));
}

// Vertex colour times mod, as a factor over 2^15.
struct Modulation {
    bool white;
    // Points into the RectRows it was made from, which must therefore outlive it.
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

// The arithmetic of straightSources done in place. It has its own loop because the __restrict
// pointers there promise that input and output are different arrays.
void modulate(std::uint32_t* s, const Modulation& mod, int n) {
    const std::uint32_t mr = mod.m[0], mg = mod.m[1], mb = mod.m[2], ma = mod.m[3];
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = s[i];
        const std::uint32_t r = (((p >> 16) & 255) * mr + 16384) >> 15, g = (((p >> 8) & 255) * mg + 16384) >> 15;
        const std::uint32_t b = ((p & 255) * mb + 16384) >> 15, a = ((p >> 24) * ma + 16384) >> 15;
        s[i] = a << 24 | r << 16 | g << 8 | b;
    }
}

// Four texels mixed with 10-bit weights (xb across, yb down); the colour
// rounded once at the end.
template <bool White>
inline __attribute__((always_inline)) std::uint32_t mixFour(std::uint32_t q00, std::uint32_t q10, std::uint32_t q01,
                                                            std::uint32_t q11, std::uint32_t xb, std::uint32_t yb,
                                                            std::uint32_t mr, std::uint32_t mg, std::uint32_t mb,
                                                            std::uint32_t ma) {
    const std::uint32_t xa = kOne - xb, ya = kOne - yb;
    auto mix = [&](int sh) {
        const std::uint32_t top = ((q00 >> sh) & 255) * xa + ((q10 >> sh) & 255) * xb;
        const std::uint32_t bottom = ((q01 >> sh) & 255) * xa + ((q11 >> sh) & 255) * xb;
        return top * ya + bottom * yb;  // value times 2^20
    };
    // With texels of 100 and 200, xb = 256 and yb = 0, top is 100 * 768 + 200 * 256 = 128000, and
    // times 1024 it is 131072000, or 125 * 2^20.
    const std::uint32_t vr = mix(16), vg = mix(8), vb = mix(0), va = mix(24);
    if constexpr (White) {
        // The right shift comes first and drops the fraction, then the left shift places the byte.
        // Half of 2^20 is added to round; even 255 * 2^20 plus that half gives 255.
        return (va + (1u << 19)) >> 20 << 24 | (vr + (1u << 19)) >> 20 << 16 | (vg + (1u << 19)) >> 20 << 8 | (vb + (1u << 19)) >> 20;
    } else {
        // Twelve bits go before the multiplication to keep it within 32 bits. The 125 * 2^20 above
        // becomes 32000, and at a factor of 16384 the result is 63, that is 62.5 rounded up.
        auto scaled = [](std::uint32_t v, std::uint32_t m) { return (((v + 2048) >> 12) * m + (1u << 22)) >> 23; };
        return scaled(va, ma) << 24 | scaled(vr, mr) << 16 | scaled(vg, mg) << 8 | scaled(vb, mb);
    }
}

// A row's texels mixed, its row weight the same for every pixel.
template <bool White>
void mixTexels(const std::uint32_t* __restrict p00, const std::uint32_t* __restrict p10, const std::uint32_t* __restrict p01,
               const std::uint32_t* __restrict p11, const int* __restrict cw, std::uint32_t wb, const Modulation& mod, int n,
               std::uint32_t* __restrict out) {
    const std::uint32_t mr = mod.m[0], mg = mod.m[1], mb = mod.m[2], ma = mod.m[3];
    for (int i = 0; i < n; ++i)
        out[i] = mixFour<White>(p00[i], p10[i], p01[i], p11[i], static_cast<std::uint32_t>(cw[i]), wb, mr, mg, mb, ma);
}

// Texel row[index[i]] and the one after it, in one load.
void gatherPairs(const std::uint32_t* __restrict row, const int* __restrict index, int n, std::uint32_t* __restrict first,
                 std::uint32_t* __restrict second) {
    // Reads 8 bytes at each index, so the texel after it must exist too, even where its weight is
    // 0. The copy through memcpy allows an address that is not a multiple of 8.
    for (int i = 0; i < n; ++i) {
        std::uint64_t both;
        std::memcpy(&both, row + index[i], sizeof both);
        // The processors this is built for are little-endian: the texel at the lower address is in
        // the low half.
        first[i] = static_cast<std::uint32_t>(both);
        second[i] = static_cast<std::uint32_t>(both >> 32);
    }
}

void linearSources(const RectRows& r, const Modulation& mod, int first, int n, std::uint32_t* __restrict out) {
    n &= ~7;  // a multiple of 8 already: this tells the vectorizer so
    std::uint32_t p00[kChunk], p10[kChunk], p01[kChunk], p11[kChunk];
    // Where the second column is the next one throughout, col1 is not read at all. A run clamped
    // at the right edge, whose two columns are the same texel, cannot go this way and needs the
    // four separate fetches.
    if (r.pairs) {
        gatherPairs(r.row0, r.col0 + first, n, p00, p10);
        gatherPairs(r.row1, r.col0 + first, n, p01, p11);
    } else {
        gatherTexels(r.row0, r.col0 + first, n, p00);
        gatherTexels(r.row0, r.col1 + first, n, p10);
        gatherTexels(r.row1, r.col0 + first, n, p01);
        gatherTexels(r.row1, r.col1 + first, n, p11);
    }
    const std::uint32_t wb = static_cast<std::uint32_t>(r.rowW);
    if (mod.white) mixTexels<true>(p00, p10, p01, p11, r.colW + first, wb, mod, n, out);
    else mixTexels<false>(p00, p10, p01, p11, r.colW + first, wb, mod, n, out);
}

void texturedRow(const RectRows& r, std::uint32_t* d) {
    const Modulation mod(r);
    // Texels fall one to one on the pixels and the second row has no weight, so neither the column
    // tables nor row1 is read.
    if (r.straight && r.rowW == 0) {
        const std::uint32_t* t = r.row0 + r.straightFrom;
        if (mod.white && r.blend == SDL_BLENDMODE_NONE) {
            std::memcpy(d, t, static_cast<std::size_t>(r.count) * sizeof(std::uint32_t));
            return;
        }
        if (mod.white) {
            // Blends straight from the source row. No chunk array is involved, so the count may
            // exceed kChunk.
            blendChunk(r.blend, d, t, r.count);
            return;
        }
    }
    // Texels are mixed for whole vectors of pixels (the column tables run on
    // to a multiple of 8); a short run's tail is blended in a copy.
    std::uint32_t s[kChunk], tail[kChunk];
    const bool linear = r.linear;
    for (int first = 0; first < r.count; first += kChunk) {
        // A last run of 13 pixels is worked out as 16. The three extra results go to s only.
        const int n = lowerInt(kChunk, r.count - first), whole = (n + 7) & ~7;
        if (r.straight && r.rowW == 0) {
            // Takes n and not whole: there is no column table with spare entries here, and the
            // texels after the run may lie outside the row.
            straightSources(r.row0 + r.straightFrom + first, mod, n, s);
        } else if (!linear) {
            gatherTexels(r.row0, r.col0 + first, whole, s);
            if (!mod.white) modulate(s, mod, whole);
        } else {
            linearSources(r, mod, first, whole, s);
        }
        // A run already a multiple of 8 can be blended in place, and without blending just n words
        // are copied, so neither writes past the run.
        if (n == whole || r.blend == SDL_BLENDMODE_NONE) {
            blendChunk(r.blend, d + first, s, n);
        } else {
            // The pixels after the run are not this row's to change. Blending a copy of whole
            // pixels and copying back only n keeps the loop in full vectors without touching them;
            // the memset gives the spare places a defined value.
            std::memcpy(tail, d + first, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
            std::memset(tail + n, 0, static_cast<std::size_t>(whole - n) * sizeof(std::uint32_t));
            blendChunk(r.blend, tail, s, whole);
            std::memcpy(d + first, tail, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        }
    }
}

// As mixTexels, with a row weight for each pixel.
template <bool White>
void mixPerPixel(const std::uint32_t* __restrict p00, const std::uint32_t* __restrict p10, const std::uint32_t* __restrict p01,
                 const std::uint32_t* __restrict p11, const int* __restrict wx, const int* __restrict wy, const Modulation& mod,
                 int n, std::uint32_t* __restrict out) {
    n &= ~7;  // a multiple of 8 already: this tells the vectorizer so
    const std::uint32_t mr = mod.m[0], mg = mod.m[1], mb = mod.m[2], ma = mod.m[3];
    for (int j = 0; j < n; ++j)
        out[j] = mixFour<White>(p00[j], p10[j], p01[j], p11[j], static_cast<std::uint32_t>(wx[j]),
                                static_cast<std::uint32_t>(wy[j]), mr, mg, mb, ma);
}

// Rows of a small rectangle taken together as one run, so that the loops
// are long however narrow the rectangle is.
void texturedBlock(const RectBlock& b) {
    const RectRows& r = *b.rows;
    const Modulation mod(r);
    const int w = r.count;
    // A width of 20 takes 12 rows at once, 240 pixels. The width must be from 1 to kChunk, both
    // for this division and because a single row has to fit the arrays.
    const int rowsAtOnce = kChunk / w > 0 ? kChunk / w : 1;
    int i0[kChunk], i1[kChunk], wx[kChunk], wy[kChunk];
    std::uint32_t p00[kChunk], p10[kChunk], p01[kChunk], p11[kChunk], s[kChunk], d[kChunk];
    for (int top = 0; top < b.height; top += rowsAtOnce) {
        const int rows = lowerInt(rowsAtOnce, b.height - top), n = rows * w, whole = (n + 7) & ~7;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < w; ++x) {
                const int k = y * w + x;
                // Row offset plus column is a place in the whole source, so one gather can serve
                // pixels from several rows. Both index arrays use col0: gatherPairs fetches the
                // column after it, which is why the texels have to come in pairs.
                i0[k] = b.row0[top + y] + r.col0[x];
                i1[k] = b.row1[top + y] + r.col0[x];
                wx[k] = r.colW[x];
                wy[k] = b.rowW[top + y];
            }
        // The padding repeats the last pixel, so the gathers read only texels the block already
        // uses. At a width of 5, 51 rows make 255 pixels and one place is filled.
        for (int k = n; k < whole; ++k) i0[k] = i0[n - 1], i1[k] = i1[n - 1], wx[k] = wx[n - 1], wy[k] = wy[n - 1];
        gatherPairs(b.texels, i0, whole, p00, p10);
        gatherPairs(b.texels, i1, whole, p01, p11);
        if (mod.white) mixPerPixel<true>(p00, p10, p01, p11, wx, wy, mod, whole, s);
        else mixPerPixel<false>(p00, p10, p01, p11, wx, wy, mod, whole, s);
        // Widened before multiplying, so that a far row of a large image does not overflow int.
        std::uint32_t* out = b.dst + static_cast<long long>(top) * b.dstPitch;
        const std::size_t rowBytes = static_cast<std::size_t>(w) * sizeof(std::uint32_t);
        if (r.blend == SDL_BLENDMODE_NONE) {
            for (int y = 0; y < rows; ++y) std::memcpy(out + static_cast<long long>(y) * b.dstPitch, s + y * w, rowBytes);
            continue;
        }
        // The destination rows are packed together as the sources are, blended in one call and
        // then spread out again. Only w pixels of each row are written back, so the pixels between
        // the rows and the padding never reach the image.
        for (int y = 0; y < rows; ++y) std::memcpy(d + y * w, out + static_cast<long long>(y) * b.dstPitch, rowBytes);
        for (int k = n; k < whole; ++k) d[k] = 0;
        blendChunk(r.blend, d, s, whole);
        for (int y = 0; y < rows; ++y) std::memcpy(out + static_cast<long long>(y) * b.dstPitch, d + y * w, rowBytes);
    }
}

}  // namespace

// A const at namespace scope is private to its translation unit unless it was declared extern
// first. This declaration lets the baseline build reach the AVX2 build's table by name.
extern const Kernels table;
// In the order of the members of Kernels. The functions have internal linkage, so this table is
// the only way to them from outside.
const Kernels table{shadeSpan, fillRow, texturedRow, texturedBlock};

}  // namespace SOFT_RASTER_ISA

#ifdef SOFT_RASTER_BASELINE
namespace avx2 {
extern const Kernels table;
}

const Kernels& sse2Kernels() { return sse2::table; }

const Kernels* avx2Kernels() {
    // The processor is asked once, on the first call, and the answer is kept. Running the AVX2
    // table without that support would stop the program on an illegal instruction.
    static const bool has = __builtin_cpu_supports("avx2");
    return has ? &avx2::table : nullptr;
}
#endif

}  // namespace soft::detail
