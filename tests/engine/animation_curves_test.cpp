// Clips that move things: curve values, their sampling by the state player
// and the clip player, cross-fades, and the content shape of curves.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "LoaderContext.h"

using namespace engine;

namespace {

struct Dial : Component {
    float level = 0;
    int count = 0;
    bool lit = false;
    std::string label;
};

ENGINE_REGISTER_COMPONENT(Dial, r) {
    r.field("level", &Dial::level);
    r.field("count", &Dial::count);
    r.field("lit", &Dial::lit);
    r.field("label", &Dial::label);
}

AnimationCurve curve(const std::string& target, const std::string& property, std::vector<CurveKey> keys) {
    AnimationCurve c;
    c.target = target;
    c.property = property;
    EXPECT_TRUE(parseCurveProperty(property, c.kind, c.component, c.field)) << property;
    c.keys = std::move(keys);
    return c;
}

CurveKey key(float t, float v, KeyInterpolation i = KeyInterpolation::Linear, float in = 0, float out = 0) {
    return {t, v, i, in, out};
}

AnimatorState state(const std::string& name, float length, bool loop, std::vector<AnimationCurve> curves) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.curves = std::move(curves);
    return s;
}

std::shared_ptr<Sprite> sprite(const std::string& name) {
    auto tex = std::make_shared<Texture>();
    tex->width = tex->height = 16;
    auto s = Sprite::create(tex, {0, 0, 16, 16});
    s->name = name;
    return s;
}

TEST(AnimationCurveTest, EachInterpolationModeBetweenTwoKeys) {
    struct Row {
        const char* name;
        KeyInterpolation mode;
        float outTangent, inTangent;
        float at;
        float expected;
    };
    const Row rows[] = {
        {"before the first key", KeyInterpolation::Linear, 0, 0, -1, 0},
        {"after the last key", KeyInterpolation::Linear, 0, 0, 3, 10},
        {"constant holds the first key", KeyInterpolation::Constant, 0, 0, 0.9f, 0},
        {"constant on the next key", KeyInterpolation::Constant, 0, 0, 1, 10},
        {"linear at a quarter", KeyInterpolation::Linear, 0, 0, 0.25f, 2.5f},
        {"smooth, flat tangents: eases at a quarter", KeyInterpolation::Smooth, 0, 0, 0.25f, 1.5625f},
        {"smooth, flat tangents: half way", KeyInterpolation::Smooth, 0, 0, 0.5f, 5},
        {"smooth, tangents of the slope: a line", KeyInterpolation::Smooth, 10, 10, 0.25f, 2.5f},
        {"smooth, steep start overshoots", KeyInterpolation::Smooth, 40, 0, 0.25f, 7.1875f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AnimationCurve c =
            curve("", "localPosition.x", {key(0, 0, r.mode, 0, r.outTangent), key(1, 10, r.mode, r.inTangent, 0)});
        EXPECT_NEAR(c.evaluate(r.at), r.expected, 1e-4f);
    }
}

// At a key's time a span may answer otherwise than the search does (a -0
// value, keys at one time, numbers beyond floats): such a curve answers a
// time it has just answered as it did, whichever way it is asked again.
TEST(AnimationCurveTest, ATimeAnsweredOnceIsAnsweredAlikeWhateverTheHint) {
    const auto S = KeyInterpolation::Smooth;
    struct Row {
        const char* name;
        std::vector<CurveKey> keys;
        float inside;  // a time within the span that starts at `start`
        float start;
    };
    const Row rows[] = {
        {"plain keys", {key(0, 2), key(1, 4)}, 0.5f, 0},
        {"a first value of -0", {key(0, -0.0f), key(1, 1)}, 0.5f, 0},
        {"two keys at the start", {key(0, 5), key(0, 7), key(1, 9)}, 0.5f, 0},
        {"a cubic too steep for floats", {key(0, 0, S), key(1e-20f, 1, S)}, 5e-21f, 0},
        {"plain smooth keys", {key(0, 1, S, 0, 2), key(0.5f, 3, S), key(1, 2, S)}, 0.25f, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        AnimationCurve c = curve("", "localPosition.x", r.keys);
        int hint = 0;
        c.evaluate(r.inside, hint);
        float bySpan = c.evaluate(r.start, hint);
        int far = 1000;
        float bySearch = c.evaluate(r.start, far);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(bySpan), std::bit_cast<std::uint32_t>(bySearch));
    }
}

class CurvePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
        hero = game.createObject("hero");
        arm = game.createObject("arm", hero);
        hand = game.createObject("hand", arm);
        animator = hero->addComponent<Animator>();
    }
    void use(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions = {},
             std::vector<AnimatorParameter> parameters = {}) {
        auto c = std::make_shared<AnimatorController>();
        c->states = std::move(states);
        c->transitions = std::move(transitions);
        c->parameters = std::move(parameters);
        animator->controller = c;
    }
    Game game;
    SceneObject* hero = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* hand = nullptr;
    Animator* animator = nullptr;
};

TEST_F(CurvePlayTest, ALoopingStateMovesItsTargetsEveryFrame) {
    use({state("swing", 1, true,
               {curve("arm", "localEulerAngles.z", {key(0, 0), key(0.5f, 40), key(1, 0)}),
                curve("arm/hand", "localPosition.y", {key(0, 1), key(1, 2)}),
                curve("", "localScale.x", {key(0, 1), key(1, 3)})})});
    game.runFrames(3, 0.1f);  // 0.3 s
    EXPECT_NEAR(arm->localEulerAngles().z, 24, 1e-3f);
    EXPECT_NEAR(hand->localPosition().y, 1.3f, 1e-4f);
    EXPECT_NEAR(hero->localScale().x, 1.6f, 1e-4f);
    game.runFrames(9, 0.1f);  // 1.2 s: round again
    EXPECT_NEAR(arm->localEulerAngles().z, 16, 1e-3f);
    EXPECT_NEAR(hand->localPosition().y, 1.2f, 1e-4f);
}

