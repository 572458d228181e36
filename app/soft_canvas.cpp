#include "soft_canvas.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <utility>
#include <unordered_set>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "soft_raster.h"

struct CanvasTexture {
    int w = 0, h = 0;
    SDL_TextureAccess access = SDL_TEXTUREACCESS_STATIC;
    std::vector<std::uint32_t> pixels;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    bool linear = false;
    // The batch that last gathered a draw reading or writing it.
    std::uint64_t usedBy = 0;
};

// Named: the drawing library's sources are compiled in batches, where file-local names meet.
namespace soft_gather {

constexpr int kLargest = 16384;
constexpr int kMaxThreads = 64;
// Draws of at most this many triangles go to every band their whole extent
// touches; larger ones are sorted triangle by triangle.
constexpr int kWholeDrawTriangles = 4;

struct Clip {
    bool on = false;
    SDL_Rect rect{0, 0, 0, 0};
};

struct Draw {
    bool clear = false;
    std::uint32_t colour = 0;  // clear's
    SDL_Rect clip{0, 0, 0, 0};
    bool textured = false;
    soft::Source src;
    soft::Paint paint;
    std::uint32_t vertexFirst = 0, vertexCount = 0;
    std::uint32_t indexFirst = 0, indexCount = 0;
};

// A draw's part in one band: its own indices, or those sorted into the band.
struct Item {
    std::uint32_t draw;
    std::uint32_t first;
    std::uint32_t count;
    bool sorted;
};

struct Band {
    std::vector<Item> items;
    std::vector<int> indices;
};

bool blendKnown(SDL_BlendMode m) {
    return m == SDL_BLENDMODE_NONE || m == SDL_BLENDMODE_BLEND || m == SDL_BLENDMODE_ADD || m == SDL_BLENDMODE_MOD ||
           m == SDL_BLENDMODE_MUL;
}

// SDL's renderers read the hint each time a texture is made.
bool linearFromHint() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    if (!hint || SDL_strcasecmp(hint, "nearest") == 0) return false;
    if (SDL_strcasecmp(hint, "linear") == 0 || SDL_strcasecmp(hint, "best") == 0) return true;
    return SDL_atoi(hint) != SDL_ScaleModeNearest;
}

int machineThreads() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = 1;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) n = CPU_COUNT(&set);
    return std::clamp(n, 1, 8);
}

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A float pixel coordinate rounded as SDL rounds a line's ends, kept where
// SDL's clipping of the line to the target does not overflow.
int roundedCoordinate(float v) { return static_cast<int>(std::lround(std::clamp(v, -20000.0f, 20000.0f))); }

SDL_Vertex vertex(float x, float y, SDL_Color c, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

}  // namespace soft_gather

using namespace soft_gather;

struct SoftCanvas::State {
    // ---- targets
    struct Screen {
        std::uint32_t* pixels = nullptr;
        int w = 0, h = 0;
        int pitch = 0;  // pixels
        std::vector<std::uint32_t> own;
    } screen;
    CanvasTexture* target = nullptr;
    Clip screenClip, textureClip;
    SDL_Color drawColour{0, 0, 0, 255};
    std::unordered_set<CanvasTexture*> textures;

    // ---- the batch being gathered: draws into one target
    std::uint64_t serial = 1;
    bool batchOpen = false;
    bool readsTarget = false;  // one thread draws such a batch, band after band
    // The batch the threads draw: handed over whole, so that the next one can
    // be gathered meanwhile (see submit()).
    struct Drawing {
        soft::Image image;
        int bandRows = 0, bandCount = 0;
        std::vector<Draw> draws;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Band> bands;
    } drawing;
    bool inFlight = false;  // the threads are drawing `drawing`, and nobody waits for them yet
    std::uint64_t inFlightSerial = 0;
    void (*afterDrawn)(void*) = nullptr;  // called once the batch in flight is drawn
    void* afterDrawnWith = nullptr;
    CanvasTexture* batchTarget = nullptr;
    soft::Image image;
    int bandShift = 0, bandRows = 0, bandCount = 0;
    std::vector<Draw> draws;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Band> bands;
    // Sorting a draw's triangles into bands: each one's first and last band, and how many each band takes.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> spans;
    std::vector<std::uint32_t> counts;
    std::vector<int*> cursors;

