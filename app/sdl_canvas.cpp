/*
 * Passes canvas calls to one SDL renderer, with GlCopy tried first where whole textures are
 * copied. Textures travel as opaque handles that are cast back to SDL's own pointers at each call.
 * Target, clip, draw colour and blend modes live in SDL, so a call acts on whatever the earlier
 * ones set. Failures come back as false or null where the signature allows it, and are dropped
 * elsewhere.
 */
#include "sdl_canvas.h"

#include <algorithm>

#include "gl_copy.h"

namespace {

// The handle is the SDL pointer under another type, so it must never be dereferenced as a
// CanvasTexture or handed to another kind of canvas. Null stays null both ways.
SDL_Texture* sdl(CanvasTexture* t) { return reinterpret_cast<SDL_Texture*>(t); }
CanvasTexture* ours(SDL_Texture* t) { return reinterpret_cast<CanvasTexture*>(t); }

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer), glCopy_(std::make_unique<GlCopy>(renderer)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        if (info.name) name_ = info.name;
        software_ = name_ == "software";
        // One number must hold for both sides, so the smaller limit wins: 16384 by 8192 gives
        // 8192. If either is unreported, largest_ stays 0.
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            largest_ = std::min(info.max_texture_width, info.max_texture_height);
    }
}

// Defined here because the header only declares GlCopy, and unique_ptr needs the whole type to
// delete it.
SdlCanvas::~SdlCanvas() = default;

bool SdlCanvas::outputSize(int& w, int& h) { return SDL_GetRendererOutputSize(renderer_, &w, &h) == 0; }

CanvasTexture* SdlCanvas::createTexture(int w, int h, SDL_TextureAccess access) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, access, w, h);
    // In its pixels' own byte order, software OpenGL draws into it, and copies it out, several times faster.
    if (t && access == SDL_TEXTUREACCESS_TARGET) glCopy_->storeAsBgra(t, w, h);
    return ours(t);
}

CanvasTexture* SdlCanvas::createTexture(SDL_Surface* surface, bool fastFetch) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    // The second upload passes the surface's bytes on unconverted, hence the demand for ARGB8888
    // pixels readable without a lock.
    if (t && fastFetch && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface) &&
        glCopy_->storeAsBgra(t, surface->w, surface->h))
        SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch);
    return ours(t);
}

void SdlCanvas::destroyTexture(CanvasTexture* t) { SDL_DestroyTexture(sdl(t)); }

void SdlCanvas::textureSize(CanvasTexture* t, int& w, int& h) {
    // Zeroed first, so a failed query leaves 0 by 0.
    w = h = 0;
    SDL_QueryTexture(sdl(t), nullptr, nullptr, &w, &h);
}

bool SdlCanvas::updateTexture(CanvasTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    return SDL_UpdateTexture(sdl(t), rect, pixels, pitch) == 0;
}

void SdlCanvas::setBlendMode(CanvasTexture* t, SDL_BlendMode mode) { SDL_SetTextureBlendMode(sdl(t), mode); }
void SdlCanvas::setColorMod(CanvasTexture* t, Uint8 r, Uint8 g, Uint8 b) { SDL_SetTextureColorMod(sdl(t), r, g, b); }
void SdlCanvas::setAlphaMod(CanvasTexture* t, Uint8 a) { SDL_SetTextureAlphaMod(sdl(t), a); }
void SdlCanvas::setScaleMode(CanvasTexture* t, SDL_ScaleMode mode) { SDL_SetTextureScaleMode(sdl(t), mode); }
// A null texture returns drawing to the renderer's default target.
bool SdlCanvas::setTarget(CanvasTexture* t) { return SDL_SetRenderTarget(renderer_, sdl(t)) == 0; }
CanvasTexture* SdlCanvas::target() const { return ours(SDL_GetRenderTarget(renderer_)); }
void SdlCanvas::setClip(const SDL_Rect* rect) { SDL_RenderSetClipRect(renderer_, rect); }
void SdlCanvas::setDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) { SDL_SetRenderDrawColor(renderer_, r, g, b, a); }
void SdlCanvas::clear() { SDL_RenderClear(renderer_); }
void SdlCanvas::fillRect(const SDL_Rect& rect) { SDL_RenderFillRect(renderer_, &rect); }
void SdlCanvas::drawLines(const SDL_FPoint* points, int count) { SDL_RenderDrawLinesF(renderer_, points, count); }

void SdlCanvas::copy(CanvasTexture* t, const SDL_Rect* src, const SDL_Rect* dst) { SDL_RenderCopy(renderer_, sdl(t), src, dst); }

void SdlCanvas::copyWhole(CanvasTexture* t, const SDL_Rect& dst) {
    if (glCopy_->copy(sdl(t), dst)) return;
    // Blending belongs to the texture, so the fallback switches it off to overwrite the
    // destination, then restores it for later draws.
    SDL_BlendMode was = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(sdl(t), &was);
    SDL_SetTextureBlendMode(sdl(t), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, sdl(t), nullptr, &dst);
    SDL_SetTextureBlendMode(sdl(t), was);
}

void SdlCanvas::geometry(CanvasTexture* t, const SDL_Vertex* vertices, int count, const int* indices, int indexCount) {
    SDL_RenderGeometry(renderer_, sdl(t), vertices, count, indices, indexCount);
}

// Reads the current target; pitch is in bytes.
bool SdlCanvas::readPixels(const SDL_Rect* rect, void* pixels, int pitch) {
    return SDL_RenderReadPixels(renderer_, rect, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
}
