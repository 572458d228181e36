// The built platformer, headless over levels played by their timelines: the
// enemies, bursts and breakable blocks a player meets on the way, seen at
// chosen frames.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelSamples.h"

namespace {

using gamerun::Check;

// Axis 0 is x, 1 is y and 2 is z, so the same helper reads a position or the third Euler angle.
// The json lookups throw when the value is missing or too short, which is why the matchers below
// look at "ok" before they call it.
double at(const nlohmann::json& answer, int axis) { return answer.at("value").at(axis).get<double>(); }

// A position within `tolerance` of (x, y).
Check near(double x, double y, double tolerance = 0.05) {
    // The returned lambda outlives this call, so it captures its numbers by copy. Each axis is
    // judged alone, which makes the accepted area a square: near(257.8, 0.75, 0.3) takes an x from
    // 257.5 to 258.1 and a y from 0.45 to 1.05.
    return [=](const nlohmann::json& a) {
        // A failed ASSERT_TRUE returns from the lambda, not from the test, so a query without an
        // answer ends just this check before its value is read.
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        EXPECT_NEAR(at(a, 0), x, tolerance) << a.dump();
        EXPECT_NEAR(at(a, 1), y, tolerance) << a.dump();
    };
}

// A position farther than `distance` from (x, y).
Check awayFrom(double x, double y, double distance) {
    return [=](const nlohmann::json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        // The distance is a straight line, so the direction does not matter: from (9.96, 1.05) a
        // piece at (10.56, 1.85) is 0.6 and 0.8 away on the axes, 1.0 in all, and passes a limit
        // of 0.5.
        EXPECT_GT(std::hypot(at(a, 0) - x, at(a, 1) - y), distance) << a.dump();
    };
}

// A shot in the king's reach, at the height of the muzzle it left from.
Check fromMuzzle(double y) {
    return [=](const nlohmann::json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        // The shot is already in flight, so x may be anywhere between 238 and 246 and the height
        // alone tells the muzzles apart. The heights used, 1.25, 1.74 and 2.35, lie at least 0.49
        // from each other, far more than the 0.05 allowed.
        EXPECT_GT(at(a, 0), 238) << a.dump();
        EXPECT_LT(at(a, 0), 246) << a.dump();
        EXPECT_NEAR(at(a, 1), y, 0.05) << a.dump();
    };
}

// A block broken: it stays, far above its place.
Check broken(double x) {
    return [=](const nlohmann::json& a) {
        ASSERT_TRUE(a.at("ok").get<bool>()) << a.dump();
        // Breaking moves the block upwards only, so x has to match to float precision; a block
        // pushed aside fails here.
        EXPECT_FLOAT_EQ(at(a, 0), x) << a.dump();
        EXPECT_GT(at(a, 1), 1000) << a.dump();
    };
}

}  // namespace

