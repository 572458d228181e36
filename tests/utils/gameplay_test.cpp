/*
 * Runs the gameplay helpers of zStaticUtils against small live scenes and checks what they leave
 * behind: component fields, transforms, log entries and the time scale. A test populates a Game
 * with objects that the helpers find by name or tag, calls one helper and reads the result. No
 * Game is passed to the helpers, so they act on the current one, and a test that builds a second
 * Game gets its answers from that one. Gem templates and the coin material come from JSON files
 * that the fixture writes before a test starts. Destruction, scene loading and physics need a game
 * step before their effect can be checked.
 */
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyColpito.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/physics2d.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/ui.h"
#include "player/AdaptorPlayer.h"
#include "player/CharacterMove.h"
#include "player/PlayerInput.h"
#include "shell/AudioManager.h"
#include "shell/Sound.h"
#include "utils/z_nomi.h"

#include "TempFolder.h"

using engine::Game;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kGameplayFrame = 1 / 60.f;

// Objects and tags belong to the fixture's own Game and vanish with it. The log and the content
// directory are shared by the whole process, so they are reset around each test instead.
class Gameplay : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // Several tests expect an empty log or exactly one entry, so entries left by an earlier
        // test must go first.
        engine::Log::clear();
        for (const char* t : {"EnemyTipe", "corpo_collision_coins"}) game.settings().declareTag(t);
        // The files sit below "resources/", while look-ups use the bare name: "go_diamante_3" is
        // read from resources/go_diamante_3.json.
        for (int i = 1; i <= 3; ++i)
            dir.write("resources/go_diamante_" + std::to_string(i) + ".json",
                      R"({"type": "template", "object": {"name": "gem"}})");
        dir.write("resources/coins_platino.json", R"({"type": "material", "shaderName": "Sprites/Default"})");
        engine::Content::setDirectory(dir.path());
    }
    // Without this reset, whatever runs next in the process would still look for content in this
    // fixture's folder.
    void TearDown() override { engine::Content::setDirectory({}); }

    // "Player" with its controller and "pInput" with its mover.
    CharacterMove* hero(bool runner = false, float x = 0) {
        SceneObject* p = game.createObject("Player");
        p->setPosition({x, 0, 0});
        auto* c = p->addComponent<CharacterMove>();
        // The runner flag lives on the mover, not on the controller, so hero(true) is what turns
        // the scene into a runner level.
        game.createObject("pInput")->addComponent<PlayerInput>()->isRunnerGame = runner;
        return c;
    }
    // Gems are placed by x, so x is the only coordinate a caller chooses. The tag makes the object
    // visible to the enemy search, and the two flags decide whether it counts as boss or may carry
    // a gem.
    EnemyColpito* enemy(float x, bool boss = false, bool noGem = false) {
        SceneObject* o = game.createObject("enemy");
        o->setTag("EnemyTipe");
        o->setPosition({x, 1, 0});
        auto* e = o->addComponent<EnemyColpito>();
        e->isBoss = boss;
        e->isNoDiamante = noGem;
        return e;
    }
    Ref<SceneObject> destroyedObject() {
        SceneObject* o = game.createObject("gone");
        Ref<SceneObject> ref(o);
        game.destroy(o);
        // Destruction completes when the frame ends. Without this step the Ref would still lead to
        // a live object and the missing-object cases would not be exercised.
        game.step(kGameplayFrame);
        return ref;
    }
    static bool asteriskLineLogged() {
        // rfind with position 0 can match only at the start, so this is a prefix test: 55
        // asterisks followed by a line break.
        for (const auto& e : engine::Log::entries())
            if (e.message.rfind(std::string(55, '*') + "\n", 0) == 0) return true;
        return false;
    }

    // Declared before the game and therefore destroyed after it, so the folder object outlives
    // everything the game holds.
    TempFolder dir;
    Game game;
};

}  // namespace

// ------------------------------------------------------------------- gems

