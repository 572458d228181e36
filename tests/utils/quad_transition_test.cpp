#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "utils/FX_generator.h"
#include "utils/QuadTransitionFX.h"

#include "TempFolder.h"

using engine::SceneObject;
using engine::Vector4;

namespace {

class QuadTransition : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        quad = game.createTemplate("QuadTransitionFX");
        quad->addComponent<engine::MeshRenderer>()->setSharedMaterial(std::make_shared<engine::Material>());
    }

    static Vector4 lifeColor(const QuadTransitionFX& q) {
        return q._renderer->propertyBlock().getVector("_LifeColor");
    }

    engine::Game game;
    SceneObject* quad = nullptr;
};

}  // namespace

TEST_F(QuadTransition, LifeUpdateThroughTheCycle) {
    struct Case {
        float lifeTime, r, g, b;
    };
    const Case cases[] = {
        {0, 0, 0, 0},       {0.2f, 0.5f, 0, 0}, {0.4f, 1, 0, 0},  {0.5f, 1, 0.1f, 0.5f},
        {0.6f, 1, 0.2f, 1}, {0.9f, 1, 0.5f, 1}, {1.4f, 1, 1, 1},
    };
    QuadTransitionFX q(*quad, 0, 0, 0);
    for (const Case& c : cases) {
        q.setLifeTime(c.lifeTime);
        q.updateLife();
        EXPECT_NEAR(q._currentRampColor.r, c.r, 1e-5f) << c.lifeTime;
        EXPECT_NEAR(q._currentRampColor.g, c.g, 1e-5f) << c.lifeTime;
        EXPECT_NEAR(q._currentRampColor.b, c.b, 1e-5f) << c.lifeTime;
        EXPECT_EQ(q._currentRampColor.a, 1);
        const Vector4 block = lifeColor(q);
        EXPECT_NEAR(block.x, c.r, 1e-5f);
        EXPECT_NEAR(block.y, c.g, 1e-5f);
        EXPECT_NEAR(block.z, c.b, 1e-5f);
        EXPECT_EQ(block.w, 1);
        EXPECT_EQ(q._renderer->propertyBlock().getVector("_RampUV"), (Vector4{0, 1, 0, 1}));
    }
}

TEST_F(QuadTransition, AFramePastTheEndRestartsAtExactlyZero) {
    QuadTransitionFX q(*quad, 0, 0, 0);
    EXPECT_FLOAT_EQ(q.cycleLength(), 1.4f);
    q.setLifeTime(1.39f);
    game.step(0.05f);
    q.Update();
    EXPECT_EQ(q.lifeTime(), 0);
    EXPECT_EQ(lifeColor(q), (Vector4{0, 0, 0, 1}));
    game.step(0.05f);
    q.Update();
    EXPECT_NEAR(q.lifeTime(), 0.05f, 1e-6f);
}

TEST_F(QuadTransition, AQuadIsACopyOfTheTemplateWithItsOwnBlockAndSharedMaterial) {
    QuadTransitionFX q(*quad, 1, -2, 3);
    ASSERT_TRUE(q._go);
    EXPECT_EQ(q._go->name(), "QuadTransitionFX(Clone)");
    EXPECT_EQ(q._go->position(), (engine::Vector3{1, -2, 3}));
    EXPECT_EQ(q._renderer.get(), q._go->getComponent<engine::MeshRenderer>());
    EXPECT_GE(q.lifeTime(), 0);
    EXPECT_LE(q.lifeTime(), 1.4f);
    // Values travel in the property block; the material stays the template's.
    EXPECT_EQ(q._renderer->sharedMaterial(), quad->getComponent<engine::MeshRenderer>()->sharedMaterial());
    EXPECT_TRUE(q._renderer->propertyBlock().hasProperty("_LifeColor"));
    EXPECT_EQ(QuadTransitionFX::_RampUV_ID, engine::Shader::propertyToID("_RampUV"));
    EXPECT_EQ(QuadTransitionFX::_LifeColor_ID, engine::Shader::propertyToID("_LifeColor"));
}

// The quad fills its renderer's block when someone reads it; the renderer
// follows the quad when the list that holds it grows, and keeps the quad's
// last values once the quad is gone.
TEST_F(QuadTransition, TheRendererShowsTheLatestLifeWhereverTheQuadIs) {
    engine::Ref<engine::Renderer> first;
    {
        std::vector<QuadTransitionFX> quads;
        for (int i = 0; i < 5; ++i) quads.emplace_back(*quad, 0, 0, 0);
        first = quads[0]._renderer;
        quads[0].setLifeTime(0.2f);
        quads[0].updateLife();
        EXPECT_EQ(first->propertyBlock().getVector("_LifeColor"), (Vector4{0.5f, 0, 0, 1}));
        quads[0].setLifeTime(0.4f);
        quads[0].updateLife();
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->propertyBlockSource(), nullptr);
    EXPECT_EQ(first->propertyBlock().getVector("_LifeColor"), (Vector4{1, 0, 0, 1}));
    EXPECT_EQ(first->propertyBlock().getVector("_RampUV"), (Vector4{0, 1, 0, 1}));
}

