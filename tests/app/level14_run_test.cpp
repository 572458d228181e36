// The built platformer, headless over "Livello 14" with its played timeline:
// when the end panel is up, the hero has really gone through the level's
// pieces on the way, not walked past them. Past the boss the road goes on
// through crushers and wall buttons; a hero who runs on without waiting for a
// crusher to rise is crushed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TempFolder.h"

// One run of 4610 frames, 92.2 s at 0.02 s a frame, answers every question here. The queries are
// sent in table order, so answer i belongs to checks[i], and the timed barrier's query, which
// needs a range instead of an exact value, goes last.
TEST(Level14Run, TheHeroMeetsTheLeversTheDragonTheTrapTheBarriersAndTheBoss) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    struct Check {
        const char* query;
        // An object that is merely switched off still answers, with false, so null and false are
        // different expectations.
        nlohmann::json value;  // null: the object is gone
        const char* why;
    };
    // A null row expects its query to fail, so its object must be spelt exactly as in the scene.
    const Check checks[] = {
        {"Leva_ponte:RotateAnimationController.isLevaStarta", true, "the blade struck the lever"},
        {"Ponte_steso:BoxCollider.isTrigger", false, "the bridge lies solid over the pit"},
        {"Leva_piattaforme:LevaControl.startEffettuato", true, "the turned lever slid the second span out"},
        {"Zona_porta:TranslateStartMultiple.startEffettuato", true, "the zone raised its door"},
        {"Nemico_camminatore:SceneObject.activeSelf", nullptr, "the dragon burnt the first walker"},
        {"Bottone_pavimento:GameButtonOnOff.isButtonActive", true, "the floor button was pressed"},
        {"Laser_trappola:SceneObject.activeSelf", nullptr, "both switches opened the laser trap"},
        {"Barriera_verde:SceneObject.activeSelf", nullptr, "shots broke the green barrier"},
        {"Barriera_pilastri:SceneObject.activeSelf", nullptr, "the pillars fell and the barrier broke"},
        {"Nemico_camminatore_3:SceneObject.activeSelf", nullptr, "the red barrier took the last walker"},
        {"Boss_generatore:EnemyColpito.isBossMorto", true, "the boss fell"},
        {"go_diamante_3:SceneObject.activeSelf", nullptr, "the gem before the boss was picked up"},
        {"Bottone_muro_1:ButtonAziona.isButtonPremuto", true, "the first wall button was pressed"},
        {"Barricata_1:SceneObject.activeSelf", nullptr, "its traps blew the barricade ahead"},
        {"Bottone_muro_2:ButtonAziona.isButtonPremuto", true, "the second, after the first, was pressed"},
        {"Bottone_muro_2/acceso:SceneObject.activeSelf", true, "the pressed button is lit"},
        {"Laser_porta:SceneObject.activeSelf", nullptr, "with both buttons lit the zone took the laser gate away"},
        {"Bottone_muro_2_2:ButtonAziona.isButtonPremuto", true, "the second row of buttons was pressed in order"},
        {"Laser_porta_2:SceneObject.activeSelf", nullptr, "and its laser gate went too"},
        {"Player:CharacterMove.isPlayerDead", false, "he ran under every crusher between its blows"},
    };
    TempFolder dir;
    std::vector<std::string> queries;
    for (const Check& c : checks) queries.push_back(c.query);
    // Keep this after the table's queries: the loop below indexes answers by row, and the last
    // check reads this one with back().
    queries.push_back("Barriera_tempo:BarrierCounter.currentHit");
    const auto run = gamerun::played("Livello 14", dir.path(), 4610, queries);
    ASSERT_TRUE(run);
    const nlohmann::json& r = *run;
    const nlohmann::json& answers = r.at("queries");
    // The 20 rows and the barrier make 21 answers; a different count stops the test before any
    // index is used.
    ASSERT_EQ(answers.size(), std::size(checks) + 1);
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        SCOPED_TRACE(checks[i].why);
        const nlohmann::json& a = answers.at(i);
        if (checks[i].value.is_null()) {
            EXPECT_FALSE(a.at("ok").get<bool>()) << a.dump();
        } else {
            // A failed query ends the test here, before its value is read.
            ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
            EXPECT_EQ(a.at("value"), checks[i].value);
        }
    }
    EXPECT_GT(answers.back().at("value").get<int>(), 0) << "the timed barrier took the gun's shots";
}

// The same query that must be false at the end of the full timeline must turn true here, where the
// later events are cut away.
TEST(Level14Run, AHeroWhoRunsOnUnderTheFirstCrusherIsCrushed) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    // The played timeline up to the boss's fall, then straight on without a stop.
    std::ifstream in(gamerun::timeline("Livello 14"));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        double at = 0;
        // The line is copied whole, since only the stream over it was read; getline took its
        // newline, so one is put back. An event at 39.88 stays and one at 39.9 goes, as do lines
        // that do not start with a number.
        if (words >> at && at < 39.9) kept += line + "\n";
    }
    TempFolder dir;
    // 2200 frames are 44 s, so about 4 s pass after the cut with no further event from the
    // timeline. The shortened timeline, the data and the report share the folder under different
    // names.
    const auto run = gamerun::run(
        gamerun::args("Livello 14", dir / "data", 2200, dir.write("straight on.txt", kept),
                      {"Player:CharacterMove.isPlayerDead", "Pestello:AnimazioneController.speed"}),
        dir / "straight on.json");
    ASSERT_TRUE(run);
    const nlohmann::json& answers = run->at("queries");
    EXPECT_EQ(answers.at(0).at("value"), true) << "the crusher came down on him";
    EXPECT_EQ(answers.at(1).at("value"), 1) << "it sets its animator's speed";
}