TEST_F(Gameplay, GemsAmongTenCandidatesAndABoss) {
    hero();
    // Shuffled positions: placement goes by x, not by creation order.
    const std::vector<float> xs = {40, 10, 90, 0, 70, 20, 60, 30, 80, 50};
    std::vector<EnemyColpito*> byX(xs.size());
    // The x values are the multiples of 10 from 0 to 90, so x / 10 is the rank from the left. The
    // enemy at 40 is created first but stored in byX[4].
    for (std::size_t i = 0; i < xs.size(); ++i) byX[static_cast<std::size_t>(xs[i] / 10)] = enemy(xs[i]);
    // The boss at 45 and the gemless enemy at 5 stand inside the row. If either were counted as a
    // candidate, the ranks to its right would shift by one.
    EnemyColpito* boss = enemy(45, true);
    EnemyColpito* plain = enemy(5, false, true);  // must not carry a gem
    // Carries the enemy tag without an EnemyColpito, so the helper has to pass over it instead of
    // failing.
    game.createObject("no damage component")->setTag("EnemyTipe");

    std::set<int> gem1At, gem2At;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // A mark from the previous seed would otherwise stay on its enemy and could be read below
        // as this round's gem 1 or 2.
        for (EnemyColpito* e : byX) e->diamanteSelezionato = 0;
        // Fixed seeds make each draw repeatable, so a failing round fails again on the next run.
        engine::Random::initState(seed);
        engine::Log::clear();
        zStaticUtils::setta_i_tre_cristalli_nei_nemici();

        EXPECT_EQ(boss->diamanteSelezionato, 3);
        // Compares addresses, so the boss must hold the very template that the resource cache
        // returns, not a copy of it.
        EXPECT_EQ(boss->go_diamante_3.get(), engine::Resources::loadTemplate("go_diamante_3"));
        EXPECT_EQ(plain->diamanteSelezionato, 0);
        // -1 stands for "nobody holds this gem" and fails the range checks after the loop.
        int g1 = -1, g2 = -1;
        for (int i = 0; i < 10; ++i) {
            const int got = byX[static_cast<std::size_t>(i)]->diamanteSelezionato;
            if (got == 1) g1 = i;
            if (got == 2) g2 = i;
            EXPECT_NE(got, 3) << "the boss holds gem 3, candidate " << i << " must not";
        }
        // With ten candidates gem 1 lands on rank 1 or 2 and gem 2 on rank 4 or 5. Rank 0 is never
        // chosen.
        ASSERT_TRUE(g1 == 1 || g1 == 2) << g1;
        ASSERT_TRUE(g2 == 4 || g2 == 5) << g2;
        gem1At.insert(g1);
        gem2At.insert(g2);
        ASSERT_EQ(engine::Log::entries().size(), 1u);
        // The line lists the three ranks. Draws of 2 and 4 give "2 4 9": the last number is the
        // rightmost rank of ten, even though the boss has taken gem 3 here.
        EXPECT_EQ(engine::Log::entries()[0].message,
                  std::string(55, '*') + "\n" + std::to_string(g1) + " " + std::to_string(g2) + " 9");
    }
    // Over the forty seeds both ranks must turn up for each gem. Equality of the sets catches a
    // draw stuck on one rank as well as one that strays outside the pair.
    EXPECT_EQ(gem1At, (std::set<int>{1, 2}));
    EXPECT_EQ(gem2At, (std::set<int>{4, 5}));
}

// The ten enemies stand at x 0 to 9, so index and rank are the same. With no boss, gem 3 goes to
// rank 9, the place that is only logged when a boss exists.
TEST_F(Gameplay, WithoutABossTheRightmostTenthTakesGemThree) {
    hero();
    std::vector<EnemyColpito*> byX;
    for (int i = 0; i < 10; ++i) byX.push_back(enemy(static_cast<float>(i)));
    engine::Random::initState(7);
    zStaticUtils::setta_i_tre_cristalli_nei_nemici();
    EXPECT_EQ(byX[9]->diamanteSelezionato, 3);
    EXPECT_TRUE(byX[9]->go_diamante_3);
    EXPECT_EQ(byX[0]->diamanteSelezionato, 0);
}

