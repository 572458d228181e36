#pragma once
// Our own canvas: draws on the processor's cores into 32-bit pixels, the
// screen's (the window's own surface, or a buffer of its own) or a
// texture's. Draws are gathered and then drawn by several threads at once,
// each on its own band of rows, in the order they came; a target's pixels
// are complete whenever they are read: as a texture drawn elsewhere, by
// readPixels, or once finish() returns.

#include <cstdint>
#include <memory>

#include "canvas.h"

class SoftCanvas : public DrawCanvas {
public:
    // threads: how many draw at once, the caller included; 0 picks from the
    // machine's cores.
    explicit SoftCanvas(int threads = 0);
    ~SoftCanvas() override;
    SoftCanvas(const SoftCanvas&) = delete;
    SoftCanvas& operator=(const SoftCanvas&) = delete;

    // The screen target: pixels the caller owns (pitch in bytes), drawn into
    // until attached again; or, with null pixels, a buffer of the canvas's own of that size.
    void attachScreen(std::uint32_t* pixels, int w, int h, int pitch);
    // Draws everything gathered so far; then the screen's pixels are complete.
    void finish();
    // Starts drawing everything gathered so far and returns at once, so that
    // the caller goes on (with the next frame's step) while the threads draw.
    // The pixels are complete, and afterDrawn is called on the calling
    // thread, when a later call first draws or reads pixels, or at finish().
    // Pixels attached next must not be those being drawn, or the call waits.
    void submit(void (*afterDrawn)(void*) = nullptr, void* with = nullptr);
    // The screen's pixels (after finish()).
    const std::uint32_t* screenPixels() const;
    int screenPitch() const;  // bytes

    // Canvas: see canvas.h.
    const char* name() const override { return "own"; }
    int largestTexture() const override;
    bool outputSize(int& w, int& h) override;
    CanvasTexture* createTexture(int w, int h, SDL_TextureAccess access) override;
    CanvasTexture* createTexture(SDL_Surface* surface, bool fastFetch = false) override;
    void destroyTexture(CanvasTexture* t) override;
    void textureSize(CanvasTexture* t, int& w, int& h) override;
    bool updateTexture(CanvasTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) override;
    void setBlendMode(CanvasTexture* t, SDL_BlendMode mode) override;
    void setColorMod(CanvasTexture* t, Uint8 r, Uint8 g, Uint8 b) override;
    void setAlphaMod(CanvasTexture* t, Uint8 a) override;
    void setScaleMode(CanvasTexture* t, SDL_ScaleMode mode) override;
    bool setTarget(CanvasTexture* t) override;
    CanvasTexture* target() const override;
    void setClip(const SDL_Rect* rect) override;
    void setDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) override;
    void clear() override;
    void fillRect(const SDL_Rect& rect) override;
    void drawLines(const SDL_FPoint* points, int count) override;
    void copy(CanvasTexture* t, const SDL_Rect* src, const SDL_Rect* dst) override;
    void copyWhole(CanvasTexture* t, const SDL_Rect& dst) override;
    void geometry(CanvasTexture* t, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) override;
    bool readPixels(const SDL_Rect* rect, void* pixels, int pitch) override;

private:
    struct State;
    std::unique_ptr<State> s_;
};
