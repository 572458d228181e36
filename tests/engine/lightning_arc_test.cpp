/*
 * Drives LightningArc through whole game frames and checks whom it strikes, in what order, and
 * what line it draws. Each test places an arc and some shapes, calls game.step, then reads two
 * records of the same strikes: the hits collected by an ArcTarget, which arrive through a message
 * sent by name, and the arc's own lastStrikes. Positions and settings have to be in place before
 * the step, since striking and reshaping happen inside it. Disabling the arc is the exception and
 * takes effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/lightning_arc.h"
#include "engine/log.h"
#include "engine/physics2d.h"
#include "engine/physics3d.h"
#include "engine/renderer.h"

using namespace engine;

namespace {

// Keeps a copy of every record it receives, so a test can count strikes per frame and inspect them
// after the step.
struct ArcTarget : Component {
    std::vector<LightningArcHit> hits;
    bool destroyArc = false;
    void onStruck(const LightningArcHit& h) {
        hits.push_back(h);
        // The record is stored before the arc goes, so the strike still counts. The arc dies in
        // the middle of its own delivery, which is the case the last test needs.
        if (destroyArc && h.arc) h.arc->gameObject()->game().destroyImmediate(h.arc->gameObject());
    }
};

}  // namespace

// The arc finds its handler by the text in hitMessage, so the name registered here must match the
// one arcFrom sets.
ENGINE_REGISTER_COMPONENT(ArcTarget, r) { r.method("onStruck", &ArcTarget::onStruck); }

class LightningArcTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
    }
    LightningArc* arcFrom(Vector3 from, Vector3 to) {
        SceneObject* o = game.createObject("arc");
        o->setPosition(from);
        auto* arc = o->addComponent<LightningArc>();
        arc->endPosition = to;
        arc->hitMessage = "onStruck";
        return arc;
    }
    // A target with a shape of one unit at `at`, 3D or 2D, solid or trigger.
    ArcTarget* target(const std::string& name, Vector3 at, bool flat, bool trigger = true) {
        SceneObject* o = game.createObject(name);
        o->setPosition(at);
        if (flat) {
            o->addComponent<BoxCollider2D>()->isTrigger = trigger;
        } else {
            o->addComponent<BoxCollider>()->isTrigger = trigger;
        }
        return o->addComponent<ArcTarget>();
    }
    Game game;
};

TEST_F(LightningArcTest, StruckShapeReceivesTheMessageWithItsRecord) {
    for (bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "2D" : "3D");
        LightningArc* arc = arcFrom({0, 0, 0}, {10, 0, 0});
        ArcTarget* t = target("enemy", {5, 0, 0}, flat);
        game.step(1 / 60.f);
        ASSERT_EQ(t->hits.size(), 1u);
        const LightningArcHit& h = t->hits.front();
        EXPECT_EQ(h.object.get(), t->gameObject());
        EXPECT_EQ(h.arc.get(), arc);
        // A box one unit wide centred on x = 5 starts at 5 - 0.5 = 4.5, where an arc coming from
        // the origin first meets it.
        EXPECT_NEAR(h.point.x, 4.5f, 2e-3f);
        EXPECT_NEAR(h.point.y, 0, 2e-3f);
        // Struck again on each frame the arc lies across it.
        game.step(1 / 60.f);
        EXPECT_EQ(t->hits.size(), 2u);
        // Both passes share one game, so the 3D pair must be gone before the 2D pair is made at
        // the same place.
        game.destroyImmediate(arc->gameObject());
        game.destroyImmediate(t->gameObject());
    }
}

TEST_F(LightningArcTest, EveryObjectAcrossTheArcOnceNearestFirst) {
    LightningArc* arc = arcFrom({0, 0, 0}, {20, 0, 0});
    // Created first but farthest away, so the expected order cannot come from creation order. It
    // is also the one solid target among triggers.
    ArcTarget* far3d = target("far", {15, 0, 0}, false, false);
    ArcTarget* near2d = target("near", {4, 0, 0}, true);
    ArcTarget* middle = target("middle", {9, 0, 0}, false);
    // A second shape of the same object: still one strike.
    middle->gameObject()->addComponent<BoxCollider2D>();
    // This box spans y from 2.5 to 3.5, clear of the arc along y = 0. The next one starts at x =
    // 24.5, past the arc's end at 20.
    ArcTarget* aside = target("aside", {9, 3, 0}, false);
    ArcTarget* beyond = target("beyond", {25, 0, 0}, true);
    // Shapes of the arc's own object and its children are never struck.
    SceneObject* barrel = game.createObject("barrel", arc->gameObject());
    barrel->setPosition({2, 0, 0});
    barrel->addComponent<BoxCollider>();

    game.step(1 / 60.f);
    std::vector<std::string> order;
    for (const auto& h : arc->lastStrikes()) order.push_back(h.object->name());
    EXPECT_EQ(order, (std::vector<std::string>{"near", "middle", "far"}));
    EXPECT_EQ(near2d->hits.size(), 1u);
    EXPECT_EQ(middle->hits.size(), 1u);
    EXPECT_EQ(far3d->hits.size(), 1u);
    EXPECT_TRUE(aside->hits.empty());
    EXPECT_TRUE(beyond->hits.empty());
}

TEST_F(LightningArcTest, LineIsReshapedBetweenItsEndsEveryFrame) {
    LightningArc* arc = arcFrom({0, 0, 0}, {10, 0, 0});
    arc->segments = 5;
    arc->amplitude = 0.5f;
    SceneObject* end = game.createObject("end");
    end->setPosition({10, 4, 0});
    // The end object takes precedence over endPosition, which arcFrom set to {10, 0, 0}: the last
    // point below is {10, 4, 0}.
    arc->endObject = end;
    auto* line = arc->getComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);

    game.step(1 / 60.f);
    ASSERT_EQ(line->positionCount(), 6);
    EXPECT_TRUE(line->useWorldSpace);
    EXPECT_EQ(line->getPosition(0), (Vector3{0, 0, 0}));
    EXPECT_EQ(line->getPosition(5), (Vector3{10, 4, 0}));
    const Vector3 chord{10, 4, 0};
    const Vector3 along = chord.normalized();
    for (int i = 1; i < 5; ++i) {
        Vector3 p = line->getPosition(i);
        // The arc starts at the origin, so the dot product is the distance along the chord. What
        // remains of p is its sideways displacement, which amplitude limits.
        Vector3 onChord = along * Vector3::dot(p, along);
        EXPECT_LE((p - onChord).magnitude(), 0.5f + 1e-4f) << i;
        EXPECT_NEAR(Vector3::dot(p, along), chord.magnitude() * static_cast<float>(i) / 5, 1e-3f) << i;
    }

    end->setPosition({-3, 0, 0});
    game.step(1 / 60.f);
    EXPECT_EQ(line->getPosition(5), (Vector3{-3, 0, 0}));
}

TEST_F(LightningArcTest, SilentDisabledAndSelfDestroyingArcs) {
    LightningArc* arc = arcFrom({0, 0, 0}, {10, 0, 0});
    ArcTarget* t = target("enemy", {5, 0, 0}, false);

    // Without a message nobody is told, yet the strike is still found and recorded.
    arc->hitMessage.clear();
    game.step(1 / 60.f);
    EXPECT_TRUE(t->hits.empty());
    EXPECT_EQ(arc->lastStrikes().size(), 1u);

    arc->setEnabled(false);
    // Read before any step: disabling itself empties the line and the strikes.
    EXPECT_EQ(arc->getComponent<LineRenderer>()->positionCount(), 0);
    EXPECT_TRUE(arc->lastStrikes().empty());
    game.step(1 / 60.f);
    EXPECT_TRUE(t->hits.empty());

    // A handler that removes the arc ends the delivery without harm.
    arc->hitMessage = "onStruck";
    arc->setEnabled(true);
    // Farther than the first target, so its turn comes only after the first handler has destroyed
    // the arc.
    ArcTarget* second = target("second", {7, 0, 0}, false);
    t->destroyArc = true;
    game.step(1 / 60.f);
    EXPECT_EQ(t->hits.size(), 1u);
    EXPECT_TRUE(second->hits.empty());
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}
