#pragma once
// The canvas of an SDL renderer: each call is the SDL call of the same
// meaning. On software OpenGL, textures drawn into, and those asked for with
// fastFetch, keep their pixels' own byte order, and whole copies take
// OpenGL's fast way (gl_copy.h).

#include <memory>
#include <string>

#include "canvas.h"

class GlCopy;

class SdlCanvas : public DrawCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    const char* name() const override { return name_.c_str(); }
    bool cutsLargeTriangles() const override { return software_; }
    int largestTexture() const override { return largest_; }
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
    SDL_Renderer* renderer_;
    std::unique_ptr<GlCopy> glCopy_;
    std::string name_ = "unknown";
    bool software_ = false;
    int largest_ = 0;
};
