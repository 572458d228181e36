// The explosion controller, the impact explosion of a projectile template and
// the small effect components, in frame-stepped scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "destruction/AddExpNew.h"
#include "destruction/AutoDestroyPlayParticle.h"
#include "destruction/ExplosionAnimazioneContrllata.h"
#include "destruction/ExplosionController.h"
#include "destruction/MagiclExplosions.h"
#include "destruction/SndExp.h"
#include "destruction/particleHit.h"
#include "destruction/z_SchizzoDiSangue.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "tests/destruction/ExplosionScene.h"

using namespace exptest;
using engine::Ref;

namespace {

// Puts one effect component at a time into a small scene, triggers it and checks what it spawns,
// plays, shows or removes. What an action creates is collected by running it inside spawnedBy, and
// objects expected to vanish are held by a Ref, which turns empty when they go. Several components
// act as soon as their object is switched on, so some tests build the object switched off and
// activate it last. The frame length below sets the precision of the timing checks.
constexpr float kEffectFrame = 0.05f;

class EffectScene : public ExplosionScene {
protected:
    EffectScene() {
        content();
        makeHero(false);
    }
    // Kind and delay are filled in before the next frame runs, so the controller starts with them.
    ExplosionController* controller(SceneObject* o, const std::string& kind, float delay) {
        auto* c = o->addComponent<ExplosionController>();
        c->tipoEsplosione = kind;
        c->speedExplosionDelay = delay;
        return c;
    }
    // The default depth of 1 lets the tests tell the kinds apart: a red explosion lands 7 in
    // front, at -6, and a blue one stays at 1.
    SceneObject* trap(const std::string& kind, float delay, Vector3 at = {2, 3, 1}) {
        SceneObject* o = game.createObject("Trappola");
        o->setPosition(at);
        controller(o, kind, delay);
        return o;
    }
    engine::ParticleSystem* particles(SceneObject* o) {
        auto* p = o->addComponent<engine::ParticleSystem>();
        p->stop(false, true);  // an active object's system played on being added
        p->playOnAwake = false;
        p->loop = false;
        // Six frames of 0.05 s, short enough to watch an effect run out.
        p->duration = 0.3f;
        return p;
    }
    void step(int frames = 1) { game.runFrames(frames, kEffectFrame); }
};

}  // namespace

// Called by a trap: "red" and "blue" leave their explosion where the object
// was and remove it; any other kind, or none, does nothing.
TEST_F(EffectScene, AControllerExplodesByItsKindWhenCalled) {
    struct Case {
        const char* kind;
        const char* templ;  // nullptr: no explosion
        Vector3 at;
    };
    const std::vector<Case> cases = {
        {"red", "s0", {2, 3, -6}},
        {"blue", "p10", {2, 3, 1}},
        {"green", nullptr, {}},
        {"", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind \"") + c.kind + "\"");
        Ref<SceneObject> o = trap(c.kind, 0);
        // The controller starts here. With a delay of 0 it does not go off by itself: the object
        // must still be there for the call that follows.
        step();
        const auto made = spawnedBy([&] { o->getComponent<ExplosionController>()->startExplosion(); });
        step();
        // The object goes exactly when an explosion was made; with an unknown or empty kind it
        // stays.
        EXPECT_EQ(static_cast<bool>(o), c.templ == nullptr);
        ASSERT_EQ(made.size(), c.templ ? 1u : 0u);
        if (!c.templ) continue;
        EXPECT_EQ(made[0]->name(), std::string(c.templ) + "(Clone)");
        expectAt(*made[0], c.at);
        // Cleans up only if the object outlived its explosion, in which case the check above has
        // already failed.
        if (o) SceneObject::destroyImmediate(o.get());
    }
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(EffectScene, ARedControllerWithADelayExplodesByItselfAndGoes) {
    Ref<SceneObject> o = trap("red", 0.5f);
    step();  // its start
    const float started = engine::Time::time();
    std::vector<SceneObject*> made;
    // The limit of one second ends the loop even if the controller never goes off.
    while (o && engine::Time::time() < started + 1) {
        // Each frame is run inside spawnedBy, so the explosion is caught in whichever frame it
        // appears.
        for (SceneObject* m : spawnedBy([&] { step(); })) made.push_back(m);
        // As long as nothing has exploded, the object has to stay.
        if (made.empty()) {
            EXPECT_TRUE(o);
        }
    }
    EXPECT_FALSE(o);
    // Time moves in steps of 0.05 s, so the object may go up to one frame away from the exact 0.5
    // s; the extra thousandth absorbs rounding.
    EXPECT_NEAR(engine::Time::time() - started, 0.5f, kEffectFrame + 1e-3f);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name(), "s0(Clone)");
    expectAt(*made[0], {2, 3, -6});
}

