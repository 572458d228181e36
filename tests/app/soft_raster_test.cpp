// Our own triangle drawing: what SDL_RenderGeometry means, pixel for pixel,
// checked by hand on small cases and against the plain reference on many.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/soft_raster.h"

namespace {

// The shape test runs through all five; HandWorkedBlends has a worked result for each, so a mode
// added here needs a case there as well.
constexpr SDL_BlendMode kBlends[] = {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MOD,
                                     SDL_BLENDMODE_MUL};

// The pitch counts pixels, not bytes, and by default runs three past the width, so that a loop
// writing beyond a row's end changes padding that can be compared afterwards. image() and source()
// point into the vector: the Picture must outlive them and its pixels must not be resized
// meanwhile.
struct Picture {
    int width, height, pitch;
    std::vector<std::uint32_t> pixels;
    // Members are initialised in the order they are declared, so pitch is ready when the size of
    // pixels is worked out from it. A 96 x 80 picture has a pitch of 99 and holds 7920 pixels.
    Picture(int w, int h, std::uint32_t fill = 0, int extra = 3)
        : width(w), height(h), pitch(w + extra), pixels(static_cast<std::size_t>(pitch) * h, fill) {}
    soft::Image image() { return {pixels.data(), width, height, pitch}; }
    soft::Source source(bool linear) const { return {pixels.data(), width, height, pitch, linear}; }
    // Nothing checks the range. An x from width up to pitch - 1 reaches the padding, which
    // expectLikeReference relies on.
    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
    SDL_Rect whole() const { return {0, 0, width, height}; }
};

// The same size and seed give the same picture, padding included, so a background can be made
// again for a later comparison.
Picture noise(int w, int h, std::uint32_t seed, bool someClear = true) {
    Picture p(w, h);
    std::mt19937 rng(seed);
    for (auto& c : p.pixels) {
        c = static_cast<std::uint32_t>(rng());
        // The lowest three bits choose the texel's kind and only the alpha byte is changed, so the
        // choices cannot both fall on one texel: about one in eight turns clear and another one in
        // eight opaque. The rest keep a random alpha.
        if (someClear && (c & 7) == 0) c &= 0x00ffffffu;  // some texels fully clear
        if ((c & 7) == 1) c |= 0xff000000u;              // some opaque
    }
    return p;
}

// With no indices the vertices are taken in threes, as randomTriangles does; otherwise each three
// indices make a triangle.
struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Takes the corners in order round the outline, with uv0 belonging to a and uv1 to c. The two
    // triangles a, b, c and a, c, d share the diagonal from a to c, so every quad also tests a
    // shared edge.
    void quad(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_FPoint d, SDL_Color col, SDL_FPoint uv0 = {0, 0},
              SDL_FPoint uv1 = {1, 1}) {
        // Read before the corners are added, so that the new indices start at this quad's first
        // vertex: the second quad of a mesh gets 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({a, col, uv0});
        vertices.push_back({b, col, {uv1.x, uv0.y}});
        vertices.push_back({c, col, uv1});
        vertices.push_back({d, col, {uv0.x, uv1.y}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    void rect(float x, float y, float w, float h, SDL_Color col, SDL_FPoint uv0 = {0, 0}, SDL_FPoint uv1 = {1, 1}) {
        quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, col, uv0, uv1);
    }
};

// The braces fix the order of the draws as red, green, blue, alpha. An opaque colour takes no draw
// for its alpha, so it moves the generator on by one draw less.
SDL_Color randomColour(std::mt19937& rng, bool opaque = false) {
    std::uniform_int_distribution<int> c(0, 255);
    return {static_cast<Uint8>(c(rng)), static_cast<Uint8>(c(rng)), static_cast<Uint8>(c(rng)),
            static_cast<Uint8>(opaque ? 255 : c(rng))};
}

// The widest difference in any one of the four bytes, not their sum: 0xff000000 against 0xff030100
// gives 3.
int channelGap(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16, 24}) most = std::max(most, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return most;
}

// The pixel loops built for each vector unit this processor has.
struct KernelSet {
    const char* name;
    const soft::detail::Kernels* kernels;
};
// SSE2 is always in the list; AVX2 joins only when its function returns a table rather than null.
// Tests that loop over this therefore cover fewer loops on a processor without it.
std::vector<KernelSet> kernelSets() {
    std::vector<KernelSet> sets{{"SSE2", &soft::detail::sse2Kernels()}};
    if (const soft::detail::Kernels* k = soft::detail::avx2Kernels()) sets.push_back({"AVX2", k});
    return sets;
}

// Draws with the given pixel loops, or drawTriangles' own (null), or the reference.
void draw(Picture& dst, const SDL_Rect& clip, int rowBegin, int rowEnd, const soft::Source* src, const soft::Paint& paint,
          const Mesh& m, const soft::detail::Kernels* kernels = nullptr, bool reference = false) {
    // A null pointer, not a count of zero, is what marks a mesh drawn from its vertices in threes.
    const int* indices = m.indices.empty() ? nullptr : m.indices.data();
    const int vertexCount = static_cast<int>(m.vertices.size()), indexCount = static_cast<int>(m.indices.size());
    // Asked first, so kernels given along with reference are ignored.
    if (reference)
        soft::drawTrianglesReference(dst.image(), clip, rowBegin, rowEnd, src, paint, m.vertices.data(), vertexCount, indices, indexCount);
    else if (kernels)
        soft::detail::drawTrianglesWith(*kernels, dst.image(), clip, rowBegin, rowEnd, src, paint, m.vertices.data(), vertexCount,
                                        indices, indexCount);
    else
        soft::drawTriangles(dst.image(), clip, rowBegin, rowEnd, src, paint, m.vertices.data(), vertexCount, indices, indexCount);
}

// Draws m both ways over the same noise, two triangles at a time (each pair
// from what the reference drew before, so that slight differences do not
// pile up where pieces overlap), and reports where they part by more than
// the tolerance. Where a pixel's centre falls on a border between texels, the
// nearest texel can be either; so without filtering a pixel may also match
// the reference drawn with texture coordinates a hair's breadth to either side.
void expectLikeReference(const Mesh& m, const Picture* texture, bool linear, const soft::Paint& paint,
                         const soft::detail::Kernels* kernels = nullptr, SDL_Rect clip = {0, 0, 96, 80}, int tolerance = 2) {
    // Holds what the reference has drawn so far. Both ways of drawing start each piece from it.
    Picture plain = noise(96, 80, 7, false);
    const soft::Source src = texture ? texture->source(linear) : soft::Source{};
    const std::size_t count = m.indices.empty() ? m.vertices.size() : m.indices.size();
    const float hair = 0.002f;  // of a texel
    // The unmoved coordinates must stay first: plains.front() is taken below as the true reference
    // picture.
    std::vector<SDL_FPoint> nudges{{0, 0}};
    // The four diagonal nudges are divided by the texture's size because coordinates run from 0 to
    // 1 across it: on 13 texels, 0.002 of a texel is about 0.00015. Filtered colours change
    // smoothly across a border, so they need none.
    if (texture && !linear)
        for (float du : {-hair, hair})
            for (float dv : {-hair, hair}) nudges.push_back({du / texture->width, dv / texture->height});
    // Six corners are two triangles, which is one whole quad for meshes built by Mesh::quad. The
    // last piece may be shorter: 13 indices give pieces of 6, 6 and 1.
    for (std::size_t first = 0; first < count; first += 6) {
        Mesh piece;
        if (m.indices.empty()) {
            piece.vertices.assign(m.vertices.begin() + first, m.vertices.begin() + std::min(count, first + 6));
        } else {
            // All vertices are kept, since the indices count from the start of the full list.
            // Cutting the list down would also change which indices are out of range.
            piece.vertices = m.vertices;
            piece.indices.assign(m.indices.begin() + first, m.indices.begin() + std::min(count, first + 6));
        }
        Picture fast = plain;
        draw(fast, clip, 0, fast.height, texture ? &src : nullptr, paint, piece, kernels);
        std::vector<Picture> plains;
        for (SDL_FPoint n : nudges) {
            Mesh nudged = piece;
            for (SDL_Vertex& v : nudged.vertices) v.tex_coord.x += n.x, v.tex_coord.y += n.y;
            plains.push_back(plain);
            draw(plains.back(), clip, 0, plain.height, texture ? &src : nullptr, paint, nudged, nullptr, true);
        }
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < fast.height; ++y)
            for (int x = 0; x < fast.pitch; ++x) {  // the padding past each row's end too
                // One more than the largest gap possible, so the first picture compared always
                // replaces it.
                int g = 256;
                // The best match is chosen pixel by pixel, so neighbouring pixels may agree with
                // different nudges.
                for (Picture& p : plains) g = std::min(g, channelGap(fast.at(x, y), p.at(x, y)));
                if (g > worst) worst = g, wx = x, wy = y;
            }
        // Goes on from the unmoved reference, never from the fast picture or a nudged one. It is
        // also the picture whose pixel the message below prints, so with nudges that pixel may
        // differ by more than the gap reported.
        plain = plains.front();
        // A failure here leaves only this function. The caller's loops go on to the next case, and
        // the SCOPED_TRACE there tells which one failed.
        ASSERT_LE(worst, tolerance) << "triangles from " << first / 3 << " at (" << wx << ", " << wy << "): " << std::hex
                                    << fast.at(wx, wy) << " vs " << plain.at(wx, wy);
    }
}