    // ---- the threads: a generation in the high half of the ticket, the next band in the low half
    int threads = 1;
    std::vector<std::thread> workers;
    std::atomic<std::uint64_t> ticket{0};
    std::atomic<int> jobBands{0};
    std::atomic<int> bandsDone{0};
    std::atomic<int> sleepers{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable wake;

    explicit State(int wanted) {
        threads = wanted <= 0 ? machineThreads() : std::min(wanted, kMaxThreads);
        for (int i = 1; i < threads; ++i) workers.emplace_back([this] { workerLoop(); });
    }

    ~State() {
        flush();
        {
            std::lock_guard<std::mutex> lock(mutex);
            stop.store(true);
        }
        wake.notify_all();
        for (std::thread& t : workers) t.join();
        for (CanvasTexture* t : textures) delete t;
    }

    // ---- targets
    int targetW() const { return target ? target->w : screen.w; }
    int targetH() const { return target ? target->h : screen.h; }
    Clip& clip() { return target ? textureClip : screenClip; }

    // The clip as drawn: within the target; false when nothing can be drawn.
    bool drawClip(SDL_Rect& out) {
        const SDL_Rect area{0, 0, targetW(), targetH()};
        if (area.w <= 0 || area.h <= 0) return false;
        const Clip& c = clip();
        if (!c.on) {
            out = area;
            return true;
        }
        return SDL_IntersectRect(&c.rect, &area, &out) == SDL_TRUE;
    }

    bool usedByBatch(const CanvasTexture* t) const { return batchOpen && t->usedBy == serial; }

    // ---- gathering
    // A new draw into the current target, the batch drawn first if it was for another.
    Draw& beginDraw(const SDL_Rect& drawClip) {
        if (batchOpen && batchTarget != target) flush();
        if (!batchOpen) openBatch();
        Draw& d = draws.emplace_back();
        d.clip = drawClip;
        d.vertexFirst = static_cast<std::uint32_t>(vertices.size());
        d.indexFirst = static_cast<std::uint32_t>(indices.size());
        return d;
    }

    void openBatch() {
        batchOpen = true;
        batchTarget = target;
        if (target) {
            target->usedBy = serial;
            image = {target->pixels.data(), target->w, target->h, target->w};
        } else {
            image = {screen.pixels, screen.w, screen.h, screen.pitch};
        }
        // Many more bands than threads, so that they share the work out evenly.
        // Rows a power of two, so that a row's band is a shift away.
        bandShift = 15;  // one band: taller than any target
        if (threads > 1) {
            const int rows = std::max(1, image.height / (4 * threads));
            bandShift = std::clamp(static_cast<int>(std::lround(std::log2(rows))), 4, 6);
        }
        bandRows = 1 << bandShift;
        bandCount = (image.height + bandRows - 1) >> bandShift;
        if (static_cast<int>(bands.size()) < bandCount) bands.resize(bandCount);
    }

    void useSource(Draw& d, CanvasTexture* t) {
        d.textured = true;
        d.src = {t->pixels.data(), t->w, t->h, t->w, t->linear};
        t->usedBy = serial;
        // A texture drawn into itself: bands would read rows that other threads write.
        if (t == batchTarget) readsTarget = true;
    }

    // Sorts the draw just gathered into the bands its triangles touch.
    void endDraw() {
        const std::uint32_t di = static_cast<std::uint32_t>(draws.size() - 1);
        Draw& d = draws[di];
        d.vertexCount = static_cast<std::uint32_t>(vertices.size()) - d.vertexFirst;
        d.indexCount = static_cast<std::uint32_t>(indices.size()) - d.indexFirst;
        if (d.indexCount == 0) {
            draws.pop_back();
            return;
        }
        const float top = static_cast<float>(d.clip.y), bottom = static_cast<float>(d.clip.y + d.clip.h);
        const SDL_Vertex* v = vertices.data() + d.vertexFirst;
        const int* ix = indices.data() + d.indexFirst;
        // Rows a span of y may touch, generously: drawTriangles keeps to the rows it is given.
        auto bandsOf = [&](float lo, float hi, int& b0, int& b1) {
            lo = std::max(lo - 1.0f, top);
            hi = std::min(hi + 1.0f, bottom - 1.0f);
            if (!(lo <= hi)) return false;
            b0 = static_cast<int>(lo) >> bandShift;
            b1 = std::min(static_cast<int>(hi) >> bandShift, bandCount - 1);
            return true;
        };
        const std::uint32_t triangles = d.indexCount / 3;
        int b0, b1;
        if (triangles <= kWholeDrawTriangles || bandCount == 1) {
            float lo = std::numeric_limits<float>::infinity(), hi = -lo;
            for (std::uint32_t i = 0; i < d.indexCount; ++i) {
                const float y = v[ix[i]].position.y;
                if (y < lo) lo = y;
                if (y > hi) hi = y;
            }
            if (!bandsOf(lo, hi, b0, b1)) {
                draws.pop_back();
                return;
            }
            for (int b = b0; b <= b1; ++b) bands[b].items.push_back({di, d.indexFirst, d.indexCount, false});
            return;
        }
        // Counted first, then each band's triangles written at once: one item a band.
        spans.resize(triangles);
        counts.assign(bandCount, 0);
        for (std::uint32_t t = 0; t < triangles; ++t) {
            const int* tri = ix + 3 * t;
            const float y0 = v[tri[0]].position.y, y1 = v[tri[1]].position.y, y2 = v[tri[2]].position.y;
            if (!bandsOf(std::min({y0, y1, y2}), std::max({y0, y1, y2}), b0, b1)) {
                spans[t] = {1, 0};
                continue;
            }
            spans[t] = {static_cast<std::uint16_t>(b0), static_cast<std::uint16_t>(b1)};
            for (int b = b0; b <= b1; ++b) ++counts[b];
        }
        cursors.resize(bandCount);
        bool any = false;
        for (int b = 0; b < bandCount; ++b) {
            if (!counts[b]) continue;
            Band& band = bands[b];
            const std::size_t first = band.indices.size();
            band.items.push_back({di, static_cast<std::uint32_t>(first), 3 * counts[b], true});
            band.indices.resize(first + 3 * static_cast<std::size_t>(counts[b]));
            cursors[b] = band.indices.data() + first;
            any = true;
        }
        if (!any) {
            draws.pop_back();
            return;
        }
        for (std::uint32_t t = 0; t < triangles; ++t) {
            const int* tri = ix + 3 * t;
            for (int b = spans[t].first; b <= spans[t].second; ++b) {
                int* out = cursors[b];
                out[0] = tri[0];
                out[1] = tri[1];
                out[2] = tri[2];
                cursors[b] = out + 3;
            }
        }
    }

    void addQuad(float x0, float y0, float x1, float y1, SDL_Color c, float u0 = 0, float v0 = 0, float u1 = 0,
                 float v1 = 0) {
        const int base = static_cast<int>(vertices.size() - draws.back().vertexFirst);
        vertices.push_back(vertex(x0, y0, c, u0, v0));
        vertices.push_back(vertex(x1, y0, c, u1, v0));
        vertices.push_back(vertex(x1, y1, c, u1, v1));
        vertices.push_back(vertex(x0, y1, c, u0, v1));
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }

    // ---- drawing
    void drawBand(int b) {
        const Drawing& w = drawing;
        const soft::Image& image = w.image;
        const int row0 = b * w.bandRows, row1 = std::min(image.height, row0 + w.bandRows);
        const Band& band = w.bands[b];
        for (const Item& it : band.items) {
            const Draw& d = w.draws[it.draw];
            if (d.clear) {
                for (int y = row0; y < row1; ++y) {
                    std::uint32_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch;
                    std::fill(row, row + image.width, d.colour);
                }
                continue;
            }
            const int* ix = it.sorted ? band.indices.data() + it.first : w.indices.data() + it.first;
            soft::drawTriangles(image, d.clip, row0, row1, d.textured ? &d.src : nullptr, d.paint,
                                w.vertices.data() + d.vertexFirst, static_cast<int>(d.vertexCount), ix,
                                static_cast<int>(it.count));
        }
    }

    void work(std::uint64_t generation) {
        for (;;) {
            std::uint64_t t = ticket.load(std::memory_order_acquire);
            if ((t >> 32) != generation) return;
            const int b = static_cast<int>(t & 0xffffffffu);
            if (b >= jobBands.load(std::memory_order_relaxed)) return;
            if (!ticket.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel)) continue;
            drawBand(b);
            bandsDone.fetch_add(1, std::memory_order_release);
        }
    }