// A turn in the picture's plane is kept exactly as the transform would make
// the rotation of its angle unit, over angles of every size and sign.
TEST_F(CurvePlayTest, PlaneTurnsAreTheTransformsOwnUnitRotations) {
    std::vector<float> angles = {0, -0.0f, 1e-3f, 90, -90, 180, 360, 720, -45.5f};
    for (int i = 0; i < 200; ++i) angles.push_back(-1000 + 10.0137f * static_cast<float>(i));
    // Densely over the usual tilts, whose sines and cosines give each of the
    // sums of squares a plane turn meets.
    for (int i = 0; i < 800; ++i) angles.push_back(-40 + 0.10013f * static_cast<float>(i));
    std::vector<CurveKey> keys;
    for (std::size_t i = 0; i < angles.size(); ++i)
        keys.push_back(key(0.01f * static_cast<float>(i), angles[i], KeyInterpolation::Constant));
    float length = 0.01f * static_cast<float>(angles.size()) + 1;
    use({state("spin", length, false, {curve("arm", "localEulerAngles.z", keys)})});
    game.step(0.005f);  // then each frame lands half way between two keys
    for (std::size_t i = 0; i < angles.size(); ++i) {
        if (i > 0) game.step(0.01f);
        float half = angles[i] * (3.14159265358979f / 360.0f);
        Quaternion want = SceneObject::unitRotation(Quaternion{0, 0, std::sin(half), std::cos(half)});
        Quaternion got = arm->localRotation();
        ASSERT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z && got.w == want.w)
            << "at " << angles[i] << " degrees";
    }
}

// An angle held over frames turns its target as a new one would, also after
// the target was turned in its plane some other way.
TEST_F(CurvePlayTest, HeldPlaneAnglesKeepTheTransformsOwnUnitRotations) {
    struct Row {
        const char* name;
        std::vector<float> angles;  // each held for three frames
        std::vector<int> turnedBefore;  // frames before which the arm is turned by the angle's Euler rotation
        std::vector<int> resetBefore;   // frames before which the arm is turned back to none
    };
    const Row rows[] = {
        {"held, then others", {10, 10, 37.5f, -200, 1e-3f, 1e-3f}, {}, {}},
        {"none between turns", {0, 10, 0, 0}, {}, {}},
        {"turned the other way meanwhile", {10, 37.5f, -200}, {1, 4, 5, 8}, {}},
        {"turned back meanwhile", {10, 37.5f, 0}, {}, {1, 2, 5, 7}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<CurveKey> keys;
        for (std::size_t i = 0; i < r.angles.size(); ++i)
            keys.push_back(key(0.3f * static_cast<float>(i), r.angles[i], KeyInterpolation::Constant));
        use({state("hold", 0.3f * static_cast<float>(r.angles.size()) + 1, false,
                   {curve("arm", "localEulerAngles.z", keys)})});
        animator->play("hold", 0, 0.0f);
        arm->setLocalRotation(Quaternion::identity());
        for (int f = 0; f < 3 * static_cast<int>(r.angles.size()); ++f) {
            // The curve's value inside the key's span.
            float angle = animator->controller->states[0].curves[0].evaluate(0.3f * static_cast<float>(f / 3) + 0.15f);
            auto has = [f](const std::vector<int>& list) { return std::find(list.begin(), list.end(), f) != list.end(); };
            if (has(r.turnedBefore)) arm->setLocalEulerAngles({0, 0, angle});
            if (has(r.resetBefore)) arm->setLocalRotation(Quaternion::identity());
            game.step(f == 0 ? 0.05f : 0.1f);  // each frame inside its key's span
            float half = angle * (3.14159265358979f / 360.0f);
            Quaternion want = SceneObject::unitRotation(Quaternion{0, 0, std::sin(half), std::cos(half)});
            Quaternion got = arm->localRotation();
            ASSERT_TRUE(std::bit_cast<std::uint32_t>(got.z) == std::bit_cast<std::uint32_t>(want.z) &&
                        std::bit_cast<std::uint32_t>(got.w) == std::bit_cast<std::uint32_t>(want.w) &&
                        got.x == 0 && got.y == 0)
                << "frame " << f << " at " << angle << " degrees";
        }
    }
}

// A division by the float just below one, 1 - 2^-24, is the same to the bit
// as a product in double with its reciprocal, for the floats of -1..1 (all of
// them checked once; here a sample over every exponent).
TEST(AnimationPlaneTurnTest, DividingByTheRootJustBelowOneIsAProduct) {
    const float root = 1.0f - 0x1p-24f;
    const double reciprocal = 0x1.000001000001p+0;
    ASSERT_EQ(reciprocal, 1.0 / static_cast<double>(root));
    std::uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // Any bits of [-1, 1]: exponents from the smallest to one, mantissas at random.
        std::uint32_t bits = (seed >> 9) | (((seed & 0xff) % 127) << 23);
        if (i % 2) bits |= 0x80000000u;
        float v = std::bit_cast<float>(bits);
        if (i < 4) v = std::array<float, 4>{1.0f, -1.0f, 0.0f, -0.0f}[static_cast<std::size_t>(i)];
        float want = v / root, got = static_cast<float>(static_cast<double>(v) * reciprocal);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(want), std::bit_cast<std::uint32_t>(got)) << v;
    }
}

// A looping state's time within its clip, lap after lap, is exactly the
// wrap of its playing time, also when frames end on the laps' ends.
TEST(AnimationLoopTest, ClipTimesOfLoopingStatesAreExactLapAfterLap) {
    Log::setEcho(false);
    struct Row {
        const char* name;
        float length, frame;
        int frames;
    };
    const Row rows[] = {
        {"frames across the laps' ends", 0.3f, 1 / 60.f, 3000},
        {"frames on the laps' ends", 0.25f, 0.125f, 200},
        {"a long lap", 7.1f, 0.3f, 400},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Game g;
        SceneObject* o = g.createObject("dial");
        auto c = std::make_shared<AnimatorController>();
        c->states = {state("turn", r.length, true, {curve("", "localPosition.x", {key(0, 0), key(r.length, r.length)})})};
        o->addComponent<Animator>()->controller = c;
        double time = 0;
        for (int f = 0; f < r.frames; ++f) {
            g.step(r.frame);
            time += static_cast<double>(r.frame);
            float want = c->states[0].clipTime(time);
            ASSERT_EQ(o->localPosition().x, want) << "frame " << f;
        }
    }
}

