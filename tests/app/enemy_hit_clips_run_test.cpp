// The walker's parry, barrier-hit and attack clips, the scorpion king's
// calling clip and his volley's: each moves the enemy's picture and leaves it at rest, in the shipped
// controllers and in a level played by its timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "LoaderContext.h"
#include "engine/animator.h"
#include "engine/game.h"
#include "engine/log.h"

namespace {

std::shared_ptr<engine::AnimatorController> shippedController(const std::string& name) {
    std::ifstream in(std::filesystem::path(PLATFORMER_SOURCE_DIR "/content/resources/Enemies") / (name + ".json"));
    LoaderContext loader;
    auto c = loader.load<engine::AnimatorController>("animatorController",
                                                     std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_TRUE(loader.errors.empty()) << loader.errors.front();
    return c;
}

struct Pose {
    engine::Vector3 position, euler, scale;
};

Pose poseOf(const engine::SceneObject& o) { return {o.localPosition(), o.localEulerAngles(), o.localScale()}; }

// An angle in degrees brought into -180..180.
float turn(float degrees) { return std::remainder(degrees, 360.0f); }

// How far a pose is from another: the largest change of a coordinate, in
// units, degrees divided by 100 and scale.
float distance(const Pose& a, const Pose& b) {
    float d = 0;
    auto widest = [&](const engine::Vector3& u, const engine::Vector3& v, bool angles) {
        for (float e : {u.x - v.x, u.y - v.y, u.z - v.z}) d = std::max(d, angles ? std::fabs(turn(e)) / 100 : std::fabs(e));
    };
    widest(a.position, b.position, false);
    widest(a.euler, b.euler, true);
    widest(a.scale, b.scale, false);
    return d;
}

}  // namespace

// Each clip is played from the middle of the idle breath, as a hit finds the
// enemy: the parts move, then all stand at rest again, the breath's stretch
// too, whatever the next clip leaves alone.
TEST(EnemyHitClips, EachClipMovesThePictureAndEndsAtRest) {
    engine::Log::setEcho(false);
    struct Row {
        const char* controller;
        const char* state;
        std::vector<std::string> parts;  // the first is the picture; the others hang below it
        const char* before = "idle";      // what plays before it, if anything
        float restScale = 1;              // the picture's own scale at rest
    };
    const Row rows[] = {
        {"camminatore_stati", "scudo", {"picture", "gamba_1", "gamba_2"}},
        {"camminatore_stati", "damage_barrier", {"picture", "gamba_1", "gamba_2"}},
        {"camminatore_stati", "attacco_a", {"picture", "gamba_1", "gamba_2"}},
        {"camminatore_stati", "attacco_b", {"picture", "gamba_1", "gamba_2"}},
        {"re_scorpione_stati", "creazione_minion", {"modello"}},
        {"re_scorpione_raffica_stati", "raffica", {"immagine"}, nullptr, 0.7f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.state);
        auto controller = shippedController(r.controller);
        ASSERT_TRUE(controller);
        engine::Game game;
        engine::SceneObject* enemy = game.createObject("enemy");
        std::vector<engine::SceneObject*> parts = {game.createObject(r.parts[0], enemy)};
        for (std::size_t i = 1; i < r.parts.size(); ++i) parts.push_back(game.createObject(r.parts[i], parts[0]));
        parts[0]->setLocalScale({r.restScale, r.restScale, 1});
        std::vector<Pose> rest;
        for (engine::SceneObject* p : parts) rest.push_back(poseOf(*p));
        auto* animator = enemy->addComponent<engine::Animator>();
        animator->controller = controller;
        if (r.before) {
            animator->play(r.before);
            game.runFrames(30, 0.02f);
        }
        animator->play(r.state, 0, 0.0f);
        float moved = 0;
        for (int frame = 0; frame < 25; ++frame) {
            game.runFrames(1, 0.02f);
            moved = std::max(moved, distance(poseOf(*parts[0]), rest[0]));
        }
        EXPECT_GT(moved, 0.1f) << "the picture moves";
        game.runFrames(30, 0.02f);
        for (std::size_t i = 0; i < parts.size(); ++i)
            EXPECT_LT(distance(poseOf(*parts[i]), rest[i]), 1e-4f) << r.parts[i] << " back at rest";
    }
}

// Livello 10's walker, struck on its open side at frame 69, and its king
// calling a minion at frame 1836.
TEST(EnemyHitClips, InTheChainLevelTheStruckWalkerRecoilsAndTheCallingKingRears) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 10");
    struct Moment {
        const char* name;
        int frames;
        const char* object;
        const char* picture;
        const char* clip;
        bool moved;
    };
    const Moment moments[] = {
        {"the walker at rest before the strike", 66, "Nemico_spadaccino", "picture", "idle", false},
        {"thrown back by the strike", 70, "Nemico_spadaccino", "picture", "damage_barrier", true},
        {"back on its feet, the clip over", 90, "Nemico_spadaccino", "picture", "damage_barrier", false},
        {"the king walking before the call", 1827, "Re_scorpione", "modello", "walk", false},
        {"reared up calling a minion", 1845, "Re_scorpione", "modello", "creazione_minion", true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        const std::string picture = std::string(m.object) + "/" + m.picture;
        const std::optional<nlohmann::json> r =
            play(m.frames, {std::string(m.object) + ":Animazione3d.currentAnimationName",
                            picture + ":Transform.localPosition", picture + ":Transform.eulerAngles"});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->at("errors"), 0) << r->at("log").dump();
        const nlohmann::json& q = r->at("queries");
        for (const auto& a : q) ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        EXPECT_EQ(q.at(0).at("value"), m.clip);
        const nlohmann::json& at = q.at(1).at("value");
        const float lift = std::hypot(at.at(0).get<float>(), at.at(1).get<float>());
        const float tilt = std::fabs(turn(q.at(2).at("value").at(2).get<float>()));
        if (m.moved) {
            EXPECT_GT(lift, 0.08f) << q.dump();
            EXPECT_GT(tilt, 5) << q.dump();
        } else {
            EXPECT_LT(lift, 0.06f) << q.dump();  // the walk's own bob at most
            EXPECT_LT(tilt, 2.5f) << q.dump();
        }
    }
}