    void workerLoop() {
        using Clock = std::chrono::steady_clock;
        std::uint64_t seen = 0;
        for (;;) {
            auto fresh = [&] { return stop.load() || (ticket.load() >> 32) != seen; };
            // Batches come in bursts within a frame: spin a little before sleeping.
            const Clock::time_point until = Clock::now() + std::chrono::microseconds(200);
            bool ready = false;
            for (int i = 0; !ready; ++i) {
                ready = fresh();
                if (!ready && (i & 63) == 63 && Clock::now() > until) break;
                if (!ready) cpuRelax();
            }
            if (!ready) {
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    sleepers.fetch_add(1);
                    wake.wait(lock, fresh);
                    sleepers.fetch_sub(1);
                }
                // Each wakes the next, so that the drawing thread pays for one wake-up only.
                wakeOne();
            }
            if (stop.load()) return;
            seen = ticket.load() >> 32;
            work(seen);
        }
    }

    void wakeOne() {
        if (sleepers.load() == 0) return;
        // Taken and left only so that no worker is between its last look and its sleep.
        { std::lock_guard<std::mutex> lock(mutex); }
        wake.notify_one();
    }

    // Draws everything gathered and waits for it.
    void flush() { start(true); }

    // Hands the gathered batch to the threads; with wait, draws it with them
    // and returns when it is drawn. Without, returns at once: the batch is in
    // flight until settle(), which every later drawing, and every look at
    // pixels, goes through first.
    void start(bool wait) {
        settle();
        if (!batchOpen) return;
        if (draws.empty() || !image.pixels) {
            resetBatch();
            return;
        }
        drawing.image = image;
        drawing.bandRows = bandRows;
        drawing.bandCount = bandCount;
        std::swap(drawing.draws, draws);
        std::swap(drawing.vertices, vertices);
        std::swap(drawing.indices, indices);
        // What comes back was emptied when its batch was drawn; the next batch sizes it.
        std::swap(drawing.bands, bands);
        const bool alone = workers.empty() || bandCount == 1 || readsTarget;
        const std::uint64_t drawn = serial;
        batchOpen = false;
        readsTarget = false;
        ++serial;
        if (alone) {
            for (int b = 0; b < drawing.bandCount; ++b) drawBand(b);
            emptyDrawing();
            return;
        }
        jobBands.store(drawing.bandCount, std::memory_order_relaxed);
        bandsDone.store(0, std::memory_order_relaxed);
        const std::uint64_t generation = (ticket.load() >> 32) + 1;
        ticket.store(generation << 32);
        wakeOne();
        inFlight = true;
        inFlightSerial = drawn;
        if (wait) {
            work(generation);
            settle();
        }
    }

    // Waits for the batch in flight, if any, helping to draw it.
    void settle() {
        if (!inFlight) return;
        work(ticket.load() >> 32);
        for (int i = 0; bandsDone.load(std::memory_order_acquire) < drawing.bandCount; ++i) {
            if ((i & 1023) == 1023)
                std::this_thread::yield();
            else
                cpuRelax();
        }
        inFlight = false;
        emptyDrawing();
        if (void (*after)(void*) = afterDrawn) {
            afterDrawn = nullptr;
            after(afterDrawnWith);
        }
    }

    void emptyDrawing() {
        for (Band& b : drawing.bands) {
            b.items.clear();
            b.indices.clear();
        }
        drawing.draws.clear();
        drawing.vertices.clear();
        drawing.indices.clear();
    }

    void resetBatch() {
        for (int b = 0; b < bandCount; ++b) {
            bands[b].items.clear();
            bands[b].indices.clear();
        }
        draws.clear();
        vertices.clear();
        indices.clear();
        batchOpen = false;
        readsTarget = false;
        ++serial;
    }

    void flushIfUsed(const CanvasTexture* t) {
        if (usedByBatch(t)) flush();
        // A texture the batch in flight reads or writes may have been used again since: wait for it whatever.
        if (inFlight && t->usedBy >= inFlightSerial) settle();
    }

    // ---- lines, as SDL draws them by default: rectangles along the axes,
    // points along others, each point of the strip once.
    void bresenham(int x1, int y1, int x2, int y2, bool drawLast) {
        SDL_Rect area{0, 0, targetW(), targetH()};
        if (!SDL_IntersectRectAndLine(&area, &x1, &y1, &x2, &y2)) return;
        const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
        const bool alongX = dx >= dy;
        int n = (alongX ? dx : dy) + 1;
        int d = alongX ? 2 * dy - dx : 2 * dx - dy;
        const int inc1 = alongX ? 2 * dy : 2 * dx, inc2 = alongX ? 2 * (dy - dx) : 2 * (dx - dy);
        int xi1 = alongX ? 1 : 0, yi1 = alongX ? 0 : 1, xi2 = 1, yi2 = 1;
        if (x1 > x2) xi1 = -xi1, xi2 = -xi2;
        if (y1 > y2) yi1 = -yi1, yi2 = -yi2;
        if (!drawLast) --n;
        int x = x1, y = y1;
        for (int i = 0; i < n; ++i) {
            addQuad(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + 1), static_cast<float>(y + 1),
                    drawColour);
            if (d < 0) {
                d += inc1;
                x += xi1;
                y += yi1;
            } else {
                d += inc2;
                x += xi2;
                y += yi2;
            }
        }
    }

    void lines(const SDL_FPoint* p, int count) {
        bool drewLine = false, drawLast = false;
        for (int i = 0; i < count - 1; ++i) {
            const bool sameX = p[i].x == p[i + 1].x, sameY = p[i].y == p[i + 1].y;
            if (i == count - 2) {
                if (!drewLine || p[i + 1].x != p[0].x || p[i + 1].y != p[0].y) drawLast = true;
            } else if (sameX && sameY) {
                continue;
            }
            const float last = drawLast ? 1.0f : 0.0f;
            if (sameX) {
                float y0 = std::min(p[i].y, p[i + 1].y);
                const float h = std::max(p[i].y, p[i + 1].y) - y0 + last;
                if (!drawLast && p[i + 1].y < p[i].y) y0 += 1;
                addQuad(p[i].x, y0, p[i].x + 1, y0 + h, drawColour);
            } else if (sameY) {
                float x0 = std::min(p[i].x, p[i + 1].x);
                const float w = std::max(p[i].x, p[i + 1].x) - x0 + last;
                if (!drawLast && p[i + 1].x < p[i].x) x0 += 1;
                addQuad(x0, p[i].y, x0 + w, p[i].y + 1, drawColour);
            } else if (std::isfinite(p[i].x) && std::isfinite(p[i].y) && std::isfinite(p[i + 1].x) &&
                       std::isfinite(p[i + 1].y)) {
                bresenham(roundedCoordinate(p[i].x), roundedCoordinate(p[i].y), roundedCoordinate(p[i + 1].x),
                          roundedCoordinate(p[i + 1].y), drawLast);
            }
            drewLine = true;
        }
    }
};

