// The built platformer, headless over "Livello 14" with its played timeline:
// when the end panel is up, the hero has really gone through the level's
// pieces on the way, not walked past them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "TempFolder.h"

TEST(Level14Run, TheHeroMeetsTheLeversTheDragonTheTrapTheBarriersAndTheBoss) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    struct Check {
        const char* query;
        nlohmann::json value;  // null: the object is gone
        const char* why;
    };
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
    };
    TempFolder dir;
    std::vector<std::string> queries;
    for (const Check& c : checks) queries.push_back(c.query);
    queries.push_back("Barriera_tempo:BarrierCounter.currentHit");
    const auto run = gamerun::played("Livello 14", dir.path(), 2230, queries);
    ASSERT_TRUE(run);
    const nlohmann::json& r = *run;
    const nlohmann::json& answers = r.at("queries");
    ASSERT_EQ(answers.size(), std::size(checks) + 1);
    for (std::size_t i = 0; i < std::size(checks); ++i) {
        SCOPED_TRACE(checks[i].why);
        const nlohmann::json& a = answers.at(i);
        if (checks[i].value.is_null()) {
            EXPECT_FALSE(a.at("ok").get<bool>()) << a.dump();
        } else {
            ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
            EXPECT_EQ(a.at("value"), checks[i].value);
        }
    }
    EXPECT_GT(answers.back().at("value").get<int>(), 0) << "the timed barrier took the gun's shots";
}