// Shapes drawn in every blend mode, with and without a texture, filtered and not.
struct ShapeCase {
    const char* name;
    // The generator comes by reference and moves on, so calls sharing one get a different mesh
    // each time.
    std::function<Mesh(std::mt19937&)> make;
};

// Forty small overlapping squares, some of them partly or wholly off the picture.
Mesh particles(std::mt19937& rng) {
    Mesh m;
    std::uniform_real_distribution<float> at(-10, 95), size(3, 30);
    for (int i = 0; i < 40; ++i) {
        const float s = size(rng);
        // C++ leaves the order of these arguments' draws open, so one seed may give other squares
        // under another compiler. The tests allow for that by comparing two drawings of the same
        // mesh rather than stored pixels.
        m.rect(at(rng), at(rng) * 0.8f, s, s, randomColour(rng));
    }
    return m;
}

// Left edges and heights are whole numbers while tops and widths are not, so whole and fractional
// edges meet in the same quad.
Mesh scaledSprites(std::mt19937& rng) {
    Mesh m;
    std::uniform_real_distribution<float> at(-20, 90), size(4, 70), uv(0, 1);
    for (int i = 0; i < 12; ++i) {
        float u0 = uv(rng), u1 = uv(rng), v0 = uv(rng), v1 = uv(rng);
        if (i % 3 == 0) std::swap(u0, u1);  // mirrored
        m.rect(std::round(at(rng)), at(rng), size(rng), std::round(size(rng)), randomColour(rng), {u0, v0}, {u1, v1});
    }
    return m;
}