// A breaking block copies an effect and calls its controller at once, before
// the copy has started (or, for a switched-off template, woken): it explodes
// then, once however often it is called in that frame.
TEST_F(EffectScene, AControllerCalledRightAfterItsCopyIsMadeExplodesOnce) {
    struct Case {
        const char* name;
        bool templateActive;
    };
    for (const Case& c : std::vector<Case>{{"active template", true}, {"switched-off template", false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* original = game.createTemplate(std::string("legno_exp_") + (c.templateActive ? "on" : "off"));
        original->setActive(c.templateActive);
        // The delay of 0.3 s matters only to a controller left to itself. A direct call does not
        // wait for it, as the explosion must appear within the same frame.
        controller(original, "red", 0.3f);
        Ref<SceneObject> copy;
        const auto made = spawnedBy([&] {
            copy = SceneObject::instantiate(*original, {5, 1, 2}, original->rotation());
            auto* controller = copy->getComponent<ExplosionController>();
            controller->startExplosion();
            controller->startExplosion();
        });
        std::vector<SceneObject*> explosions;
        // The copy was made inside spawnedBy as well, so it is taken out before the explosions are
        // counted.
        for (SceneObject* m : made)
            if (m != copy.get()) explosions.push_back(m);
        ASSERT_EQ(explosions.size(), 1u);
        EXPECT_EQ(explosions[0]->name(), "s0(Clone)");
        // Seven in front of the copy's depth: 2 - 7 = -5.
        expectAt(*explosions[0], {5, 1, -5});
        step();
        EXPECT_FALSE(copy);
    }
}

// The impact is at depth 2. Forced to the front, the explosion keeps x and y but goes to -7, which
// is not the red controller's step of 7, as that would give -5.
TEST_F(EffectScene, AnImpactExplosionGoesToTheImpactPointInFrontUnlessItKeepsTheDepth) {
    SceneObject* explosion = game.createTemplate("esplosione_colpo");
    struct Case {
        const char* name;
        bool keepDepth;
        bool hasExplosion;
        Vector3 want;
    };
    const std::vector<Case> cases = {
        {"forced to the front", false, true, {4, 1, -7}},
        {"keeps the depth", true, true, {4, 1, 2}},
        {"no explosion set", false, false, {}},
    };
    SceneObject* shot = game.createObject("colpo");
    auto* add = shot->addComponent<AddExpNew>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One component serves all the cases, so both fields are set every time; otherwise a value
        // from the previous case would remain.
        add->isNoForceZPos = c.keepDepth;
        add->esplosioneSelezionata = c.hasExplosion ? explosion : nullptr;
        const auto made = spawnedBy([&] { add->eseguiEsplosione({4, 1, 2}); });
        ASSERT_EQ(made.size(), c.hasExplosion ? 1u : 0u);
        if (c.hasExplosion) expectAt(*made[0], c.want);
    }
}

// Child i's grandchild (the piece) gets sprite i at a whole random angle
// about z; the last child keeps what it had. Any other child count changes
// nothing.
TEST_F(EffectScene, AnExplosionTemplateDressesItsPiecesWhenItHasOneChildMoreThanSprites) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 64;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // Four different sprites side by side, cut at x 0, 16, 32 and 48. The untouched one is a
    // separate object, so comparing pointers shows whether a piece was changed.
    for (int i = 0; i < 4; ++i) sprites.push_back(engine::Sprite::create(texture, {16.0f * i, 0, 16, 16}));
    const auto untouched = engine::Sprite::create(texture, {0, 16, 16, 16});

    struct Case {
        const char* name;
        int children;
        bool dressed;
    };
    for (const Case& c : std::vector<Case>{{"5 children", 5, true}, {"4 children", 4, false}}) {
        SCOPED_TRACE(c.name);
        SceneObject* root = game.createObject("esplosione");
        // Kept off until the children and the sprite list are complete, because the component
        // dresses the pieces when its object is switched on.
        root->setActive(false);
        std::vector<engine::SpriteRenderer*> pieces;
        for (int i = 0; i < c.children; ++i) {
            // The nested call creates the child of the root first and then the part below it. The
            // piece hangs under that part, so the path from the root is figlio, parte, pezzo.
            SceneObject* holder = game.createObject("parte", game.createObject("figlio", root));
            auto* r = game.createObject("pezzo", holder)->addComponent<engine::SpriteRenderer>();
            r->sprite = untouched;
            pieces.push_back(r);
        }
        auto* dress = root->addComponent<ExplosionAnimazioneContrllata>();
        dress->listaSprite = sprites;
        root->setActive(true);
        step();
        // The children are collected even when their number does not fit the sprites; only the
        // dressing is left out.
        EXPECT_EQ(dress->listaFigli.size(), static_cast<std::size_t>(c.children));
        for (int i = 0; i < c.children; ++i) {
            SCOPED_TRACE("piece " + std::to_string(i));
            // With 5 children and 4 sprites, pieces 0 to 3 are dressed and piece 4 is not.
            const bool gets = c.dressed && i < 4;
            EXPECT_EQ(pieces[i]->sprite, gets ? sprites[static_cast<std::size_t>(i)] : untouched);
            const Vector3 angles = pieces[i]->object().eulerAngles();
            EXPECT_NEAR(angles.x, 0, 1e-3f);
            EXPECT_NEAR(angles.y, 0, 1e-3f);
            // The angle is random, so the test can only ask that it lies next to a whole number
            // and, below, that it stays under a full turn.
            EXPECT_NEAR(angles.z, std::round(angles.z), 0.01f);
            EXPECT_LT(angles.z, 360);
            if (!gets) {
                EXPECT_NEAR(angles.z, 0, 1e-3f);
            }
        }
        // A revived pooled copy is dressed again.
        if (c.dressed) {
            root->setActive(false);
            // Puts the old sprite back while the object is off. No frame is run after the revival,
            // so the new sprite must come from the activation itself.
            for (auto* r : pieces) r->sprite = untouched;
            root->setActive(true);
            EXPECT_EQ(pieces[0]->sprite, sprites[0]);
        }
    }
}

