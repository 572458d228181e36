// The built platformer, headless over levels played by their timelines:
// what the animation states drive really moves, and comes back where it should.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

// The answers of one run at `frames`, with no error or warning on the way.
nlohmann::json answers(const gamerun::LevelPlays& play, int frames, const std::vector<std::string>& queries) {
    return gamerun::cleanQueries(play(frames, queries), frames);
}

// An angle in degrees brought into -180..180.
double turn(double degrees) { return std::remainder(degrees, 360.0); }

// Compares plain numbers, so 359.999 and 0 count as far apart; an angle that may wrap has to go
// through turn first. The size check ends only this helper, not the calling test, and keeps at()
// from throwing on a short answer.
void expectVector(const nlohmann::json& a, std::vector<double> v, double tolerance) {
    ASSERT_EQ(a.at("value").size(), v.size()) << a.dump();
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(a.at("value").at(i).get<double>(), v[i], tolerance) << a.dump();
}

}  // namespace

// Samples one timeline at frames 40, 80 and 150: at rest, part way through the turn and finished.
// Catching the middle shows that the lever turns over time and does not jump to its end angle.
TEST(AnimationRun, TheStruckLeverTurnsAndSoDoesTheBridgeItGives) {
    // GTEST_SKIP returns from the test, so without the built game no level run is attempted.
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 14");
    const std::vector<std::string> q = {"Leva_ponte:RotateAnimationController.isLevaStarta", "Leva_ponte:Transform.eulerAngles",
                                        "Ponte_leva:Transform.eulerAngles"};
    const nlohmann::json before = answers(play, 40, q);
    // at() throws on a missing index, so a run with too few answers has to end the test here
    // first.
    ASSERT_EQ(before.size(), q.size());
    EXPECT_EQ(before.at(0).at("value"), false);
    EXPECT_NEAR(turn(before.at(1).at("value").at(2).get<double>()), 0, 0.01) << "the lever stands before the strike";
    EXPECT_NEAR(turn(before.at(2).at("value").at(2).get<double>()), 0, 0.01) << "the bridge is up";
    const nlohmann::json during = answers(play, 80, q);
    ASSERT_EQ(during.size(), q.size());
    EXPECT_EQ(during.at(0).at("value"), true);
    const double lever = turn(during.at(1).at("value").at(2).get<double>());
    // The two bounds leave out both rest angles: 0 and -90 would each fail.
    EXPECT_LT(lever, -1) << "the lever is turning";
    EXPECT_GT(lever, -89);
    const nlohmann::json after = answers(play, 150, q);
    ASSERT_EQ(after.size(), q.size());
    // Holds whether the angle is reported as 270 or -90, since turn(270) = 270 - 360 = -90.
    EXPECT_NEAR(turn(after.at(1).at("value").at(2).get<double>()), -90, 0.01) << "the lever has turned a quarter";
    EXPECT_NEAR(turn(after.at(2).at("value").at(2).get<double>()), -90, 0.01) << "the bridge it gives has turned down";
}

TEST(AnimationRun, TheHerosHandsSwingWhileHeRuns) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 14");
    const std::vector<std::string> q = {"Player/braccia_animazione/mani_nude:Transform.eulerAngles",
                                        "Player/braccia_animazione/mani_nude:Transform.localPosition",
                                        "Player/braccia_animazione/mani_nude:Transform.active"};
    // Five frames apart in the first run to the lever, bare-handed: a swing forward, then back.
    const nlohmann::json a = answers(play, 38, q), b = answers(play, 43, q);
    ASSERT_EQ(a.size(), q.size());
    ASSERT_EQ(b.size(), q.size());
    // The swing counts only if the bare-hands model is active in both samples.
    EXPECT_EQ(a.at(2).at("value"), true);
    EXPECT_EQ(b.at(2).at("value"), true);
    // Subtracting before turn keeps a crossing of zero from looking like a big swing: 355 and 5
    // differ by 350, which turn makes -10, too little for the 20 degrees asked.
    EXPECT_GT(std::fabs(turn(a.at(0).at("value").at(2).get<double>() - b.at(0).at("value").at(2).get<double>())), 20)
        << a.dump() << b.dump();
    EXPECT_NE(a.at(1).at("value"), b.at(1).at("value"));
}

