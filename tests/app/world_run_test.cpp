// The built platformer, headless over the levels as a player meets their
// world: the sea's surface waves where the hero dives in, the follow camera
// glides after him when he turns and keeps its depth in the ball game, a
// pad throws him by its power and the high pad by its force, a zone widens
// the view over the towers, a lift rides its points with him, a pit ends at
// the level's fall line, and the sea level's bottom keeps its water-up
// trigger on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

#include "GameRun.h"
#include "TempFolder.h"

namespace {

// Runs of one level fed by a timeline written here, each on data of its own.
class OwnTimeline {
public:
    OwnTimeline(std::string scene, const std::string& timeline) : scene_(std::move(scene)) {
        input_ = dir_.write("timeline.txt", timeline);
    }
    std::optional<nlohmann::json> operator()(int frames, const std::vector<std::string>& queries) const {
        const std::string n = std::to_string(frames);
        return gamerun::run(gamerun::args(scene_, dir_ / ("data" + n), frames, input_, queries),
                            dir_ / ("report" + n + ".json"));
    }

private:
    std::string scene_;
    TempFolder dir_;
    std::filesystem::path input_;
};

const nlohmann::json& answer(const nlohmann::json& run, int i) {
    const nlohmann::json& q = run.at("queries").at(i);
    EXPECT_TRUE(q.at("ok").get<bool>()) << q.dump();
    return q.at("value");
}

void clean(const nlohmann::json& run) {
    EXPECT_EQ(run.at("errors"), 0) << run.at("log").dump();
    EXPECT_EQ(run.at("warnings"), 0) << run.at("log").dump();
}

class WorldRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
        engine::Log::setEcho(false);
    }
};

TEST_F(WorldRun, TheSeaSurfaceWavesAfterTheHeroDivesIn) {
    // "Livello Under the Water 2" played by its timeline: the hero drops into
    // the sea at about 14 s.
    const gamerun::LevelPlays play("Livello Under the Water 2");
    const std::vector<std::string> q = {"Acqua_mare:Water.countSplash", "Acqua_mare:Water.baseheight",
                                        "Acqua_mare:Water.ypositions"};
    auto farthest = [](const nlohmann::json& run) {
        const double rest = answer(run, 1).get<double>();
        double most = 0;
        for (const nlohmann::json& y : answer(run, 2)) most = std::max(most, std::abs(y.get<double>() - rest));
        return most;
    };
    const auto before = play(650, q);
    ASSERT_TRUE(before);
    clean(*before);
    EXPECT_EQ(answer(*before, 0), 0);
    EXPECT_LT(farthest(*before), 1e-4) << "the sea lies flat before he comes";
    const auto after = play(720, q);
    ASSERT_TRUE(after);
    clean(*after);
    EXPECT_GT(answer(*after, 0).get<int>(), 0) << "his fall made splashes";
    EXPECT_GT(farthest(*after), 0.1) << "the surface moves";
}

TEST_F(WorldRun, TheCameraGlidesAfterTheHeroWhenHeTurns) {
    // Standing facing right the hero sits at 20 % of the screen's width; the
    // turn on the spot at 2.5 s sends the camera gliding, with a critically
    // damped spring of 0.25 s, until he sits at 65 %.
    const OwnTimeline play("Livello 3", "0.5 key right down\n1.5 key right up\n2.5 key m down\n2.55 key m up\n");
    const std::vector<std::string> q = {"Player:SceneObject.position", "Main Camera:SceneObject.position",
                                        "Player:CharacterMove.haRuotato"};
    constexpr int kBefore = 126;  // the last frame facing right
    const auto settled = play(kBefore, q);
    ASSERT_TRUE(settled);
    clean(*settled);
    ASSERT_EQ(answer(*settled, 2), false);
    const double camStart = answer(*settled, 1).at(0).get<double>();
    const double width = (camStart - answer(*settled, 0).at(0).get<double>()) / 0.3;
    EXPECT_GT(width, 20) << "the hero settled left of the middle";

    const auto last = play(300, q);
    ASSERT_TRUE(last);
    ASSERT_EQ(answer(*last, 2), true);
    const double heroX = answer(*last, 0).at(0).get<double>();
    const double goal = heroX - 0.15 * width;
    EXPECT_NEAR(answer(*last, 1).at(0).get<double>(), goal, 0.02) << "he ends at 65 % of the width";
    // The game's seconds a frame (the level's time scale counts).
    const double perFrame = (last->at("gameTime").get<double>() - settled->at("gameTime").get<double>()) /
                            (300 - kBefore);
    for (int frames : {135, 140, 150}) {
        SCOPED_TRACE(frames);
        const auto r = play(frames, q);
        ASSERT_TRUE(r);
        const double t = (frames - kBefore) * perFrame;
        const double w = 2 / 0.25 * t;
        const double left = (1 + w) * std::exp(-w);  // of the way still to go
        EXPECT_NEAR((answer(*r, 1).at(0).get<double>() - goal) / (camStart - goal), left, 0.06);
    }
}

