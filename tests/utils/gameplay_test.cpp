// The level-wide look-ups: where the gems go, ordering by x, counts of enemies and coins, the world of a scene.
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
#include "player/CharacterMove.h"

#include "GameplayScene.h"

using engine::Game;
using engine::SceneObject;
using namespace gameplaytest;

// ------------------------------------------------------------------- gems

TEST_F(Gameplay, GemsAmongTenCandidatesAndABoss) {
    hero();
    // Shuffled positions: placement goes by x, not by creation order.
    const std::vector<float> xs = {40, 10, 90, 0, 70, 20, 60, 30, 80, 50};
    std::vector<EnemyColpito*> byX(xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) byX[static_cast<std::size_t>(xs[i] / 10)] = enemy(xs[i]);
    EnemyColpito* boss = enemy(45, true);
    EnemyColpito* plain = enemy(5, false, true);  // must not carry a gem
    game.createObject("no damage component")->setTag("EnemyTipe");

    std::set<int> gem1At, gem2At;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        for (EnemyColpito* e : byX) e->diamanteSelezionato = 0;
        engine::Random::initState(seed);
        engine::Log::clear();
        zStaticUtils::setta_i_tre_cristalli_nei_nemici();

        EXPECT_EQ(boss->diamanteSelezionato, 3);
        EXPECT_EQ(boss->go_diamante_3.get(), engine::Resources::loadTemplate("go_diamante_3"));
        EXPECT_EQ(plain->diamanteSelezionato, 0);
        int g1 = -1, g2 = -1;
        for (int i = 0; i < 10; ++i) {
            const int got = byX[static_cast<std::size_t>(i)]->diamanteSelezionato;
            if (got == 1) g1 = i;
            if (got == 2) g2 = i;
            EXPECT_NE(got, 3) << "the boss holds gem 3, candidate " << i << " must not";
        }
        ASSERT_TRUE(g1 == 1 || g1 == 2) << g1;
        ASSERT_TRUE(g2 == 4 || g2 == 5) << g2;
        gem1At.insert(g1);
        gem2At.insert(g2);
        ASSERT_EQ(engine::Log::entries().size(), 1u);
        EXPECT_EQ(engine::Log::entries()[0].message,
                  std::string(55, '*') + "\n" + std::to_string(g1) + " " + std::to_string(g2) + " 9");
    }
    EXPECT_EQ(gem1At, (std::set<int>{1, 2}));
    EXPECT_EQ(gem2At, (std::set<int>{4, 5}));
}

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
        engine::Log::clear();
        EXPECT_NO_THROW(zStaticUtils::setta_i_tre_cristalli_nei_nemici());
        EXPECT_TRUE(engine::Log::entries().empty());
        for (int i = 0; i < c.candidates; ++i)
            EXPECT_EQ(byX[static_cast<std::size_t>(i)]->diamanteSelezionato, c.expected[static_cast<std::size_t>(i)])
                << "candidate " << i;
    }
}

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
    SceneObject* far = game.createObject("far");
    a->setPosition({5, 0, 0});
    b->setPosition({-3, 0, 0});
    c->setPosition({5, 9, 0});
    far->setPosition({10000000, 0, 0});
    const zStaticUtils::ObjectList list = {far, a, destroyedObject(), b, c};

    const zStaticUtils::ObjectList sorted = zStaticUtils::oridnaListaToArrayInBaseAllaDistanza(&list);
    std::vector<std::string> names;
    for (const auto& o : sorted) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "far"}));
    EXPECT_TRUE(zStaticUtils::oridnaListaToArrayInBaseAllaDistanza(nullptr).empty());

    const GameEIndice nearest = zStaticUtils::getNemicoPiuVicinoAlloZero(&list);
    EXPECT_EQ(nearest.go.get(), b);
    EXPECT_EQ(nearest.indice, 3);
    const zStaticUtils::ObjectList empty;
    for (const zStaticUtils::ObjectList* l : {static_cast<const zStaticUtils::ObjectList*>(nullptr), &empty}) {
        const GameEIndice none = zStaticUtils::getNemicoPiuVicinoAlloZero(l);
        EXPECT_FALSE(none.go);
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

    Game undeclared;
    EXPECT_EQ(zStaticUtils::getNumeroNemiciNelQuadro(), 0);
    EXPECT_EQ(zStaticUtils::getNumeroMoneteNelQuadro(), 0);
}

TEST_F(Gameplay, PlatinumCoinsStopAtTheFirstCoinWithoutItsBody) {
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

    zStaticUtils::changeMoneteNelQuadro(2);
    EXPECT_EQ(first->name(), "coin");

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
        dir.write(std::string("scenes/") + c.scene + ".json", R"({"objects": []})");
        engine::SceneManager::current().load(c.scene);
        game.step(kFrame);
        ASSERT_EQ(zStaticUtils::getSceneName(), c.scene);
        EXPECT_EQ(zStaticUtils::numeroMondo(), c.world);
    }
}

