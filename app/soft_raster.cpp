#include "soft_raster.h"

namespace soft {

void drawTriangles(const Image&, const SDL_Rect&, int, int, const Source*, const Paint&, const SDL_Vertex*, int, const int*, int) {}

}  // namespace soft