Mesh unscaledCopies(std::mt19937& rng) {
    // The 13 x 11 texture drawn texel for texel at whole-pixel places, and parts of it.
    Mesh m;
    std::uniform_int_distribution<int> at(-8, 88), part(0, 6);
    const SDL_Color white{255, 255, 255, 255};
    for (int i = 0; i < 10; ++i) {
        const int x = at(rng), y = at(rng), px = part(rng), py = part(rng);
        // The part left is never empty: at the least 13 - 6 - 3 = 4 texels wide and 11 - 6 - 3 = 2
        // high.
        const int w = 13 - px - part(rng) / 2, h = 11 - py - part(rng) / 2;
        // Odd copies are white, which leaves the texels' colours as they are; even ones are
        // tinted. Dividing by 13 and 11 gives one texel to a pixel only on the 13 x 11 texture; on
        // the others the same mesh scales the picture.
        m.rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), i % 2 ? white : randomColour(rng),
               {px / 13.0f, py / 11.0f}, {(px + w) / 13.0f, (py + h) / 11.0f});
    }
    return m;
}

Mesh rotatedQuads(std::mt19937& rng) {
    Mesh m;
    std::uniform_real_distribution<float> at(0, 96), size(3, 40), turn(0, 6.3f);
    for (int i = 0; i < 10; ++i) {
        const float cx = at(rng), cy = at(rng) * 0.8f, s = size(rng), a = turn(rng);
        // Here s is half the side. With no turn c is s and d is 0, so the corners below become the
        // centre plus or minus s; other angles turn the same square about its centre.
        const float c = std::cos(a) * s, d = std::sin(a) * s;
        m.quad({cx - c + d, cy - d - c}, {cx + c + d, cy + d - c}, {cx + c - d, cy + d + c}, {cx - c - d, cy - d + c}, randomColour(rng));
    }
    return m;
}