TEST_F(WorldRun, InTheBallGameTheCameraKeepsItsDepthAndLooksFromAbove) {
    // "Livello 13" by its timeline: the drum throws the hero into the ball
    // game at about 43 s. The camera stays 10 in front of the level (so
    // the level stays in view) and aims 9.5 above the height it had.
    const gamerun::LevelPlays play("Livello 13");
    const auto r = play(2170, {"Player:CharacterMove.gioco_palla_UpDown", "Main Camera:SceneObject.position",
                               "Player:SceneObject.position"});
    ASSERT_TRUE(r);
    clean(*r);
    ASSERT_EQ(answer(*r, 0), true) << "in the ball game";
    EXPECT_FLOAT_EQ(answer(*r, 1).at(2).get<float>(), -10);
    EXPECT_GT(answer(*r, 1).at(1).get<double>(), answer(*r, 2).at(1).get<double>() + 9);
}

TEST_F(WorldRun, APadThrowsTheHeroByItsPower) {
    // "Livello 4 - Runner" by its timeline: the hero runs onto the pad at x
    // 290 at about 8.5 s. Its power of 1700 over a physics step of 0.02 s on
    // the hero's body of mass 1: 34 units a second up, the frame it squashes.
    const gamerun::LevelPlays play("Livello 4 - Runner");
    const std::vector<std::string> q = {"Pedana_salto:JumpCollision.caso", "pInput:PlayerInput.amountToMove"};
    std::optional<double> launch;
    for (int frames = 420; frames <= 440 && !launch; ++frames) {
        const auto r = play(frames, q);
        ASSERT_TRUE(r);
        if (answer(*r, 0) == 1) launch = answer(*r, 1).at(1).get<double>();
    }
    ASSERT_TRUE(launch) << "the pad was never touched";
    EXPECT_NEAR(*launch, 1700 * 0.02, 1e-3);
}

TEST_F(WorldRun, TheHighPadThrowsTheHeroByItsForceOntoTheMesa) {
    // "Livello 4 - Runner" by its timeline: the hero runs onto the high pad
    // at x 2200 at about 64.6 s. Its force of 2600 over a physics step of
    // 0.02 s on the hero's body of mass 1: 52 units a second up, the frame
    // it squashes; the hero asks for the wide zoom and lands on the mesa
    // whose top is at 14.
    const gamerun::LevelPlays play("Livello 4 - Runner");
    const std::vector<std::string> q = {"Pedana_alta:jumpCollisionParameter.caso", "pInput:PlayerInput.amountToMove",
                                        "Player:CharacterMove.superJumpCamera"};
    std::optional<nlohmann::json> launch;
    for (int frames = 3222; frames <= 3240 && !launch; ++frames) {
        const auto r = play(frames, q);
        ASSERT_TRUE(r);
        if (answer(*r, 0) == 1) launch = *r;
    }
    ASSERT_TRUE(launch) << "the pad was never touched";
    clean(*launch);
    EXPECT_NEAR(answer(*launch, 1).at(1).get<double>(), 2600 * 0.02, 1e-3);
    EXPECT_EQ(answer(*launch, 2), 1);
    const auto landed = play(3350, {"Player:SceneObject.position"});
    ASSERT_TRUE(landed);
    EXPECT_GT(answer(*landed, 0).at(0).get<double>(), 2216);
    EXPECT_NEAR(answer(*landed, 0).at(1).get<double>(), 15.08, 0.05) << "on the mesa";
}

