#pragma once
// Help for SDL's "opengl" renderer on software OpenGL (Mesa's llvmpipe),
// whose fast way for plain textured rectangles is several times quicker
// than its general one. It takes that way only for textures and pictures
// drawn into that keep their pixels' own byte order (Mesa gives SDL's the
// other one), with a shader that only fetches the texture (SDL's multiplies
// it by a colour from each vertex), on a window without a depth buffer.
// The copy here is drawn with such a shader, around SDL's own state, which
// is left as it was. Only where the renderer is OpenGL and the calls are
// there; otherwise ready() is false and the caller draws through SDL.

#include <SDL.h>

class GlCopy {
public:
    explicit GlCopy(SDL_Renderer* renderer);
    ~GlCopy();
    GlCopy(const GlCopy&) = delete;
    GlCopy& operator=(const GlCopy&) = delete;

    // Before the window is made (video started): a window without a depth
    // buffer. The drawer draws in order and needs none, and software OpenGL
    // keeps its fast ways only for windows without one.
    static void prepareWindow();

    bool ready() const { return program_ != 0; }
    // Gives an SDL texture (ARGB8888, w x h) storage in its pixels' own byte
    // order, its content undefined until drawn into or updated. Mesa
    // keeps SDL's textures in the other order, which its fast ways neither
    // read nor draw into. False, with the texture as it was, when it cannot.
    bool storeAsBgra(SDL_Texture* texture, int w, int h);
    // Copies the whole texture over dst (output pixels from the top-left) of
    // the window, the current render target, replacing what is there (no
    // blending), with the texture's own filtering. False when it cannot; the
    // caller then copies through SDL.
    bool copy(SDL_Texture* texture, const SDL_Rect& dst);

private:
    struct Api;
    // Flushes SDL and binds the texture through it (texW, texH: the part of
    // it the picture fills); false (nothing left bound) unless it is a plain
    // 2D texture of the renderer's context.
    bool bindThroughSdl(SDL_Texture* texture, float& texW, float& texH);
    SDL_Renderer* renderer_;
    Api* gl_ = nullptr;
    unsigned program_ = 0;
    SDL_GLContext context_ = nullptr;  // the renderer's, where the program lives
};