TEST_F(CurvePlayTest, AOneShotStateHoldsItsLastKeys) {
    use({state("idle", 1, true, {}),
         state("pop", 0.5f, false, {curve("arm", "localScale.y", {key(0, 1), key(0.5f, 2)}),
                                    curve("arm", "localEulerAngles.z", {key(0, 0), key(0.5f, -30)})})});
    animator->play("pop");
    game.runFrames(20, 0.1f);
    EXPECT_NEAR(arm->localScale().y, 2, 1e-4f);
    EXPECT_NEAR(Quaternion::angle(arm->localRotation(), Quaternion::euler(0, 0, -30)), 0, 0.01f);
    EXPECT_GT(animator->getCurrentAnimatorStateInfo(0).normalizedTime, 1);
}

TEST_F(CurvePlayTest, ATransitionCrossFadesNumbersAndSwitchesSpritesAtHalf) {
    auto red = sprite("red"), blue = sprite("blue");
    auto* body = arm->addComponent<SpriteRenderer>();
    AnimationCurve redSprite = curve("arm", "sprite", {key(0, 0, KeyInterpolation::Constant)});
    redSprite.sprites = {red};
    AnimationCurve blueSprite = curve("arm", "sprite", {key(0, 0, KeyInterpolation::Constant)});
    blueSprite.sprites = {blue};
    AnimatorTransition go;
    go.from = "a";
    go.to = "b";
    go.conditions = {{"go", AnimatorCondition::Mode::If, 0}};
    go.duration = 0.4f;
    use({state("a", 1, true, {curve("arm", "localPosition.x", {key(0, 0)}), redSprite}),
         state("b", 1, true, {curve("arm", "localPosition.x", {key(0, 10)}), blueSprite})},
        {go}, {{"go", AnimatorParameterType::Trigger, 0}});
    game.runFrames(1, 0.1f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 0);
    EXPECT_EQ(body->sprite, red);
    animator->setTrigger("go");
    game.runFrames(1, 0.1f);  // a quarter of the way
    ASSERT_TRUE(animator->isInTransition(0));
    EXPECT_NEAR(arm->localPosition().x, 2.5f, 1e-4f);
    EXPECT_EQ(body->sprite, red);
    game.runFrames(1, 0.1f);  // half way
    EXPECT_NEAR(arm->localPosition().x, 5, 1e-4f);
    EXPECT_EQ(body->sprite, blue);
    game.runFrames(3, 0.1f);
    EXPECT_FALSE(animator->isInTransition(0));
    EXPECT_NEAR(arm->localPosition().x, 10, 1e-4f);
}

TEST_F(CurvePlayTest, FadingInAStateThatAloneNamesAPropertyStartsFromWhereItStands) {
    AnimatorTransition go;
    go.from = "rest";
    go.to = "raise";
    go.conditions = {{"go", AnimatorCondition::Mode::If, 0}};
    go.duration = 0.4f;
    use({state("rest", 1, true, {}),
         state("raise", 1, true, {curve("arm", "localPosition.x", {key(0, 10)}),
                                  curve("arm", "localEulerAngles.z", {key(0, 350)})})},
        {go}, {{"go", AnimatorParameterType::Trigger, 0}});
    arm->setLocalEulerAngles({0, 0, 10});
    animator->setTrigger("go");
    game.runFrames(1, 0.1f);  // a quarter of the way from what stood there
    EXPECT_NEAR(arm->localPosition().x, 2.5f, 1e-4f);
    EXPECT_NEAR(arm->localEulerAngles().z, 5, 1e-3f);  // 10 to 350 the short way round
    game.runFrames(1, 0.1f);
    EXPECT_NEAR(arm->localPosition().x, 6.25f, 1e-4f);
    game.runFrames(3, 0.1f);
    EXPECT_NEAR(arm->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(arm->localEulerAngles().z, 350, 1e-3f);
}

TEST_F(CurvePlayTest, SpritesFrameByFrame) {
    auto* body = hero->addComponent<SpriteRenderer>();
    std::vector<std::shared_ptr<Sprite>> frames = {sprite("run_1"), sprite("run_2"), sprite("run_3")};
    AnimationCurve run = curve("", "sprite", {key(0, 0, KeyInterpolation::Constant), key(0.1f, 1, KeyInterpolation::Constant),
                                             key(0.2f, 2, KeyInterpolation::Constant)});
    run.sprites = frames;
    use({state("run", 0.3f, true, {run})});
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {  // 0.07 s frames, round the 0.3 s loop and on
        game.step(0.07f);
        seen.push_back(body->sprite ? body->sprite->name : "none");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"run_1", "run_2", "run_3", "run_3", "run_1", "run_2"}));
}

TEST_F(CurvePlayTest, AMissingTargetIsReportedOnceAndTheRestPlays) {
    use({state("wave", 1, true, {curve("arm/nothing", "localPosition.x", {key(0, 0), key(1, 5)}),
                                 curve("arm", "localPosition.x", {key(0, 0), key(1, 5)})})});
    game.runFrames(5, 0.1f);
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::contains("'wave'"));
    EXPECT_TRUE(Log::contains("'arm/nothing'"));
    EXPECT_NEAR(arm->localPosition().x, 2.5f, 1e-4f);
    // A copy binds its own tree; the same fault is not reported again.
    SceneObject* copy = game.instantiate(*hero);
    game.runFrames(2, 0.1f);
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_NEAR(copy->findChild("arm")->localPosition().x, 1, 1e-4f);
}