TEST_F(EffectScene, AParticleEffectPlaysOnceAndItsObjectGoesWhenItIsOver) {
    Ref<SceneObject> o = game.createObject("scintille");
    engine::ParticleSystem* p = particles(o.get());
    // The component is given its system before the first step, which is when playback has to
    // begin.
    o->addComponent<AutoDestroyPlayParticle>()->particle = p;
    step();
    EXPECT_TRUE(p->isPlaying());
    game.runFrames(5, kEffectFrame);  // 0.25 s of its 0.3
    EXPECT_TRUE(o);
    // Two more frames bring the effect to 0.35 s, past its end.
    game.runFrames(2, kEffectFrame);
    EXPECT_FALSE(o);

    // A pooled copy handed back and revived plays again.
    Ref<SceneObject> pooled = game.createObject("scintille_pool");
    engine::ParticleSystem* q = particles(pooled.get());
    pooled->addComponent<AutoDestroyPlayParticle>()->particle = q;
    step();
    pooled->setActive(false);
    EXPECT_FALSE(q->isPlaying());
    // Playback must resume on the activation itself, since no frame runs before the check.
    pooled->setActive(true);
    EXPECT_TRUE(q->isPlaying());

    // Without a particle system nothing happens and the object stays.
    Ref<SceneObject> bare = game.createObject("vuoto");
    bare->addComponent<AutoDestroyPlayParticle>();
    // A full second, far longer than the effects above took to remove their objects.
    game.runFrames(20, kEffectFrame);
    EXPECT_TRUE(bare);
}

