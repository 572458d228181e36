// Our own triangle drawing, one thread, into a 1920 x 1080 picture: what a
// frame of the game asks of it. ns_px is the time per pixel drawn; the
// argument picks the pixel loops (0: the processor's best, 1: SSE2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "app/soft_raster.h"

namespace {

// Times triangle drawing by handing ready-made vertex and index lists to drawTrianglesWith. Each
// benchmark builds its texture and its Quads once, outside the timing, and passes them to run(),
// which owns the picture, picks the pixel loops and holds the timed loop. The random generators
// have fixed seeds, so arguments 0 and 1 draw the same geometry and their times can be compared.
// Quads also tallies the pixels covered, which run() turns into the time per pixel.
constexpr int kWidth = 1920, kHeight = 1080;

struct Texture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    // The Source points into this texture's pixels, so the Texture must outlive it and the vector
    // must not be resized meanwhile. Width is passed twice because the rows are packed without
    // padding.
    soft::Source source(bool linear = true) const { return {pixels.data(), width, height, width, linear}; }
};

Texture noiseTexture(int w, int h, std::uint32_t seed) {
    Texture t{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    std::mt19937 rng(seed);
    // Forces alpha to 255, so any see-through effect with these textures comes from the vertex
    // colour.
    for (auto& c : t.pixels) c = static_cast<std::uint32_t>(rng()) | 0xff000000u;
    return t;
}

// A round dot, clear at its rim, as the particles' texture.
Texture dotTexture(int size) {
    Texture t{size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the centre to the middle of the pixel, in radii. At size 64, pixel
            // (32, 32) gives 0.022 and alpha 249; corner (0, 0) gives 1.39, which the clamp turns
            // into alpha 0.
            const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) / (size / 2.0);
            const auto a = static_cast<std::uint32_t>(std::clamp(1.0 - r, 0.0, 1.0) * 255.0);
            // The colour stays white even where alpha is 0, so filtering between texels brings no
            // dark fringe to the rim.
            t.pixels[static_cast<std::size_t>(y) * size + x] = a << 24 | 0xffffffu;
        }
    return t;
}