SoftCanvas::SoftCanvas(int threads) : s_(std::make_unique<State>(threads)) {}

SoftCanvas::~SoftCanvas() = default;

void SoftCanvas::attachScreen(std::uint32_t* pixels, int w, int h, int pitch) {
    if (s_->batchOpen) s_->flush();
    State::Screen& sc = s_->screen;
    // A batch in flight may go on drawing into other pixels than these.
    if (s_->inFlight && (!pixels || s_->drawing.image.pixels == pixels || s_->drawing.image.pixels == sc.own.data()))
        s_->settle();
    sc.pixels = nullptr;
    sc.w = sc.h = sc.pitch = 0;
    if (w <= 0 || h <= 0 || w > kLargest || h > kLargest) return;
    if (pixels) {
        if (pitch < w * 4 || pitch % 4 != 0) return;
        sc.own.clear();
        sc.pixels = pixels;
        sc.pitch = pitch / 4;
    } else {
        sc.own.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        sc.pixels = sc.own.data();
        sc.pitch = w;
    }
    sc.w = w;
    sc.h = h;
}

void SoftCanvas::finish() { s_->flush(); }

void SoftCanvas::submit(void (*afterDrawn)(void*), void* with) {
    s_->start(false);
    if (s_->inFlight) {
        s_->afterDrawn = afterDrawn;
        s_->afterDrawnWith = with;
    } else if (afterDrawn) {
        afterDrawn(with);
    }
}

