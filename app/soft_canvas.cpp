#include "soft_canvas.h"
