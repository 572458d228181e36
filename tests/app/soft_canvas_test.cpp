// Our own canvas keeps SDL's meaning of each call while it gathers draws
// and draws them later on several threads, band by band: order, targets,
// clips and the textures that draws read come out as if each call had been
// drawn at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/soft_canvas.h"

// Named: the test sources are compiled in batches, where file-local names meet.
namespace soft_canvas_checks {

// Colours are packed as alpha, red, green, blue from the top byte down, the layout that
// updateTexture takes and readPixels gives back. All five are opaque, so a blended draw and a
// replacing one give the same pixel.
constexpr std::uint32_t kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff, kWhite = 0xffffffff,
                        kBlack = 0xff000000;

// Each cast keeps just the low byte of the shifted value: for kRed the shift by 16 leaves 0xffff
// and the cast 0xff, while alpha comes from the shift by 24.
void drawColour(SoftCanvas& c, std::uint32_t argb) {
    c.setDrawColor(static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                   static_cast<Uint8>(argb >> 24));
}

SDL_Color sdlColour(std::uint32_t argb) {
    return {static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
            static_cast<Uint8>(argb >> 24)};
}

// The current target's pixels, rows packed.
std::vector<std::uint32_t> pixelsOf(SoftCanvas& c, int w, int h) {
    // The filler is neither zero, which a fresh screen reads as, nor a colour the tests draw, so a
    // pixel that readPixels failed to write shows up as a mismatch. The pitch is in bytes, hence w
    // * 4. Reading also brings out the draws gathered so far, so tests may call this without
    // finish().
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * h, 0x12345678);
    EXPECT_TRUE(c.readPixels(nullptr, out.data(), w * 4));
    return out;
}

// The texels must hold w * h values in packed rows. The checks are EXPECT, since ASSERT cannot be
// used in a function that returns a value; on failure the caller gets null back.
CanvasTexture* textureOf(SoftCanvas& c, int w, int h, const std::vector<std::uint32_t>& texels,
                         SDL_TextureAccess access = SDL_TEXTUREACCESS_STATIC) {
    CanvasTexture* t = c.createTexture(w, h, access);
    EXPECT_TRUE(t);
    if (t) {
        EXPECT_TRUE(c.updateTexture(t, nullptr, texels.data(), w * 4));
    }
    return t;
}

