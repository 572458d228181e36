// The drawer leaves out what would change no pixel: the transparent margins
// and cells of a picture, and what a later opaque sprite (or the opaque
// cells of a large picture) paints over; those cells it draws unblended. The frame must
// be the one drawn in full: where the opaque sprite stands it shows that
// sprite alone, elsewhere what lies under it, as if it were not there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/scene_drawer.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "engine/texture.h"
#include "HiddenWindow.h"
#include "VirtualDisplay.h"

namespace {

std::shared_ptr<engine::Sprite> hiddenPartsSprite(const std::string& file, int w, int h) {
    auto tex = std::make_shared<engine::Texture>();
    tex->file = file;
    tex->width = w;
    tex->height = h;
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    return engine::Sprite::create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)});
}

// An orthographic camera ten units high over a blue-grey background.
void hiddenPartsCamera(engine::Game& game) {
    engine::SceneObject* camObject = game.createObject("Main Camera");
    camObject->setPosition({0, 0, -10});
    auto* cam = camObject->addComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->backgroundColor = {0.2f, 0.3f, 0.5f, 1};
}

// An object drawing the picture, placed and scaled, at a sorting order.
engine::SpriteRenderer* hiddenPartsObject(engine::Game& game, const char* name, engine::Vector3 position, engine::Vector3 scale,
                                          const std::string& file, int w, int h, int order) {
    engine::SceneObject* o = game.createObject(name);
    o->setPosition(position);
    o->setLocalScale(scale);
    auto* r = o->addComponent<engine::SpriteRenderer>();
    r->sprite = hiddenPartsSprite(file, w, h);
    r->sortingOrder = order;
    return r;
}

int hiddenPartsGap(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) most = std::max(most, std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255)));
    return most;
}

TEST(HiddenParts, AFrameLeftWithoutItsHiddenPartsIsTheFrameDrawnInFull) {
    constexpr int kW = 1280, kH = 720;
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    HiddenWindow picture(display.name(), kW, kH);
    ASSERT_TRUE(picture.canvas()) << SDL_GetError();

    engine::Game game;
    engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
    hiddenPartsCamera(game);
    // A cloud with wide transparent margins, stretched over most of the view,
    // and an opaque wall over part of it.
    engine::SceneObject* cloud =
        hiddenPartsObject(game, "cloud", {0, 0, 0}, {4, 4, 1}, "resources/Art/cloud.svg", 240, 120, 0)->gameObject();
    engine::SceneObject* wall =
        hiddenPartsObject(game, "wall", {1.3f, 0.45f, 0}, {3.3f, 3.3f, 1}, "resources/Art/wall.svg", 80, 80, 1)->gameObject();
    game.step(0.02f);

    SceneDrawer drawer(*picture.canvas());
    auto frame = [&](bool withCloud, bool withWall) {
        cloud->setActive(withCloud);
        wall->setActive(withWall);
        drawer.draw();
        return picture.pixels();
    };
    const std::vector<std::uint32_t> both = frame(true, true), cloudAlone = frame(true, false), wallAlone = frame(false, true),
                                     neither = frame(false, false);
    // The wall's square on the screen, 72 pixels a unit around the centre.
    const float unit = kH / 10.0f, half = 0.4f * 3.3f * unit;
    const float wx = kW / 2.0f + 1.3f * unit, wy = kH / 2.0f - 0.45f * unit;
    int cloudInk = 0, wrongUnder = 0, wrongElsewhere = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
            const float dx = std::abs(static_cast<float>(x) + 0.5f - wx), dy = std::abs(static_cast<float>(y) + 0.5f - wy);
            if (hiddenPartsGap(cloudAlone[i], neither[i]) > 8) ++cloudInk;
            // One step of rounding: pieces take their texture coordinates afresh.
            if (dx < half - 2 && dy < half - 2 && hiddenPartsGap(both[i], wallAlone[i]) > 1) ++wrongUnder;
            if ((dx > half + 2 || dy > half + 2) && hiddenPartsGap(both[i], cloudAlone[i]) > 1) ++wrongElsewhere;
        }
    EXPECT_GT(cloudInk, 20000) << "the cloud drew too little to tell";
    EXPECT_EQ(wrongUnder, 0) << "pixels where the wall stands that are not the wall's";
    EXPECT_EQ(wrongElsewhere, 0) << "pixels beside the wall that are not what it stands over";
    engine::Content::setDirectory({});
}

// A large picture, wholly opaque in parts and wholly transparent in others
// (a mountain range), over a wall and a cloud: the frame is the one drawn
// with blending throughout, which a range not quite opaque (alpha 254)
// gets, as the drawer takes no part of it for opaque.
TEST(HiddenParts, ALargePictureDrawnByItsCellsIsTheFrameBlendedThroughout) {
    constexpr int kW = 1280, kH = 720;
    SKIP_DRAWING_IN_THIS_PROCESS_UNDER_LEAK_CHECK();
    VirtualDisplay display(kW, kH);
    if (display.name().empty()) GTEST_SKIP() << "no virtual display: " << display.error();
    HiddenWindow picture(display.name(), kW, kH);
    ASSERT_TRUE(picture.canvas()) << SDL_GetError();

    struct Case {
        const char* name;
        bool flipX;
        float scaleX;
    };
    const Case cases[] = {{"upright", false, 1}, {"mirrored and squeezed", true, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Game game;
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        hiddenPartsCamera(game);
        hiddenPartsObject(game, "wall", {-1.5f, 0.3f, 0}, {4, 4, 1}, "resources/Art/wall.svg", 80, 80, 0);
        hiddenPartsObject(game, "cloud", {2.5f, 1, 0}, {3, 3, 1}, "resources/Art/cloud.svg", 240, 120, 1);
        auto* rangeRenderer = hiddenPartsObject(game, "mountains", {0.2f, -0.4f, 0}, {c.scaleX, 1, 1},
                                                "resources/Art/mountains.svg", 1280, 360, 2);
        rangeRenderer->flipX = c.flipX;
        engine::SceneObject* range = rangeRenderer->gameObject();
        game.step(0.02f);

        SceneDrawer drawer(*picture.canvas());
        auto frame = [&](bool withRange, float alpha) {
            range->setActive(withRange);
            rangeRenderer->color = {1, 1, 1, alpha};
            drawer.draw();
            return picture.pixels();
        };
        const std::vector<std::uint32_t> drawn = frame(true, 1), blended = frame(true, 254.0f / 255.0f), under = frame(false, 1);
        int rangeInk = 0, wrong = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            if (hiddenPartsGap(drawn[i], under[i]) > 8) ++rangeInk;
            // A step of rounding from the missing 1/255, one from pieces taking their texture coordinates afresh.
            if (hiddenPartsGap(drawn[i], blended[i]) > 2) ++wrong;
        }
        EXPECT_GT(rangeInk, 60000) << "the range drew too little to tell";
        EXPECT_EQ(wrong, 0) << "pixels unlike the frame blended throughout";
        engine::Content::setDirectory({});
    }
}

}  // namespace