Mesh colouredStrip(std::mt19937& rng) {
    // Water: a strip of triangles with colours and texture coordinates of their own at every vertex.
    Mesh m;
    std::uniform_real_distribution<float> wave(-4, 4);
    // Thirteen pairs of top and bottom vertices, from x = -6 to x = 102, so the strip runs off
    // both sides of the 96 wide picture.
    for (int i = 0; i <= 12; ++i) {
        const float x = -6 + i * 9.0f;
        m.vertices.push_back({{x, 30 + wave(rng)}, randomColour(rng), {i / 12.0f, 0}});
        m.vertices.push_back({{x, 70 + wave(rng)}, randomColour(rng), {i / 12.0f, 1}});
    }
    // Vertices 2i and 2i + 1 are the top and bottom of column i. Both triangles of a cell wind the
    // same way, opposite to those of Mesh::quad, so the strip tests the other winding too.
    for (int i = 0; i < 12; ++i)
        for (int k : {0, 1, 2, 2, 1, 3}) m.indices.push_back(2 * i + k);
    return m;
}

Mesh randomTriangles(std::mt19937& rng) {
    Mesh m;
    // Corners reach 30 pixels beyond a 96 wide picture, and texture coordinates half a texture
    // beyond either edge, so sampling off the texture is compared as well. The winding is left to
    // chance.
    std::uniform_real_distribution<float> at(-30, 126), uv(-0.5f, 1.5f);
    for (int i = 0; i < 60; ++i) m.vertices.push_back({{at(rng), at(rng)}, randomColour(rng), {uv(rng), uv(rng)}});
    return m;  // no indices: vertices in threes
}

const ShapeCase kShapes[] = {
    {"particles", particles},       {"scaled sprites", scaledSprites}, {"unscaled copies", unscaledCopies},
    {"rotated quads", rotatedQuads}, {"coloured strip", colouredStrip}, {"random triangles", randomTriangles},
};

TEST(SoftRaster, ShapesMatchTheReferenceInEveryMode) {
    // The first must stay 13 x 11, the size unscaledCopies is built for. The last has no neighbour
    // to filter with along x.
    const Picture textures[] = {noise(13, 11, 3), noise(64, 64, 4), noise(1, 6, 5)};
    const char* const textureNames[] = {" small texture", " big texture", " texture one texel wide"};
    const soft::Paint mods[] = {{SDL_BLENDMODE_BLEND, 255, 255, 255, 255}, {SDL_BLENDMODE_BLEND, 200, 90, 255, 128}};
    for (const KernelSet& k : kernelSets()) {
        // Starts again for each kernel set, so all sets are tried on the same meshes.
        std::uint32_t seed = 11;
        for (const ShapeCase& shape : kShapes)
            for (int t = -1; t < 3; ++t)
                for (bool linear : {true, false})
                    for (const soft::Paint& mod : mods)
                        for (SDL_BlendMode blend : kBlends) {
                            // Skipped before the seed is used, so each shape takes 5 untextured
                            // and 60 textured cases, 390 for the six shapes.
                            if (t < 0 && (!linear || mod.a != 255)) continue;  // without a texture these change nothing
                            std::mt19937 rng(seed++);
                            const Mesh m = shape.make(rng);
                            soft::Paint paint = mod;
                            // The blend mode written in mods is only a placeholder; the loop's
                            // mode replaces it.
                            paint.blend = blend;
                            SCOPED_TRACE(std::string(k.name) + " " + shape.name + (t < 0 ? " untextured" : textureNames[t]) +
                                         (linear ? " linear" : " nearest") + " mode " + std::to_string(blend) +
                                         (mod.a != 255 ? " with mods" : ""));
                            expectLikeReference(m, t < 0 ? nullptr : &textures[t], linear, paint, k.kernels);
                        }
    }
}