// Damage is followed through counterBulletOneHit, which counts up from 0 as harm is taken and is
// no remaining health. One strike that counts three times the blade's 7 leaves 21, first on the
// walker at frame 69 and later on the king at frame 1672.
TEST(EnemiesRun, TheChainLevelsShieldedWalkerFallsInARingAndTheKingUnderHisDomeIsStunnedFiresFromThreeMuzzlesAndCallsAMinion) {
    // Without the built game there is nothing to play, so the test is skipped instead of failed;
    // GTEST_SKIP also leaves the test body at once.
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    // Each sample holds a description, a frame, and pairs of a query ("object path:Class.field")
    // with the check for its answer. The frames belong to the level's timeline: 67 and 69 enclose
    // the first strike, so a change that shifts the strike means moving both. The thrown-back
    // laser at 1620 needs its three checks together, since the speed of -20 shows the turn, the
    // tag shows whose shot it now is, and x beyond 250 shows that it passed the king.
    const std::vector<gamerun::Sample> samples = {
        {"the walker's half-moon shield before the first strike", 67,
         {{"Nemico_spadaccino:EnemyColpito.counterBulletOneHit", is(0)},
          {"Nemico_spadaccino/BLUE_SEMIL:SceneObject.activeSelf", is(true)}}},
        {"a strike on its open side cuts three times the blade's 7 and throws it back", 69,
         {{"Nemico_spadaccino:EnemyColpito.counterBulletOneHit", is(21)},
          {"Nemico_spadaccino:Animazione3d.currentAnimationName", is("damage_barrier")}}},
        {"the walker cut down by the second: its ring bursts where it fell", 170,
         {{"Nemico_spadaccino:SceneObject.activeSelf", gone()},
          {"esplosione_circolare(Clone):SceneObject.position", near(9.96, 1.05)},
          {"esplosione_circolare(Clone)/pezzo_0:SceneObject.activeSelf", is(true)}}},
        {"its pieces fly outwards", 185,
         {{"esplosione_nemico_1(Clone):SceneObject.position", near(9.96, 1.05)},
          {"esplosione_circolare(Clone)/pezzo_0:SceneObject.position", awayFrom(9.96, 1.05, 0.5)},
          {"esplosione_circolare(Clone)/pezzo_5:SceneObject.position", awayFrom(9.96, 1.05, 0.3)}}},
        {"under the king's blue dome a minion guards the way in", 1566,
         {{"minion_re(Clone)/nemico:SceneObject.position", near(240.98, 0.75)},
          {"Re_scorpione:EnemyColpito.barriera", is("BLUE_TOTAL")},
          {"Re_scorpione:EnemyColpito.counterBulletOneHit", is(0)},
          {"Re_scorpione:EnemyColpito.isStordimento", is(true)}}},
        {"one sting of the king: a shot from each of his three muzzles", 1580,
         {{"re_scorpione_pungiglione(Clone):SceneObject.position", fromMuzzle(1.74)},
          {"re_scorpione_laser_rosso(Clone):SceneObject.position", fromMuzzle(1.25)},
          {"re_scorpione_palla(Clone):SceneObject.position", fromMuzzle(2.35)}}},
        {"the red laser thrown back past the king by the hero's blade, now a shot of his", 1620,
         {{"re_scorpione_laser_rosso(Clone):EnemyBullet.speed", is(-20.0)},
          {"re_scorpione_laser_rosso(Clone):SceneObject.tag", is("bullet_pistol_one")},
          {"re_scorpione_laser_rosso(Clone):SceneObject.position",
           [](const nlohmann::json& a) { EXPECT_GT(at(a, 0), 250) << a.dump(); }},
          {"minion_re(Clone)/nemico:SceneObject.activeSelf", gone()}}},
        {"the minion cut down, a strike stuns the king through his dome and cuts deep", 1672,
         {{"Re_scorpione:EnemyColpito.isStordimento", is(false)},
          {"Re_scorpione:EnemyColpito.counterBulletOneHit", is(21)},
          {"Re_scorpione:Animazione3d.currentAnimationName", is("walk")}}},
        {"the king's beam clip leaves a volley at its muzzle", 1786,
         {{"Re_scorpione:Animazione3d.currentAnimationName", is("laser_re")},
          {"re_scorpione_raffica(Clone):SceneObject.position", near(242.57, 0.95)}}},
        {"the volley's aimed shots leave with a flash", 1800,
         {{"esplosione_nemico_2(Clone):SceneObject.position", near(242.57, 0.95)}}},
        {"the king's calling clip: a minion comes in behind him in green smoke", 1836,
         {{"Re_scorpione:Animazione3d.currentAnimationName", is("creazione_minion")},
          {"Re_scorpione:Animazione3d.listaNemiciAttivi", is(nlohmann::json::array({"nemico"}))},
          {"esplosione_07_fumo_verde(Clone):SceneObject.position", near(258, 0.75)},
          {"minion_re(Clone)/nemico:SceneObject.position", near(257.8, 0.75, 0.3)}}},
        {"the volley ended in its own burst, the king fallen", 1880,
         {{"re_scorpione_raffica(Clone):SceneObject.activeSelf", gone()},
          {"Re_scorpione:EnemyColpito.isMortoSequenza", is(true)}}},
        {"the hero through the laser strip on the way out, alive", 2060,
         {{"Player:SceneObject.position", [](const nlohmann::json& a) { EXPECT_GT(at(a, 0), 266) << a.dump(); }},
          {"Player:CharacterMove.isPlayerDead", is(false)}}},
    };
    gamerun::checkSamples("Livello 10", samples);
}

