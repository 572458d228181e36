// The hero, the mover and scene objects by name and tag, and the component and scene tests.
#include "utils/zStaticUtils.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "enemies/EnemyBullet.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/physics2d.h"
#include "engine/scene_manager.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "player/CharacterMove.h"
#include "player/Character_friend_script.h"
#include "player/PlayerInput.h"

#include "LookupScene.h"

using engine::Game;
using engine::Ref;
using engine::SceneObject;
using namespace lookuptest;

// ------------------------------------------------------------ hero look-ups

TEST_F(Lookups, HeroAndMoverAreFoundByObjectName) {
    SceneObject* player = game.createObject("Player");
    auto* move = player->addComponent<CharacterMove>();
    SceneObject* pInput = game.createObject("pInput");
    auto* input = pInput->addComponent<PlayerInput>();

    EXPECT_EQ(zStaticUtils::getPlayer(), move);
    EXPECT_EQ(zStaticUtils::getCharacterMove(), move);
    EXPECT_EQ(zStaticUtils::getPlayerInput(), input);
}

TEST_F(Lookups, MissingHeroAnswersNothingExceptTheUnguardedLookup) {
    EXPECT_EQ(zStaticUtils::getPlayer(), nullptr);
    EXPECT_EQ(zStaticUtils::getPlayerInput(), nullptr);
    EXPECT_THROW(zStaticUtils::getCharacterMove(), engine::MissingReferenceError);

    // Present but without its component, or inactive.
    game.createObject("Player");
    SceneObject* input = game.createObject("pInput");
    input->addComponent<PlayerInput>();
    input->setActive(false);
    EXPECT_EQ(zStaticUtils::getPlayer(), nullptr);
    EXPECT_EQ(zStaticUtils::getCharacterMove(), nullptr);
    EXPECT_EQ(zStaticUtils::getPlayerInput(), nullptr);
}

TEST_F(Lookups, CharacterInControlFollowsTheHerosFlag) {
    SceneObject* hero = game.createObject("Player");
    auto* move = hero->addComponent<CharacterMove>();
    SceneObject* friendObject = game.createObject("friend");
    auto* buddy = friendObject->addComponent<Character_friend_script>();

    EXPECT_EQ(zStaticUtils::getCorrectPlayer(move, buddy), hero);
    move->enablePlayerMove = false;
    EXPECT_EQ(zStaticUtils::getCorrectPlayer(move, buddy), friendObject);

    EXPECT_EQ(zStaticUtils::getCorrectPlayer(nullptr, buddy), nullptr);
    // The friend is not tested: with the friend in control and no friend, the caller fails.
    EXPECT_THROW(zStaticUtils::getCorrectPlayer(move, nullptr), engine::MissingReferenceError);
    move->enablePlayerMove = true;
    EXPECT_EQ(zStaticUtils::getCorrectPlayer(move, nullptr), hero);
}

TEST_F(Lookups, DestroyedHeroCountsAsMissing) {
    SceneObject* hero = game.createObject("Player");
    Ref<CharacterMove> move(hero->addComponent<CharacterMove>());
    game.destroy(hero);
    game.step(1 / 60.f);
    EXPECT_EQ(zStaticUtils::getCorrectPlayer(move, nullptr), nullptr);
    EXPECT_EQ(zStaticUtils::getPlayer(), nullptr);
}

// ------------------------------------------------------------ scene look-ups