// A quad of two triangles per rectangle, many of them in one call.
void addQuad(std::vector<SDL_Vertex>& v, std::vector<int>& ix, float x, float y, float w, float h, SDL_Color c,
             float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
    // Taken before the corners go in, so the indices point at this quad's own vertices. For the
    // second quad base is 4 and the indices are 4, 5, 6 and 4, 6, 7, two triangles sharing the
    // diagonal.
    const int base = static_cast<int>(v.size());
    v.push_back({{x, y}, c, {u0, v0}});
    v.push_back({{x + w, y}, c, {u1, v0}});
    v.push_back({{x + w, y + h}, c, {u1, v1}});
    v.push_back({{x, y + h}, c, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) ix.push_back(base + i);
}

// Draw order: overlapping draws of every kind, each over the one before, in
// tall targets cut into many bands and across targets.
TEST(SoftCanvas, LaterDrawsCoverEarlierOnesInEveryBandAndBatch) {
    // The expected rows are the same for every thread count, so a draw that is lost, doubled or
    // out of order where the target is cut shows at a fixed row.
    for (int threads : {1, 3, 8}) {
        SCOPED_TRACE(threads);
        SoftCanvas c(threads);
        c.attachScreen(nullptr, 40, 300, 0);
        CanvasTexture* yellow = textureOf(c, 2, 2, std::vector<std::uint32_t>(4, 0xffffff00));
        CanvasTexture* target = c.createTexture(40, 300, SDL_TEXTUREACCESS_TARGET);
        ASSERT_TRUE(target);

        drawColour(c, kBlue);
        c.clear();
        drawColour(c, kRed);
        c.fillRect({0, 0, 40, 250});  // rows 0-249
        // Many small quads in one call, sorted into bands: rows 20-229.
        std::vector<SDL_Vertex> v;
        std::vector<int> ix;
        for (int y = 20; y < 230; y += 5)
            for (int x = 0; x < 40; x += 5) addQuad(v, ix, static_cast<float>(x), static_cast<float>(y), 5, 5, sdlColour(kGreen));
        // 42 rows of 8 quads make 336 quads, sent as 1344 vertices and 2016 indices in a single
        // call. They hide the red fill in rows 20-229 and leave it visible in rows 0-19 and
        // 230-249.
        c.geometry(nullptr, v.data(), static_cast<int>(v.size()), ix.data(), static_cast<int>(ix.size()));
        const SDL_Rect mid{0, 40, 40, 170};  // rows 40-209
        // Lies wholly inside the green, so green stays at rows 20-39 and 210-229. This puts a copy
        // after a geometry call over the same pixels.
        c.copy(yellow, nullptr, &mid);
        // A batch into the texture between, then back to the screen.
        c.setTarget(target);
        // The white goes into the texture after screen draws were gathered and before more follow.
        // The copy below reads it, so this clear has to be done by then, and the black fill must
        // still come after the yellow copy.
        drawColour(c, kWhite);
        c.clear();
        c.setTarget(nullptr);
        drawColour(c, kBlack);
        c.fillRect({0, 60, 40, 130});  // rows 60-189
        const SDL_Rect inner{0, 80, 40, 90};  // rows 80-169
        c.copy(target, nullptr, &inner);
        c.finish();

        const std::vector<std::uint32_t> px = pixelsOf(c, 40, 300);
        // Holds the first and last row of each stripe, so an edge that is off by one row fails:
        // row 59 is still yellow and row 60 already black.
        const struct {
            int row;
            std::uint32_t colour;
        } rows[] = {{0, kRed},     {19, kRed},   {20, kGreen},  {39, kGreen},   {40, 0xffffff00}, {59, 0xffffff00},
                    {60, kBlack},  {79, kBlack}, {80, kWhite},  {169, kWhite},  {170, kBlack},    {189, kBlack},
                    {190, 0xffffff00}, {209, 0xffffff00}, {210, kGreen}, {229, kGreen}, {230, kRed}, {249, kRed},
                    {250, kBlue},  {299, kBlue}};
        for (const auto& r : rows)
            for (int x : {0, 17, 39}) EXPECT_EQ(px[r.row * 40 + x], r.colour) << "row " << r.row << " x " << x;
        c.destroyTexture(yellow);
        c.destroyTexture(target);
    }
}

// A scene of every kind of draw at random, blended, clipped and through
// targets, comes out the same whatever the number of threads.
std::vector<std::uint32_t> busyScene(int threads) {
    SoftCanvas c(threads);
    const int w = 150, h = 333;
    c.attachScreen(nullptr, w, h, 0);
    // The fixed seed makes each call replay the same steps, whatever the thread count. All random
    // numbers are drawn here on the calling thread, not while drawing. The standard leaves the
    // distributions' algorithms to the library, so scenes are compared within one run and not with
    // stored pixels.
    std::mt19937 rng(20261220);
    // Both bounds are included, so pick(0, 4) reaches all five blend modes and pick(0, 7) all
    // eight cases. Adding a case or a mode means raising the bound too.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto colour = [&] {
        return SDL_Color{static_cast<Uint8>(pick(0, 255)), static_cast<Uint8>(pick(0, 255)), static_cast<Uint8>(pick(0, 255)),
                         static_cast<Uint8>(pick(0, 255))};
    };
    std::vector<std::uint32_t> texels(16 * 16);
    // Alpha is random as well, so blend modes that depend on it give results of their own.
    for (std::uint32_t& t : texels) t = rng();
    CanvasTexture* tex = textureOf(c, 16, 16, texels);
    // Smaller than the screen, while the draws below are sized for the screen: many reach past its
    // edges and have to be cut there.
    CanvasTexture* target = c.createTexture(64, 80, SDL_TEXTUREACCESS_TARGET);
    const SDL_BlendMode modes[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD,
                                   SDL_BLENDMODE_MUL};
    // The same value is counted at the end of BusySceneIsTheSameWithOneThreadOrMany; change both
    // together.
    drawColour(c, 0xff203040);
    c.clear();
    for (int step = 0; step < 120; ++step) {
        const SDL_Color col = colour();
        c.setDrawColor(col.r, col.g, col.b, col.a);
        c.setBlendMode(tex, modes[pick(0, 4)]);
        c.setScaleMode(tex, pick(0, 1) ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        c.setColorMod(tex, static_cast<Uint8>(pick(0, 255)), 255, static_cast<Uint8>(pick(0, 255)));
        c.setAlphaMod(tex, static_cast<Uint8>(pick(0, 255)));
        switch (pick(0, 7)) {
            // Sizes down to -10 are meant: a negative width fills to the left of x, as the
            // "negative width" case of FillsAndLinesCoverTheirPixels shows.
            case 0: c.fillRect({pick(-20, w), pick(-20, h), pick(-10, 90), pick(-10, 150)}); break;
            case 1: {
                // May start before the texture or run past its 16 texels, for example 12 + 16 =
                // 28, so the cutting of the source is exercised too.
                const SDL_Rect src{pick(-4, 12), pick(-4, 12), pick(1, 16), pick(1, 16)};
                const SDL_Rect dst{pick(-30, w), pick(-30, h), pick(1, 120), pick(1, 200)};
                c.copy(tex, pick(0, 1) ? &src : nullptr, &dst);
                break;
            }
            case 2: {
                std::vector<SDL_Vertex> v;
                std::vector<int> ix;
                for (int q = pick(1, 60); q > 0; --q)
                    addQuad(v, ix, real(-20, w), real(-20, h), real(1, 40), real(1, 40), colour(), real(0, 0.5f),
                            real(0, 0.5f), real(0.5f, 1), real(0.5f, 1));
                // And loose triangles, some long and thin across many bands.
                for (int t = pick(0, 30); t > 0; --t) {
                    // The first index is taken before the three vertices are added, the other two
                    // after. With 8 vertices present it is 8; then the size is 11 and the others
                    // are 11 - 2 = 9 and 11 - 1 = 10.
                    ix.push_back(static_cast<int>(v.size()));
                    for (int k = 0; k < 3; ++k) v.push_back({{real(-30, w + 30), real(-30, h + 30)}, colour(), {real(0, 1), real(0, 1)}});
                    ix.push_back(static_cast<int>(v.size()) - 2);
                    ix.push_back(static_cast<int>(v.size()) - 1);
                }
                c.geometry(pick(0, 1) ? tex : nullptr, v.data(), static_cast<int>(v.size()), ix.data(), static_cast<int>(ix.size()));
                break;
            }
            case 3: {
                // Three points between pixels and two on whole ones, so the strip has segments of
                // both kinds and one that joins them.
                const SDL_FPoint p[5] = {{real(0, w), real(0, h)}, {real(0, w), real(0, h)}, {real(0, w), real(0, h)},
                                         {static_cast<float>(pick(0, w)), static_cast<float>(pick(0, h))},
                                         {static_cast<float>(pick(0, w)), static_cast<float>(pick(0, h))}};
                c.drawLines(p, 5);
                break;
            }
            case 4: {
                // A size of -1 means no clip and a size of 0 shuts everything out, so both special
                // cases turn up here. One time in four the clip is taken off instead.
                const SDL_Rect clip{pick(-10, w), pick(-10, h), pick(-1, 100), pick(-1, 200)};
                c.setClip(pick(0, 3) ? &clip : nullptr);
                break;
            }
            case 5:
                c.setTarget(pick(0, 1) ? target : nullptr);
                break;
            case 6: {
                const SDL_Rect dst{pick(-30, w), pick(-30, h), pick(1, 150), pick(1, 300)};
                // The target texture is the only one ever set as target here, so a null target()
                // means the screen is current and the texture is not being copied into itself.
                if (!c.target()) c.copyWhole(target, dst);
                break;
            }
            case 7:
                // clear() wipes the whole current target whatever the clip. At one in six of these
                // steps, about one step in 48, enough of the earlier draws survive to be compared.
                if (pick(0, 5) == 0) c.clear();
                break;
        }
    }
    // The order matters: the clip belongs to the current target, so the screen has to be current
    // again before its clip is removed. The last copy then lays the texture over the whole screen,
    // so differences inside it count as well.
    c.setTarget(nullptr);
    const SDL_Rect whole{0, 0, w, h};
    c.setClip(nullptr);
    c.setBlendMode(target, SDL_BLENDMODE_BLEND);
    c.copy(target, nullptr, &whole);
    c.finish();
    return pixelsOf(c, w, h);
}

// The picture drawn with one thread is the reference for the others; no expected pixels are
// stored.
TEST(SoftCanvas, BusySceneIsTheSameWithOneThreadOrMany) {
    const std::vector<std::uint32_t> one = busyScene(1);
    for (int threads : {2, 8}) {
        SCOPED_TRACE(threads);
        const std::vector<std::uint32_t> many = busyScene(threads);
        ASSERT_EQ(one.size(), many.size());
        // Counted and checked once, since a check per pixel could print up to 150 x 333 = 49950
        // failures.
        int differ = 0;
        for (std::size_t i = 0; i < one.size(); ++i) differ += one[i] != many[i];
        EXPECT_EQ(differ, 0);
    }
    // The scene draws something at all.
    int plain = 0;
    // Two empty scenes would also be equal. Fewer than half the pixels may still have the
    // background colour, so the comparison above has something to compare.
    for (std::uint32_t p : one) plain += p == 0xff203040;
    EXPECT_LT(plain, static_cast<int>(one.size()) / 2);
}

// Clip rectangles as SDL keeps them: one for the screen, none for a texture
// when it becomes the target, and clear() ignoring either.
TEST(SoftCanvas, ClipsFollowTheTargetAsSdlKeepsThem) {
    // Columns 2-5 and rows 3-7, which fits both the 16 x 12 screen and the 10 x 8 texture, so the
    // same rectangle is expected on either.
    const SDL_Rect clip{2, 3, 4, 5};
    struct Case {
        const char* name;
        std::function<void(SoftCanvas&, CanvasTexture* other)> steps;  // then a fill of the whole target
        bool onScreen;  // the fill lands on the screen (else on the texture)
        SDL_Rect expected;  // what the fill covers
    };
    // A clip is cut to its target: {12, -4, 20, 8} spans columns 12-31 and rows -4 to 3, of which
    // columns 12-15 and rows 0-3 are on the screen. A negative size lifts the clip, while a zero
    // size lets nothing through.
    const Case cases[] = {
        {"screen clip", [&](SoftCanvas& c, CanvasTexture*) { c.setClip(&clip); }, true, clip},
        {"clip past the edge", [](SoftCanvas& c, CanvasTexture*) { const SDL_Rect r{12, -4, 20, 8}; c.setClip(&r); }, true,
         {12, 0, 4, 4}},
        {"negative size: no clip", [](SoftCanvas& c, CanvasTexture*) { const SDL_Rect r{2, 2, -1, 3}; c.setClip(&r); },
         true, {0, 0, 16, 12}},
        {"zero size: nothing", [](SoftCanvas& c, CanvasTexture*) { const SDL_Rect r{2, 2, 0, 3}; c.setClip(&r); }, true,
         {0, 0, 0, 0}},
        {"removed", [&](SoftCanvas& c, CanvasTexture*) { c.setClip(&clip); c.setClip(nullptr); }, true, {0, 0, 16, 12}},
        {"restored after a texture", [&](SoftCanvas& c, CanvasTexture* t) {
             c.setClip(&clip);
             c.setTarget(t);
             // A clip of one pixel on the texture: if it stayed behind on the way back to the
             // screen, the fill would cover one pixel instead of the screen's own clip.
             const SDL_Rect r{0, 0, 1, 1};
             c.setClip(&r);
             c.setTarget(nullptr);
         }, true, clip},
        {"texture starts without", [&](SoftCanvas& c, CanvasTexture* t) { c.setClip(&clip); c.setTarget(t); }, false,
         {0, 0, 10, 8}},
        {"texture to texture drops it", [&](SoftCanvas& c, CanvasTexture* t) {
             // A second texture is needed because setting the same target again keeps its clip, as
             // the last case shows.
             CanvasTexture* first = c.createTexture(10, 8, SDL_TEXTUREACCESS_TARGET);
             c.setTarget(first);
             c.setClip(&clip);
             c.setTarget(t);
         }, false, {0, 0, 10, 8}},
        {"same target keeps it", [&](SoftCanvas& c, CanvasTexture* t) { c.setTarget(t); c.setClip(&clip); c.setTarget(t); },
         false, {2, 3, 4, 5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SoftCanvas c(4);
        c.attachScreen(nullptr, 16, 12, 0);
        CanvasTexture* t = c.createTexture(10, 8, SDL_TEXTUREACCESS_TARGET);
        k.steps(c, t);
        drawColour(c, kRed);
        // Larger than either target on all sides, so the clip and the target's edges alone decide
        // what is covered.
        c.fillRect({-5, -5, 100, 100});
        // The fill went to whatever target the steps left current. Here the expected one is chosen
        // for reading, so a fill that landed on the other shows as missing.
        c.setTarget(k.onScreen ? nullptr : t);
        const int w = k.onScreen ? 16 : 10, h = k.onScreen ? 12 : 8;
        const std::vector<std::uint32_t> px = pixelsOf(c, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const SDL_Point p{x, y};
                // Pixels outside are 0 because a screen buffer of the canvas's own and a new
                // target texture both start as zeros. The empty rectangle contains no point, so
                // that case expects zeros everywhere.
                EXPECT_EQ(px[y * w + x], SDL_PointInRect(&p, &k.expected) ? kRed : 0u) << x << "," << y;
            }
    }
}

TEST(SoftCanvas, ClearIgnoresTheClipAndBlending) {
    SoftCanvas c(3);
    c.attachScreen(nullptr, 8, 40, 0);
    const SDL_Rect clip{1, 1, 2, 2};
    c.setClip(&clip);
    // An alpha of 40 shows that clear() stores the colour as it is: 40, 10, 20, 30 are 0x28, 0x0a,
    // 0x14, 0x1e. Blended over the zeros it would come out different, and with the clip applied
    // only four pixels would change.
    c.setDrawColor(10, 20, 30, 40);
    c.clear();
    for (std::uint32_t p : pixelsOf(c, 8, 40)) EXPECT_EQ(p, 0x280a141eu);
}

// Fills and lines: the pixels they cover, each once for a strip of lines.
TEST(SoftCanvas, FillsAndLinesCoverTheirPixels) {
    // Half transparent on purpose: a pixel blended twice comes out lighter than one blended once
    // (roughly 192 against 128 over black), so drawing a shared corner twice is caught.
    const std::uint32_t half = 0x80ffffff;
    struct Case {
        const char* name;
        std::function<void(SoftCanvas&)> draw;
        std::vector<SDL_Point> covered;  // each blended exactly once
    };
    // The last point repeats the first, yet (1,1) may be blended only once: the outline of 4 x 3
    // pixels has 10, not 11.
    const SDL_FPoint box[5] = {{1, 1}, {4, 1}, {4, 3}, {1, 3}, {1, 1}};
    const SDL_FPoint open[3] = {{6, 1}, {6, 3}, {3, 3}};
    // The line rises 2 over 3 columns: at x 1 and 2 the exact heights are 0.67 and 1.33, both
    // nearest to row 1.
    const SDL_FPoint diagonal[2] = {{0, 0}, {3, 2}};
    // Ends are rounded to the nearest pixel: 1.3 to 1, 3.4 to 3 and 2.6 to 3, giving columns 1-3
    // of row 3.
    const SDL_FPoint between[2] = {{1.3f, 2.6f}, {3.4f, 2.6f}};
    const Case cases[] = {
        {"rectangle", [](SoftCanvas& c) { c.fillRect({1, 2, 2, 1}); }, {{1, 2}, {2, 2}}},
        {"negative width", [](SoftCanvas& c) { c.fillRect({3, 1, -2, 1}); }, {{1, 1}, {2, 1}}},
        {"zero size", [](SoftCanvas& c) { c.fillRect({3, 1, 0, 4}); }, {}},
        {"closed box", [&](SoftCanvas& c) { c.drawLines(box, 5); },
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {1, 3}, {1, 2}}},
        {"open strip", [&](SoftCanvas& c) { c.drawLines(open, 3); }, {{6, 1}, {6, 2}, {6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {"diagonal", [&](SoftCanvas& c) { c.drawLines(diagonal, 2); }, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {"between pixels", [&](SoftCanvas& c) { c.drawLines(between, 2); }, {{1, 3}, {2, 3}, {3, 3}}},
        {"one point", [&](SoftCanvas& c) { c.drawLines(diagonal, 1); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SoftCanvas c(2);
        c.attachScreen(nullptr, 8, 6, 0);
        drawColour(c, kBlack);
        c.clear();
        drawColour(c, half);
        k.draw(c);
        const std::vector<std::uint32_t> px = pixelsOf(c, 8, 6);
        // One blend of white at alpha 128 over black.
        drawColour(c, kBlack);
        // The case's pixels are already copied into px, so the canvas can be reused. One filled
        // pixel gives the reference value, which keeps the test free of how the blend rounds.
        c.clear();
        drawColour(c, half);
        c.fillRect({0, 0, 1, 1});
        const std::uint32_t once = pixelsOf(c, 8, 6)[0];
        // If the blend changed nothing, covered and uncovered pixels would look alike and the loop
        // below would prove nothing.
        ASSERT_NE(once, kBlack);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                bool in = false;
                for (const SDL_Point& p : k.covered) in = in || (p.x == x && p.y == y);
                EXPECT_EQ(px[y * 8 + x], in ? once : kBlack) << x << "," << y;
            }
    }
}

// Copies of a 4 x 4 texture, one colour a texel, drawn unblended and unfiltered.
TEST(SoftCanvas, CopyMapsSourceTexelsOverTheDestination) {
    std::vector<std::uint32_t> texels(16);
    // Each texel gets a grey of its own: (i + 1) * 15 in each channel, from 15 to 240, so no
    // channel carries into the next. None is 0, which leaves 0 free to mean that nothing was
    // drawn.
    for (int i = 0; i < 16; ++i) texels[i] = 0xff000000u | static_cast<std::uint32_t>(i + 1) * 0x0f0f0f;
    auto texel = [&](int x, int y) { return texels[y * 4 + x]; };
    struct Case {
        const char* name;
        bool src, dst;
        SDL_Rect srcRect, dstRect;
        // The texel expected at a target pixel; 0 where the copy draws nothing.
        std::function<std::uint32_t(int x, int y)> expected;
    };
    // Cutting the source does not shrink the destination: {2, 2, 5, 5} leaves 2 x 2 texels, which
    // still fill all 4 x 4 pixels. Cutting the destination keeps the scale: with {-4, 6, 8, 8}
    // pixel (0, 6) shows texel ((0 + 4) / 2, 0) = (2, 0). A negative destination draws nothing,
    // unlike a negative fillRect.
    const Case cases[] = {
        {"whole to whole", false, false, {}, {}, [&](int x, int y) { return texel(x / 2, y / 2); }},
        {"part stretched", true, true, {1, 2, 2, 2}, {2, 2, 4, 2},
         [&](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 4 ? texel(1 + (x - 2) / 2, 2 + (y - 2)) : 0u; }},
        {"source cut to the texture", true, true, {2, 2, 5, 5}, {0, 0, 4, 4},
         [&](int x, int y) { return x < 4 && y < 4 ? texel(2 + x / 2, 2 + y / 2) : 0u; }},
        {"source outside", true, true, {4, 0, 2, 2}, {0, 0, 4, 4}, [](int, int) { return 0u; }},
        {"destination outside", false, true, {}, {8, 0, 4, 4}, [](int, int) { return 0u; }},
        {"destination partly outside", false, true, {}, {-4, 6, 8, 8},
         [&](int x, int y) { return x < 4 && y >= 6 ? texel((x + 4) / 2, (y - 6) / 2) : 0u; }},
        {"negative destination", false, true, {}, {6, 6, -4, -4}, [](int, int) { return 0u; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SoftCanvas c(2);
        c.attachScreen(nullptr, 8, 8, 0);
        CanvasTexture* t = textureOf(c, 4, 4, texels);
        // Filtering would mix neighbouring texels along the edges, and the exact comparison below
        // would fail.
        c.setScaleMode(t, SDL_ScaleModeNearest);
        c.copy(t, k.src ? &k.srcRect : nullptr, k.dst ? &k.dstRect : nullptr);
        const std::vector<std::uint32_t> px = pixelsOf(c, 8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) EXPECT_EQ(px[y * 8 + x], k.expected(x, y)) << x << "," << y;
    }
}

// Sets blend and mods that would change the texel visibly, copies it once with each call, then
// alters them again before anything has to be drawn.
TEST(SoftCanvas, CopyTakesTheModsOfItsCallAndCopyWholeReplaces) {
    SoftCanvas c(2);
    c.attachScreen(nullptr, 4, 2, 0);
    CanvasTexture* t = textureOf(c, 1, 1, {0x40ffffff});
    drawColour(c, kRed);
    c.clear();
    c.setBlendMode(t, SDL_BLENDMODE_BLEND);
    c.setColorMod(t, 0, 0, 0);
    c.setAlphaMod(t, 10);
    // With the settings above, a normal copy would blend black at a very low alpha into the red.
    // copyWhole has to leave 0x40ffffff in the target, alpha included.
    c.copyWhole(t, {0, 0, 2, 2});
    c.setBlendMode(t, SDL_BLENDMODE_NONE);
    c.setColorMod(t, 0, 255, 0);
    c.setAlphaMod(t, 255);
    const SDL_Rect right{2, 0, 2, 2};
    // The colour mod takes red and blue off and the alpha mod of 255 keeps 0x40. Without blending
    // the result is 0x4000ff00, with nothing of the red underneath.
    c.copy(t, nullptr, &right);
    // Changes after the calls, before they are drawn, change nothing.
    c.setBlendMode(t, SDL_BLENDMODE_BLEND);
    c.setColorMod(t, 255, 0, 0);
    c.setAlphaMod(t, 0);
    c.finish();
    const std::vector<std::uint32_t> px = pixelsOf(c, 4, 2);
    for (int i : {0, 1, 4, 5}) EXPECT_EQ(px[i], 0x40ffffffu) << "copyWhole replaces with the texels as they are";
    for (int i : {2, 3, 6, 7}) EXPECT_EQ(px[i], 0x4000ff00u) << "copy takes the mods and blend of its call";
}

// A texture drawn into, then onto the screen; drawn into again only after
// the screen's draws that read it.
TEST(SoftCanvas, TextureDrawnIntoShowsOnTheScreenAsItWasAtTheCopy) {
    SoftCanvas c(4);
    c.attachScreen(nullptr, 8, 64, 0);
    CanvasTexture* t = c.createTexture(8, 64, SDL_TEXTUREACCESS_TARGET);
    ASSERT_TRUE(c.setTarget(t));
    drawColour(c, kBlue);
    c.clear();
    drawColour(c, kRed);
    c.fillRect({0, 0, 8, 32});
    ASSERT_TRUE(c.setTarget(nullptr));
    // The texture's 64 rows are squeezed into 32, so screen row 20 shows texture row 40, in its
    // blue half, and row 0 shows the red one.
    const SDL_Rect top{0, 0, 8, 32};
    c.copy(t, nullptr, &top);
    c.setTarget(t);
    // The copy above may still be waiting when this is called. Were the clear to overtake it, the
    // top half of the screen would be green too.
    drawColour(c, kGreen);
    c.clear();
    c.setTarget(nullptr);
    const SDL_Rect bottom{0, 32, 8, 32};
    c.copy(t, nullptr, &bottom);
    c.finish();
    const std::vector<std::uint32_t> px = pixelsOf(c, 8, 64);
    EXPECT_EQ(px[0], kRed);
    EXPECT_EQ(px[20 * 8], kBlue);
    EXPECT_EQ(px[40 * 8 + 3], kGreen);
    EXPECT_EQ(px[63 * 8 + 7], kGreen);
    // Only textures made as targets take draws.
    CanvasTexture* still = c.createTexture(2, 2, SDL_TEXTUREACCESS_STREAMING);
    // A refused target leaves the current one in place, here the screen, which target() reports as
    // null.
    EXPECT_FALSE(c.setTarget(still));
    EXPECT_EQ(c.target(), nullptr);
}

// SDL leaves it undefined, but a texture drawn into itself must not have
// threads reading rows that others write: the same pixels however many draw.
std::vector<std::uint32_t> selfCopy(int threads) {
    SoftCanvas c(threads);
    // Only the texture is looked at, so the screen is as small as it can be.
    c.attachScreen(nullptr, 1, 1, 0);
    std::vector<std::uint32_t> texels(8 * 400);
    // Scatters the colours so that rows differ and a row read too early or too late shows. The
    // cast keeps 32 bits and the mask sets alpha to 255, so the copies replace what they cover.
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    CanvasTexture* t = textureOf(c, 8, 400, texels, SDL_TEXTUREACCESS_TARGET);
    c.setTarget(t);
    for (int step = 0; step < 4; ++step) {
        // Moves rows 0-379 down by 20, so source and destination share rows 20-379. What comes out
        // depends on the order in which rows are read and written, and that order must not depend
        // on the threads.
        const SDL_Rect from{0, 0, 8, 380}, to{0, 20, 8, 380};
        c.copy(t, &from, &to);
    }
    return pixelsOf(c, 8, 400);
}

TEST(SoftCanvas, TextureDrawnIntoItselfIsTheSameWithOneThreadOrMany) {
    const std::vector<std::uint32_t> one = selfCopy(1);
    // Threads can happen to run in a harmless order, so the comparison is repeated to give a race
    // more chances to show.
    for (int round = 0; round < 5; ++round) ASSERT_EQ(selfCopy(8), one) << round;
}

// Draws gathered that read a texture see it as it was when they were made.
TEST(SoftCanvas, UpdatingOrDestroyingATextureWaitsForTheDrawsThatReadIt) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "updated");
        SoftCanvas c(4);
        c.attachScreen(nullptr, 4, 40, 0);
        CanvasTexture* t = textureOf(c, 2, 2, std::vector<std::uint32_t>(4, kRed));
        // Only gathered at this point: nothing has asked for the pixels yet, so the texture
        // changes below while a draw still needs it.
        c.copy(t, nullptr, nullptr);
        if (destroy) {
            c.destroyTexture(t);
        } else {
            const std::vector<std::uint32_t> blue(4, kBlue);
            // Of the 5 x 5 asked for, just texel (1,1) lies in the 2 x 2 texture. It takes the
            // first source pixel; the pitch of 8 bytes is the row length of the caller's data.
            const SDL_Rect part{1, 1, 5, 5};  // cut to the texture
            ASSERT_TRUE(c.updateTexture(t, &part, blue.data(), 8));
        }
        c.finish();
        for (std::uint32_t p : pixelsOf(c, 4, 40)) ASSERT_EQ(p, kRed);
        if (!destroy) {
            // A copy made after the update sees the new texel: the top left corner is still red
            // and the bottom right one blue.
            c.copy(t, nullptr, nullptr);
            const std::vector<std::uint32_t> px = pixelsOf(c, 4, 40);
            EXPECT_EQ(px[0], kRed);
            EXPECT_EQ(px[39 * 4 + 3], kBlue);
        }
    }
}

TEST(SoftCanvas, ReadPixelsOfARectangleLeavesTheRestOfTheCallersPixels) {
    SoftCanvas c(2);
    c.attachScreen(nullptr, 4, 3, 0);
    std::vector<std::uint32_t> texels(12);
    // The low byte is the texel's index, so a wrong position can be read straight from a failed
    // value.
    for (int i = 0; i < 12; ++i) texels[i] = 0xff000000u + static_cast<std::uint32_t>(i);
    CanvasTexture* t = textureOf(c, 4, 3, texels);
    c.copy(t, nullptr, nullptr);
    // Two pixels past the left edge and one above: the caller's pixels
    // stand for the whole rectangle asked for.
    std::vector<std::uint32_t> out(4 * 3, 7);
    // Covers columns -2 to 1 and rows -1 to 1. On the screen are columns 0-1 of rows 0-1, which
    // land in the last two places of the second and third output rows: texels 0, 1, 4 and 5.
    const SDL_Rect r{-2, -1, 4, 3};
    ASSERT_TRUE(c.readPixels(&r, out.data(), 4 * 4));
    const std::vector<std::uint32_t> expected = {7, 7, 7, 7, 7, 7, texels[0], texels[1], 7, 7, texels[4], texels[5]};
    EXPECT_EQ(out, expected);
    // A rectangle wholly off the screen is no error, there is just nothing to copy. A null
    // destination is refused.
    const SDL_Rect outside{9, 9, 2, 2};
    EXPECT_TRUE(c.readPixels(&outside, out.data(), 16));
    EXPECT_FALSE(c.readPixels(nullptr, nullptr, 16));
}

// Each row of the caller's buffer holds 8 pixels of which the canvas may use 5. The other three
// keep their filler, so a draw that steps by width instead of pitch, or runs past the row, is
// found.
TEST(SoftCanvas, AttachedScreenWithWideRowsKeepsTheirEnds) {
    const int w = 5, h = 70, pitchPixels = 8;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(pitchPixels) * h, 0xdeadbeef);
    SoftCanvas c(4);
    c.attachScreen(screen.data(), w, h, pitchPixels * 4);
    int ow = 0, oh = 0;
    EXPECT_TRUE(c.outputSize(ow, oh));
    EXPECT_EQ(ow, w);
    EXPECT_EQ(oh, h);
    drawColour(c, kGreen);
    c.clear();
    drawColour(c, kRed);
    // Starts left of the screen and ends far to the right, so both ends of each row must be cut to
    // columns 0-4.
    c.fillRect({-3, 10, 100, 50});
    c.finish();
    // The canvas draws straight into the attached memory, which is why the loop below can check
    // the buffer without readPixels.
    EXPECT_EQ(c.screenPixels(), screen.data());
    EXPECT_EQ(c.screenPitch(), pitchPixels * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < pitchPixels; ++x) {
            const std::uint32_t expected = x >= w ? 0xdeadbeef : y >= 10 && y < 60 ? kRed : kGreen;
            ASSERT_EQ(screen[y * pitchPixels + x], expected) << x << "," << y;
        }
    // A buffer of its own: zeros.
    c.attachScreen(nullptr, 3, 2, 0);
    // With no buffer given the rows are packed: 3 pixels of 4 bytes.
    EXPECT_EQ(c.screenPitch(), 12);
    for (std::uint32_t p : pixelsOf(c, 3, 2)) EXPECT_EQ(p, 0u);
}

// Surfaces of other formats become ARGB8888 textures with SDL's defaults.
TEST(SoftCanvas, TexturesFromSurfacesTakeTheirPixelsModsAndBlend) {
    struct Case {
        const char* name;
        Uint32 format;
        std::vector<Uint8> bytes;  // one pixel
        bool key;
        std::uint32_t argb;
        bool blends;
    };
    // The bytes are in memory order on a little-endian machine: ABGR8888 is stored as red, green,
    // blue, alpha and ARGB8888 as blue, green, red, alpha, so both rows give 0x80102030. A pixel
    // that matches the colour key keeps its colour but gets alpha 0. Formats with alpha or a key
    // turn blending on.
    const Case cases[] = {
        {"RGB24", SDL_PIXELFORMAT_RGB24, {0x10, 0x20, 0x30}, false, 0xff102030, false},
        {"ABGR8888", SDL_PIXELFORMAT_ABGR8888, {0x10, 0x20, 0x30, 0x80}, false, 0x80102030, true},
        {"ARGB8888", SDL_PIXELFORMAT_ARGB8888, {0x30, 0x20, 0x10, 0x80}, false, 0x80102030, true},
        {"colour key", SDL_PIXELFORMAT_RGB24, {0x10, 0x20, 0x30}, true, 0x00102030, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 8 * static_cast<int>(k.bytes.size()), k.format);
        ASSERT_TRUE(s) << SDL_GetError();
        std::memcpy(s->pixels, k.bytes.data(), k.bytes.size());
        if (k.key) SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 0x10, 0x20, 0x30));
        SDL_SetSurfaceColorMod(s, 255, 0, 255);
        SoftCanvas c(1);
        c.attachScreen(nullptr, 1, 2, 0);
        CanvasTexture* t = c.createTexture(s);
        // Freed before the texture is used, so the texture must hold its own pixels, mods and
        // blend mode.
        SDL_FreeSurface(s);
        ASSERT_TRUE(t) << SDL_GetError();
        int tw = 0, th = 0;
        c.textureSize(t, tw, th);
        EXPECT_EQ(tw, 1);
        EXPECT_EQ(th, 1);
        // Top: the texel as it is; bottom: drawn over white with its own blend and mods.
        const SDL_Rect top{0, 0, 1, 1}, bottom{0, 1, 1, 1};
        c.copyWhole(t, top);
        drawColour(c, kWhite);
        c.fillRect(bottom);
        c.copy(t, nullptr, &bottom);
        const std::vector<std::uint32_t> px = pixelsOf(c, 1, 2);
        EXPECT_EQ(px[0], k.argb);
        // The surface's colour mod has green at 0: 0xff102030 becomes 0xff100030.
        const std::uint32_t modded = k.argb & 0xffff00ff;
        if (k.blends) {
            EXPECT_NE(px[1], modded) << "blends over white";
        } else {
            EXPECT_EQ(px[1], modded) << "replaces, green taken off by the mod";
        }
        // With alpha 0 the blend adds nothing, so the white has to stay exactly as it was.
        if (k.blends && (k.argb >> 24) == 0) {
            EXPECT_EQ(px[1], kWhite);
        }
    }
}

// The scale mode of a new texture comes from SDL's hint, read when it is made.
TEST(SoftCanvas, NewTexturesFilterAsTheHintSays) {
    const struct {
        const char* hint;
        bool linear;
    } cases[] = {{nullptr, false}, {"0", false}, {"nearest", false}, {"1", true}, {"linear", true}, {"2", true}, {"best", true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.hint ? k.hint : "unset");
        // Hints belong to the whole process, so the value of the case before must go first; the
        // null case then really tests an unset hint.
        SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        if (k.hint) SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, k.hint);
        SoftCanvas c(1);
        c.attachScreen(nullptr, 4, 1, 0);
        CanvasTexture* t = textureOf(c, 2, 1, {kBlack, kWhite});
        // Reset before the copy, so a filter chosen at drawing time instead of at creation would
        // fail the linear cases. It also leaves no hint behind for other tests.
        SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
        c.copy(t, nullptr, nullptr);
        const std::vector<std::uint32_t> px = pixelsOf(c, 4, 1);
        EXPECT_EQ(px[0], kBlack);
        EXPECT_EQ(px[3], kWhite);
        // Two texels over four pixels: pixel 1 is sampled at 0.75, between the texel centres at
        // 0.5 and 1.5. Linear filtering mixes in some white there, nearest takes the black texel.
        // The outer pixels lie beyond the centres and are the same either way.
        EXPECT_EQ(px[1] != kBlack, k.linear) << std::hex << px[1];
    }
}

// What the caller hands over is not trusted.
TEST(SoftCanvas, RefusesWhatSdlRefuses) {
    SoftCanvas c(2);
    c.attachScreen(nullptr, 4, 4, 0);
    EXPECT_FALSE(c.createTexture(0, 4, SDL_TEXTUREACCESS_STATIC));
    EXPECT_FALSE(c.createTexture(-3, 4, SDL_TEXTUREACCESS_STATIC));
    EXPECT_FALSE(c.createTexture(c.largestTexture() + 1, 1, SDL_TEXTUREACCESS_STATIC));
    EXPECT_FALSE(c.createTexture(nullptr));
    CanvasTexture* t = textureOf(c, 1, 1, {kRed});
    EXPECT_FALSE(c.updateTexture(t, nullptr, nullptr, 4));
    EXPECT_FALSE(c.updateTexture(nullptr, nullptr, &kRed, 4));
    // A triangle over the top left corner of the screen that is valid in itself. Each bad call
    // below spoils one thing about it, so that one thing must be the reason nothing is drawn.
    const SDL_Vertex good[3] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}}, {{4, 0}, {255, 255, 255, 255}, {1, 0}},
                                {{0, 4}, {255, 255, 255, 255}, {0, 1}}};
    SDL_Vertex farUv[3] = {good[0], good[1], good[2]};
    farUv[2].tex_coord.y = 1.5f;
    SDL_Vertex nan[3] = {good[0], good[1], good[2]};
    nan[1].position.x = std::numeric_limits<float>::quiet_NaN();
    // Index 3 is the first one past three vertices, and -1 lies before them.
    const int outOfRange[3] = {0, 1, 3}, negative[3] = {0, -1, 2};
    c.geometry(t, farUv, 3, nullptr, 0);
    c.geometry(t, good, 3, outOfRange, 3);
    c.geometry(t, good, 3, negative, 3);
    // The two indices used, 0 and 1, are in range; the count is what is wrong, since it makes no
    // whole triangle.
    c.geometry(t, good, 3, outOfRange, 2);
    c.geometry(t, good, 2, nullptr, 0);
    c.geometry(t, nullptr, 3, nullptr, 0);
    c.geometry(t, nan, 3, nullptr, 0);
    c.copy(nullptr, nullptr, nullptr);
    c.drawLines(nullptr, 4);
    for (std::uint32_t p : pixelsOf(c, 4, 4)) EXPECT_EQ(p, 0u);
    // The untouched vertices do draw, so the zeros above come from the refusals and not from a
    // triangle that would have missed the screen.
    c.geometry(t, good, 3, nullptr, 0);
    EXPECT_EQ(pixelsOf(c, 4, 4)[0], kRed);
}

