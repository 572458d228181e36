#pragma once
// What the scene drawer draws with: textures, targets, a clip rectangle and
// triangles, each with the meaning SDL2's renderers give it (SDL_Vertex,
// SDL_BlendMode, SDL_ScaleMode, rectangles in output pixels from the
// top-left). Two kinds: SDL's own renderer (a graphics card's), and our
// own, which draws on the processor's cores into the window's pixels.
// Textures hold ARGB8888 pixels.

#include <SDL.h>

class CanvasTexture;  // a canvas's own; only the canvas that made it takes it

class DrawCanvas {
public:
    virtual ~DrawCanvas() = default;

    // For reports: "software", "opengl", ...
    virtual const char* name() const = 0;
    // SDL's software renderer fails on large textured triangles; the drawer cuts them smaller for it.
    virtual bool cutsLargeTriangles() const { return false; }
    virtual int largestTexture() const = 0;
    // The pixels of the screen target; false when they cannot be had.
    virtual bool outputSize(int& w, int& h) = 0;

    // Null, with the reason in SDL_GetError() or the log, when it cannot be made.
    virtual CanvasTexture* createTexture(int w, int h, SDL_TextureAccess access) = 0;
    // A copy of the surface's pixels. fastFetch: it will mostly be drawn unscaled
    // (a hint for SDL on software OpenGL, which then keeps it in its own byte order).
    virtual CanvasTexture* createTexture(SDL_Surface* surface, bool fastFetch = false) = 0;
    virtual void destroyTexture(CanvasTexture* t) = 0;
    virtual void textureSize(CanvasTexture* t, int& w, int& h) = 0;
    // ARGB8888 pixels into the rectangle (null: the whole texture).
    virtual bool updateTexture(CanvasTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) = 0;
    virtual void setBlendMode(CanvasTexture* t, SDL_BlendMode mode) = 0;
    virtual void setColorMod(CanvasTexture* t, Uint8 r, Uint8 g, Uint8 b) = 0;
    virtual void setAlphaMod(CanvasTexture* t, Uint8 a) = 0;
    virtual void setScaleMode(CanvasTexture* t, SDL_ScaleMode mode) = 0;

    // Null: the screen. A texture made with SDL_TEXTUREACCESS_TARGET otherwise.
    // As SDL does, switching leaves the new target without a clip rectangle,
    // and the screen gets back the one it had.
    virtual bool setTarget(CanvasTexture* t) = 0;
    virtual CanvasTexture* target() const = 0;
    // Null: no clipping.
    virtual void setClip(const SDL_Rect* rect) = 0;
    // The colour of clear, fillRect and drawLines; fills and lines blend (SDL_BLENDMODE_BLEND).
    virtual void setDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) = 0;
    // The whole target, whatever the clip, without blending.
    virtual void clear() = 0;
    virtual void fillRect(const SDL_Rect& rect) = 0;
    virtual void drawLines(const SDL_FPoint* points, int count) = 0;
    // As SDL_RenderCopy: src null for the whole texture, dst null for the whole target.
    virtual void copy(CanvasTexture* t, const SDL_Rect* src, const SDL_Rect* dst) = 0;
    // The whole texture over dst, replacing what is there; the clip must be off.
    virtual void copyWhole(CanvasTexture* t, const SDL_Rect& dst) = 0;
    // As SDL_RenderGeometry: indices null for consecutive triangles.
    virtual void geometry(CanvasTexture* t, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) = 0;
    // ARGB8888 pixels of the current target's rectangle (null: all of it).
    virtual bool readPixels(const SDL_Rect* rect, void* pixels, int pitch) = 0;
};
