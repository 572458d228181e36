// The pixel loops of drawTriangles again, for processors with AVX2 (chosen
// at run time). Built with -mavx2 by itself, never in a batch with others.
#define SOFT_RASTER_ISA avx2
#include "soft_raster_pixels.cpp"