const std::uint32_t* SoftCanvas::screenPixels() const { return s_->screen.pixels; }

int SoftCanvas::screenPitch() const { return s_->screen.pitch * 4; }

int SoftCanvas::largestTexture() const { return kLargest; }

bool SoftCanvas::outputSize(int& w, int& h) {
    w = s_->screen.w;
    h = s_->screen.h;
    return s_->screen.pixels != nullptr;
}

CanvasTexture* SoftCanvas::createTexture(int w, int h, SDL_TextureAccess access) {
    if (w <= 0 || h <= 0) {
        SDL_SetError("Texture dimensions can't be 0");
        return nullptr;
    }
    if (w > kLargest || h > kLargest) {
        SDL_SetError("Texture dimensions are limited to %dx%d", kLargest, kLargest);
        return nullptr;
    }
    auto* t = new (std::nothrow) CanvasTexture;
    if (!t) {
        SDL_OutOfMemory();
        return nullptr;
    }
    try {
        t->pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        s_->textures.insert(t);
    } catch (const std::bad_alloc&) {
        delete t;
        SDL_OutOfMemory();
        return nullptr;
    }
    t->w = w;
    t->h = h;
    t->access = access;
    t->linear = linearFromHint();
    return t;
}

CanvasTexture* SoftCanvas::createTexture(SDL_Surface* surface, bool) {
    if (!surface) {
        SDL_InvalidParamError("surface");
        return nullptr;
    }
    // Colour keys become alpha in the conversion, as SDL does for textures.
    const bool keyed = SDL_HasColorKey(surface) == SDL_TRUE;
    SDL_Surface* converted = nullptr;
    if (!surface->format || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || keyed || SDL_MUSTLOCK(surface)) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!converted) return nullptr;
    }
    const SDL_Surface* from = converted ? converted : surface;
    CanvasTexture* t = createTexture(from->w, from->h, SDL_TEXTUREACCESS_STATIC);
    if (t) {
        for (int y = 0; y < from->h; ++y)
            std::memcpy(t->pixels.data() + static_cast<std::size_t>(y) * t->w,
                        static_cast<const std::uint8_t*>(from->pixels) + static_cast<std::ptrdiff_t>(y) * from->pitch,
                        static_cast<std::size_t>(t->w) * 4);
        SDL_GetSurfaceColorMod(surface, &t->r, &t->g, &t->b);
        SDL_GetSurfaceAlphaMod(surface, &t->a);
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetSurfaceBlendMode(surface, &mode);
        t->blend = keyed ? SDL_BLENDMODE_BLEND : mode;
        if (!blendKnown(t->blend)) t->blend = SDL_BLENDMODE_NONE;
    }
    if (converted) SDL_FreeSurface(converted);
    return t;
}

