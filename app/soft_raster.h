#pragma once
// Triangles drawn into 32-bit pixels on the processor, with the meaning
// SDL2's renderers give SDL_RenderGeometry: a pixel is drawn when its centre
// lies inside the triangle (edges shared by two triangles go to one of them),
// colour and texture coordinates are interpolated to the pixel's centre, the
// texel is multiplied by the vertex colour and the texture's colour and
// alpha mods, and the result blends with SDL's equations. Pixels are
// ARGB8888: 0xAARRGGBB as one 32-bit word, rows from the top.

#include <cstdint>

#include <SDL.h>

namespace soft {

struct Image {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from one row to the next
};

struct Source {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // pixels from one row to the next
    bool linear = true;  // filtered between the four nearest texels; else the nearest one
};

struct Paint {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // The texture's colour and alpha mods; ignored without a source.
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Draws the triangles (indices in threes; null: vertices in threes) into dst,
// touching only pixels inside clip (which lies within dst) on rows
// [rowBegin, rowEnd). Without a source the vertex colours alone are drawn.
// Triangles with a coordinate that is not finite, or with no area, draw nothing.
void drawTriangles(const Image& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const Source* src,
                   const Paint& paint, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

// Positions farther than this from the origin (in pixels) draw nothing either:
// the exact inside test runs out of bits beyond it.
inline constexpr double kLargestCoordinate = 1e15;

// The same drawing done plainly, pixel by pixel in double: what the fast
// paths of drawTriangles are checked against.
void drawTrianglesReference(const Image& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const Source* src,
                            const Paint& paint, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount);

// The pieces drawTriangles is made of, shared by its files (some built for
// wider vector units): not for callers.
namespace detail {

inline constexpr int kWeightOne = 1024;  // a filter weight of one whole texel

// One row's run of a triangle: colour (0..255) and texel coordinates (the
// half texel of filtering taken off) at the first pixel, and their steps along x.
struct PixelSpan {
    const Source* src = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    float start[6] = {}, step[6] = {};  // r, g, b, a, u, v
    float mod[4] = {};                  // the paint's mods over 255^3
};

// One row of an axis-aligned rectangle of one colour.
struct RectRows {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int count = 0;
    std::uint32_t colour = 0;                  // without a source
    std::uint32_t factor[4] = {};              // r, g, b, a: vertex colour times the paint's mod, over 2^15
    bool white = true;                         // factors of one
    const int *col0 = nullptr, *col1 = nullptr, *colW = nullptr;  // each pixel's texels and weight of the second
    bool linear = true;
    bool pairs = false;                        // col1 is col0 + 1 throughout
    bool straight = false;                     // texel columns straightFrom, straightFrom + 1, ..., no mixing
    int straightFrom = 0;
    const std::uint32_t *row0 = nullptr, *row1 = nullptr;
    int rowW = 0;
};

// A small filtered rectangle drawn whole: its rows' texel rows (as offsets
// into the source) and weights, over the columns of rows (texels in pairs).
struct RectBlock {
    const RectRows* rows = nullptr;
    const std::uint32_t* texels = nullptr;
    const int *row0 = nullptr, *row1 = nullptr, *rowW = nullptr;
    int height = 0;
    std::uint32_t* dst = nullptr;
    int dstPitch = 0;
};

// The pixel loops, built once for SSE2 and once for AVX2.
struct Kernels {
    void (*shadeSpan)(const PixelSpan& s, std::uint32_t* d, int n);
    void (*fillRow)(const RectRows& r, std::uint32_t* d);
    void (*texturedRow)(const RectRows& r, std::uint32_t* d);
    void (*texturedBlock)(const RectBlock& b);
};
const Kernels& sse2Kernels();
const Kernels* avx2Kernels();  // null where the processor has no AVX2
const Kernels& bestKernels();

// drawTriangles with the given pixel loops.
void drawTrianglesWith(const Kernels& k, const Image& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const Source* src,
                       const Paint& paint, const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);

}  // namespace detail

}  // namespace soft