TEST(EnemiesRun, TheHeroBreaksAGlassPaneADoorAndNewWoodAndHisLaserHoldsTheSentinelsEye) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    // A broken block is still there to be queried, so it is recognised by its height and not by
    // being gone. The pane and the door burst with the same effect, and only the burst's x, 128 or
    // 280, tells which of them it belongs to. The splinter is expected at 284.5, already 3 to the
    // right of the wood's 281.5. For the laser, null is a real expected answer: nemicoColpito has
    // to be empty while nemicoColpitoApe names the eye.
    const std::vector<gamerun::Sample> samples = {
        {"the glass pane whole before the hero comes", 500,
         {{"Blocco_vetro:SceneObject.position", near(128, 0.75)}}},
        {"the glass pane broken: its burst where it stood", 508,
         {{"Blocco_vetro:SceneObject.position", broken(128)},
          {"esplosione_10_blu_grande(Clone):SceneObject.position", near(128, 0.75)}}},
        {"the door broken, the new wood still whole", 1262,
         {{"Blocco_porta:SceneObject.position", broken(280)},
          {"esplosione_10_blu_grande(Clone):SceneObject.position", near(280, 0.75)},
          {"Blocco_legno_nuovo:SceneObject.position", near(281.5, 0.75)}}},
        {"the new wood burst: its frame flies off, its picture gone", 1264,
         {{"Blocco_legno_nuovo:SceneObject.position", broken(281.5)},
          {"scheggia_8(Clone):SceneObject.position", near(284.5, 1.25)},
          {"Blocco_legno_nuovo/picture:SceneObject.activeSelf", gone()}}},
        {"the green laser holds the sentinel's eye, and the eye hands the harm on to it", 1880,
         {{"X-Laser__VERDE_FISSO:CLaserController.nemicoColpitoApe", is("aggancio")},
          {"X-Laser__VERDE_FISSO:CLaserController.nemicoColpito", is(nullptr)},
          {"X-Laser__VERDE_FISSO/p3:SceneObject.position", near(360.98, 1.15)},
          {"Laser_sentinella:EnemyColpito.counterBulletOneHit",
           [](const nlohmann::json& a) { EXPECT_GT(a.at("value").get<int>(), 0) << a.dump(); }}}},
    };
    gamerun::checkSamples("Livello 3", samples);
}

TEST(EnemiesRun, BonesBurstAndABoxShattersWhoseCoinsTheCollectorGathers) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    // The coin counters of the heads-up display: white, blue and red.
    auto counters = [](const char* white, const char* blue, const char* red) {
        // The counters are display texts, so they are compared as strings. The result has the
        // shape of a sample's list of checks, and can be appended to one or be the whole list of a
        // new sample.
        return std::vector<std::pair<std::string, Check>>{{"Canvas/Text:Text.text", is(white)},
                                                          {"Canvas/Text_blue:Text.text", is(blue)},
                                                          {"Canvas/Text_red:Text.text", is(red)}};
    };
    // The list is not in frame order (1040 comes after 1432), but its positions matter because
    // samples[3] is extended below. The copy cassa_frammenti(Clone) exists before the box breaks,
    // parked at (1000, 1000), so its position and not its presence proves the shattering. For the
    // gun, 181.6 degrees aims left and an angle over 350 aims right; that limit refuses an angle
    // such as 5, although the aim would be nearly the same.
    std::vector<gamerun::Sample> samples = {
        {"the plate before the boss has taken a shot for it", 400,
         {{"Corazza_boss:EnemyCollider.enemyBossScorpione", is("Boss_salto")},
          {"Boss_salto:EnemyColpito.counterBulletOneHit", is(2)}}},
        {"the pile of bones whole", 878, {{"Blocco_ossa:SceneObject.position", near(141.5, 0.75)}}},
        {"the pile of bones burst: its picture hidden", 880,
         {{"Blocco_ossa:SceneObject.position", broken(141.5)},
          {"Blocco_ossa/picture:SceneObject.activeSelf", is(false)}}},
        {"the box whole before the hero runs into it", 1426,
         {{"Cassa_frantumabile/FakeCassa:SceneObject.activeSelf", is(true)},
          {"cassa_frammenti(Clone):SceneObject.position", near(1000, 1000)}}},
        {"the box shattered: its fragments break up where it stood", 1432,
         {{"Cassa_frantumabile:SceneObject.activeSelf", gone()},
          {"cassa_frammenti(Clone):SceneObject.position", near(245, 0.75)},
          {"Frammentatore:SceneObject.activeSelf", is(true)},
          {"Frammentatore:SceneObject.position", near(245, 0.75)}}},
        {"the cart rolls on its wheel after the hero, the gun on the post aims back at him", 1040,
         {{"Carrello_pattuglia:SceneObject.position", near(173.05, 0.6)},
          {"Carrello_pattuglia/ruota:SceneObject.eulerAngles",
           [](const nlohmann::json& a) { EXPECT_NEAR(at(a, 2), 156.6, 0.5) << a.dump(); }},
          {"Mirino_girevole:SceneObject.eulerAngles",
           [](const nlohmann::json& a) { EXPECT_NEAR(at(a, 2), 181.6, 1) << a.dump(); }}}},
        {"the cart further on, its wheel turned; the gun turned after the hero gone past it", 1440,
         {{"Carrello_pattuglia:SceneObject.position", near(175.3, 0.6)},
          {"Carrello_pattuglia/ruota:SceneObject.eulerAngles",
           [](const nlohmann::json& a) { EXPECT_NEAR(at(a, 2), 345.6, 0.5) << a.dump(); }},
          {"Mirino_girevole:SceneObject.eulerAngles",
           [](const nlohmann::json& a) { EXPECT_GT(at(a, 2), 350) << a.dump(); }}}},
        {"the hero on the ground, the collector over his head among the coins", 1440,
         {{"Player:SceneObject.position", [](const nlohmann::json& a) { EXPECT_LT(at(a, 1), 1.2) << a.dump(); }},
          {"RaccoglitoreMonete:SceneObject.position", near(247, 3.68, 0.5)}}},
    };
    // The coin box run into on the way has let its three white coins out,
    // the hero taking them: ten blue have made a red.
    const auto before = counters("5", "1", "5");
    // Index 3 is the sample at frame 1426, where the box is still whole. A sample inserted before
    // it would send these counters to the wrong frame.
    samples[3].checks.insert(samples[3].checks.end(), before.begin(), before.end());
    // Against the counters at frame 1426, white goes from 5 to 8 and blue from 1 to 4. Red stays
    // at 5, because the blue ones have not reached ten.
    gamerun::Sample gathered{"its three coins gathered: three white and three blue", 1450, counters("8", "4", "5")};
    samples.push_back(gathered);
    gamerun::checkSamples("Livello 8Pulito", samples);
}