TEST_F(WorldRun, TheWideViewZoneWidensTheCameraAsTheHeroFliesThroughIt) {
    // "Runner Quadro 2" by its timeline: the first high pad at x 2250 throws
    // the hero through the zone at x 2258 at about 70.4 s, over the towers;
    // back on the ground past them the level's zoom range glides the camera
    // in to the runner's size again.
    const gamerun::LevelPlays play("Runner Quadro 2");
    const std::vector<std::string> q = {"Main Camera:Camera.orthographicSize", "Player:SceneObject.position"};
    const auto before = play(3500, q);
    ASSERT_TRUE(before);
    clean(*before);
    EXPECT_LT(answer(*before, 1).at(0).get<double>(), 2250);
    EXPECT_LT(answer(*before, 0).get<double>(), 10);
    const auto over = play(3600, q);
    ASSERT_TRUE(over);
    clean(*over);
    EXPECT_FLOAT_EQ(answer(*over, 0).get<float>(), 25);
    EXPECT_GT(answer(*over, 1).at(1).get<double>(), 14) << "on the first mesa";
    const auto down = play(4050, q);
    ASSERT_TRUE(down);
    clean(*down);
    EXPECT_LT(answer(*down, 0).get<double>(), 10);
}

TEST_F(WorldRun, TheLiftRidesItsPointsAndCarriesTheHeroUpTheCliff) {
    // "Livello 8Pulito" by its timeline: the hero waits at the foot of the
    // cliff at x 304 while the lift comes down, jumps onto it as it reaches
    // its low point at about 39 s, rides it up and steps off onto the cliff top at y 20 as it
    // turns at its high point.
    const gamerun::LevelPlays play("Livello 8Pulito");
    const std::vector<std::string> q = {"Player:SceneObject.position", "Ascensore_punti:SceneObject.position",
                                        "Ascensore_punti:zz_moving_patform.pointsSelection"};
    const auto waiting = play(1900, q);
    ASSERT_TRUE(waiting);
    clean(*waiting);
    EXPECT_NEAR(answer(*waiting, 0).at(1).get<double>(), 1.08, 0.05) << "on the ground";
    EXPECT_EQ(answer(*waiting, 2), 1) << "the lift coming down to its low point";
    const auto riding = play(2100, q);
    ASSERT_TRUE(riding);
    const double heroY = answer(*riding, 0).at(1).get<double>(), liftY = answer(*riding, 1).at(1).get<double>();
    EXPECT_GT(liftY, 10);
    EXPECT_NEAR(heroY - liftY, 1.23, 0.1) << "standing on the lift";
    EXPECT_EQ(answer(*riding, 2), 0) << "heading for its high point";
    const auto off = play(2200, q);
    ASSERT_TRUE(off);
    clean(*off);
    EXPECT_GT(answer(*off, 0).at(0).get<double>(), 304) << "on the cliff top";
    EXPECT_NEAR(answer(*off, 0).at(1).get<double>(), 20.98, 0.05);
    EXPECT_LT(answer(*off, 1).at(1).get<double>(), 19) << "the lift going down again";
    EXPECT_EQ(answer(*off, 2), 1);
}

TEST_F(WorldRun, APitEndsAtTheFallLineWithTheRestartPanel) {
    // "Livello 10" from its start: running right, the hero falls into the
    // first gap; the camera follows him down to the level's fall line at y
    // -10, where he dies and the camera stops.
    const OwnTimeline play("Livello 10", "0.5 key right down\n");
    const auto r = play(260, {"Player:CharacterMove.isPlayerDead", "Main Camera:SceneObject.position",
                              "Main Camera:SmoothCameraFollow.lockCamera", "Canvas/PanelRestart:SceneObject.activeSelf",
                              "Linea_caduta:SceneObject.position"});
    ASSERT_TRUE(r);
    clean(*r);
    EXPECT_EQ(answer(*r, 0), true);
    EXPECT_EQ(answer(*r, 2), true) << "the camera is frozen at the death";
    const double line = answer(*r, 4).at(1).get<double>();
    const double camY = answer(*r, 1).at(1).get<double>();
    EXPECT_LT(camY, line);
    EXPECT_GT(camY, line - 2) << "no long fall below the line";
    EXPECT_EQ(answer(*r, 3), true) << "the restart panel is up";
}

