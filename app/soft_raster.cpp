#include "soft_raster.h"

namespace soft {

void drawTriangles(const Image& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const Source* src, const Paint& paint,
                   const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    drawTrianglesReference(dst, clip, rowBegin, rowEnd, src, paint, vertices, vertexCount, indices, indexCount);
}

}  // namespace soft
