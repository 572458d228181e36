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

}  // namespace soft