// Enemies are created in the order 3, 1, 2, 0 and listed again by x, so creation order cannot
// produce the expected result. No seed is set: with four candidates the test expects one fixed
// place per gem, at ranks 1, 2 and 3.
TEST_F(Gameplay, FourCandidatesLeaveTheLeftmostWithout) {
    hero();
    EnemyColpito* third = enemy(3);
    EnemyColpito* first = enemy(1);
    EnemyColpito* second = enemy(2);
    EnemyColpito* leftmost = enemy(0);
    const std::vector<EnemyColpito*> byX = {leftmost, first, second, third};
    zStaticUtils::setta_i_tre_cristalli_nei_nemici();
    EXPECT_EQ(byX[0]->diamanteSelezionato, 0);
    EXPECT_EQ(byX[1]->diamanteSelezionato, 1);
    EXPECT_EQ(byX[2]->diamanteSelezionato, 2);
    EXPECT_EQ(byX[3]->diamanteSelezionato, 3);
    EXPECT_TRUE(byX[1]->go_diamante_1);
    EXPECT_TRUE(byX[2]->go_diamante_2);
    // Four is the smallest count in these tests for which the line of ranks is expected; the next
    // test requires silence for zero to three.
    EXPECT_TRUE(Gameplay::asteriskLineLogged());
}

TEST_F(Gameplay, FewerThanFourCandidatesGiveWhatFitsAndLogNothing) {
    struct Case {
        int candidates;
        std::vector<int> expected;  // gem number by candidate, left to right
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {0}},
        {2, {0, 3}},     // gem 2 falls past the end; gem 3 replaces gem 1
        {3, {0, 2, 3}},  // gem 2 replaces gem 1 on the same candidate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.candidates);
        // The new Game becomes the current one for this case, which keeps out enemies of earlier
        // cases. Tags belong to a Game, so the enemy tag has to be declared again.
        Game local;
        local.settings().declareTag("EnemyTipe");
        local.createObject("Player")->addComponent<CharacterMove>();
        std::vector<EnemyColpito*> byX;
        for (int i = 0; i < c.candidates; ++i) {
            SceneObject* o = local.createObject("enemy");
            o->setTag("EnemyTipe");
            o->setPosition({static_cast<float>(i), 0, 0});
            byX.push_back(o->addComponent<EnemyColpito>());
        }
        // The log outlives each local Game, so it is cleared for every case.
        engine::Log::clear();
        EXPECT_NO_THROW(zStaticUtils::setta_i_tre_cristalli_nei_nemici());
        EXPECT_TRUE(engine::Log::entries().empty());
        for (int i = 0; i < c.candidates; ++i)
            EXPECT_EQ(byX[static_cast<std::size_t>(i)]->diamanteSelezionato, c.expected[static_cast<std::size_t>(i)])
                << "candidate " << i;
    }
}

// The runner flag stops the whole placement: neither the boss nor the ten candidates receive a
// gem, and the line of ranks is not logged.
TEST_F(Gameplay, RunnerLevelHidesNoGems) {
    hero(true);
    std::vector<EnemyColpito*> all;
    for (int i = 0; i < 10; ++i) all.push_back(enemy(static_cast<float>(i)));
    EnemyColpito* boss = enemy(20, true);
    zStaticUtils::setta_i_tre_cristalli_nei_nemici();
    for (EnemyColpito* e : all) EXPECT_EQ(e->diamanteSelezionato, 0);
    EXPECT_EQ(boss->diamanteSelezionato, 0);
    EXPECT_TRUE(engine::Log::entries().empty());
}

// ---------------------------------------------------------- ordering by x

TEST_F(Gameplay, OrderingByXKeepsTheEarliestOfEqualX) {
    SceneObject* a = game.createObject("a");
    SceneObject* b = game.createObject("b");
    SceneObject* c = game.createObject("c");
    // Placed first in the list but furthest right, so a result left in input order would show at
    // once.
    SceneObject* far = game.createObject("far");
    a->setPosition({5, 0, 0});
    b->setPosition({-3, 0, 0});
    // Shares x = 5 with "a" but stands higher. Since "a" comes earlier in the list it must stay
    // ahead, which shows that y plays no part.
    c->setPosition({5, 9, 0});
    far->setPosition({10000000, 0, 0});
    const zStaticUtils::ObjectList list = {far, a, destroyedObject(), b, c};

    const zStaticUtils::ObjectList sorted = zStaticUtils::oridnaListaToArrayInBaseAllaDistanza(&list);
    std::vector<std::string> names;
    // The destroyed entry must have been dropped by now, since each element is dereferenced: five
    // entries go in and four names come out.
    for (const auto& o : sorted) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "far"}));
    EXPECT_TRUE(zStaticUtils::oridnaListaToArrayInBaseAllaDistanza(nullptr).empty());

    const GameEIndice nearest = zStaticUtils::getNemicoPiuVicinoAlloZero(&list);
    EXPECT_EQ(nearest.go.get(), b);
    // The index refers to the list as passed in, missing entries included: far 0, a 1, destroyed
    // 2, b 3.
    EXPECT_EQ(nearest.indice, 3);
    const zStaticUtils::ObjectList empty;
    // The cast gives both initializers the same pointer type, which the braced list needs for
    // deduction.
    for (const zStaticUtils::ObjectList* l : {static_cast<const zStaticUtils::ObjectList*>(nullptr), &empty}) {
        const GameEIndice none = zStaticUtils::getNemicoPiuVicinoAlloZero(l);
        EXPECT_FALSE(none.go);
        // Index 0 is also a valid position, so a caller has to test go, not indice, to learn that
        // nothing was found.
        EXPECT_EQ(none.indice, 0);
    }
}