TEST(EnemiesRun, TheBurningBallBurstsBonesInAFrameOfFireAndTheLavaGuardsShieldSplashesBlood) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    // The hanging bones are expected at their own place even after the burst, unlike the blocks
    // that broken() looks for, so the proof is the flying osso_2 copy, given a wide tolerance of
    // 1.0 because it is moving. The two shield samples are a single frame apart and pin the exact
    // frame on which the shield gives way.
    const std::vector<gamerun::Sample> samples = {
        {"the frame of fire ahead of the burning ball", 690,
         {{"Cornice_fuoco:SceneObject.activeSelf", is(true)}}},
        {"flown through burning: the frame gone, the bones above it burst", 697,
         {{"Cornice_fuoco:SceneObject.activeSelf", gone()},
          {"Ossa_appese:SceneObject.position", near(223, 8.6)},
          {"osso_2(Clone):SceneObject.position", near(223.2, 8.7, 1.0)}}},
        {"the guard's shield still held up, no blood", 1203,
         {{"Nemico_scudo_2/braccia:SceneObject.activeSelf", is(true)},
          {"Nemico_scudo_2/sangue/schizzo:SceneObject.activeSelf", is(false)}}},
        {"the shield worn through: the arms gone in a splash of blood", 1204,
         {{"Nemico_scudo_2/braccia:SceneObject.activeSelf", gone()},
          {"Nemico_scudo_2:EnemyColpito.shieldEnemy", is(-1000)},
          {"Nemico_scudo_2/sangue/schizzo:SceneObject.activeSelf", is(true)}}},
    };
    gamerun::checkSamples("Lava", samples);
}

