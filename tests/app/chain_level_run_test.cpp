// The built platformer, headless over "Livello 10" with its played timeline:
// at chosen frames the hero is seen on each chain and ring, the hook tied to
// him, standing on the king's platform, and the walker cut down
// by the blade; at the end the king dead and the hero hit by enemy shots.
// The swinging chain comes in passable for a moment as its zone shows it,
// and grabbing it within two seconds of entering the zone turns its lever.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelSamples.h"

namespace {

const std::string kChainLevelScene = "Livello 10";

}  // namespace

TEST(ChainLevelRun, TheHeroMeetsEveryChainRingAndFoeOnHisWay) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    const std::vector<gamerun::Sample> samples = {
        {"far from them, the swinging chain and the self-climbing one are off", 20,
         {{"Catena_altalena:SceneObject.activeSelf", is(false)},
          {"Catena_autoscalata:SceneObject.activeSelf", is(false)}}},
        {"the walker cut down by the blade", 250,
         {{"Nemico_spadaccino:SceneObject.activeSelf", gone()}, {"Player:CharacterMove.uccisoConSpada", is(1)}}},
        {"just shown by its zone, the swinging chain's links are passable, the lever not yet turned", 306,
         {{"Catena_altalena:SceneObject.activeSelf", is(true)},
          {"Catena_altalena/Anello_0:BoxCollider2D.isTrigger", is(true)},
          {"Catena_altalena/Anello_3:BoxCollider2D.isTrigger", is(true)},
          {"Zona_catena_altalena:AzionaLevaRotazione.isEnter", is(true)},
          {"Zona_catena_altalena:AzionaLevaRotazione.isPlay", is(false)}}},
        {"a moment later the links are solid again, before he reaches them", 312,
         {{"Catena_altalena/Anello_0:BoxCollider2D.isTrigger", is(false)},
          {"Catena_altalena/Anello_3:BoxCollider2D.isTrigger", is(false)}}},
        {"hanging on the swinging chain, shown by its zone", 335,
         {{"Player:CharacterMove.isInRope", is(true)}, {"Catena_altalena:SceneObject.activeSelf", is(true)}}},
        {"the grab within two seconds of entering the zone has turned the lever down", 360,
         {{"Zona_catena_altalena:AzionaLevaRotazione.isPlay", is(true)},
          {"Leva_catena_altalena:SceneObject.eulerAngles",
           [](const nlohmann::json& a) { EXPECT_NEAR(a.at("value").at(2).get<double>(), 270, 0.5) << a.dump(); }}}},
        {"climbing the climbing chain", 475,
         {{"Player:MyRopeControl.isStartClimb_up", is(true)}, {"Player:MyRopeControl.isCordaClimbing", is(true)}}},
        {"carried along the rail by the ring", 790,
         {{"Player:CharacterMove.isInRope", is(true)},
          {"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(0).get<double>(), 95) << a.dump(); }}}},
        {"at the top of the self-climbing chain", 1160, {{"Player:MyRopeControl.chainIndex", is(5)}}},
        {"the hook tied to the hero", 1335, {{"l10_gancio(Clone):RopeScript.done", is(true)}}},
        {"standing on the king's platform", 1485,
         {{"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(1).get<double>(), 5) << a.dump(); }}}},
        {"past the king, hanging on the second swinging chain, its lever turning", 2700,
         {{"Player:CharacterMove.isInRope", is(true)},
          {"Catena_altalena_2:SceneObject.activeSelf", is(true)},
          {"Zona_catena_altalena_2:AzionaLevaRotazione.isPlay", is(true)}}},
        {"off it and over the pit", 2780,
         {{"Player:SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").at(0).get<double>(), 452) << a.dump(); }}}},
        {"at the end", 4630,
         {{"Re_scorpione:EnemyColpito.isMortoSequenza", is(true)},
          {"Anello_viaggiante/Ruota_anelli:RotateObj.speed", is(-360.0)},
          {"AnelloFisso(Clone):SceneObject.activeSelf", is(true)},
          {"Canvas/EnergiaFill:Image.fillAmount",
           [](const nlohmann::json& a) { EXPECT_LT(a.at("value").get<double>(), 1) << "enemy shots reached him"; }}}},
    };
    gamerun::checkSamples(kChainLevelScene, samples);
}