TEST_F(CurvePlayTest, APartDestroyedWhilePlayingIsLeftOutAndTheRestPlays) {
    auto* handSprite = hand->addComponent<SpriteRenderer>();
    use({state("wave", 1, true,
               {curve("arm/hand", "color.a", {key(0, 1), key(1, 0)}), curve("arm/hand", "localPosition.y", {key(0, 0), key(1, 1)}),
                curve("arm", "localPosition.x", {key(0, 0), key(1, 5)}), curve("", "localScale.x", {key(0, 1), key(1, 2)})})});
    game.runFrames(2, 0.1f);
    EXPECT_NEAR(handSprite->color.a, 0.8f, 1e-4f);
    game.destroyImmediate(handSprite);  // its colour curve has nothing left to write
    game.runFrames(2, 0.1f);
    EXPECT_NEAR(hand->localPosition().y, 0.4f, 1e-4f);
    game.destroyImmediate(hand);  // and now the whole part
    game.runFrames(2, 0.1f);
    EXPECT_NEAR(arm->localPosition().x, 3, 1e-4f);
    EXPECT_NEAR(hero->localScale().x, 1.6f, 1e-4f);
    EXPECT_EQ(Log::count(LogLevel::Error), 0u);
}

// Curves of one object are gathered so that its transform changes once a
// frame, however their content orders them; here enough parts and curves
// that the bound lists no longer fit beside the player.
TEST_F(CurvePlayTest, CurvesOverManyPartsSetEachPartOncePerFrame) {
    struct Counting : SceneObject::Watcher {
        int changes = 0;
        void objectChanged(SceneObject&) override { ++changes; }
    };
    std::vector<SceneObject*> limbs;
    std::vector<AnimationCurve> curves;
    for (int i = 0; i < 12; ++i) limbs.push_back(game.createObject("limb" + std::to_string(i), hero));
    for (const char* property : {"localPosition.x", "localEulerAngles.z", "localScale.y"})
        for (int i = 0; i < 12; ++i)
            curves.push_back(curve("limb" + std::to_string(i), property, {key(0, 0), key(1, 10.0f + i)}));
    curves.push_back(curve("", "localPosition.y", {key(0, 0), key(1, 1)}));
    use({state("flail", 1, true, curves)});
    std::vector<Counting> told(limbs.size());
    for (std::size_t i = 0; i < limbs.size(); ++i) limbs[i]->setWatcher(0, &told[i]);
    game.runFrames(3, 0.1f);
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        SCOPED_TRACE(limbs[i]->name());
        float v = 0.3f * (10.0f + static_cast<float>(i));
        EXPECT_NEAR(limbs[i]->localPosition().x, v, 1e-4f);
        EXPECT_NEAR(limbs[i]->localEulerAngles().z, v, 1e-3f);
        EXPECT_NEAR(limbs[i]->localScale().y, v, 1e-4f);
        EXPECT_EQ(told[i].changes, 3);
        limbs[i]->setWatcher(0, nullptr);
    }
    EXPECT_NEAR(hero->localPosition().y, 0.3f, 1e-4f);
}

// Animators that share a controller, in step or not, and objects that a
// script turns between frames, end up exactly where each would alone: what
// one animator worked out for a moment of the clip is not handed to another
// that is somewhere else.
TEST(AnimationCrowdTest, EachOfACrowdSharingAControllerGetsWhatItWouldAlone) {
    Log::setEcho(false);
    auto walk = [] {
        auto c = std::make_shared<AnimatorController>();
        const auto S = KeyInterpolation::Smooth;
        c->states = {state("walk", 0.8f, true,
                           {curve("", "localPosition.y", {key(0, 0, S), key(0.4f, 0.1f, S), key(0.8f, 0, S)}),
                            curve("", "localEulerAngles.z", {key(0, -4), key(0.4f, 4), key(0.8f, -4)}),
                            curve("arm", "localEulerAngles.z", {key(0, -30, S), key(0.4f, 30, S), key(0.8f, -30, S)}),
                            curve("arm", "localScale.x", {key(0, 1), key(0.8f, 2)}),
                            curve("arm", "color.a", {key(0, 1), key(0.4f, 0.5f), key(0.8f, 1)})})};
        return c;
    };
    struct Walker {
        const char* name;
        int startFrame;  // joins the crowd after that many frames
        Vector3 turnAt5;  // set as its Euler angles after five frames; none when zero
    };
    const Walker walkers[] = {
        {"first in step", 0, {}},
        {"second in step", 0, {}},
        {"late", 3, {}},
        {"turned about y", 0, {0, 30, 0}},
        {"turned about x and late", 2, {20, 0, 10}},
    };
    constexpr int kFrames = 70;
    auto spawn = [](Game& g, const std::shared_ptr<AnimatorController>& c) {
        SceneObject* o = g.createObject("walker");
        g.createObject("arm", o)->addComponent<SpriteRenderer>();
        o->addComponent<Animator>()->controller = c;
        return o;
    };
    auto play = [&](Game& g, const std::shared_ptr<AnimatorController>& c, const std::vector<const Walker*>& ws) {
        std::vector<SceneObject*> objects(ws.size(), nullptr);
        for (int f = 0; f < kFrames; ++f) {
            for (std::size_t i = 0; i < ws.size(); ++i) {
                if (f == ws[i]->startFrame) objects[i] = spawn(g, c);
                if (f == 5 && objects[i] && ws[i]->turnAt5 != Vector3{}) objects[i]->setLocalEulerAngles(ws[i]->turnAt5);
            }
            g.step(1 / 60.f);
        }
        return objects;
    };
    Game crowdGame;
    std::vector<const Walker*> all;
    for (const Walker& w : walkers) all.push_back(&w);
    std::vector<SceneObject*> crowd = play(crowdGame, walk(), all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->name);
        Game aloneGame;
        SceneObject* alone = play(aloneGame, walk(), {all[i]})[0];
        SceneObject* mine = crowd[i];
        auto same = [](Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
        EXPECT_EQ(mine->localPosition(), alone->localPosition());
        EXPECT_TRUE(same(mine->localRotation(), alone->localRotation()));
        SceneObject* myArm = mine->findChild("arm");
        SceneObject* aloneArm = alone->findChild("arm");
        EXPECT_TRUE(same(myArm->localRotation(), aloneArm->localRotation()));
        EXPECT_EQ(myArm->localScale(), aloneArm->localScale());
        EXPECT_EQ(myArm->getComponent<SpriteRenderer>()->color.a, aloneArm->getComponent<SpriteRenderer>()->color.a);
    }
    // The script's turns stay on the axes no curve names.
    EXPECT_NEAR(crowd[3]->localEulerAngles().y, 30, 1e-3f);
    EXPECT_NEAR(crowd[4]->localEulerAngles().x, 20, 1e-3f);
}

