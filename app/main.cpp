// The game executable. For now it runs the engine headless for a few frames.
#include <cstdio>

#include "engine/game.h"

int main() {
    engine::Game game;
    game.runFrames(60);
    std::printf("frames: %lld\n", game.frameCount());
    return 0;
}