struct Quads {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    double pixels = 0;  // drawn, near enough: the area on the picture
    void add(float x, float y, float w, float h, SDL_Color c, SDL_FPoint uv0 = {0, 0}, SDL_FPoint uv1 = {1, 1}) {
        // Indices count from the start of the whole list, so a second quad gets 4, 5, 6, 4, 6, 7.
        const int b = static_cast<int>(vertices.size());
        vertices.push_back({{x, y}, c, uv0});
        vertices.push_back({{x + w, y}, c, {uv1.x, uv0.y}});
        vertices.push_back({{x + w, y + h}, c, uv1});
        vertices.push_back({{x, y + h}, c, {uv0.x, uv1.y}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(b + k);
        // Only the part inside the picture counts: x = -100 with w = 128 leaves 28 columns. A quad
        // wholly outside adds 0, as both ends clamp to the same edge. Overlapping quads are each
        // counted in full.
        const double cw = std::clamp<double>(x + w, 0, kWidth) - std::clamp<double>(x, 0, kWidth);
        const double ch = std::clamp<double>(y + h, 0, kHeight) - std::clamp<double>(y, 0, kHeight);
        pixels += cw * ch;
    }
};

void run(benchmark::State& state, const Quads& q, const soft::Source* src, SDL_BlendMode blend) {
    // Filled once and not cleared between iterations, so blended draws land on the result of the
    // iteration before.
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(kWidth) * kHeight, 0xff203040u);
    const soft::Image dst{screen.data(), kWidth, kHeight, kWidth};
    const SDL_Rect clip{0, 0, kWidth, kHeight};
    const soft::Paint paint{blend};
    // Argument 0: the pixel loops drawTriangles picks for this processor; 1: the SSE2 ones.
    const soft::detail::Kernels& kernels = state.range(0) ? soft::detail::sse2Kernels() : soft::detail::bestKernels();
    // Compares addresses, not contents: where bestKernels() returns the SSE2 set itself, both
    // arguments are labelled SSE2.
    state.SetLabel(&kernels == &soft::detail::sse2Kernels() ? "SSE2" : "AVX2");
    for (auto _ : state) {
        soft::detail::drawTrianglesWith(kernels, dst, clip, 0, kHeight, src, paint, q.vertices.data(),
                                        static_cast<int>(q.vertices.size()), q.indices.data(), static_cast<int>(q.indices.size()));
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    // The rate flag multiplies by the iterations and divides by the time; the invert flag turns
    // that into time per pixel, and 1e-9 makes it nanoseconds. A full picture of 2,073,600 pixels
    // drawn in 1 ms gives about 0.48.
    state.counters["ns_px"] = benchmark::Counter(q.pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["Mpx"] = q.pixels * 1e-6;
}

void BM_Particles5000(benchmark::State& state) {
    const Texture dot = dotTexture(64);
    const soft::Source src = dot.source();
    Quads q;
    std::mt19937 rng(1);
    // The 22 is the mean size, so a dot of 26 can hang up to 4 pixels over the right or bottom
    // edge. The 5,000 dots cover about 2.4 million pixels, a little more than one full picture.
    std::uniform_real_distribution<float> x(0, kWidth - 22), y(0, kHeight - 22), size(18, 26);
    std::uniform_int_distribution<int> c(0, 255), a(40, 230);
    for (int i = 0; i < 5000; ++i) {
        const float s = size(rng);
        q.add(x(rng), y(rng), s, s, {static_cast<Uint8>(c(rng)), static_cast<Uint8>(c(rng)), static_cast<Uint8>(c(rng)), static_cast<Uint8>(a(rng))});
    }
    run(state, q, &src, SDL_BLENDMODE_BLEND);
}
BENCHMARK(BM_Particles5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WorldScaledUp(benchmark::State& state) {
    const Texture world = noiseTexture(1280, 720, 2);
    const soft::Source src = world.source();
    Quads q;
    // Stretches 1280 x 720 by 1.5 both ways, so texels and pixels do not line up.
    q.add(0, 0, kWidth, kHeight, {255, 255, 255, 255});
    run(state, q, &src, SDL_BLENDMODE_NONE);
}
BENCHMARK(BM_WorldScaledUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Sprites300(benchmark::State& state) {
    const Texture sheet = noiseTexture(256, 256, 3);
    const soft::Source src = sheet.source();
    Quads q;
    std::mt19937 rng(4);
    // Sides run from 128 to 512 pixels, so sprites can cross all four edges of the picture and
    // need clipping.
    std::uniform_real_distribution<float> x(-100, kWidth - 200), y(-100, kHeight - 200), scale(0.5f, 2.0f);
    for (int i = 0; i < 300; ++i) {
        const float s = scale(rng);
        q.add(x(rng), y(rng), 256 * s, 256 * s, {255, 255, 255, 255});
    }
    run(state, q, &src, SDL_BLENDMODE_BLEND);
}
BENCHMARK(BM_Sprites300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FillHalfAlpha(benchmark::State& state) {
    Quads q;
    // With a null source the vertex colour alone is drawn; alpha 128 of 255 is about half.
    q.add(0, 0, kWidth, kHeight, {10, 20, 30, 128});
    run(state, q, nullptr, SDL_BLENDMODE_BLEND);
}
BENCHMARK(BM_FillHalfAlpha)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CopyUnscaled(benchmark::State& state) {
    const Texture picture = noiseTexture(kWidth, kHeight, 5);
    const soft::Source src = picture.source();
    Quads q;
    q.add(0, 0, kWidth, kHeight, {255, 255, 255, 255});
    run(state, q, &src, SDL_BLENDMODE_NONE);
}
BENCHMARK(BM_CopyUnscaled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BlendUnscaled(benchmark::State& state) {
    const Texture picture = noiseTexture(kWidth, kHeight, 6);
    const soft::Source src = picture.source();
    Quads q;
    // The texture is opaque, so the vertex alpha of 200 is what makes this a real blend, at about
    // 78%.
    q.add(0, 0, kWidth, kHeight, {255, 255, 255, 200});
    run(state, q, &src, SDL_BLENDMODE_BLEND);
}
BENCHMARK(BM_BlendUnscaled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Rotated sprites and a water strip take the general path, triangle by triangle.
void BM_RotatedSprites300(benchmark::State& state) {
    const Texture sheet = noiseTexture(256, 256, 7);
    const soft::Source src = sheet.source();
    Quads q;
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> x(100, kWidth - 100), y(100, kHeight - 100), turn(0, 6.28f), size(40, 160);
    for (int i = 0; i < 300; ++i) {
        // s is half the side; c and d are the cosine and sine scaled by it. At angle 0, c = s and
        // d = 0, so the corners are the centre plus or minus s, starting at the top left as in
        // Quads::add.
        const float cx = x(rng), cy = y(rng), s = size(rng), a = turn(rng), c = std::cos(a) * s, d = std::sin(a) * s;
        const int b = static_cast<int>(q.vertices.size());
        const SDL_Color w{255, 255, 255, 255};
        q.vertices.push_back({{cx - c + d, cy - d - c}, w, {0, 0}});
        q.vertices.push_back({{cx + c + d, cy + d - c}, w, {1, 0}});
        q.vertices.push_back({{cx + c - d, cy + d + c}, w, {1, 1}});
        q.vertices.push_back({{cx - c - d, cy - d + c}, w, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) q.indices.push_back(b + k);
        // The side is 2s, so s = 40 adds 6,400 pixels. This is the full area, without the clamp to
        // the picture that add() applies.
        q.pixels += 4.0 * s * s;
    }
    run(state, q, &src, SDL_BLENDMODE_BLEND);
}
BENCHMARK(BM_RotatedSprites300)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