// Animators gone between frames, the one moved last among them, leave the
// others of the crowd playing as before.
TEST(AnimationCrowdTest, AnimatorsDestroyedBetweenFramesLeaveTheOthersPlaying) {
    Log::setEcho(false);
    Game g;
    auto c = std::make_shared<AnimatorController>();
    c->states = {state("bob", 1, true,
                       {curve("", "localPosition.y", {key(0, 0), key(1, 1)}),
                        curve("arm", "color.a", {key(0, 1), key(1, 0)})})};
    std::vector<SceneObject*> walkers;
    for (int i = 0; i < 4; ++i) {
        SceneObject* o = g.createObject("walker" + std::to_string(i));
        g.createObject("arm", o)->addComponent<SpriteRenderer>();
        o->addComponent<Animator>()->controller = c;
        walkers.push_back(o);
    }
    g.runFrames(2, 0.1f);
    SceneObject::destroyImmediate(walkers[3]);
    SceneObject::destroyImmediate(walkers[1]);
    g.runFrames(2, 0.1f);
    for (int i : {0, 2}) {
        SCOPED_TRACE(walkers[static_cast<std::size_t>(i)]->name());
        SceneObject* w = walkers[static_cast<std::size_t>(i)];
        EXPECT_NEAR(w->localPosition().y, 0.4f, 1e-4f);
        EXPECT_NEAR(w->findChild("arm")->getComponent<SpriteRenderer>()->color.a, 0.6f, 1e-4f);
    }
}

TEST_F(CurvePlayTest, RegisteredFieldsAndColoursOfSpritesImagesAndTexts) {
    auto* dial = arm->addComponent<Dial>();
    auto* body = hero->addComponent<SpriteRenderer>();
    auto* image = hand->addComponent<Image>();
    use({state("glow", 1, false,
               {curve("arm", "Dial.level", {key(0, 0), key(1, 2)}), curve("arm", "Dial.count", {key(0, 0), key(1, 10)}),
                curve("arm", "Dial.lit", {key(0, 0, KeyInterpolation::Constant), key(0.5f, 1)}),
                curve("", "color.a", {key(0, 1), key(1, 0)}), curve("arm/hand", "color.g", {key(0, 1), key(1, 0.5f)}),
                curve("arm", "Dial.label", {key(0, 0)}), curve("arm", "Nobody.level", {key(0, 0)})})});
    game.runFrames(3, 0.1f);
    EXPECT_NEAR(dial->level, 0.6f, 1e-4f);
    EXPECT_EQ(dial->count, 3);
    EXPECT_FALSE(dial->lit);
    EXPECT_NEAR(body->color.a, 0.7f, 1e-4f);
    EXPECT_NEAR(image->color.g, 0.85f, 1e-4f);
    EXPECT_FLOAT_EQ(image->color.r, 1);  // channels no curve names stay
    game.runFrames(3, 0.1f);
    EXPECT_TRUE(dial->lit);
    // A text field and an unknown component: one error each, the rest plays.
    EXPECT_EQ(Log::count(LogLevel::Error), 2u);
    EXPECT_TRUE(Log::contains("'label'"));
    EXPECT_TRUE(Log::contains("Nobody"));
}