TEST(SoftRaster, ClipKeepsEveryOtherPixel) {
    const Picture texture = noise(64, 64, 4);
    std::mt19937 rng(5);
    // An ordinary clip, a single column, the last pixel alone, and one of no width, which must let
    // nothing through.
    const SDL_Rect clips[] = {{10, 7, 50, 33}, {0, 0, 1, 80}, {95, 79, 1, 1}, {30, 30, 0, 10}};
    for (const KernelSet& k : kernelSets())
        for (const ShapeCase& shape : kShapes)
            for (const SDL_Rect& clip : clips) {
                SCOPED_TRACE(std::string(k.name) + " " + shape.name + " clip " + std::to_string(clip.x) + "," + std::to_string(clip.y));
                const Mesh m = shape.make(rng);
                expectLikeReference(m, &texture, true, {}, k.kernels, clip);
                Picture p = noise(96, 80, 7, false);
                const Picture before = p;
                const soft::Source src = texture.source(true);
                // No blending, so a stray pixel would most likely show as a changed one. The whole
                // mesh goes in one call here, unlike the pairs of triangles above.
                draw(p, clip, 0, p.height, &src, {SDL_BLENDMODE_NONE}, m, k.kernels);
                // Equality is exact outside the clip. For the clip of no width every x is either
                // below 30 or at least 30, so the whole picture must be unchanged.
                for (int y = 0; y < p.height; ++y)
                    for (int x = 0; x < p.width; ++x)
                        if (x < clip.x || x >= clip.x + clip.w || y < clip.y || y >= clip.y + clip.h) {
                            ASSERT_EQ(p.at(x, y), before.pixels[static_cast<std::size_t>(y) * p.pitch + x]) << x << "," << y;
                        }
            }
}

// Rows must come out the same wherever a band starts, or a picture shared out in bands would show
// seams.
TEST(SoftRaster, BandsOfRowsDrawWhatOneCallDraws) {
    const Picture texture = noise(64, 64, 4);
    std::mt19937 rng(9);
    for (const ShapeCase& shape : kShapes)
        for (int band : {1, 7, 64}) {
            SCOPED_TRACE(std::string(shape.name) + " bands of " + std::to_string(band));
            const Mesh m = shape.make(rng);
            const soft::Source src = texture.source(true);
            const SDL_Rect clip{3, 2, 90, 75};
            Picture whole = noise(96, 80, 7, false), banded = whole;
            draw(whole, clip, 0, whole.height, &src, {}, m);
            // The last band may end below the picture: bands of 7 finish with rows 77 to 84 and
            // bands of 64 with 64 to 128, so a rowEnd past the height has to be accepted.
            for (int y = 0; y < banded.height; y += band) draw(banded, clip, y, y + band, &src, {}, m);
            // Compared without tolerance and with the padding, as both pictures come from the same
            // pixel loops.
            EXPECT_EQ(whole.pixels, banded.pixels);
        }
}

// Adds 10 for every time a pixel is drawn: shared edges must give each pixel to one triangle.
void expectEachPixelOnce(const Mesh& m, int w, int h, const std::function<bool(int, int)>& inside) {
    for (bool reference : {false, true}) {
        // On opaque black one drawing gives 0x0a in each colour, two would give 0x14 and a gap
        // leaves 0, so doubled and missed pixels both show.
        Picture p(96, 80, 0xff000000u);
        draw(p, p.whole(), 0, p.height, nullptr, {SDL_BLENDMODE_ADD}, m, nullptr, reference);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(p.at(x, y), inside(x, y) ? 0xff0a0a0au : 0xff000000u) << x << "," << y << (reference ? " reference" : "");
    }
}