// --------------------------------------------------------- counts and coins

TEST_F(Gameplay, CountsActiveEnemiesAndCoins) {
    enemy(0);
    enemy(1)->object().setActive(false);
    for (int i = 0; i < 3; ++i) game.createObject("coin")->setTag("corpo_collision_coins");
    EXPECT_EQ(zStaticUtils::getNumeroNemiciNelQuadro(), 1);
    EXPECT_EQ(zStaticUtils::getNumeroMoneteNelQuadro(), 3);

    // The fixture's enemy and coins still exist, but the newer Game is the one searched. Its tags
    // were never declared, and that counts as zero instead of raising an error.
    Game undeclared;
    EXPECT_EQ(zStaticUtils::getNumeroNemiciNelQuadro(), 0);
    EXPECT_EQ(zStaticUtils::getNumeroMoneteNelQuadro(), 0);
}

TEST_F(Gameplay, PlatinumCoinsStopAtTheFirstCoinWithoutItsBody) {
    // Builds coin, holder and body as three nested levels, because the sprite is expected at child
    // 0 of child 0. Without a body the holder stays empty and that path breaks off.
    auto coin = [&](bool withBody) {
        SceneObject* c = game.createObject("coin");
        c->setTag("corpo_collision_coins");
        SceneObject* holder = game.createObject("holder", c);
        if (withBody) game.createObject("body", holder)->addComponent<engine::SpriteRenderer>();
        return c;
    };
    SceneObject* first = coin(true);
    SceneObject* broken = coin(false);
    SceneObject* last = coin(true);

    // World 2 leaves the coins alone; the conversion to platinum is expected for world 3.
    zStaticUtils::changeMoneteNelQuadro(2);
    EXPECT_EQ(first->name(), "coin");

    // Coins are handled in creation order. The second one lacks its body, so the work ends there,
    // the third coin stays untouched, and the call still returns normally.
    zStaticUtils::changeMoneteNelQuadro(3);
    const auto platino = engine::Resources::load<engine::Material>("coins_platino");
    ASSERT_TRUE(platino);
    EXPECT_EQ(first->name(), "platino_x_1_88");
    EXPECT_EQ(first->child(0)->child(0)->getComponent<engine::SpriteRenderer>()->sharedMaterial(), platino);
    EXPECT_EQ(broken->name(), "platino_x_1_88");  // renamed before the failure
    EXPECT_EQ(last->name(), "coin");
    EXPECT_NE(last->child(0)->child(0)->getComponent<engine::SpriteRenderer>()->sharedMaterial(), platino);
}

// ----------------------------------------------------------------- worlds