TEST_F(CurvePlayTest, PropertiesNoPlayingClipNamesAreLeftAlone) {
    use({state("bob", 1, true, {curve("arm", "localPosition.y", {key(0, 0), key(1, 1)}),
                                curve("arm", "localEulerAngles.z", {key(0, 0), key(1, 90)})}),
         state("still", 1, true, {})});
    arm->setLocalPosition({7, 0, 3});
    arm->setLocalScale({2, 2, 2});
    game.runFrames(5, 0.1f);
    // Only y and z-rotation move; x, z and the scale stay what the game set.
    EXPECT_FLOAT_EQ(arm->localPosition().x, 7);
    EXPECT_FLOAT_EQ(arm->localPosition().z, 3);
    EXPECT_NEAR(arm->localPosition().y, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(arm->localScale().x, 2);
    animator->play("still");
    game.runFrames(1, 0.1f);
    arm->setLocalPosition({1, 1, 1});  // moved by the game while a clip without curves plays
    game.runFrames(3, 0.1f);
    EXPECT_EQ(arm->localPosition(), (Vector3{1, 1, 1}));
    EXPECT_NEAR(arm->localEulerAngles().z, 45, 1e-3f);
}

TEST_F(CurvePlayTest, PlayInFixedTimeSamplesFromTheClipsStart) {
    use({state("idle", 1, true, {}), state("turn", 1, false, {curve("arm", "localEulerAngles.z", {key(0, 10), key(1, 90)})})});
    animator->playInFixedTime("turn", 0, 0.0f);
    game.runFrames(1, 0.0f);  // frozen: the start's keys are still set
    EXPECT_NEAR(arm->localEulerAngles().z, 10, 1e-3f);
    game.runFrames(5, 0.1f);
    EXPECT_NEAR(arm->localEulerAngles().z, 50, 1e-3f);
    animator->playInFixedTime("turn", 0, 0.0f);
    game.runFrames(1, 0.1f);
    EXPECT_NEAR(arm->localEulerAngles().z, 18, 1e-3f);
}

TEST_F(CurvePlayTest, TheClipPlayerSamplesItsClipsAndHoldsTheEndOfAOneShot) {
    auto* player = hero->addComponent<Animation>();
    auto spin = std::make_shared<AnimationClip>();
    spin->name = "spin";
    spin->length = 1;
    spin->wrapMode = WrapMode::Loop;
    spin->curves = {curve("arm", "localEulerAngles.z", {key(0, 0), key(1, 100)})};
    auto grow = std::make_shared<AnimationClip>();
    grow->name = "grow";
    grow->length = 0.4f;
    grow->curves = {curve("arm", "localScale.x", {key(0, 1), key(0.4f, 3)})};
    player->addClip(spin, "spin");
    player->addClip(grow, "grow");
    player->play("spin");
    game.runFrames(13, 0.1f);
    EXPECT_NEAR(arm->localEulerAngles().z, 30, 1e-3f);
    player->state("spin")->speed = 0;  // held where it is
    game.runFrames(2, 0.1f);
    EXPECT_NEAR(arm->localEulerAngles().z, 30, 1e-3f);
    player->play("grow");
    game.runFrames(10, 0.1f);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_NEAR(arm->localScale().x, 3, 1e-4f);
}

// ---------------------------------------------------------------- content

class CurveContentTest : public ::testing::Test {
protected:
    template <class T>
    std::shared_ptr<T> load(const char* type, const std::string& json) {
        return loader.load<T>(type, json);
    }
    LoaderContext loader;
    std::vector<std::string>& errors = loader.errors;
    std::map<std::string, std::shared_ptr<Resource>>& known = loader.known;
};

TEST_F(CurveContentTest, StatesCarryCurvesOrNameAClipFileThatDoes) {
    known["Hero/run_1"] = sprite("run_1");
    known["Hero/run_2"] = sprite("run_2");
    auto clip = load<AnimationClip>("animationClip", R"({"wrapMode": "loop", "curves": [
        {"target": "arm", "property": "localEulerAngles.z", "interpolation": "smooth",
         "keys": [[0, 0], {"time": 0.4, "value": 30, "interpolation": "linear", "inTangent": 1, "outTangent": 2}, [0.8, 0]]},
        {"property": "sprite", "keys": [[0, "Hero/run_1"], {"time": 0.4, "sprite": "Hero/run_2"}]},
        {"target": "arm", "property": "active", "keys": [[0, true], [0.5, false]]}]})");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FLOAT_EQ(clip->length, 0.8f);  // the last key
    ASSERT_EQ(clip->curves.size(), 3u);
    const AnimationCurve& turn = clip->curves[0];
    EXPECT_EQ(turn.kind, CurveProperty::EulerZ);
    EXPECT_EQ(turn.keys[0].interpolation, KeyInterpolation::Smooth);
    EXPECT_EQ(turn.keys[1].interpolation, KeyInterpolation::Linear);
    EXPECT_FLOAT_EQ(turn.keys[1].outTangent, 2);
    EXPECT_EQ(clip->curves[1].sprites.size(), 2u);
    EXPECT_EQ(clip->curves[1].sprites[1], known["Hero/run_2"]);
    EXPECT_EQ(clip->curves[2].keys[1].interpolation, KeyInterpolation::Constant);
    EXPECT_FLOAT_EQ(clip->curves[2].keys[0].value, 1);
    clip->name = "run_clip";
    known["Hero/run_clip"] = clip;

    auto c = load<AnimatorController>("animatorController", R"({"states": [
        {"name": "run", "clip": "Hero/run_clip", "speed": 2},
        {"name": "pulse", "curves": [{"property": "localScale.x", "keys": [[0, 1], [0.3, 1.2], [0.6, 1]]}]},
        {"name": "named", "clip": "just_a_name", "length": 2}]})");
    ASSERT_TRUE(c);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(c->states[0].clipName, "run_clip");
    EXPECT_TRUE(c->states[0].loop);
    EXPECT_EQ(c->states[0].curves.size(), 3u);
    EXPECT_FLOAT_EQ(c->states[1].length, 0.6f);
    EXPECT_EQ(c->states[1].curves.size(), 1u);
    EXPECT_EQ(c->states[2].clipName, "just_a_name");
    EXPECT_TRUE(c->states[2].curves.empty());
}

TEST_F(CurveContentTest, BadCurvesAreReportedAndLeftOut) {
    struct Row {
        const char* name;
        const char* curve;
        const char* error;
    };
    const Row rows[] = {
        {"unknown property", R"({"property": "localScale.w", "keys": [[0, 1]]})", "unknown property"},
        {"keys out of order", R"({"property": "localScale.x", "keys": [[0.5, 1], [0.2, 2]]})", "time order"},
        {"unknown interpolation", R"({"property": "color.a", "interpolation": "bouncy", "keys": [[0, 1]]})",
         "unknown interpolation"},
        {"no keys", R"({"property": "active", "keys": []})", "no keys"},
        {"a value that is not a number", R"({"property": "localPosition.y", "keys": [[0, "up"]]})", "not a number"},
        {"a missing sprite", R"({"property": "sprite", "keys": [[0, "Hero/none"]]})", "not found"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        errors.clear();
        std::string json = std::string(R"({"states": [{"name": "s", "length": 1, "curves": [)") + r.curve +
                           R"(, {"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]}]})";
        auto c = load<AnimatorController>("animatorController", json);
        ASSERT_TRUE(c);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(r.error), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("state \"s\""), std::string::npos) << errors[0];
        EXPECT_EQ(c->states[0].curves.back().kind, CurveProperty::PositionX);  // the good curve stays
    }
}

// Animators in step share what their state's curves give at a moment: a
// copy of a state whose keys were then changed gives its own values, and a
// member of the crowd whose child is gone, or whose sprite renderer is, has
// only the rest set.
TEST(AnimationCrowdTest, SharedValuesBelongToOneStateAndSkipWhatIsGone) {
    Log::setEcho(false);
    Game g;
    AnimatorState rise = state("rise", 1, true,
                               {curve("", "localPosition.y", {key(0, 0), key(1, 1)}),
                                curve("arm", "localEulerAngles.z", {key(0, 0), key(1, 90)}),
                                curve("arm", "color.a", {key(0, 1), key(1, 0)})});
    auto up = std::make_shared<AnimatorController>();
    up->states = {rise};
    auto steep = std::make_shared<AnimatorController>();
    steep->states = {rise};  // a copy, then made steeper
    steep->states[0].curves[0].keys = {key(0, 0), key(1, 3)};
    std::vector<SceneObject*> walkers;
    for (int i = 0; i < 6; ++i) {
        SceneObject* o = g.createObject("walker" + std::to_string(i));
        g.createObject("arm", o)->addComponent<SpriteRenderer>();
        o->addComponent<Animator>()->controller = i % 2 ? steep : up;
        walkers.push_back(o);
    }
    g.runFrames(2, 0.1f);
    SceneObject::destroyImmediate(walkers[2]->findChild("arm"));
    SceneObject::destroyImmediate(walkers[4]->findChild("arm")->getComponent<SpriteRenderer>());
    g.runFrames(2, 0.1f);  // 0.4 s
    for (std::size_t i = 0; i < walkers.size(); ++i) {
        SCOPED_TRACE(walkers[i]->name());
        EXPECT_NEAR(walkers[i]->localPosition().y, i % 2 ? 1.2f : 0.4f, 1e-4f);
        if (i == 2) continue;
        SceneObject* arm = walkers[i]->findChild("arm");
        EXPECT_NEAR(arm->localEulerAngles().z, 36, 1e-3f);
        if (i != 4) {
            EXPECT_NEAR(arm->getComponent<SpriteRenderer>()->color.a, 0.6f, 1e-4f);
        }
    }
}