TEST_F(WorldRun, TheSeaBottomKeepsTheWaterUpTriggerOn) {
    // The sea-bottom trigger under "MareLumb1"'s sea switches the hero's
    // water-up trigger on whenever he is above it, so a dive that switched it
    // off finds it on again.
    const gamerun::LevelPlays play("MareLumb1");
    const auto r = play(100, {"watherUp:CollisionWatherUP.active", "watherUp:SceneObject.activeSelf",
                              "Fondo_mare:SceneObject.position"});
    ASSERT_TRUE(r);
    clean(*r);
    EXPECT_EQ(answer(*r, 0), true);
    EXPECT_EQ(answer(*r, 1), true);
}

TEST_F(WorldRun, ThePiecesPlacedOnTheWayDoTheirPart) {
    {
        SCOPED_TRACE("\"Lava\": the first drum fires balls over its axis");
        const gamerun::LevelPlays play("Lava");
        const auto r = play(300, {"Tamburo_lava:BallsAnimation.countRepeatInvocation"});
        ASSERT_TRUE(r);
        clean(*r);
        EXPECT_GT(answer(*r, 0).get<int>(), 0);
    }
    {
        SCOPED_TRACE("\"Lava\": between the two force switches the ball flips more gently");
        const gamerun::LevelPlays play("Lava");
        const std::vector<std::string> q = {"pInput:PlayerInput.graviti_force_Up_Down"};
        const auto between = play(750, q), after = play(800, q);
        ASSERT_TRUE(between && after);
        clean(*after);
        EXPECT_FLOAT_EQ(answer(*between, 0).get<float>(), 80);
        EXPECT_FLOAT_EQ(answer(*after, 0).get<float>(), 105.5f);
    }
    {
        SCOPED_TRACE("\"Lava\": the turbo gate speeds the ball up over the last stretch of the run");
        const gamerun::LevelPlays play("Lava");
        const auto r = play(1050, {"pInput:PlayerInput.isInTurbo", "pInput:PlayerInput.ballsSpeed"});
        ASSERT_TRUE(r);
        clean(*r);
        EXPECT_EQ(answer(*r, 0), true);
        EXPECT_FLOAT_EQ(answer(*r, 1).get<float>(), 40);
    }
    {
        SCOPED_TRACE("\"Lava\": holding the three gems, the gems' exit by the portal opens");
        const gamerun::LevelPlays play("Lava");
        const auto r = play(4580, {"Uscita_gemme:SceneTO.isGiaEntrato",
                                   "Uscita_gemme/portale_gemme:SceneObject.activeSelf", "FineLivello:z_END_LEVEL.isEnter"});
        ASSERT_TRUE(r);
        clean(*r);
        EXPECT_EQ(answer(*r, 0), true);
        EXPECT_EQ(answer(*r, 1), true);
        EXPECT_EQ(answer(*r, 2), true) << "and the level still ends";
    }
    {
        SCOPED_TRACE("\"Livello 10\": the firefly keeps beside the hero");
        const gamerun::LevelPlays play("Livello 10");
        const auto r = play(300, {"Lucciola:SceneObject.position", "Player:SceneObject.position"});
        ASSERT_TRUE(r);
        clean(*r);
        EXPECT_NEAR(answer(*r, 0).at(0).get<double>(), answer(*r, 1).at(0).get<double>() - 1.2, 0.5);
        EXPECT_NEAR(answer(*r, 0).at(1).get<double>(), answer(*r, 1).at(1).get<double>() + 2.6, 0.5);
    }
    {
        SCOPED_TRACE("\"Livello 14\": the near hills are pushed ahead by a fifth of his running speed");
        const gamerun::LevelPlays play("Livello 14");
        const auto r = play(350, {"Parallasse_spinta:SceneObject.position", "Player:CharacterMove.speed",
                                  "Parallasse_spinta_rif:SceneObject.position"});
        ASSERT_TRUE(r);
        clean(*r);
        const double speed = answer(*r, 1).get<double>();
        EXPECT_GT(speed, 0);
        EXPECT_NEAR(answer(*r, 0).at(0).get<double>(), answer(*r, 2).at(0).get<double>() + speed * 10 / 50, 1e-3);
    }
    {
        SCOPED_TRACE("\"Livello 14\": walking through the timed beam spends one tick of his allowance of 12");
        const gamerun::LevelPlays play("Livello 14");
        const auto r = play(340, {"Raggio_temporizzato:z_collider_state.maxLaser", "Player:CharacterMove.isPlayerDead"});
        ASSERT_TRUE(r);
        clean(*r);
        EXPECT_EQ(answer(*r, 0), 11);
        EXPECT_EQ(answer(*r, 1), false);
    }
    {
        SCOPED_TRACE("\"Livello 14\": each half of the double sensor holds its flag while he is in it");
        const gamerun::LevelPlays play("Livello 14");
        const std::vector<std::string> q = {"Sensore_doppio:CheckController.isController1",
                                            "Sensore_doppio:CheckController.isController2"};
        // He walks right through the first half (x 80) and then the second
        // (x 83). Any of his shapes leaving a half clears its flag, and his
        // side sensors leave before his body does, so each flag holds only
        // while his front crosses: every other frame of the crossing is read.
        int firstOn = -1, secondOn = -1;
        for (int frames = 370; frames <= 392; frames += 2) {
            const auto r = play(frames, q);
            ASSERT_TRUE(r);
            if (firstOn < 0 && answer(*r, 0) == true) firstOn = frames;
            if (secondOn < 0 && answer(*r, 1) == true) secondOn = frames;
        }
        EXPECT_GT(firstOn, 0) << "the first half's flag never held";
        EXPECT_GT(secondOn, firstOn) << "the second half's flag held after the first's";
        const auto past = play(400, q);
        ASSERT_TRUE(past);
        EXPECT_EQ(answer(*past, 0), false);
        EXPECT_EQ(answer(*past, 1), false);
    }
    {
        SCOPED_TRACE("\"Livello 14\": the trap's key bursts and is gone once he walks through it");
        const gamerun::LevelPlays play("Livello 14");
        const auto before = play(400, {"Chiave_trappola:SceneObject.activeSelf"});
        ASSERT_TRUE(before);
        EXPECT_EQ(answer(*before, 0), true);
        const auto after = play(500, {"Chiave_trappola:SceneObject.activeSelf"});
        ASSERT_TRUE(after);
        clean(*after);
        EXPECT_FALSE(after->at("queries").at(0).at("ok").get<bool>()) << "removed";
    }
}

}  // namespace