// Frame by frame through more than a cycle, with a hold, the renderer shows
// what a life update at the quad's time gives, whenever it is read.
TEST_F(QuadTransition, TheBlockReadAfterAnyFramesShowsTheLifeOfThatTime) {
    QuadTransitionFX walked(*quad, 0, 0, 0), twin(*quad, 0, 0, 0);
    for (QuadTransitionFX* q : {&walked, &twin}) q->setFadeDurations(0.4f, 0.3f, 1, 0.2f);
    walked.setLifeTime(0);
    walked.updateLife();
    for (int frame = 0; frame < 120; ++frame) {
        walked.advance(1 / 60.f);
        if (frame % 3 == 1) continue;  // frames no one draws
        twin.setLifeTime(walked.lifeTime());
        twin.updateLife();
        ASSERT_EQ(lifeColor(walked), lifeColor(twin)) << "frame " << frame << ", time " << walked.lifeTime();
        ASSERT_EQ(walked._renderer->propertyBlock().getVector("_RampUV"), (Vector4{0, 1, 0, 1}));
    }
}

// The field plays its frames over blocks of slots (thirty-two where the
// processor has eight lanes, sixteen where it has four), then four, then one:
// every slot, wherever it stands, takes the bits a lone quad's advance gives,
// whether it is read every frame, after a few or after many.
TEST_F(QuadTransition, AFieldAdvancesEachSlotToTheBitsOfALoneQuad) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Row {
        float lifeTime, cycleLength;
    };
    const Row rows[] = {
        {0, 1.4f},   {1.39f, 1.4f}, {std::nextafter(1.4f, 0.f), 1.4f}, {1.4f, 1.4f}, {-0.0f, 1.4f},
        {nan, 1.4f}, {inf, 1.4f},   {1e-45f, 1.4f},                     {1e30f, 1.4f}, {0.5f, inf},
        {0.5f, 0},   {0.5f, nan},   {0.7f, 0.3f},
    };
    const float dts[] = {0, 1 / 60.f, 0.05f, 0.3f, -0.01f, 1e-8f, 1 / 60.f, 0.7f, 0.02f};
    // Frames after which the field is read: each of the first few, then
    // after gaps shorter and longer than the field keeps.
    const std::set<int> readAt = {0, 1, 2, 3, 10, 62, 63, 64, 65, 128, 129, 200, 299};
    const std::size_t rowCount = std::size(rows), slots = 2 * 16 + 4 + 3;
    std::vector<QuadTransitionFX> lone;
    for (std::size_t i = 0; i < slots; ++i) lone.emplace_back(*quad, 0, 0, 0);
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // Each row in turn at every place: in each lane and among the last ones.
    for (std::size_t shift = 0; shift < rowCount; ++shift) {
        QuadLifeField field;
        for (std::size_t i = 0; i < slots; ++i) {
            const Row& r = rows[(i + shift) % rowCount];
            field.add(r.lifeTime, r.cycleLength);
            // Fade-in alone: the cycle is exactly the row's.
            lone[i].setFadeDurations(r.cycleLength, 0, 0, 0.2f);
            lone[i].setLifeTime(r.lifeTime);
        }
        for (int frame = 0; frame < 300; ++frame) {
            const float dt = dts[frame % std::size(dts)];
            field.advance(dt);
            for (QuadTransitionFX& q : lone) q.advance(dt);
            if (!readAt.count(frame)) continue;
            for (std::size_t i = 0; i < slots; ++i)
                ASSERT_EQ(bits(std::as_const(field).lifeTime(static_cast<std::uint32_t>(i))), bits(lone[i].lifeTime()))
                    << "row " << (i + shift) % rowCount << " at slot " << i << ", frame " << frame;
        }
    }
}