void SoftCanvas::destroyTexture(CanvasTexture* t) {
    if (!t || !s_->textures.count(t)) return;
    s_->flushIfUsed(t);
    if (s_->target == t) setTarget(nullptr);
    s_->textures.erase(t);
    delete t;
}

void SoftCanvas::textureSize(CanvasTexture* t, int& w, int& h) {
    w = t ? t->w : 0;
    h = t ? t->h : 0;
}

bool SoftCanvas::updateTexture(CanvasTexture* t, const SDL_Rect* rect, const void* pixels, int pitch) {
    if (!t) return SDL_InvalidParamError("texture"), false;
    if (!pixels) return SDL_InvalidParamError("pixels"), false;
    if (pitch == 0) return SDL_InvalidParamError("pitch"), false;
    SDL_Rect r{0, 0, t->w, t->h};
    if (rect && !SDL_IntersectRect(rect, &r, &r)) return true;
    s_->flushIfUsed(t);
    // As SDL: the caller's pixels are those of the rectangle within the texture.
    for (int y = 0; y < r.h; ++y)
        std::memcpy(t->pixels.data() + static_cast<std::size_t>(r.y + y) * t->w + r.x,
                    static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(r.w) * 4);
    return true;
}

void SoftCanvas::setBlendMode(CanvasTexture* t, SDL_BlendMode mode) {
    if (t && blendKnown(mode)) t->blend = mode;
}

