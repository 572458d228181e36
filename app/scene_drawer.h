#pragma once
// Draws a frame of the current game with an SDL renderer: every enabled
// camera's view (lowest depth first) of the sprites, meshes and lines it sees,
// by sorting layer and order, then the UI canvases over it, all on the
// logical screen scaled to fit the output (bands around it stay black). Sprites whose
// picture cannot be shown (no sprite, no image file, a file that does not
// load) are coloured boxes labelled with their object's name.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/math.h"
#include "screen_fit.h"

namespace engine {
class Camera;
class Image;
class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class Text;
class Texture;
}  // namespace engine

class SceneDrawer {
public:
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit SceneDrawer(SDL_Renderer* renderer);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Draws into the renderer's back buffer; the caller presents it.
    void draw();

private:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool used = false;
    };

    // Logical screen pixels (from the bottom-left) to output pixels (from the top-left).
    SDL_FPoint toOutput(engine::Vector2 screen) const;
    bool project(const engine::Camera& cam, engine::Vector3 world, SDL_FPoint& out) const;

    void drawCamera(const engine::Camera& cam, bool clearFirst);
    void drawSprite(const engine::Camera& cam, engine::SpriteRenderer& sr);
    void drawBox(const engine::Camera& cam, engine::SpriteRenderer& sr, engine::Vector2 mn, engine::Vector2 mx);
    void drawMesh(const engine::Camera& cam, engine::MeshRenderer& mr);
    void drawLine(const engine::Camera& cam, engine::LineRenderer& lr);
    void drawUi();
    void drawImage(engine::Image& image);
    void drawText(engine::Text& text);
    void drawLabel(const std::string& text, int pixelSize, SDL_Color color, SDL_FPoint centre);

    // The decoded image of a texture's file; null when it has none or it does not load.
    SDL_Texture* image(const engine::Texture& t);
    // White text, tinted when drawn; null for empty text or without a font.
    // Wrapped lines line up by column: 0 left, 1 centre, 2 right.
    const Label* label(const std::string& text, int pixelSize, int wrapWidth, int column = 0);
    TTF_Font* font(int pixelSize);

    SDL_Renderer* renderer_;
    ScreenFit fit_;
    SDL_Rect screen_{0, 0, 0, 0};  // the logical screen in output pixels
    bool ttf_ = false, fontMissing_ = false;
    std::unordered_map<std::string, SDL_Texture*> images_;  // by file; null: could not load
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Label> labels_;
};
