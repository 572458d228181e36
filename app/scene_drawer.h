#pragma once
// Draws a frame of the current game on a canvas (canvas.h). First every
// enabled camera that renders into a texture draws into its texture; then
// the screen's cameras (lowest depth first) draw the sprites, meshes, lines
// and particles they see, by sorting layer and order; a camera with image
// effects switched on draws into a picture of its own that the effects pass
// over before it reaches the screen. The UI canvases come last, over all of
// the world, on the logical screen scaled to fit the output (bands around
// it stay black). Sprites whose picture cannot be shown (no sprite, no image
// file, a file that does not load) are coloured boxes labelled with their
// object's name. Vector (SVG) pictures are rasterised at the size they are
// drawn at; a sprite whose texture repeats is laid in tiles of its picture's
// own size over its object's area.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/math.h"
#include "canvas.h"
#include "screen_fit.h"

namespace engine {
class Camera;
class Image;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class RenderTexture;
class SpriteRenderer;
class Text;
class Texture;
}  // namespace engine

// What to draw; tests take the world or the UI alone.
struct DrawPasses {
    bool world = true;
    bool ui = true;
    SDL_Color background{0, 0, 0, 255};  // around and under everything
};

class SceneDrawer {
public:
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // What the latest frame drew.
    struct Stats {
        long long particles = 0;
        int renderTextures = 0;  // cameras drawn into textures
        int effectPasses = 0;
        // The most a picture was magnified: output pixels per pixel of its
        // picture, along its more stretched side, and which file that was.
        float largestStretch = 0;
        std::string stretchedFile;
    };

    explicit SceneDrawer(DrawCanvas& canvas);
    ~SceneDrawer();
    SceneDrawer(const SceneDrawer&) = delete;
    SceneDrawer& operator=(const SceneDrawer&) = delete;

    // Draws into the canvas's screen (or its current target); the caller shows it.
    void draw(DrawPasses passes = DrawPasses{});
    const Stats& stats() const { return stats_; }
    // Pictures left out of the largest stretch: ones with no detail along
    // the side they are stretched (a sky's vertical gradient), which show no
    // pixels however far they are drawn out.
    void ignoreStretchOf(std::string file) { stretchIgnored_.insert(std::move(file)); }

private:
    struct Label {
        CanvasTexture* texture = nullptr;
        int width = 0, height = 0;
        bool used = false;
    };
    // The SDL side of a texture a camera draws into.
    struct Target {
        std::weak_ptr<engine::Texture> owner;
        CanvasTexture* texture = nullptr;
        int width = 0, height = 0;
        bool drawn = false;  // holds a picture from this frame or an earlier one
    };
    // Where a camera's screen points land: the logical screen through the
    // fit, or a texture's own pixels.
    struct View {
        bool texture = false;
        float height = 0;              // the texture's, for flipping its rows
        const engine::Texture* target = nullptr;  // drawing into it: renderers showing it are left out
    };
    // A decoded picture file. SVG pictures are rasterised again, larger, when
    // they are drawn larger than their raster, so they stay sharp.
    struct Picture {
        CanvasTexture* texture = nullptr;
        int width = 0, height = 0;          // the raster's pixels
        int baseWidth = 0, baseHeight = 0;  // the file's own size
        bool vector = false;
        bool opaque = false;  // every pixel fully covers: drawn untinted, it needs no blending
        // Where its visible pixels lie, in texture coordinates (rows from the
        // top), with a pixel's margin for filtering: outside it nothing shows.
        SDL_FRect content{0, 0, 1, 1};
        // A large picture that is not wholly opaque, in square cells of
        // kCell pixels (row by row from the top), each judged with a pixel's
        // margin for filtering: where it is wholly opaque it needs no
        // blending and hides what lies under it, where it is wholly
        // transparent it needs no drawing. Empty for other pictures.
        int cols = 0, rows = 0;
        std::vector<Uint8> cells;
    };
    enum CellKind : Uint8 { kClearCell = 0, kMixedCell = 1, kSolidCell = 2 };
    static constexpr int kCell = 32;
    // A rectangle of the picture (texture coordinates, rows from the top) whose cells are all of one kind.
    struct CellPatch {
        float u0, v0, u1, v1;
        CellKind kind;
    };
    struct Item {
        engine::Renderer* renderer;
        int kind;  // 0 sprite, 1 mesh, 2 line, 3 particles
        int layer, order;
        float distance;
    };

    void drawOnce(DrawPasses passes);
    // Logical screen pixels (from the bottom-left) to output pixels (from the top-left).
    SDL_FPoint toOutput(engine::Vector2 screen) const;
    bool project(const engine::Camera& cam, engine::Vector3 world, SDL_FPoint& out) const;