void SoftCanvas::setColorMod(CanvasTexture* t, Uint8 r, Uint8 g, Uint8 b) {
    if (!t) return;
    t->r = r;
    t->g = g;
    t->b = b;
}

void SoftCanvas::setAlphaMod(CanvasTexture* t, Uint8 a) {
    if (t) t->a = a;
}

void SoftCanvas::setScaleMode(CanvasTexture* t, SDL_ScaleMode mode) {
    if (t) t->linear = mode != SDL_ScaleModeNearest;
}

bool SoftCanvas::setTarget(CanvasTexture* t) {
    if (t && t->access != SDL_TEXTUREACCESS_TARGET) {
        SDL_SetError("Texture not created with SDL_TEXTUREACCESS_TARGET");
        return false;
    }
    if (t == s_->target) return true;
    s_->target = t;
    // A texture starts without a clip; the screen keeps its own.
    s_->textureClip = {};
    return true;
}

CanvasTexture* SoftCanvas::target() const { return s_->target; }

void SoftCanvas::setClip(const SDL_Rect* rect) {
    Clip& c = s_->clip();
    if (rect && rect->w >= 0 && rect->h >= 0)
        c = {true, *rect};
    else
        c = {};
}

void SoftCanvas::setDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) { s_->drawColour = {r, g, b, a}; }

void SoftCanvas::clear() {
    State& s = *s_;
    const SDL_Rect area{0, 0, s.targetW(), s.targetH()};
    if (area.w <= 0 || area.h <= 0) return;
    // What was gathered for this target is all covered.
    if (s.batchOpen && s.batchTarget == s.target) {
        s.resetBatch();
    }
    Draw& d = s.beginDraw(area);
    d.clear = true;
    const SDL_Color c = s.drawColour;
    d.colour = static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.r) << 16 |
               static_cast<std::uint32_t>(c.g) << 8 | c.b;
    const std::uint32_t di = static_cast<std::uint32_t>(s.draws.size() - 1);
    for (int b = 0; b < s.bandCount; ++b) s.bands[b].items.push_back({di, 0, 0, false});
}

void SoftCanvas::fillRect(const SDL_Rect& rect) {
    State& s = *s_;
    SDL_Rect clip;
    if (!s.drawClip(clip)) return;
    s.beginDraw(clip);
    s.addQuad(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.x) + rect.w,
              static_cast<float>(rect.y) + rect.h, s.drawColour);
    s.endDraw();
}

void SoftCanvas::drawLines(const SDL_FPoint* points, int count) {
    State& s = *s_;
    SDL_Rect clip;
    if (!points || count < 2 || !s.drawClip(clip)) return;
    s.beginDraw(clip);
    s.lines(points, count);
    s.endDraw();
}

