#pragma once
// Plain copies of a renderer's texture with the renderer's own OpenGL
// context, for SDL's "opengl" renderer. SDL draws every texture through a
// shader that multiplies it by a colour from each vertex; software OpenGL
// (Mesa's llvmpipe) has a much faster way for a shader that only fetches
// the texture, which it never takes for SDL's. Here the copy is drawn with
// a program of that kind, around SDL's own state, which is left as it was.
// Only where the renderer is OpenGL and the calls are there; otherwise
// ready() is false and the caller draws through SDL as usual.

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
    // Gives an SDL texture (ARGB8888, w x h) storage in the byte order of its
    // pixels, filled from pixels (rows of w) or left undefined when null.
    // Mesa keeps SDL's textures in the other order, which its fast ways do
    // not read or draw into. False, with the texture as it was, when it cannot.
    bool storeAsBgra(SDL_Texture* texture, int w, int h, const void* pixels);
    // Copies the whole texture over dst (output pixels from the top-left) of
    // the current render target, replacing what is there (no blending), with
    // the texture's own filtering. False, with nothing drawn, when it cannot;
    // the caller then copies through SDL.
    bool copy(SDL_Texture* texture, const SDL_Rect& dst);

private:
    struct Api;
    SDL_Renderer* renderer_;
    Api* gl_ = nullptr;
    unsigned program_ = 0;
    int samplerUniform_ = -1;
    SDL_GLContext context_ = nullptr;  // the renderer's, where the program lives
};