TEST(SoftRaster, SharedEdgesDrawEachPixelOnce) {
    const SDL_Color step{10, 10, 10, 255};
    {
        SCOPED_TRACE("a grid of quads at fractional places");
        Mesh m;
        // A pixel belongs to the quad holding its centre. Pixel 2 has its centre at 2.5, right on
        // the left edge, and counts as inside; 33.3 takes in pixel 32 but not 33. Row 7 has its
        // centre on the shared edge at 7.5 and must go to the lower quad alone.
        const float xs[] = {2.5f, 9.25f, 9.75f, 20.0f, 33.3f}, ys[] = {1.5f, 7.5f, 8.125f, 30.6f};
        for (int i = 0; i + 1 < 5; ++i)
            for (int j = 0; j + 1 < 4; ++j) m.rect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], step);
        expectEachPixelOnce(m, 96, 80, [](int x, int y) { return x >= 2 && x < 33 && y >= 1 && y < 31; });
    }
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "a jittered mesh wound the other way" : "a jittered mesh");
        // Inner vertices moved at random; the outline stays the rectangle [4, 84) x [3, 73).
        std::mt19937 rng(21);
        // Keep this small against the spacing of 10: a vertex moved far enough to turn a triangle
        // over would make it overlap its neighbours, and pixels would rightly be drawn twice.
        std::uniform_real_distribution<float> jitter(-3.4f, 3.4f);
        Mesh m;
        for (int j = 0; j <= 7; ++j)
            for (int i = 0; i <= 8; ++i) {
                const bool edge = i == 0 || i == 8 || j == 0 || j == 7;
                m.vertices.push_back({{4 + i * 10 + (edge ? 0 : jitter(rng)), 3 + j * 10 + (edge ? 0 : jitter(rng))}, step, {0, 0}});
            }
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 8; ++i) {
                // Each row has nine vertices, so a and b are the upper corners of a cell and c and
                // d the lower ones.
                const int a = j * 9 + i, b = a + 1, c = a + 9, d = a + 10;
                const int tri[6] = {a, b, d, a, d, c};
                // Read backwards, the six indices give the same two triangles with both windings
                // turned round.
                for (int k = 0; k < 6; ++k) m.indices.push_back(reversed ? tri[5 - k] : tri[k]);
            }
        expectEachPixelOnce(m, 96, 80, [](int x, int y) { return x >= 4 && x < 84 && y >= 3 && y < 73; });
    }
}

TEST(SoftRaster, EdgesThroughPixelCentresGoToOneSide) {
    // A fan from a pixel centre, its spokes at slopes that cross other centres exactly.
    const SDL_Color step{10, 10, 10, 255};
    Mesh m;
    m.vertices.push_back({{40.5f, 40.5f}, step, {0, 0}});
    // The spoke to (60.5, 50.5) drops one pixel in every two and so meets centres such as (42.5,
    // 41.5). The point (40, 78) is off the centres on purpose of variety in slopes.
    const SDL_FPoint rim[] = {{60.5f, 50.5f}, {50.5f, 70.5f}, {40, 78},     {20.5f, 60.5f}, {10.5f, 45.5f},
                              {12.5f, 20.5f}, {30.5f, 0.5f},  {55.5f, 10.5f}, {88.5f, 22.5f}, {90.5f, 40.5f}};
    const int n = static_cast<int>(std::size(rim));
    for (const SDL_FPoint& q : rim) m.vertices.push_back({q, step, {0, 0}});
    // The remainder joins the last rim point back to the first, closing the fan: for i = 9 the
    // corners are 0, 10 and 1.
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1 + i, 1 + (i + 1) % n}) m.indices.push_back(k);
    Picture fast(96, 80, 0xff000000u), plain = fast;
    draw(fast, fast.whole(), 0, fast.height, nullptr, {SDL_BLENDMODE_ADD}, m);
    draw(plain, plain.whole(), 0, plain.height, nullptr, {SDL_BLENDMODE_ADD}, m, nullptr, true);
    EXPECT_EQ(fast.pixels, plain.pixels);
    int drawn = 0;
    for (std::uint32_t px : plain.pixels) {
        // At most one drawing for each pixel, which includes pixel (40, 40), where all ten
        // triangles meet.
        ASSERT_TRUE(px == 0xff000000u || px == 0xff0a0a0au) << std::hex << px;
        drawn += px != 0xff000000u;
    }
    // Without this, two pictures left black would pass everything above.
    EXPECT_GT(drawn, 2000);
}