TEST_F(Gameplay, WorldNumberByTheSceneNameIgnoringCase) {
    struct Case {
        const char* scene;
        int world;
    };
    // Similar names must not be mixed up. "Livello 1" is world 1 while "Livello 10" is 3 and
    // "Livello 13" is 2, so a bare prefix match would be wrong. Likewise "Livello Under the Water
    // 2" is 3, although it contains the whole name of a world 2 scene.
    const Case cases[] = {
        {"LAVA", 2},
        {"Livello_1_first", 1},
        {"livello 15 LABIRINT", 3},
        {"Livello 14", 3},
        {"Livello 10", 3},
        {"Livello Under the Water 2", 3},
        {"Livello Under the Water", 2},
        {"MareLumb1", 2},
        {"runner quadro 2", 2},
        {"Livello 13", 2},
        {"Livello 1", 1},
        {"MenuIniziale2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // The world depends on the name alone, so a scene without objects is enough.
        dir.write(std::string("scenes/") + c.scene + ".json", R"({"objects": []})");
        engine::SceneManager::current().load(c.scene);
        game.step(kGameplayFrame);
        // Stops the test if the load has not happened, because the world number would then be
        // judged against the previous scene.
        ASSERT_EQ(zStaticUtils::getSceneName(), c.scene);
        EXPECT_EQ(zStaticUtils::numeroMondo(), c.world);
    }
}

// ------------------------------------------------------- hero and partner

TEST_F(Gameplay, HealthStepsKillOnlyBelowOnePoint) {
    CharacterMove* h = hero();
    auto* bar = game.createObject("EnergiaFill")->addComponent<engine::Image>();
    h->getAdaptorPlayer()->energiaFill = bar;
    // Two points allow three calls: 2 to 1, 1 to 0, and one more at 0. Only the last kills.
    h->getAdaptorPlayer()->setHelathPoints(2);

    zStaticUtils::decreaseHelathPoints(h);
    EXPECT_EQ(h->getAdaptorPlayer()->getHealthPoints(), 1);
    // One point fills a tenth of the bar, so the bar follows the points on each call.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.1f);
    zStaticUtils::decreaseHelathPoints(h);
    EXPECT_EQ(h->getAdaptorPlayer()->getHealthPoints(), 0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    EXPECT_FALSE(h->getIsPlayerDead());
    // Death comes from a hit taken at zero points. The count stays at 0 and does not drop to -1.
    zStaticUtils::decreaseHelathPoints(h);
    EXPECT_TRUE(h->getIsPlayerDead());
    EXPECT_EQ(h->getAdaptorPlayer()->getHealthPoints(), 0);

    EXPECT_THROW(zStaticUtils::decreaseHelathPoints(nullptr), engine::MissingReferenceError);
}

TEST_F(Gameplay, ChangeCharacterEndsSlowSoundAndHandsControlOver) {
    CharacterMove* h = hero();
    SceneObject* camObj = game.createObject("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->orthographic = true;
    // Starts away from the expected 8, so the later check proves that the helper sets the size.
    cam->orthographicSize = 14;
    auto* registry = camObj->addComponent<AudioManager>();
    // The registry flag, the lowered pitch and the time scale of 0.6 together form the slow state
    // that the change of character must undo.
    registry->isSlow = true;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->length = 10;
    auto playing = std::make_shared<Sound>();
    playing->source = camObj->addComponent<engine::AudioSource>();
    playing->source->clip = clip;
    // Only a source that is playing gets its pitch restored, so this one is started and the other
    // is kept from starting by itself.
    playing->source->play();
    playing->source->pitch = 0.6f;
    auto idle = std::make_shared<Sound>();
    idle->source = camObj->addComponent<engine::AudioSource>();
    idle->source->playOnAwake = false;
    idle->source->pitch = 0.4f;
    registry->sounds = {playing, idle};
    game.setTimeScale(0.6f);

    // false takes control from the hero and true gives it back. The same call also ends the slow
    // state and brings the camera to size 8.
    zStaticUtils::changeCharacter(h, false);
    EXPECT_FALSE(registry->isSlow);
    EXPECT_FLOAT_EQ(playing->source->pitch, 1);
    EXPECT_FLOAT_EQ(idle->source->pitch, 0.4f);  // only sounds that play change
    EXPECT_FLOAT_EQ(game.timeScale(), 1);
    EXPECT_FALSE(h->enablePlayerMove);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8);

    zStaticUtils::changeCharacter(h, true);
    EXPECT_TRUE(h->enablePlayerMove);
}

// The scene has no AudioManager, so the call raises. It does so before changing anything: the hero
// keeps control and the time scale stays at 0.6.
TEST_F(Gameplay, ChangeCharacterPresumesASoundRegistry) {
    CharacterMove* h = hero();
    game.setTimeScale(0.6f);
    EXPECT_THROW(zStaticUtils::changeCharacter(h, false), engine::MissingReferenceError);
    EXPECT_TRUE(h->enablePlayerMove);
    EXPECT_FLOAT_EQ(game.timeScale(), 0.6f);
}

TEST_F(Gameplay, PushAwayFromWhatHitTheHero) {
    // The hero stands at 10 between objects at 12 and 8, so the sign of the speed shows the
    // direction: negative away from the right one, positive away from the left one.
    CharacterMove* h = hero(false, 10);
    h->directionWater = game.createObject("direction");
    auto* mover = game.find("pInput")->getComponent<PlayerInput>();
    SceneObject* right = game.createObject("right");
    right->setPosition({12, 0, 0});
    SceneObject* left = game.createObject("left");
    left->setPosition({8, 0, 0});

    game.step(kGameplayFrame);
    zStaticUtils::applicazioneForzaContrariaAlNemico(h, 20, right);
    EXPECT_LT(mover->currentSpeed, 0);
    EXPECT_FLOAT_EQ(mover->JForce, 0);
    EXPECT_TRUE(mover->isImpusleByAngle);
    game.step(kGameplayFrame);
    game.step(kGameplayFrame);
    // The impulse flag goes up with the push and must be down again after two frames. Checking it
    // here also means the second push starts without it.
    EXPECT_FALSE(mover->isImpusleByAngle);

    zStaticUtils::applicazioneForzaContrariaAlNemico(h, 20, left);
    EXPECT_GT(mover->currentSpeed, 0);
}

TEST(GameplayTables, PushStrengthByWholeDegrees) {
    // Angles are cut to whole degrees first: 3.5 counts as 3 and 10.99 as 10. With 5 as second
    // argument, 1 degree gives 10 and n from 2 to 10 gives 40 * (n - 1), so 5 gives 160. From 350
    // to 359 the same values return negated by the distance to 360: 355 is 5 away and gives -160.
    // Other angles give 0.
    const std::vector<std::pair<float, float>> cases = {
        {0, 0},      {0.9f, 0},     {1, 10},      {2, 40},      {3.5f, 80},   {5, 160},  {9.7f, 320},
        {10, 360},   {10.99f, 360}, {11, 0},      {180, 0},     {349.9f, 0},  {350, -360}, {351, -320},
        {355, -160}, {358, -40},    {359.5f, -10}, {360, 0},    {-1, 0},
    };
    for (const auto& [angle, strength] : cases)
        EXPECT_FLOAT_EQ(zStaticUtils::generaPotenzaXInBaseAllAngolo(angle, 5), strength) << angle;
}

TEST(GameplayTables, OppositeAngle) {
    // Above zero the result is 180 - angle, so 30 gives 150. Otherwise it is -180 - angle, so -30
    // gives -150, and zero itself falls on this side with -180.
    const std::vector<std::pair<float, float>> cases = {{30, 150}, {-30, -150}, {0, -180}, {180, 0}, {-180, 0}};
    for (const auto& [angle, opposite] : cases)
        EXPECT_FLOAT_EQ(zStaticUtils::calcolaAngoloOpposto(angle), opposite) << angle;
}

// -------------------------------------------------------- rotations and flips

TEST_F(Gameplay, RotationSettersAndReaders) {
    SceneObject* parent = game.createObject("parent");
    // The tilted parent tells world from local rotation: setting 45.5 locally would read back as
    // 75.5.
    parent->setEulerAngles({0, 0, 30});
    SceneObject* o = game.createObject("bullet", parent);

    zStaticUtils::rotateAngleZ(o, 45.5f);
    EXPECT_NEAR(o->eulerAngles().z, 45.5f, 1e-3f);  // world rotation, whatever the parent
    EXPECT_EQ(zStaticUtils::getAngleRotationInt(o), 45);
    // The float reader also returns whole degrees: 45.5 comes back as 45, not rounded and not
    // exact.
    EXPECT_FLOAT_EQ(zStaticUtils::getAngleRotationFloat(o), 45);

    zStaticUtils::rotateAngleZOpposit(o, 30.25f);
    // The opposite angle is 180 - 30.25 = 149.75.
    EXPECT_NEAR(o->eulerAngles().z, 149.75f, 1e-3f);
    zStaticUtils::rotateAngleZOpposit(o, 200.5f);
    EXPECT_NEAR(o->eulerAngles().z, 339.5f, 1e-3f);  // -20.5 read in 0..360
    EXPECT_EQ(zStaticUtils::getAngleRotationInt(o), 339);

    // Compared as rotations: a half turn has more than one set of angles.
    auto same = [](Quaternion a, Quaternion b) { return std::fabs(Quaternion::dot(a, b)) > 0.9999f; };
    zStaticUtils::rotateAngleZ(o, 20);
    // Each call adds a half turn about y and keeps the 20 degrees about z, so a second call
    // restores the start.
    zStaticUtils::ruotaElementInX(o);
    EXPECT_TRUE(same(o->rotation(), Quaternion::euler(0, -180, 20)));
    zStaticUtils::ruotaElementInX(o);
    EXPECT_TRUE(same(o->rotation(), Quaternion::euler(0, 0, 20)));

    // Readers answer 0 for a missing object, whereas the setter raises.
    EXPECT_EQ(zStaticUtils::getAngleRotationInt(nullptr), 0);
    EXPECT_FLOAT_EQ(zStaticUtils::getAngleRotationFloat(destroyedObject()), 0);
    EXPECT_THROW(zStaticUtils::rotateAngleZ(nullptr, 1), engine::MissingReferenceError);
}

TEST_F(Gameplay, FlipsNegateTheLocalScale) {
    SceneObject* o = game.createObject("o");
    // Three different sizes show which axis was negated and that z is left alone.
    o->setLocalScale({2, 3, 4});
    zStaticUtils::flipX(o);
    EXPECT_EQ(o->localScale(), Vector3(-2, 3, 4));
    zStaticUtils::flipy(o);
    EXPECT_EQ(o->localScale(), Vector3(-2, -3, 4));
    EXPECT_NO_THROW(zStaticUtils::flipX(nullptr));
    EXPECT_NO_THROW(zStaticUtils::flipX(destroyedObject()));
}

TEST_F(Gameplay, EndOfRotationTurnsAboutXUntilTheAmountIsReached) {
    SceneObject* o = game.createObject("o");
    // The turn made by each call is measured against this frame of 0.1 s. No further step follows,
    // so both turning calls use the same frame time and add 0.5 degrees each.
    game.step(0.1f);
    EXPECT_FALSE(zStaticUtils::isEndRotation(o, 10, 20));
    EXPECT_NEAR(o->eulerAngles().x, 0.5f, 1e-3f);
    // The amount counts by size, not sign: -10 is still short of 20, and the turn goes the same
    // way as for 10.
    EXPECT_FALSE(zStaticUtils::isEndRotation(o, -10, 20));
    EXPECT_NEAR(o->eulerAngles().x, 1.0f, 1e-3f);
    // Reaching the limit exactly is enough, since 20 against 20 ends the rotation. A finished call
    // no longer turns the object, so x stays at 1.0.
    EXPECT_TRUE(zStaticUtils::isEndRotation(o, -20, 20));
    EXPECT_TRUE(zStaticUtils::isEndRotation(o, 30, -20));
    EXPECT_NEAR(o->eulerAngles().x, 1.0f, 1e-3f);
    // A missing object reports "not finished" even though 30 is past 20.
    EXPECT_FALSE(zStaticUtils::isEndRotation(nullptr, 30, 20));
}

TEST_F(Gameplay, FlyingSpinFollowsTheKey) {
    SceneObject* o = game.createObject("flyer");
    auto* rb = o->addComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    o->addComponent<engine::CircleCollider2D>();
    zStaticUtils::RotateLeftRightFly(rb, true, true);
    // The spin shows in the angular velocity only after the physics has run. Releasing the key, by
    // contrast, stops it at once without a step.
    game.step(0.05f);
    EXPECT_GT(rb->angularVelocity(), 0);
    zStaticUtils::RotateLeftRightFly(rb, false, true);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0);
    zStaticUtils::RotateLeftRightFly(rb, true, false);
    game.step(0.05f);
    EXPECT_LT(rb->angularVelocity(), 0);
    EXPECT_NO_THROW(zStaticUtils::RotateLeftRightFly(nullptr, true, true));
}

TEST(GameplayTables, RandomRangeExcludesTheTop) {
    Game game;
    EXPECT_EQ(zStaticUtils::randomRangeRotate(4, 4), 4);
    std::set<int> seen;
    // 200 draws over four values make it practically certain that each appears, while a single 2
    // would break the equality.
    for (int i = 0; i < 200; ++i) seen.insert(zStaticUtils::randomRangeRotate(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
}

// ---------------------------------------------------------- positions and ranges

TEST_F(Gameplay, PositionHelpers) {
    SceneObject* o = game.createObject("o");
    o->setPosition({1, 2, 3});
    zStaticUtils::add_y_to_go(o, 1.5f);
    EXPECT_EQ(o->position(), Vector3(1, 3.5f, 3));
    EXPECT_NO_THROW(zStaticUtils::add_y_to_go(nullptr, 1));

    // Returns a shifted copy, (1 + 1, 3.5 - 1, 3 + 2), and leaves the object where it is, as the
    // next position check confirms.
    EXPECT_EQ(zStaticUtils::sfsamentoPosizione(o, 1, -1, 2), Vector3(2, 2.5f, 5));
    EXPECT_THROW(zStaticUtils::sfsamentoPosizione(nullptr, 0, 0, 0), engine::MissingReferenceError);

    o->addComponent<EnemyBullet>();
    // Keeps x and y but flattens z from 3 to 0. A missing object gives the origin here instead of
    // an error.
    EXPECT_EQ(zStaticUtils::settaPosizioneXYEnemyBullet(o), Vector3(1, 3.5f, 0));
    EXPECT_EQ(zStaticUtils::settaPosizioneXYEnemyBullet(nullptr), Vector3(0, 0, 0));

    const std::vector<Vector2> points = {{1, 2}, {3, 4}};
    EXPECT_EQ(zStaticUtils::copyVector(&points), points);
    EXPECT_TRUE(zStaticUtils::copyVector(nullptr).empty());

    const auto reset = zStaticUtils::jumpResetDiPrecisione(o, nullptr, nullptr);
    EXPECT_EQ(reset[0], Vector2(0, 0));
    EXPECT_EQ(reset[1], Vector2(0, 0));
}

TEST_F(Gameplay, RangeTestsAreStrict) {
    SceneObject* o = game.createObject("o");
    o->setPosition({5, 5, 0});
    struct Case {
        float low, high;
        bool inside;
    };
    // With the object at 5, both bounds are exclusive: 4 to 6 contains it, 5 to 6 and 4 to 5 do
    // not. Swapped bounds contain nothing.
    for (const Case& c : {Case{4, 6, true}, Case{5, 6, false}, Case{4, 5, false}, Case{6, 4, false}}) {
        EXPECT_EQ(zStaticUtils::isInRangeLEFTRIGHT(o, c.low, c.high), c.inside) << c.low << " " << c.high;
        // The vertical test takes the upper bound first, the reverse of the horizontal one.
        EXPECT_EQ(zStaticUtils::isInRangeUp(o, c.high, c.low), c.inside) << c.low << " " << c.high;
    }
    EXPECT_FALSE(zStaticUtils::isInRangeLEFTRIGHT(nullptr, -100, 100));
    // An upper bound of -1 switches the test off, and that is decided before the object is looked
    // at, so even a missing one passes.
    EXPECT_TRUE(zStaticUtils::isInRangeUp(nullptr, -1, 0));
    EXPECT_TRUE(zStaticUtils::isInRangeUp(o, -1, 100));  // the vertical test is off
    EXPECT_FALSE(zStaticUtils::isInRangeUp(nullptr, 5, 0));
}

TEST_F(Gameplay, ChainPieceBodiesSwitchOffAndOn) {
    SceneObject* piece = game.createObject("piece");
    auto* rb = piece->addComponent<engine::Rigidbody2D>();
    // Set to continuous beforehand so that the switch to discrete can be seen.
    rb->collisionDetectionMode = engine::CollisionDetectionMode2D::Continuous;
    auto* circle = piece->addComponent<engine::CircleCollider2D>();
    game.step(kGameplayFrame);

    zStaticUtils::disable_RigidBody(rb, piece);
    EXPECT_FALSE(circle->enabled());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode2D::Discrete);
    EXPECT_TRUE(rb->isSleeping());

    // Nothing is remembered from the switch-off: the caller passes in the kinematic state and the
    // collision mode to restore.
    zStaticUtils::enable_RigidBody(rb, false, engine::CollisionDetectionMode2D::Continuous, piece);
    EXPECT_TRUE(circle->enabled());
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_EQ(rb->collisionDetectionMode, engine::CollisionDetectionMode2D::Continuous);
    EXPECT_FALSE(rb->isSleeping());

    // A piece without a circle shape, or no piece, still switches the body.
    zStaticUtils::disable_RigidBody(rb, nullptr);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_NO_THROW(zStaticUtils::disable_RigidBody(nullptr, piece));
    EXPECT_NO_THROW(zStaticUtils::enable_RigidBody(nullptr, true, engine::CollisionDetectionMode2D::Discrete, piece));
    EXPECT_TRUE(circle->enabled());
}
