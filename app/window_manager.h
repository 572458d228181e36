#pragma once
// Whether a window manager runs that takes full-screen requests. SDL asks it
// and then takes the window for the display's size; with none (a bare X
// server) the window keeps its size while SDL draws for the larger one.
// Apart from the window, as the X headers' names clash with ours.

#include <SDL.h>

bool windowManagerRunning(SDL_Window* window);