TEST(AnimationRun, ADrumSquashedByTheHeroComesBackToItsSize) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Lava");
    // The second drum: the first one fires balls, and each shot starts its pulse again.
    const std::vector<std::string> q = {"Tamburo_lava_2:Transform.localScale"};
    const nlohmann::json breathing = answers(play, 1900, q);
    ASSERT_EQ(breathing.size(), 1u);
    // The rest width is 2, so a value above 2.001 shows the pulse running. Without this the later
    // check would also pass for a drum that never moved.
    EXPECT_GT(breathing.at(0).at("value").at(0).get<double>(), 2.001) << "it pulses before the hero lands on it";
    const nlohmann::json after = answers(play, 2200, q);
    ASSERT_EQ(after.size(), 1u);
    expectVector(after.at(0), {2, 1.2, 1}, 1e-4);
}

TEST(AnimationRun, AJumpPadSquashesAndComesBackToItsSize) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 4 - Runner");
    const std::vector<std::string> q = {"Pedana_salto:Transform.localScale", "Pedana_salto:JumpCollision.caso"};
    const nlohmann::json squash = answers(play, 430, q);
    ASSERT_EQ(squash.size(), q.size());
    // Frame 430 is tied to a moment when the pad stands at twice its rest size on x and y; 20
    // frames later it has to be back at 1.
    expectVector(squash.at(0), {2, 2, 1}, 1e-3);
    const nlohmann::json after = answers(play, 450, q);
    ASSERT_EQ(after.size(), q.size());
    expectVector(after.at(0), {1, 1, 1}, 1e-4);
    EXPECT_EQ(after.at(1).at("value"), 3) << "idle again";
}

TEST(AnimationRun, TheHerosLegsAndArmsSwingWhileHeRuns) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 14");
    const std::vector<std::string> q = {"Player/walk/lumbrin_spritesheet_1:Transform.eulerAngles",
                                        "Player/walk/lumbrin_spritesheet_2:Transform.eulerAngles",
                                        "Player/walk/braccia/braccio_davanti:Transform.eulerAngles"};
    // Five frames apart in the first run to the lever.
    const nlohmann::json a = answers(play, 38, q), b = answers(play, 43, q);
    ASSERT_EQ(a.size(), q.size());
    ASSERT_EQ(b.size(), q.size());
    // Each part has to pass on its own, so one stiff leg is not hidden by the others; the absolute
    // value accepts either direction.
    for (std::size_t i = 0; i < q.size(); ++i) {
        SCOPED_TRACE(q[i]);
        EXPECT_GT(std::fabs(turn(a.at(i).at("value").at(2).get<double>() - b.at(i).at("value").at(2).get<double>())), 20)
            << a.at(i).dump() << b.at(i).dump();
    }
}

TEST(AnimationRun, EachGunsDrawShowsItsOwnModelAndHidesTheOthers) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 3");
    const std::vector<std::string> models = {"pistol_laser", "machin_gun_laser", "7_machin_gun_laser_331", "rifle_laser",
                                             "super_rifle_laser_scheletro", "double_laser", "rifle_demolition",
                                             "12_bazooka", "pistol_granade", "5_pistol_explosion_laser", "4_pistol_dark",
                                             "launcher granade", "fucile_militare", "DoublePistol"};
    // Answer i belongs to models[i], so the queries have to keep the order of the list.
    std::vector<std::string> q;
    for (const std::string& m : models) q.push_back("Player/pistol_animation/" + m + ":Transform.active");
    struct Moment {
        const char* name;
        // At 50 frames a second, which fits the times noted here, 33.4 s is frame 1670: 1660 comes
        // 0.2 s before the key and 1700 comes 0.6 s after it, leaving time for the draw.
        int frames;
        const char* shown;
    };
    // The level's timeline changes firearm (the key "u") at 33.4 s: the
    // laser pistol in hand before, the explosive laser pistol after.
    for (const Moment& m : {Moment{"before the change", 1660, "pistol_laser"},
                            Moment{"after the change", 1700, "5_pistol_explosion_laser"}}) {
        SCOPED_TRACE(m.name);
        const nlohmann::json a = answers(play, m.frames, q);
        ASSERT_EQ(a.size(), q.size());
        // Checks all 14 models both ways: the expected one must be active and the other 13
        // inactive, so a model left on after the change fails.
        for (std::size_t i = 0; i < models.size(); ++i)
            EXPECT_EQ(a.at(i).at("value").get<bool>(), models[i] == m.shown) << models[i];
    }
}