TEST_F(Lookups, FindByTagSetsTheActiveStateOfWhatItFinds) {
    SceneObject* a = game.createObject("a");
    a->setTag("12");
    EXPECT_EQ(zStaticUtils::getWithFindTag("12", true), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(zStaticUtils::getWithFindTag("12", false), a);
    EXPECT_FALSE(a->activeSelf());
    // Now inactive: never found, and left as it is.
    EXPECT_EQ(zStaticUtils::getWithFindTag("12", false), nullptr);
    EXPECT_EQ(zStaticUtils::getWithFindTag("12", true), nullptr);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(Lookups, FindByUndeclaredTagAnswersNothing) {
    EXPECT_EQ(zStaticUtils::getWithFindTag("never declared", true), nullptr);
    EXPECT_EQ(zStaticUtils::getGestioneArea(), nullptr);
}

TEST_F(Lookups, AreaManagerAndEnemiesByTag) {
    EXPECT_TRUE(zStaticUtils::getEnemyList().empty());
    SceneObject* area = game.createObject("area");
    area->setTag("GestioneArea");
    SceneObject* e1 = game.createObject("e1");
    SceneObject* e2 = game.createObject("e2");
    SceneObject* sleeping = game.createObject("e3");
    for (SceneObject* e : {e1, e2, sleeping}) e->setTag("EnemyTipe");
    sleeping->setActive(false);

    EXPECT_EQ(zStaticUtils::getGestioneArea(), area);
    const zStaticUtils::ObjectList enemies = zStaticUtils::getEnemyList();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].get(), e1);
    EXPECT_EQ(enemies[1].get(), e2);
}

TEST(LookupsWithoutTags, EnemyListWithUndeclaredTagIsEmpty) {
    Game game;
    EXPECT_TRUE(zStaticUtils::getEnemyList().empty());
}

// -------------------------------------------------------------------- tests

TEST_F(Lookups, EmptyListCountsMissingEntries) {
    zStaticUtils::ObjectList empty;
    zStaticUtils::ObjectList oneMissing{Ref<SceneObject>()};
    EXPECT_TRUE(zStaticUtils::isEmptyList(nullptr));
    EXPECT_TRUE(zStaticUtils::isEmptyList(&empty));
    EXPECT_FALSE(zStaticUtils::isEmptyList(&oneMissing));
}

TEST_F(Lookups, ComponentTests) {
    SceneObject* enemy = game.createObject("enemy");
    auto* follow = enemy->addComponent<z_enemyFollowPlayer>();
    SceneObject* bullet = game.createObject("bullet");
    bullet->addComponent<EnemyBullet>();

    EXPECT_EQ(zStaticUtils::getEFPScript(enemy), follow);
    EXPECT_EQ(zStaticUtils::getEFPScript(bullet), nullptr);
    EXPECT_EQ(zStaticUtils::getEFPScript(nullptr), nullptr);
    EXPECT_TRUE(zStaticUtils::isColpoEnemyBullet(bullet));
    EXPECT_FALSE(zStaticUtils::isColpoEnemyBullet(enemy));
    EXPECT_FALSE(zStaticUtils::isColpoEnemyBullet(nullptr));
    EXPECT_FALSE(zStaticUtils::isColpoEnemyBullet(destroyedObject()));
}

TEST_F(Lookups, BoxShapeSwitch) {
    SceneObject* o = game.createObject("crate");
    auto* box = o->addComponent<engine::BoxCollider2D>();
    auto* circle = o->addComponent<engine::CircleCollider2D>();
    zStaticUtils::setBoxCollider2dEnable(o, false);
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(circle->enabled());
    zStaticUtils::setBoxCollider2dEnable(o, true);
    EXPECT_TRUE(box->enabled());
    EXPECT_NO_THROW(zStaticUtils::setBoxCollider2dEnable(game.createObject("no shape"), false));
    EXPECT_NO_THROW(zStaticUtils::setBoxCollider2dEnable(nullptr, false));
    EXPECT_NO_THROW(zStaticUtils::setBoxCollider2dEnable(destroyedObject(), false));
}

TEST_F(Lookups, SceneNameIsTheLoadedScene) {
    EXPECT_EQ(zStaticUtils::getSceneName(), "");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("utils_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Livello_3.json") << R"({"objects": [{"name": "Player"}]})";
    engine::Content::setDirectory(dir);
    engine::SceneManager::current().load("Livello_3");
    game.step(1 / 60.f);
    EXPECT_EQ(zStaticUtils::getSceneName(), "Livello_3");
    engine::Content::setDirectory({});
    std::filesystem::remove_all(dir);
}
