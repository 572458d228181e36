#pragma once
// The canvas of an SDL renderer.
#include "canvas.h"