// A frame handed over with submit() is drawn while the caller goes on: it is
// whole when next looked at, and its call-back comes once, on the caller's
// thread, after it is drawn; the next frame gathers meanwhile into pixels of
// its own, and nothing the frame reads changes under it.
TEST(SoftCanvas, SubmittedFrameIsWholeWhenNextLookedAt) {
    // The pitch counts pixels here and is three wider than the frame; the spare ones show writing
    // past a row's end.
    constexpr int kW = 64, kH = 200, kPitch = kW + 3;
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::vector<std::uint32_t> a(static_cast<std::size_t>(kPitch) * kH, 0), b(a.size(), 0);
        // Handed to the call-back through a void pointer. pixels and colour have to be set before
        // each submit() and left alone until that frame's call has come, because the call-back
        // compares the frame with them.
        struct Seen {
            int calls = 0;
            bool whole = false;
            const std::vector<std::uint32_t>* pixels = nullptr;
            std::uint32_t colour = 0;  // every pixel of the frame, once drawn
        } seen;
        auto onDrawn = [](void* with) {
            auto* s = static_cast<Seen*>(with);
            ++s->calls;
            s->whole = true;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) s->whole = s->whole && (*s->pixels)[static_cast<std::size_t>(y) * kPitch + x] == s->colour;
        };
        seen.pixels = &a;
        seen.colour = kRed;
        {
            // The canvas lives in an inner scope so that it goes before the buffers and seen,
            // which its last frame still uses.
            SoftCanvas c(threads);
            CanvasTexture* red = textureOf(c, 2, 2, std::vector<std::uint32_t>(4, kRed));
            ASSERT_TRUE(red);
            c.attachScreen(a.data(), kW, kH, kPitch * 4);
            c.copy(red, nullptr, nullptr);
            c.submit(onDrawn, &seen);
            // The next frame into other pixels: gathered while the first may still be drawn.
            c.attachScreen(b.data(), kW, kH, kPitch * 4);
            drawColour(c, kGreen);
            c.fillRect({0, 0, kW, kH});
            // The texture the first frame copies changes only once that frame is drawn.
            const std::vector<std::uint32_t> blue(4, kBlue);
            // Has to wait for the first frame, which still reads the red texels. That wait also
            // delivers the call-back, so the count is 1 right after it.
            EXPECT_TRUE(c.updateTexture(red, nullptr, blue.data(), 8));
            EXPECT_EQ(seen.calls, 1);
            EXPECT_TRUE(seen.whole);
            // Reads the second frame, which lives in b. It is wholly green, so neither the first
            // frame's draw nor the texture's new blue got into it.
            EXPECT_EQ(pixelsOf(c, kW, kH), std::vector<std::uint32_t>(static_cast<std::size_t>(kW) * kH, kGreen));
            // Handed over again, and the pixels being drawn attached at once: the attach waits.
            c.copy(red, nullptr, nullptr);
            // May be changed now because the first frame has been called back. The copy just made
            // covers b with the updated texture, so blue is expected.
            seen.pixels = &b;
            seen.colour = kBlue;
            c.submit(onDrawn, &seen);
            c.attachScreen(b.data(), kW, kH, kPitch * 4);
            EXPECT_EQ(seen.calls, 2);
            EXPECT_TRUE(seen.whole);
            // A frame handed over last is drawn, and called back, before the canvas goes.
            c.attachScreen(a.data(), kW, kH, kPitch * 4);
            // The draw colour is still the green set for the second frame.
            c.fillRect({0, 0, kW, kH});
            seen.pixels = &a;
            seen.colour = kGreen;
            c.submit(onDrawn, &seen);
        }
        // The third call can only have come while the canvas was being destroyed, as nothing
        // looked at that frame before.
        EXPECT_EQ(seen.calls, 3);
        EXPECT_TRUE(seen.whole);
        // Two frames were drawn into a, and the first spare pixel of each row still has its
        // starting zero.
        for (int y = 0; y < kH; ++y) EXPECT_EQ(a[static_cast<std::size_t>(y) * kPitch + kW], 0u) << "past the row's end";
    }
}

}  // namespace soft_canvas_checks