TEST(SoftRaster, HandWorkedTexels) {
    // Red grows along x (0, 200), green along y (0, 100), blue 40, opaque.
    Picture texture(2, 2);
    texture.at(0, 0) = 0xff000028u;
    texture.at(1, 0) = 0xffc80028u;
    texture.at(0, 1) = 0xff006428u;
    texture.at(1, 1) = 0xffc86428u;
    const soft::Paint none{SDL_BLENDMODE_NONE};
    for (bool linear : {true, false}) {
        Picture p(6, 6, 0x12345678u);
        Mesh m;
        // Two texels over two pixels put each pixel's centre on a texel's centre, so filtering
        // must return the texel itself and both settings share the same expected values.
        m.rect(1, 2, 2, 2, {255, 255, 255, 255});
        const soft::Source src = texture.source(linear);
        draw(p, p.whole(), 0, 6, &src, none, m);
        EXPECT_EQ(p.at(1, 2), texture.at(0, 0));
        EXPECT_EQ(p.at(2, 2), texture.at(1, 0));
        EXPECT_EQ(p.at(1, 3), texture.at(0, 1));
        EXPECT_EQ(p.at(2, 3), texture.at(1, 1));
        // Pixels just left of, right of and below the quad must keep the background.
        EXPECT_EQ(p.at(0, 2), 0x12345678u);
        EXPECT_EQ(p.at(3, 3), 0x12345678u);
        EXPECT_EQ(p.at(1, 4), 0x12345678u);
    }
    // Twice the size, filtered: a quarter texel from the clamped edges.
    Picture p(4, 4);
    Mesh m;
    m.rect(0, 0, 4, 4, {255, 255, 255, 255});
    const soft::Source src = texture.source(true);
    draw(p, p.whole(), 0, 4, &src, none, m);
    // Pixel x samples at (x + 0.5) / 2 - 0.5 texels: -0.25, 0.25, 0.75 and 1.25. The outer two are
    // held at the edge texels, 0 and 200; the inner two mix to 0.25 * 200 = 50 and 0.75 * 200 =
    // 150. Green goes the same way with 100.
    const std::uint32_t red[4] = {0, 50, 150, 200}, green[4] = {0, 25, 75, 100};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(p.at(x, y), 0xff000028u | red[x] << 16 | green[y] << 8) << x << "," << y;
}

TEST(SoftRaster, HandWorkedBlends) {
    // Source (200, 100, 0) at alpha 128 over (32, 64, 96) at alpha 200.
    struct Case {
        SDL_BlendMode blend;
        std::uint32_t expected;
    };
    // Red worked through: BLEND gives 200 * 128/255 + 32 * 127/255 = 116 (0x74), ADD 100 + 32 =
    // 132 (0x84), MOD 200 * 32/255 = 25 (0x19), and MUL that 25 plus 32 * 127/255 = 41 (0x29).
    // Only NONE and BLEND change the alpha, BLEND to 128 + 200 * 127/255 = 228 (0xe4).
    const Case cases[] = {{SDL_BLENDMODE_NONE, 0x80c86400u},  {SDL_BLENDMODE_BLEND, 0xe4745230u}, {SDL_BLENDMODE_ADD, 0xc8847260u},
                          {SDL_BLENDMODE_MOD, 0xc8191900u},   {SDL_BLENDMODE_MUL, 0xc8293930u}};
    const Picture white(1, 1, 0xffffffffu);
    for (const Case& c : cases)
        for (bool textured : {false, true}) {
            SCOPED_TRACE(std::to_string(c.blend) + (textured ? " textured" : ""));
            Picture p(3, 3, 0xc8204060u);
            Mesh m;
            // The source colour comes from the paint's mods when textured and from the vertices
            // when not. The mods are passed both times, so the untextured results also show that
            // they are ignored without a texture; applied twice, red would fall to 157.
            m.rect(0, 0, 3, 3, textured ? SDL_Color{255, 255, 255, 255} : SDL_Color{200, 100, 0, 128});
            const soft::Source src = white.source(true);
            draw(p, p.whole(), 0, 3, textured ? &src : nullptr, {c.blend, 200, 100, 0, 128}, m);
            EXPECT_EQ(p.at(1, 1), c.expected) << std::hex << p.at(1, 1);
        }
}

