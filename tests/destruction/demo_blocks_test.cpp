// The demo level's blocks, coin crate and crate generator, with the content's
// own templates: each breaks cleanly and leaves what it should.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/WoodsCrash.h"
#include "engine/content.h"
#include "engine/physics3d.h"
#include "engine/scene_manager.h"
#include "HeroScene.h"

using namespace herotest;

namespace {

// Loads the demo level from the source tree and breaks its blocks and crates, either by calling
// their components or by moving a crate onto the trap. Results are read by counting objects by
// name and by asking the log for anything above plain information. Log, singletons and static
// variables are shared by the whole process, so they are reset before the level loads, and the
// statics and singletons again after the test.
class DemoBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // Clears what earlier tests logged, since problems() reads the whole log.
        engine::Log::clear();
        resetSingletons();
        zStaticUtils::resetAllStaticVariable();
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown, so
        // no test works on a level that did not load. The settings come before the scene, and the
        // content directory before both.
        ASSERT_TRUE(engine::Content::loadProjectSettings(game));
        engine::SceneManager::current().load("Arena");
        game.step(kFrame);
        game.step(kFrame);
        ASSERT_EQ(engine::SceneManager::current().activeSceneName(), "Arena");
    }
    void TearDown() override {
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
        resetSingletons();
    }
    // Returns the messages themselves rather than a count, so a failed comparison with "" prints
    // what went wrong.
    std::string problems() const {
        std::string out;
        for (const auto& e : engine::Log::entries())
            if (e.level != engine::LogLevel::Info) out += e.message + "\n";
        return out;
    }
    // Inactive objects count here, but objects already being destroyed do not.
    std::size_t live(const std::string& name) const {
        std::size_t n = 0;
        for (SceneObject* o : game.allObjects()) n += !o->isTemplate() && !o->isDestroying() && o->name() == name;
        return n;
    }
    // Copies in play made this frame, those already on their way out included
    // (the pools' stock of the same names waits inactive).
    std::size_t liveContaining(const std::string& part) const {
        std::size_t n = 0;
        for (SceneObject* o : game.allObjects())
            n += !o->isTemplate() && o->activeInHierarchy() && o->name().find(part) != std::string::npos;
        return n;
    }
    // The cast drops a partial frame: 0.05 s would run 2 frames, not 2.5.
    void run(float seconds) { game.runFrames(static_cast<int>(seconds / kFrame), kFrame); }

    static constexpr float kFrame = 0.02f;
    // Declared before the game, so it is built first and destroyed after it.
    DataFolder data;
    engine::Game game;
};

}  // namespace

TEST_F(DemoBlocks, EveryBlockBreaksAndGoesUpOutOfPlay) {
    struct Case {
        const char* block;
        const char* effect;  // a piece that shows at once
    };
    const std::vector<Case> cases = {
        {"Blocco_legno", "woods_exp_2(Clone)"},
        {"Blocco_vetro", "woods_exp_1(Clone)"},
        {"Blocco_porta", "woods_exp_1(Clone)"},
        {"Blocco_ossa", "osso_"},
        {"Blocco_legno_nuovo", "scheggia_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        SceneObject* o = game.find(c.block);
        ASSERT_NE(o, nullptr);
        const engine::Vector3 before = o->position();
        o->getComponent<WoodsCrash>()->startExp();
        EXPECT_GE(liveContaining(c.effect), 1u);
        // This compares the whole name, while the count above accepts a part of it. The check is
        // therefore meant for the explosion copies, not for fragments listed by a prefix such as
        // "osso_".
        for (SceneObject* e : game.allObjects())
            if (e->name() == c.effect && e->activeInHierarchy()) {
                EXPECT_TRUE(e->isDestroying()) << "its explosion controller has started";
            }
        // A broken block is not destroyed; it is lifted by a fixed height, and its collider turns
        // into a trigger shortly after.
        EXPECT_FLOAT_EQ(o->position().y, before.y + WoodsCrash::kOutOfPlay);
        run(0.1f);
        EXPECT_TRUE(o->getComponent<engine::BoxCollider>()->isTrigger);
    }
    // Gives delayed effects time to finish, so that their messages are in the log too.
    run(2);
    EXPECT_EQ(problems(), "");
}

TEST_F(DemoBlocks, TheCoinCrateDropsItsCoinsWhenTheHeroTouchesIt) {
    SceneObject* crate = game.find("CassaMonete");
    SceneObject* hero = game.find("Player");
    ASSERT_TRUE(crate && hero);
    const std::size_t blueBefore = live(z_nomi::argento);  // the level's own blue coin
    crate->getComponent<WoodsCrash>()->onTriggerEnter(*hero->getComponent<engine::BoxCollider>());
    EXPECT_TRUE(crate->getComponent<WoodsCrash>()->isEsploso);
    // Compared with the count before the touch because the level holds a blue coin of its own.
    EXPECT_EQ(live(z_nomi::argento), blueBefore + 3) << "world 1: a blue coin at each marker";
    EXPECT_EQ(live("CoinsYellow(Clone)"), 3u) << "and the world's second coin";
    run(1);
    EXPECT_EQ(game.find("CassaMonete_monete"), nullptr);
    EXPECT_EQ(problems(), "");
}

TEST_F(DemoBlocks, TheCrateOnTheTrapBreaksAndItsGeneratorMakesANewOne) {
    SceneObject* crate = game.find("Cassa_spingibile");
    SceneObject* trap = game.find("Trappola");
    ASSERT_TRUE(crate && trap);
    // The reference becomes empty once the crate is destroyed, where a plain pointer would dangle.
    engine::Ref<SceneObject> old = crate;
    crate->setPosition({trap->position().x, 0.8f, 0});
    run(0.2f);
    EXPECT_FALSE(old) << "the crate goes";
    EXPECT_EQ(live("CassaGiusta(Clone)"), 0u);
    // The trap broke the crate within the first 0.2 s, so the replacement, due five seconds after
    // the request, is there by 5.2 s.
    run(5);
    ASSERT_EQ(live("CassaGiusta(Clone)"), 1u);
    EXPECT_EQ(problems(), "");
}
