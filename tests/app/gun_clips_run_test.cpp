// The built platformer, headless over levels played by their timelines: a
// gun's fire clip kicks its picture and brings it back to rest, while the
// object that carries the gun and the point its shots leave from stay put.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"

namespace {

// The answers of one run at `frames`, with no error or warning on the way
// (a clip naming a child that is not there logs one).
nlohmann::json gunClipAnswers(const gamerun::LevelPlays& play, int frames, const std::vector<std::string>& queries) {
    return gamerun::cleanQueries(play(frames, queries), frames);
}

// How far an answered vector lies from v.
double gunClipDistance(const nlohmann::json& a, const std::vector<double>& v) {
    double sum = 0;
    for (std::size_t i = 0; i < v.size(); ++i) sum += std::pow(a.at("value").at(i).get<double>() - v[i], 2);
    return std::sqrt(sum);
}

}  // namespace

TEST(GunClipsRun, AFiringGunsPictureKicksAndComesBackWhileItsMuzzleStaysPut) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const std::string boatGun = "Player/posizione_arma_primaria_motscafo/motoscafo_arma_1(Clone)";
    struct Case {
        const char* name;
        const char* scene;
        std::string picture;
        // What the shots are placed by: its placement must not follow the clip.
        std::string fixed;
        std::vector<double> fixedAt;
        int firing, after;  // frames inside the fire clip and past its end
    };
    const std::vector<Case> cases = {
        // The level's first gun fires as the hero comes in reach, three seconds in.
        {"the small enemy gun", "Livello 8Pulito", "Cannoncino_nemico/figura", "Cannoncino_nemico/bocca:Transform.position",
         {26, 1.2, 0}, 125, 140},
        // Its second shot: a state asked for again while it stands finished plays only from rest.
        {"the smoking turret", "Livello 13", "Torretta_fumo/figura", "Torretta_fumo/bocca:Transform.position",
         {64, 6.3, 0}, 366, 400},
        // The hero's first shot on the boat, a second in.
        {"the boat's gun", "MareLumb1", boatGun + "/figura", boatGun + ":Transform.localPosition", {0, 0, 0}, 54, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const gamerun::LevelPlays play(c.scene);
        const std::vector<std::string> q = {c.picture + ":Transform.localPosition", c.picture + ":Transform.localScale",
                                            c.fixed};
        const nlohmann::json firing = gunClipAnswers(play, c.firing, q), after = gunClipAnswers(play, c.after, q);
        ASSERT_EQ(firing.size(), q.size());
        ASSERT_EQ(after.size(), q.size());
        EXPECT_GT(gunClipDistance(firing.at(0), {0, 0, 0}), 0.05) << "kicked: " << firing.at(0).dump();
        EXPECT_GT(gunClipDistance(firing.at(1), {1, 1, 1}), 0.05) << "squashed: " << firing.at(1).dump();
        EXPECT_LT(gunClipDistance(after.at(0), {0, 0, 0}), 1e-4) << "at rest: " << after.at(0).dump();
        EXPECT_LT(gunClipDistance(after.at(1), {1, 1, 1}), 1e-4) << "at rest: " << after.at(1).dump();
        for (const nlohmann::json* r : {&firing, &after})
            EXPECT_LT(gunClipDistance(r->at(2), c.fixedAt), 1e-4) << r->at(2).dump();
    }
}