TEST(SoftRaster, TrianglesThatDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        SDL_FPoint a, b, c;
        // One coordinate for all three corners. The case that sets it has a sound triangle across
        // the picture, so only the coordinate can be what stops it.
        SDL_FPoint uv = {0.5f, 0.5f};
    };
    const Case cases[] = {
        {"a line", {0, 0}, {50, 40}, {100, 80}},
        {"a point", {20, 20}, {20, 20}, {20, 20}},
        {"not a number", {0, 0}, {nan, 0}, {0, 80}},
        {"infinite", {0, 0}, {90, 0}, {0, -inf}},
        {"texture coordinate not a number", {0, 0}, {90, 0}, {0, 80}, {nan, 0}},
        {"beyond the largest coordinate", {0, 0}, {2e15f, 0}, {0, 80}},
        {"outside the picture", {-50, -50}, {-10, -50}, {-10, -1}},
    };
    const Picture texture = noise(8, 8, 1);
    const soft::Source src = texture.source(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh m;
        for (SDL_FPoint q : {c.a, c.b, c.c}) m.vertices.push_back({q, {255, 255, 255, 255}, c.uv});
        Picture p = noise(96, 80, 2);
        const Picture before = p;
        // Without blending, over noise, a drawn triangle would replace pixels and fail the exact
        // comparison.
        draw(p, p.whole(), 0, p.height, &src, {SDL_BLENDMODE_NONE}, m);
        EXPECT_EQ(p.pixels, before.pixels);
    }
}

TEST(SoftRaster, HugeCoordinatesAndIndicesOutOfRange) {
    const Picture texture = noise(16, 16, 1);
    const SDL_Color c{200, 30, 60, 255};
    {
        SCOPED_TRACE("a triangle a billion pixels wide covers the picture");
        Mesh m;
        m.vertices = {{{-1e9f, -1e9f}, c, {0, 0}}, {{1e9f, -1e9f}, c, {1, 0}}, {{0, 1e9f}, c, {0.5f, 1}}};
        Picture p(96, 80);
        draw(p, p.whole(), 0, p.height, nullptr, {SDL_BLENDMODE_NONE}, m);
        // Two opposite corners and a pixel near the middle; 0xffc81e3c is the opaque colour (200,
        // 30, 60).
        for (std::uint32_t px : {p.at(0, 0), p.at(95, 79), p.at(40, 40)}) EXPECT_EQ(px, 0xffc81e3cu);
        for (const KernelSet& k : kernelSets()) expectLikeReference(m, &texture, true, {SDL_BLENDMODE_BLEND}, k.kernels);
    }
    {
        SCOPED_TRACE("a sliver reaching far out crosses the picture where it should");
        Mesh m;
        // Near the picture the edges lie almost level, at y = 15 and y = 40, halfway along sides
        // 6e8 pixels wide. A small error in the slope would shift them visibly.
        m.vertices = {{{-3e8f, 10}, c, {0, 0}}, {{3e8f, 20}, c, {1, 0}}, {{-3e8f, 60}, c, {0, 1}}};
        for (const KernelSet& k : kernelSets()) expectLikeReference(m, &texture, true, {SDL_BLENDMODE_BLEND}, k.kernels);
    }
    {
        SCOPED_TRACE("only the triangles with a bad index are left out");
        Mesh m;
        m.rect(10, 10, 30, 30, c);
        m.rect(50, 10, 30, 30, c);
        // Places 4, 7 and 10 fall in three different triangles, leaving only the first whole. With
        // eight vertices, 8 is the smallest index out of range.
        m.indices[4] = 99;
        m.indices[7] = 8;
        m.indices[10] = -1;
        m.indices.push_back(0);  // a lone index at the end: no triangle
        Picture p(96, 80);
        draw(p, p.whole(), 0, p.height, nullptr, {SDL_BLENDMODE_NONE}, m);
        EXPECT_EQ(p.at(15, 35), 0u);            // first quad's lower triangle: index 99
        EXPECT_EQ(p.at(35, 15), 0xffc81e3cu);  // first quad's upper triangle
        EXPECT_EQ(p.at(60, 15), 0u);          // second quad's upper triangle: index 8
        EXPECT_EQ(p.at(55, 35), 0u);          // second quad's lower triangle: index -1
        // The reference must leave out the same triangles. The lone index arrives there as a piece
        // of its own, with no full triangle in it.
        expectLikeReference(m, nullptr, true, {SDL_BLENDMODE_NONE});
    }
}

}  // namespace