// A crowd of the usual kind, played for a long while: some in step, some each
// at its own time, some without the child their curves name, some fading to a
// one-shot state, some turned by code between frames. Every value every frame
// is folded into one number, which pins the results to the bit: any change
// of the way they are worked out that changes one bit shows here.
TEST(AnimationCrowdTest, ACrowdsValuesStayTheSameToTheBit) {
    Log::setEcho(false);
    Game g;
    const auto S = KeyInterpolation::Smooth;
    auto c = std::make_shared<AnimatorController>();
    AnimatorState run = state("run", 0.8f, true,
                              {curve("", "localPosition.y", {key(0, 0, S), key(0.2f, 0.1f, S), key(0.4f, 0, S),
                                                             key(0.6f, 0.1f, S), key(0.8f, 0, S)}),
                               curve("", "localEulerAngles.z", {key(0, -4), key(0.4f, 4), key(0.8f, -4)}),
                               curve("", "localScale.y", {key(0, 1, S), key(0.4f, 1.05f, S), key(0.8f, 1, S)}),
                               curve("arm", "localEulerAngles.z", {key(0, -30, S), key(0.4f, 30, S), key(0.8f, -30, S)}),
                               curve("arm", "localPosition.x", {key(0, 0.1f), key(0.4f, -0.1f), key(0.8f, 0.1f)}),
                               curve("arm", "color.a", {key(0, 1), key(0.4f, 0.8f), key(0.8f, 1)})});
    AnimatorState hop = state("hop", 0.5f, false,
                              {curve("", "localPosition.y", {key(0, 0, S), key(0.25f, 0.6f, S), key(0.5f, 0, S)}),
                               curve("arm", "localEulerAngles.z", {key(0, 0), key(0.5f, 90)}),
                               curve("arm", "localScale.x", {key(0, 1), key(0.5f, 1.5f)})});
    AnimatorTransition go;
    go.from = "run";
    go.to = "hop";
    go.conditions = {{"hop", AnimatorCondition::Mode::If, 0}};
    go.duration = 0.15f;
    AnimatorTransition back;
    back.from = "hop";
    back.to = "run";
    back.hasExitTime = true;
    back.duration = 0.1f;
    c->states = {run, hop};
    c->transitions = {go, back};
    c->parameters = {{"hop", AnimatorParameterType::Trigger, 0}};
    auto plain = std::make_shared<AnimatorController>();
    plain->states = {run};

    constexpr int kCount = 300;
    std::vector<SceneObject*> roots, arms;
    std::vector<Animator*> animators;
    std::vector<SpriteRenderer*> sprites;
    for (int i = 0; i < kCount; ++i) {
        SceneObject* o = g.createObject("walker" + std::to_string(i));
        o->setLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        SceneObject* arm = i % 50 == 7 ? nullptr : g.createObject("arm", o);
        sprites.push_back(arm ? arm->addComponent<SpriteRenderer>() : nullptr);
        auto* a = o->addComponent<Animator>();
        a->controller = i % 3 == 0 ? c : plain;
        roots.push_back(o);
        arms.push_back(arm);
        animators.push_back(a);
    }
    g.step(1 / 60.f);
    // A third keep in step; the others each start at a place of their own.
    for (int i = 0; i < kCount; ++i)
        if (i % 3 != 1) animators[static_cast<std::size_t>(i)]->play("run", 0, static_cast<float>(i) / kCount);

    std::uint64_t hash = 1469598103934665603ull;
    auto fold = [&](float v) {
        hash ^= std::bit_cast<std::uint32_t>(v);
        hash *= 1099511628211ull;
    };
    auto foldObject = [&](const SceneObject* o) {
        const Vector3 p = o->localPosition(), s = o->localScale();
        const Quaternion q = o->localRotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) fold(v);
    };
    for (int f = 0; f < 2000; ++f) {
        if (f % 90 == 45)
            for (int i = 0; i < kCount; i += 3) animators[static_cast<std::size_t>(i)]->setTrigger("hop");
        if (f % 97 == 13)
            for (int i = 5; i < kCount; i += 11) roots[static_cast<std::size_t>(i)]->setLocalEulerAngles({0, 0, 12.5f});
        g.step(f % 7 == 3 ? 1 / 30.f : 1 / 60.f);
        for (int i = 0; i < kCount; ++i) {
            auto n = static_cast<std::size_t>(i);
            foldObject(roots[n]);
            if (arms[n]) {
                foldObject(arms[n]);
                fold(sprites[n]->color.a);
            }
        }
    }
    EXPECT_EQ(hash, 5267236602871233698ull);
}