void SoftCanvas::copy(CanvasTexture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    State& s = *s_;
    SDL_Rect clip;
    if (!t || !s.drawClip(clip)) return;
    SDL_Rect from{0, 0, t->w, t->h};
    if (src && !SDL_IntersectRect(src, &from, &from)) return;
    const SDL_Rect area{0, 0, s.targetW(), s.targetH()};
    SDL_Rect to = area;
    if (dst) {
        if (!SDL_HasIntersection(dst, &area)) return;
        to = *dst;
    }
    const float tw = static_cast<float>(t->w), th = static_cast<float>(t->h);
    Draw& d = s.beginDraw(clip);
    s.useSource(d, t);
    d.paint.blend = t->blend;
    // The texture's mods go with the corners, as SDL's copy sends them.
    s.addQuad(static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.x) + to.w,
              static_cast<float>(to.y) + to.h, SDL_Color{t->r, t->g, t->b, t->a}, from.x / tw, from.y / th,
              (from.x + from.w) / tw, (from.y + from.h) / th);
    s.endDraw();
}

void SoftCanvas::copyWhole(CanvasTexture* t, const SDL_Rect& dst) {
    State& s = *s_;
    SDL_Rect clip;
    if (!t || !s.drawClip(clip)) return;
    const SDL_Rect area{0, 0, s.targetW(), s.targetH()};
    if (!SDL_HasIntersection(&dst, &area)) return;
    Draw& d = s.beginDraw(clip);
    s.useSource(d, t);
    d.paint.blend = SDL_BLENDMODE_NONE;
    s.addQuad(static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.x) + dst.w,
              static_cast<float>(dst.y) + dst.h, SDL_Color{255, 255, 255, 255}, 0, 0, 1, 1);
    s.endDraw();
}

void SoftCanvas::geometry(CanvasTexture* t, const SDL_Vertex* vertices, int count, const int* indices,
                          int indexCount) {
    State& s = *s_;
    SDL_Rect clip;
    if (!vertices || !s.drawClip(clip)) return;
    // SDL refuses the whole call for any of these.
    const int n = indices ? indexCount : count;
    if (n <= 0 || n % 3 != 0 || count < 3) return;
    // Without branches, so that the checks of many vertices go at the speed of memory.
    if (t) {
        bool outside = false;
        for (int i = 0; i < count; ++i) {
            const SDL_FPoint uv = vertices[i].tex_coord;
            outside |= (uv.x < 0) | (uv.y < 0) | (uv.x > 1) | (uv.y > 1);
        }
        if (outside) return;
    }
    if (indices) {
        bool outside = false;
        for (int i = 0; i < indexCount; ++i) outside |= static_cast<unsigned>(indices[i]) >= static_cast<unsigned>(count);
        if (outside) return;
    }
    Draw& d = s.beginDraw(clip);
    // SDL's geometry takes its colours from the vertices alone, not the texture's mods.
    if (t) {
        s.useSource(d, t);
        d.paint.blend = t->blend;
    }
    s.vertices.insert(s.vertices.end(), vertices, vertices + count);
    if (indices) {
        s.indices.insert(s.indices.end(), indices, indices + indexCount);
    } else {
        for (int i = 0; i < count; ++i) s.indices.push_back(i);
    }
    s.endDraw();
}

bool SoftCanvas::readPixels(const SDL_Rect* rect, void* pixels, int pitch) {
    State& s = *s_;
    if (!pixels) return SDL_InvalidParamError("pixels"), false;
    s.flush();
    const std::uint32_t* from = s.target ? s.target->pixels.data() : s.screen.pixels;
    const int fromPitch = s.target ? s.target->w : s.screen.pitch;
    SDL_Rect r{0, 0, s.targetW(), s.targetH()};
    if (!from) return SDL_SetError("No pixels to read"), false;
    auto* out = static_cast<std::uint8_t*>(pixels);
    if (rect) {
        if (!SDL_IntersectRect(rect, &r, &r)) return true;
        // As SDL: the caller's pixels stand for the whole rectangle asked for.
        if (r.y > rect->y) out += static_cast<std::ptrdiff_t>(pitch) * (r.y - rect->y);
        if (r.x > rect->x) out += static_cast<std::ptrdiff_t>(4) * (r.x - rect->x);
    }
    for (int y = 0; y < r.h; ++y)
        std::memcpy(out + static_cast<std::ptrdiff_t>(y) * pitch,
                    from + static_cast<std::ptrdiff_t>(r.y + y) * fromPitch + r.x, static_cast<std::size_t>(r.w) * 4);
    return true;
}