TEST_F(WorldRun, OffTheRockTheHeroSwimsThroughTheAirIntoTheNextPool) {
    // "Livello Under the Water" by its timeline: the hero runs off the rock
    // at x 100 into the air-swim zone at about 10.5 s and swims on, above
    // the shore, down into the pool that starts at x 108.
    const gamerun::LevelPlays play("Livello Under the Water");
    const std::vector<std::string> q = {"Player:CharacterMove.isNuota", "Player:SceneObject.position",
                                        "Zona_nuoto_aria:SceneObject.activeSelf"};
    const auto before = play(500, q);
    ASSERT_TRUE(before);
    clean(*before);
    EXPECT_EQ(answer(*before, 0), false) << "on foot on the rock";
    const auto inAir = play(530, q);
    ASSERT_TRUE(inAir);
    clean(*inAir);
    EXPECT_EQ(answer(*inAir, 0), true) << "swimming";
    EXPECT_LT(answer(*inAir, 1).at(0).get<double>(), 108) << "over the shore, not the pool";
    EXPECT_GT(answer(*inAir, 1).at(1).get<double>(), 1) << "in the air";
    const auto pool = play(580, {"Player:CharacterMove.isNuota", "Player:SceneObject.position",
                                 "Zona_nuoto_aria:SceneObject.activeSelf"});
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->at("queries").at(0).at("value"), true);
    EXPECT_LT(pool->at("queries").at(1).at("value").at(1).get<double>(), -1) << "under the water";
    EXPECT_FALSE(pool->at("queries").at(2).at("ok").get<bool>()) << "the zone is gone once its sparkles end";
}