// Frames the field keeps belong to the slots that were there, at the values
// and cycles they had: a write or a new slot takes effect from that frame on.
TEST_F(QuadTransition, AFieldWrittenBetweenReadsKeepsEachFrameWithTheValuesOfItsTime) {
    struct Case {
        const char* name;
        std::function<void(QuadLifeField&)> write;
        float slot0, slot1;
        std::optional<float> slot2;
    };
    // Frames of 0.25, three kept before the write and four after. Slot 0 starts
    // at 1 and restarts at the second frame: 1.25, 0, 0.25 | 0.5, 0.75, 1, 1.25.
    // Slot 1 starts at 0 and restarts at the sixth: 0.25 in the end.
    const Case cases[] = {
        {"nothing", [](QuadLifeField&) {}, 1.25f, 0.25f, {}},
        {"a read", [](QuadLifeField& f) { EXPECT_EQ(std::as_const(f).lifeTime(0), 0.25f); }, 1.25f, 0.25f, {}},
        {"a life time", [](QuadLifeField& f) { f.lifeTime(0) = 0.125f; }, 1.125f, 0.25f, {}},
        // Past 0.6 at the second frame after it: 0.5, 0 (0.75), 0.25, 0.5.
        {"a shorter cycle", [](QuadLifeField& f) { f.setCycleLength(0, 0.6f); }, 0.5f, 0.25f, {}},
        {"a new slot", [](QuadLifeField& f) { EXPECT_EQ(f.add(0.25f, 1.4f), 2u); }, 1.25f, 0.25f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadLifeField field;
        field.add(1, 1.4f);
        field.add(0, 1.4f);
        for (int i = 0; i < 3; ++i) field.advance(0.25f);
        c.write(field);
        for (int i = 0; i < 4; ++i) field.advance(0.25f);
        EXPECT_EQ(std::as_const(field).lifeTime(0), c.slot0);
        EXPECT_EQ(std::as_const(field).lifeTime(1), c.slot1);
        if (c.slot2) {
            EXPECT_EQ(std::as_const(field).lifeTime(2), *c.slot2);
        }
    }
}

namespace {

class QuadField : public QuadTransition {
protected:
    void SetUp() override {
        QuadTransition::SetUp();
        dir.write("resources/QuadTransitionFX.json",
                  R"({"type": "template", "object": {"components": [{"class": "MeshRenderer"}]}})");
        engine::Content::setDirectory(dir.path());
    }
    void TearDown() override { engine::Content::setDirectory({}); }
    TempFolder dir;
};

}  // namespace

TEST_F(QuadField, TwoThousandQuadsInsideTheirBox) {
    engine::Random::initState(12345);
    auto* fx = game.createObject("transition")->addComponent<FX_generator>();
    EXPECT_EQ(fx->_numFX, 2000);
    game.step(1 / 60.f);
    ASSERT_EQ(fx->quadList.size(), 2000u);
    std::set<const SceneObject*> copies;
    float lowestX = 100, highestX = -100;
    for (const QuadTransitionFX& q : fx->quadList) {
        ASSERT_TRUE(q._go);
        copies.insert(q._go.get());
        const engine::Vector3 p = q._go->position();
        EXPECT_EQ(p, q.position);
        EXPECT_GE(p.x, -10);
        EXPECT_LE(p.x, 10);
        EXPECT_GE(p.y, -5);
        EXPECT_LE(p.y, 5);
        EXPECT_GE(p.z, 0);
        EXPECT_LE(p.z, 20);
        EXPECT_GE(q.lifeTime(), 0);
        EXPECT_LE(q.lifeTime(), 1.4f);
        lowestX = std::min(lowestX, p.x);
        highestX = std::max(highestX, p.x);
    }
    EXPECT_EQ(copies.size(), 2000u);
    // Spread over the whole box, not bunched in one corner.
    EXPECT_LT(lowestX, -9);
    EXPECT_GT(highestX, 9);
}

TEST_F(QuadField, EveryQuadAdvancesOnceAFrame) {
    auto* fx = game.createObject("transition")->addComponent<FX_generator>();
    fx->_numFX = 20;
    game.step(1 / 60.f);
    ASSERT_EQ(fx->quadList.size(), 20u);
    std::vector<float> before;
    for (const auto& q : fx->quadList) before.push_back(q.lifeTime());
    game.step(0.05f);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const float expected = before[i] + 0.05f > 1.4f ? 0 : before[i] + 0.05f;
        EXPECT_NEAR(fx->quadList[i].lifeTime(), expected, 1e-5f) << i;
    }
}

// The generator advances the field in one step a frame: each quad's block,
// whenever it is read, shows the life of that frame, its own cycle included.
TEST_F(QuadField, EachQuadsBlockShowsTheLifeOfTheFrameItIsReadAt) {
    auto* fx = game.createObject("transition")->addComponent<FX_generator>();
    fx->_numFX = 7;
    game.step(1 / 60.f);
    ASSERT_EQ(fx->quadList.size(), 7u);
    // A longer hold for one quad: its field learns the longer cycle.
    fx->quadList[5].setFadeDurations(0.4f, 0.3f, 1, 0.2f);
    fx->quadList[5].setLifeTime(1.38f);
    QuadTransitionFX twin(*quad, 0, 0, 0);
    for (int frame = 0; frame < 90; ++frame) {
        game.step(frame % 5 == 4 ? 0.2f : 1 / 60.f);
        if (frame == 1) {
            EXPECT_GT(fx->quadList[5].lifeTime(), 1.4f);  // past the default cycle, still going
        }
        if (frame % 4 == 1) continue;  // frames no one draws
        for (std::size_t i = 0; i < fx->quadList.size(); ++i) {
            const QuadTransitionFX& q = fx->quadList[i];
            twin.setFadeDurations(0.4f, i == 5 ? 0.3f : 0, 1, 0.2f);
            twin.setLifeTime(q.lifeTime());
            twin.updateLife();
            ASSERT_EQ(lifeColor(q), lifeColor(twin)) << "quad " << i << ", frame " << frame;
        }
    }
}

TEST_F(QuadField, WithoutTheTemplateNoQuadsAreMade) {
    engine::Content::setDirectory(dir.path() / "elsewhere");
    auto* fx = game.createObject("transition")->addComponent<FX_generator>();
    game.runFrames(2);
    EXPECT_TRUE(fx->quadList.empty());
    EXPECT_TRUE(engine::Log::entries().empty());
}