TEST(EnemiesRun, AShotBreaksASmallWoodenBlockAndTheShieldedWalkerParriesABladeStrikeYetFalls) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    // A field that refers to a component is answered with a json object naming the component's
    // class and the object that carries it, which is what the SparkParticles check spells out.
    const std::vector<gamerun::Sample> samples = {
        {"the small wooden block whole before the hero fires", 845,
         {{"Legno_2d:SceneObject.position", near(190, 0.75)}}},
        {"the first shot breaks it and flies on", 850, {{"Legno_2d:SceneObject.activeSelf", gone()}}},
        {"the shooter behind it still falls to the shots", 930, {{"Nemico_sparatore:SceneObject.activeSelf", gone()}}},
        {"the walker before the portal struck on until he falls, the hero unhurt", 2650,
         {{"Nemico_parata:SceneObject.activeSelf", gone()}, {"Player:CharacterMove.isPlayerDead", is(false)}}},
        {"over the portal the fireworks that the end panel's taps set off", 5300,
         {{"Fuochi_portale:SceneObject.position", near(864, 3)},
          {"Fuochi_portale:MagiclExplosions.SparkParticles",
           is({{"component", "ParticleSystem"}, {"object", "scintille"}})}}},
    };
    gamerun::checkSamples("Livello 3", samples);

    // Which strike he parries depends on the random stream, the same each
    // time the level is played alone from its start, and other pieces of the
    // level draw from it too: he takes eight counted strikes, which leaves
    // room for the parry this stream holds. The strikes are looked at every
    // 10 frames; only a parry plays his shield clip, which he keeps until his
    // next attack.
    const gamerun::LevelPlays play("Livello 3");
    // The answers come back in this order, and the loop below reads them by position: 0 is the
    // damage counter, 1 the clip being played.
    const std::vector<std::string> queries = {"Nemico_parata:EnemyColpito.counterBulletOneHit",
                                              "Nemico_parata:Animazione3d.currentAnimationName"};
    std::vector<int> frames;
    // From 2040 to 2640 in steps of 10, both ends included, makes 61 frames and as many separate
    // plays of the level.
    for (int f = 2040; f <= 2640; f += 10) frames.push_back(f);
    // The vector gets its full size before any task starts, so each task writes its own element
    // and nothing is moved under it; no lock is needed.
    std::vector<std::optional<nlohmann::json>> runs(frames.size());
    constexpr std::size_t kAtOnce = 5;
    // At most five plays run at once. The 61 frames make twelve full batches and a last one with a
    // single frame, which the std::min below keeps inside the vector.
    for (std::size_t first = 0; first < frames.size(); first += kAtOnce) {
        std::vector<std::future<void>> batch;
        // The index is captured by copy because the loop changes it while the tasks run; the rest
        // is captured by reference and outlives them.
        for (std::size_t i = first; i < std::min(frames.size(), first + kAtOnce); ++i)
            batch.push_back(std::async(std::launch::async, [&, i] { runs[i] = play(frames[i], queries); }));
        // Waiting here ends the batch before the next one starts, and get passes on an exception
        // thrown in a task.
        for (auto& b : batch) b.get();
    }
    // The -1 stands for no parry seen yet.
    int parriedAt = -1, cutBefore = 0, lastCut = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(frames[i]);
        // A play without a result stops the test here, before the optional is dereferenced.
        ASSERT_TRUE(runs[i]);
        const nlohmann::json& q = runs[i]->at("queries");
        // Once the walker is gone his fields have no answer. That is the expected end of the fight
        // and no failure, so the later frames are not looked at.
        if (!q.at(0).at("ok").get<bool>()) break;  // fallen
        const int cut = q.at(0).at("value").get<int>();
        EXPECT_GE(cut, lastCut) << "a strike never heals him";
        lastCut = cut;
        // Only the first sighting is kept: the clip stays on until his next attack and can show up
        // in several samples in a row.
        if (parriedAt < 0 && q.at(1).at("value") == "scudo") {
            parriedAt = frames[i];
            cutBefore = cut;
        }
    }
    EXPECT_GT(parriedAt, 0) << "a strike was parried with the shield clip";
    // Eight strikes of 7 make 56, so a smaller count means that he had not yet taken all eight.
    // With no parry seen, cutBefore is still 0 and this passes, which leaves that case to the
    // check above.
    EXPECT_LT(cutBefore, 56) << "the walker still standing when he parried";
}

TEST(EnemiesRun, TheRunnersHeadBreaksTheTwinHeadBlockAndTheLavaCratesListOfGeneratorsIsThere) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    using gamerun::gone;
    using gamerun::is;
    // The block goes only when its sparks are over, so the second frame has to leave time for them
    // after the blow; a frame too close to it would still find the block.
    gamerun::checkSamples("Runner Quadro 2",
                          {{"the twin head block whole before the jump", 2500,
                            {{"Blocco_testa_gemello:SceneObject.activeSelf", is(true)}}},
                           {"struck with the head: gone once its sparks are over", 2540,
                            {{"Blocco_testa_gemello:SceneObject.activeSelf", gone()}}}});
    gamerun::checkSamples("Lava", {{"the list of crate generators the crate blocks look up", 60,
                                    {{"ListaGeneratoriCasse:ListaGeneratoriCasse.countMax", is(10)}}}});
}