// A set's curves evaluated together, after one key search over the key times
// of them all, give what each curve gives alone, to the bit: at every key
// time, just either side of one, between them, and outside the times some
// curves span (which each curve answers alone).
TEST_F(CurvePlayTest, CurvesOfAStateEvaluatedTogetherGiveEachCurvesOwnValues) {
    const auto S = KeyInterpolation::Smooth;
    const auto C = KeyInterpolation::Constant;
    auto* dial = hero->addComponent<Dial>();
    auto* paint = arm->addComponent<SpriteRenderer>();
    std::vector<AnimationCurve> curves = {
        curve("", "localPosition.x", {key(0, 0, S, 0, 3), key(0.2f, 0.1f, S, -1, 2), key(0.4f, -0.3f, S),
                                      key(0.6f, 0.1f, S, 5, -5), key(0.8f, 0, S)}),
        curve("", "localPosition.y", {key(0, -4), key(0.3f, 4), key(0.8f, -4)}),
        curve("", "localPosition.z", {key(0, 1, C), key(0.25f, 2, C), key(0.8f, 3, C)}),
        // Starting after the others, ending before them, and two keys at one time.
        curve("", "localScale.x", {key(0.1f, 1, S, 0, 1), key(0.45f, 1.05f, S), key(0.8f, 1, S)}),
        curve("", "localScale.y", {key(0, 2), key(0.35f, 3), key(0.7f, 1)}),
        curve("", "localScale.z", {key(0, 1), key(0.5f, 2), key(0.5f, 5), key(0.8f, 1)}),
        curve("", "Dial.level", {key(0, 0.25f), key(0.05f, 7.5f), key(0.8f, -1.0f / 3)}),
        curve("arm", "color.a", {key(0, 1), key(0.4f, 0.8f), key(0.8f, 1)}),
        curve("arm", "localPosition.x", {key(0, 1e-3f, S, 1e3f, -1e3f), key(0.8f, 1e3f, S, 7, 7)}),
    };
    // A length of 1, so that each time given is the clip's time as it is.
    use({state("mix", 1, true, curves)});
    animator->speed = 0;  // each frame samples the time it is given
    std::vector<float> times = {0.3f, 0, 0.8f, 0.79999995f, 1e-30f, 0.0001f, 0.9f, 0.99999994f};
    for (const AnimationCurve& c : curves)
        for (const CurveKey& k : c.keys)
            for (float t : {k.time, std::nextafter(k.time, -1.0f), std::nextafter(k.time, 2.0f)})
                if (t >= 0) times.push_back(t);
    for (int i = 0; i < 500; ++i) times.push_back(0.002f * static_cast<float>(i));
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (float t : times) {
        animator->playInFixedTime("mix", 0, t);
        game.step(1 / 60.f);
        float clip = animator->controller->states[0].clipTime(t);
        ASSERT_EQ(bits(clip), bits(t));
        SCOPED_TRACE(testing::Message() << "at " << clip);
        auto alone = [&](std::size_t i) { return AnimationCurve(curves[i]).evaluate(clip); };
        EXPECT_EQ(bits(hero->localPosition().x), bits(alone(0)));
        EXPECT_EQ(bits(hero->localPosition().y), bits(alone(1)));
        EXPECT_EQ(bits(hero->localPosition().z), bits(alone(2)));
        EXPECT_EQ(bits(hero->localScale().x), bits(alone(3)));
        EXPECT_EQ(bits(hero->localScale().y), bits(alone(4)));
        EXPECT_EQ(bits(hero->localScale().z), bits(alone(5)));
        EXPECT_EQ(bits(dial->level), bits(alone(6)));
        EXPECT_EQ(bits(paint->color.a), bits(alone(7)));
        EXPECT_EQ(bits(arm->localPosition().x), bits(alone(8)));
    }
}

}  // namespace

namespace {

// A tree of its own with one animator playing `curves` on it and its child "arm".
SceneObject* animatedTree(Game& g, const std::string& name, std::vector<AnimationCurve> curves) {
    SceneObject* root = g.createObject(name);
    g.createObject("arm", root);
    auto c = std::make_shared<AnimatorController>();
    c->states = {state("go", 0.8f, true, std::move(curves))};
    root->addComponent<Animator>()->controller = c;
    return root;
}

}  // namespace

// Curves naming one property of one object more than once: the later one's
// value is what the object gets, on every path, and the object's other
// properties and the next object's are the ones their own curves give.
TEST(AnimationCurveTest, ThePropertyCurvesNameTwiceTakesTheLaterCurve) {
    Log::setEcho(false);
    const auto S = KeyInterpolation::Smooth;
    AnimationCurve firstY = curve("", "localPosition.y", {key(0, 5), key(0.8f, 6)});
    AnimationCurve firstTurn = curve("", "localEulerAngles.z", {key(0, 50), key(0.4f, 70), key(0.8f, 50)});
    AnimationCurve scale = curve("", "localScale.x", {key(0, 1, S), key(0.3f, 1.5f, S), key(0.8f, 1, S)});
    AnimationCurve turn = curve("", "localEulerAngles.z", {key(0, -4), key(0.4f, 4), key(0.8f, -4)});
    AnimationCurve y = curve("", "localPosition.y", {key(0, 0, S), key(0.2f, 0.1f, S), key(0.8f, 0, S)});
    AnimationCurve armTurn = curve("arm", "localEulerAngles.z", {key(0, -30, S), key(0.4f, 30, S), key(0.8f, -30, S)});
    AnimationCurve armX = curve("arm", "localPosition.x", {key(0, 0.1f), key(0.6f, -0.1f), key(0.8f, 0.1f)});
    struct Row {
        const char* name;
        std::vector<AnimationCurve> twice;
    };
    const Row rows[] = {
        {"the plane angle, then the position", {firstY, firstTurn, scale, turn, y, armTurn, armX}},
        {"the plane angle first and last", {firstTurn, y, scale, turn, armX, armTurn}},
        {"one object's curves between another's", {armX, firstTurn, armTurn, scale, y, turn}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Game g;
        SceneObject* twice = animatedTree(g, "twice", row.twice);
        SceneObject* once = animatedTree(g, "once", {scale, turn, y, armTurn, armX});
        auto bits = [](const SceneObject* o) {
            const Vector3 p = o->localPosition(), s = o->localScale();
            const Quaternion q = o->localRotation();
            std::array<std::uint32_t, 10> b{};
            std::size_t i = 0;
            for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z}) b[i++] = std::bit_cast<std::uint32_t>(v);
            return b;
        };
        // Through the pieces' ends and a lap's.
        for (int f = 0; f < 60; ++f) {
            g.step(1 / 60.f);
            SCOPED_TRACE(testing::Message() << "frame " << f);
            ASSERT_EQ(bits(twice), bits(once));
            ASSERT_EQ(bits(twice->findChild("arm")), bits(once->findChild("arm")));
        }
    }
}