    void drawTargets();
    void drawScreenCameras();
    // The camera's view into the current render target, inside clip.
    void drawCamera(const engine::Camera& cam, const SDL_Rect& clip, bool clearFirst);
    void drawSprite(const engine::Camera& cam, engine::SpriteRenderer& sr);
    // Adds to covers_ the whole pixels a sprite paints over completely (all
    // of an untinted opaque picture, or the opaque cells of a large one), in
    // the current target inside clip.
    void addCovers(const engine::Camera& cam, engine::SpriteRenderer& sr, const SDL_Rect& clip);
    // Adds the quad's textured triangles, leaving out what would change no
    // pixel: the parts where the picture is wholly transparent, and those a
    // later opaque sprite paints over (hidden_), which lie in whole pixels.
    // The parts where the picture is wholly opaque go to the solid lists
    // when the colour is too, to be drawn without blending.
    void addQuad(const SDL_FPoint (&c)[4], SDL_Color col, const SDL_FPoint (&tc)[4], const Picture* pic);
    void addPiece(const SDL_FPoint (&c)[4], SDL_Color col, const SDL_FPoint (&tc)[4], bool solid);
    // The picture's cells inside the texture rectangle, in patches of one
    // kind: runs along each row, rows of the same runs joined.
    void cellPatches(const Picture& pic, float u0, float v0, float u1, float v1);
    void drawBox(const engine::Camera& cam, engine::SpriteRenderer& sr, engine::Vector2 mn, engine::Vector2 mx);
    void drawMesh(const engine::Camera& cam, engine::MeshRenderer& mr);
    void drawWater(const engine::Camera& cam, engine::MeshRenderer& mr, CanvasTexture* tex);
    void drawLine(const engine::Camera& cam, engine::LineRenderer& lr);
    void drawParticles(const engine::Camera& cam, engine::ParticleSystem& ps);
    // The effects switched on for the camera, applied to the picture in work_
    // inside clip; false when it has none.
    bool hasEffects(const engine::Camera& cam) const;
    void applyEffects(const engine::Camera& cam, const SDL_Rect& clip);
    void drawUi();
    void drawImage(engine::Image& image);
    void drawText(engine::Text& text);
    void drawLabel(const std::string& text, int pixelSize, SDL_Color color, SDL_FPoint centre);

    // The picture of a texture: its decoded file, or what a camera drew into
    // it; null when it has none.
    CanvasTexture* image(const engine::Texture& t);
    Picture* filePicture(const engine::Texture& t);
    // The texture's picture for a draw that spreads the whole texture over
    // wantW x wantH output pixels: a vector picture is rasterised to at least
    // that size (up to the largest texture); the stretch left is noted.
    CanvasTexture* sizedImage(const engine::Texture& t, float wantW, float wantH);
    bool rasterise(Picture& p, const std::string& file, float scale);
    void noteStretch(const engine::Texture& t, const Picture* p, float wantW, float wantH);
    Target* targetFor(const std::shared_ptr<engine::RenderTexture>& t);
    // A screen-sized texture that can be drawn into, made again when the size changes.
    CanvasTexture* screenTexture(CanvasTexture*& slot, SDL_TextureAccess access);
    CanvasTexture* particleDot();
    // Rectangles filled, and a texture copied over one, as geometry: two
    // triangles a rectangle, which software OpenGL keeps on its fast way
    // where SDL's own rectangles and copies would take the slow one for the
    // whole 64-pixel square around them.
    void fillRects(const SDL_FRect* rects, int count, SDL_Color col);
    void copyQuad(CanvasTexture* tex, const SDL_FRect& dst, SDL_Color col);
    // SDL_RenderGeometry; on SDL's software renderer large triangles go in
    // smaller pieces, as it crashes on large textured ones.
    void geometry(CanvasTexture* tex, const SDL_Vertex* v, int n, const int* indices, int count);
    bool worldCanvas(int w, int h);
    // White text, tinted when drawn; null for empty text or without a font.
    // Wrapped lines line up by column: 0 left, 1 centre, 2 right.
    const Label* label(const std::string& text, int pixelSize, int wrapWidth, int column = 0);
    TTF_Font* font(int pixelSize);

    DrawCanvas& canvas_;
    ScreenFit fit_;
    View view_;
    SDL_Rect screen_{0, 0, 0, 0};  // the logical screen in output pixels
    int outW_ = 0, outH_ = 0;
    int canvasW_ = 0, canvasH_ = 0;  // what the screen's cameras draw into: the output, or world_
    bool ttf_ = false, fontMissing_ = false;
    std::unordered_map<std::string, Picture> images_;  // by file; no texture: could not load
    int largestTexture_ = 4096;  // the canvas's, at most this
    float canvasMagnify_ = 1;    // how much the canvas drawn into is scaled up on its way out
    bool rasterised_ = false;    // a picture was rasterised larger in this frame
    std::unordered_map<const engine::Texture*, Target> targets_;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Label> labels_;
    CanvasTexture* dot_ = nullptr;
    // A camera's picture before its effects, the picture of the frame before
    // (motion blur), and a streaming copy for the effects worked out pixel by pixel.
    CanvasTexture* work_ = nullptr;
    CanvasTexture* history_ = nullptr;
    CanvasTexture* streaming_ = nullptr;
    CanvasTexture* world_ = nullptr;  // the world at the logical size, on outputs larger than it
    int worldW_ = 0, worldH_ = 0;
    int screenTexW_ = 0, screenTexH_ = 0;
    bool historyValid_ = false;
    std::vector<Uint32> pixels_;
    std::vector<Item> items_;
    // Rectangles that opaque sprites of the camera being drawn cover, the
    // latest-drawn first; what a draw lies under is the first hidden_ of them.
    std::vector<SDL_Rect> covers_;
    std::vector<std::size_t> coversAfter_;
    std::size_t hidden_ = 0;
    std::vector<SDL_FRect> rects_;  // what is left of a rectangle once the covers are out
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Vertex> solidVertices_;  // a sprite's wholly opaque parts
    std::vector<int> solidIndices_;
    std::vector<CellPatch> patches_;
    bool software_ = false;
    std::vector<SDL_Vertex> pieces_;
    std::vector<SDL_FPoint> grid_;  // a sprite's corners (of its tiles) on the screen
    Stats stats_;
    std::set<std::string> stretchIgnored_;
    double clock_ = 0;  // real seconds, for moving water
};