TEST(AnimationRun, TheBladesPictureSwingsWhileItsHitShapeStaysPut) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 3");
    // Only the drawn blade's grip is active, so its name finds it.
    const std::vector<std::string> q = {"lama_430:Transform.active", "lama_430:Transform.eulerAngles",
                                        "lama_430:Transform.localPosition", "impugnatura:Transform.eulerAngles"};
    // Inside the first swing of the level's first strike, at 11.4 s.
    const nlohmann::json a = answers(play, 577, q), b = answers(play, 584, q);
    ASSERT_EQ(a.size(), q.size());
    ASSERT_EQ(b.size(), q.size());
    EXPECT_EQ(a.at(0).at("value"), true);
    // Both samples are held to the same fixed values, so the blade's own angle and offset may not
    // follow the grip. The loop takes pointers to avoid copying the answers.
    for (const nlohmann::json* r : {&a, &b}) {
        expectVector(r->at(1), {0, 0, 0}, 1e-3);
        expectVector(r->at(2), {0.35, 0.2, 0}, 1e-4);
    }
    // The grip must turn more than 60 degrees in the 7 frames between the samples, so a still or
    // barely moving one fails.
    EXPECT_GT(std::fabs(turn(a.at(3).at("value").at(2).get<double>() - b.at(3).at("value").at(2).get<double>())), 60)
        << a.at(3).dump() << b.at(3).dump();
}

TEST(AnimationRun, AWalkersClipMovesItsPictureNotItsHitShape) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 3");
    const std::vector<std::string> q = {"Nemico_camminatore:Transform.localScale",
                                        "Nemico_camminatore/picture:Transform.localScale"};
    // The first walker, on the screen as the hero comes to it.
    const nlohmann::json a = answers(play, 536, q), b = answers(play, 545, q);
    ASSERT_EQ(a.size(), q.size());
    ASSERT_EQ(b.size(), q.size());
    // If the clip scaled the walker itself, this tight check would fail; the picture is a child
    // with a local scale of its own.
    expectVector(a.at(0), {1, 1, 1}, 1e-6);
    expectVector(b.at(0), {1, 1, 1}, 1e-6);
    // Index 1 is the vertical scale. The samples are 9 frames apart, and a difference above 0.005
    // shows the clip running; which of the two is taller does not matter.
    EXPECT_GT(std::fabs(a.at(1).at("value").at(1).get<double>() - b.at(1).at("value").at(1).get<double>()), 0.005)
        << a.at(1).dump() << b.at(1).dump();
}

TEST(AnimationRun, TheBridgesPictureTurnsDownWithTheLeverTurnedHinge) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const gamerun::LevelPlays play("Livello 14");
    const std::vector<std::string> q = {"Ponte_leva/ponte_figura:Transform.position",
                                        "Ponte_leva/ponte_figura:Transform.eulerAngles"};
    // Standing by the pit before the strike, lying over it once the hinge has turned.
    const nlohmann::json up = answers(play, 40, q), down = answers(play, 150, q);
    ASSERT_EQ(up.size(), q.size());
    ASSERT_EQ(down.size(), q.size());
    // The two positions fit a rigid quarter turn: about a pivot at (19.8, -0.4) the offset (-0.2,
    // 5) becomes (5, 0.2), which gives (24.8, -0.2).
    expectVector(up.at(0), {19.6, 4.6, 0}, 1e-3);
    // The picture's angle stays 90 degrees above that of its hinge: the hinge goes from 0 to -90
    // while the picture goes from 90 to 0.
    EXPECT_NEAR(turn(up.at(1).at("value").at(2).get<double>()), 90, 0.01);
    expectVector(down.at(0), {24.8, -0.2, 0}, 1e-3);
    EXPECT_NEAR(turn(down.at(1).at("value").at(2).get<double>()), 0, 0.01);
}