TEST_F(EffectScene, AnExplosionSoundPlaysAtStartAndAtEveryRevival) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "boom_legno";
    SceneObject* o = game.createObject("botto");
    o->addComponent<SndExp>()->audioX = clip;
    // Has no clip. The total of two log entries at the end shows that it added none.
    game.createObject("muto")->addComponent<SndExp>();
    step();
    EXPECT_EQ(engine::AudioLog::count("boom_legno"), 1u);
    o->setActive(false);
    o->setActive(true);
    EXPECT_EQ(engine::AudioLog::count("boom_legno"), 2u);
    EXPECT_EQ(engine::AudioLog::entries().size(), 2u);
}

TEST_F(EffectScene, TheFireButtonReplaysTheExplosion) {
    SceneObject* o = game.createObject("magia");
    auto* magic = o->addComponent<MagiclExplosions>();
    engine::ParticleSystem* video = particles(game.createObject("video", o));
    engine::ParticleSystem* sparks = particles(game.createObject("scintille", o));
    auto* audio = o->addComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    audio->clip = std::make_shared<engine::AudioClip>();
    magic->ExplodeVideoParticles = video;
    magic->SparkParticles = sparks;
    magic->ExplodeAudio = audio;
    // One with nothing set does nothing on the same press.
    game.createObject("vuoto")->addComponent<MagiclExplosions>();
    step();
    // Nothing plays before the button is pressed, so the later checks can credit the press.
    EXPECT_FALSE(video->isPlaying());

    engine::Input::pressKey("left ctrl");  // "Fire1"
    step();
    EXPECT_TRUE(video->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(audio->isPlaying());

    // Held down, the button does not replay it.
    video->stop(false, true);
    step();
    EXPECT_FALSE(video->isPlaying());
    engine::Input::releaseKey("left ctrl");
    step();
    // Covers the component with nothing set as well: the press must not make it log an error.
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(EffectScene, AHitEffectFindsItsParticleSystemAndPlaysItOnRequest) {
    SceneObject* o = game.createObject("colpito");
    // Off while the children are added, so the search made on activation sees the whole tree.
    o->setActive(false);
    // A switched-off child's system is not the one.
    SceneObject* off = game.createObject("spento", o);
    particles(off);
    off->setActive(false);
    engine::ParticleSystem* p = particles(game.createObject("effetto", o));
    auto* hit = o->addComponent<particleHit>();
    o->setActive(true);
    // Found without running a frame, so the search belongs to the activation and not to a later
    // start.
    EXPECT_EQ(hit->particle.get(), p);
    hit->particleStarExplosion();
    EXPECT_TRUE(p->isPlaying());

    auto* none = game.createObject("senza")->addComponent<particleHit>();
    EXPECT_FALSE(none->particle);
    // With no system found, the request must simply do nothing.
    none->particleStarExplosion();
}

TEST_F(EffectScene, ABloodSplashStartsHiddenAndShowsForGoodWhenHit) {
    SceneObject* splash = game.createObject("sangue");
    auto* blood = game.createObject("scudo")->addComponent<z_SchizzoDiSangue>();
    blood->OBJparticle = splash;
    auto* none = game.createObject("scudo_vuoto")->addComponent<z_SchizzoDiSangue>();
    // The splash is visible until the component starts and hides it in this frame.
    step();
    EXPECT_FALSE(splash->activeSelf());
    blood->schizzaSangue();
    // A component with no splash object has to accept the hit as well.
    none->schizzaSangue();
    // Three frames pass before the check, to show that nothing hides the splash again.
    step(3);
    EXPECT_TRUE(splash->activeSelf());
}
