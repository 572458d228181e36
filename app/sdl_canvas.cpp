#include "sdl_canvas.h"
