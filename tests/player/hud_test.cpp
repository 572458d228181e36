// The level's pickups on the heads-up display: gems, keys, coin counters and
// battery drops, and the gem and key restore after a checkpoint restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/texture.h"
#include "enemies/EnemyColpito.h"

#include "HeroScene.h"
#include "TempFolder.h"

using namespace herotest;
using engine::Image;
using engine::Prefs;
using engine::Text;

namespace {

// A fresh level starts with each stored as "false".
const char* const kGemKeys[] = {"isDiamante1Preso", "isDiamante2Preso", "isDiamante3Preso"};

// Fixture for the display tests. The constructor puts all content on disk before a test loads a
// scene or starts the hero. A test then creates the interface objects it needs and calls
// startHero() last, because the hero looks them up while starting.
class Hud : public HeroScene {
protected:
    Hud() {
        // Each gem gets a sprite, diamante_1 to diamante_3, and a template, go_diamante_1 to
        // go_diamante_3. The sprite paths are what the slots are later compared with.
        for (int i = 1; i <= 3; ++i) {
            sprite("diamante_" + std::to_string(i));
            content.write("resources/go_diamante_" + std::to_string(i) + ".json",
                          R"({"type": "template", "object": {"name": "gem"}})");
        }
        content.write("resources/BatteryEnergy.json", R"({"type": "template", "object": {"name": "BatteryEnergy"}})");
        // The three spellings of the tutorial are written separately, so each loads under its
        // exact name on a case-sensitive file system. Where case is ignored, they overwrite one
        // another with the same text.
        for (const char* scene : {"Tutorial", "tutorial", "TUTORIAL", "Livello_prova", "Lava"})
            content.write(std::string("scenes/") + scene + ".json", R"({"objects": []})");
        engine::Content::setDirectory(content.path());
        for (const char* tag : {"EnemyTipe", "key_button"}) game.settings().declareTag(tag);
    }
    // The content directory is static and outlives the fixture. This body runs before the members
    // are destroyed, so the setting is dropped while the temporary folder object still exists.
    ~Hud() override { engine::Content::setDirectory({}); }

    // The path is relative to the resources folder and has no extension. Only the description is
    // written; no x.png is created here.
    void sprite(const std::string& path) {
        content.write("resources/" + path + ".json", R"({"type": "sprite", "file": "x.png", "width": 4, "height": 4})");
    }
    // Makes the named scene the active one; objects are built after it.
    void enterScene(const std::string& name) {
        engine::SceneManager::current().load(name);
        game.step(kFrame);
        // A failed ASSERT leaves only this helper, so the calling test would still carry on in the
        // wrong scene.
        ASSERT_EQ(zStaticUtils::getSceneName(), name);
    }
    // Created on first use and then shared, so slots and counters end up under one parent. The
    // pointer is not renewed by enterScene(); the tests that change scene do not use it.
    SceneObject* canvas() {
        if (!canvas_) canvas_ = game.createObject("Canvas");
        return canvas_;
    }
    Image* uiImage(const std::string& name) { return game.createObject(name, canvas())->addComponent<Image>(); }
    Text* uiText(const std::string& name) { return game.createObject(name, canvas())->addComponent<Text>(); }
    // The display's three gem slots.
    std::vector<Image*> gemSlots() {
        // Gem n sits at index n - 1. Each call creates three more objects with the same names, so
        // call it once per test, before startHero().
        std::vector<Image*> slots;
        for (int i = 1; i <= 3; ++i) slots.push_back(uiImage("canvas_diamanti_" + std::to_string(i)));
        return slots;
    }
    void startHero() {
        ground();
        buildHero();
        // One frame lets the hero's start-up run, including its look-up of the interface objects.
        game.step(kFrame);
    }
    bool taken(int gem) const {
        // Any number other than 1 or 2 reads the third gem, so pass only 1 to 3, and only after
        // startHero().
        return gem == 1 ? hero->getIsDiamante1() : gem == 2 ? hero->getIsDiamante2() : hero->getIsDiamante3();
    }

    TempFolder content;
    SceneObject* canvas_ = nullptr;
};

}  // namespace

TEST_F(Hud, TakingAGemStoresShowsAndFlagsOnlyThatGem) {
    const std::vector<Image*> slots = gemSlots();
    startHero();
    for (int gem = 1; gem <= 3; ++gem) {
        SCOPED_TRACE(gem);
        hero->callMethod("settaDiamante" + std::to_string(gem));
        for (int other = 1; other <= 3; ++other) {
            // Gems add up over the passes: after gem 2, gems 1 and 2 must be shown while gem 3
            // still has no sprite and is stored as "false".
            const bool shown = other <= gem;
            const std::size_t i = static_cast<std::size_t>(other - 1);
            EXPECT_EQ(taken(other), shown) << other;
            EXPECT_EQ(Prefs::getString(kGemKeys[i]), shown ? "true" : "false") << other;
            // An ASSERT, because the next check dereferences the sprite.
            ASSERT_EQ(slots[i]->sprite != nullptr, shown) << other;
            if (shown) {
                EXPECT_EQ(slots[i]->sprite->path, "diamante_" + std::to_string(other));
            }
        }
    }
}

TEST_F(Hud, AGemChangesNothingWhenAnyOfTheThreeSlotsIsMissing) {
    const std::vector<Image*> slots = gemSlots();
    startHero();
    for (std::size_t missing = 0; missing < 3; ++missing) {
        SCOPED_TRACE(missing + 1);
        // Also switches the slot hidden in the previous pass back on, so exactly one is missing
        // each time.
        for (std::size_t i = 0; i < 3; ++i) slots[i]->object().setActive(i != missing);
        // The look-up finds active slots only.
        hero->recuperaImageDiamanti();
        for (int gem = 1; gem <= 3; ++gem) {
            // All three gems are tried, including the two whose own slot is active: one missing
            // slot must block them all. As nothing may change, the passes need no reset.
            hero->settaImmaginie(nullptr, gem);
            EXPECT_FALSE(taken(gem)) << gem;
            EXPECT_EQ(Prefs::getString(kGemKeys[gem - 1]), "false") << gem;
        }
        for (Image* slot : slots) EXPECT_FALSE(slot->sprite);
    }
}

TEST_F(Hud, GemNumbersOutsideOneToThreeDoNothing) {
    const std::vector<Image*> slots = gemSlots();
    startHero();
    for (int number : {0, 4, -1}) {
        // The image is valid and all slots are active, so only the number can be the reason
        // nothing happens.
        hero->settaImmaginie(slots[0], number);
        for (int gem = 1; gem <= 3; ++gem) {
            EXPECT_FALSE(taken(gem)) << number;
            EXPECT_EQ(Prefs::getString(kGemKeys[gem - 1]), "false") << number;
        }
        for (Image* slot : slots) EXPECT_FALSE(slot->sprite) << number;
    }
}

// Three, so that a three-piece key set can complete.
TEST_F(Hud, KeysAreKeptOnceAndAtMostThree) {
    startHero();
    hero->settaChiaviPrese("semi_key_1");
    // The repeat must not take up a place; otherwise semi_key_3 would no longer fit under the
    // limit of three.
    hero->settaChiaviPrese("semi_key_1");
    EXPECT_EQ(hero->getChiaviPrese(), (std::vector<std::string>{"semi_key_1"}));
    hero->callMethod("settaChiaviPrese", std::string("semi_key_2"));
    hero->settaChiaviPrese("semi_key_3");
    hero->settaChiaviPrese("semi_key_4");
    EXPECT_EQ(hero->getChiaviPrese(), (std::vector<std::string>{"semi_key_1", "semi_key_2", "semi_key_3"}));

    SceneObject* wholeKey = game.createObject("key");
    // The whole key is kept as an object, not by name like the pieces, so the same pointer must
    // come back.
    hero->settaChiaveTotalPresa(wholeKey);
    EXPECT_EQ(hero->getChiaveTotalePresa(), wholeKey);
}

TEST_F(Hud, KeySlotIsTheImageTaggedKeyButton) {
    // The start-up finds the key slot after the slow-motion text and the swipe button.
    for (const char* tag : {">_slow", "<_swipe_button"}) game.settings().declareTag(tag);
    SceneObject* slowText = game.createObject("slow");
    slowText->setTag(">_slow");
    slowText->addComponent<Text>();
    SceneObject* swipe = game.createObject("swipe");
    swipe->setTag("<_swipe_button");
    // A second Image in the scene, so picking the first Image regardless of tag could return the
    // wrong one.
    swipe->addComponent<Image>();
    SceneObject* slot = game.createObject("slot_key");
    slot->setTag("key_button");
    Image* image = slot->addComponent<Image>();
    startHero();
    EXPECT_EQ(hero->getKeyButton(), image);
}

TEST_F(Hud, GemsGoToTheEnemiesExceptInTheTutorialInAnyCase) {
    const struct {
        const char* scene;
        bool gems;
    } cases[] = {{"Tutorial", false}, {"tutorial", false}, {"TUTORIAL", false}, {"Livello_prova", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        enterScene(c.scene);
        SceneObject* p = game.createObject("Player");
        auto* controller = p->addComponent<CharacterMove>();
        game.createObject("pInput")->addComponent<PlayerInput>();
        // Four candidates: the three to the right take gems 1 to 3.
        std::vector<EnemyColpito*> enemies;
        for (int x = 0; x < 4; ++x) {
            SceneObject* o = game.createObject("enemy");
            o->setTag("EnemyTipe");
            o->setPosition({static_cast<float>(x), 1, 0});
            enemies.push_back(o->addComponent<EnemyColpito>());
        }
        controller->updateDiamanti();
        // Starts at 1 because the enemy at x = 0 is not to the player's right. In Livello_prova
        // the enemy at x = 2 must hold gem 2; in the tutorial each of the three must hold 0.
        for (int x = 1; x < 4; ++x) EXPECT_EQ(enemies[static_cast<std::size_t>(x)]->diamanteSelezionato, c.gems ? x : 0);
    }
}

TEST_F(Hud, CoinCountersShowTheWalletAtStartAndOnRequest) {
    MoneyScript* wallet = MoneyScript::getInstance();
    // Three different amounts, so counters that were mixed up would show. They are set before the
    // hero starts because start-up already displays them.
    wallet->conis_whyte = 5;
    wallet->coins_blue = 6;
    wallet->coins_red = 7;
    // The white counter is the first child of "Canvas" named like "Text".
    Text* white = uiText("Text");
    Text* blue = uiText("Text_blue");
    Text* red = uiText("Text_red");
    startHero();
    EXPECT_EQ(white->text, "5");
    EXPECT_EQ(blue->text, "6");
    EXPECT_EQ(red->text, "7");

    wallet->conis_whyte = 15;
    // Zero must appear as "0", not as an empty text. Blue is left alone and must stay at 6.
    wallet->coins_red = 0;
    hero->callMethod("updateCoinsAutomatic");
    EXPECT_EQ(white->text, "15");
    EXPECT_EQ(blue->text, "6");
    EXPECT_EQ(red->text, "0");

    // The commands the content's buttons may call.
    hero->callMethod("settaTextCoinsWhite", 42);
    // The commands show their argument, not the wallet, and neither clamp nor group digits: -3
    // stays "-3" and 1000 has no separator.
    hero->callMethod("settaTextCoinsBlue", -3);
    hero->callMethod("settaTextCoinsRed", 1000);
    EXPECT_EQ(white->text, "42");
    EXPECT_EQ(blue->text, "-3");
    EXPECT_EQ(red->text, "1000");
}

TEST_F(Hud, CoinCommandsWithoutCountersAreHarmless) {
    // No canvas or text was created, so start-up had no counters to find.
    startHero();
    EXPECT_NO_THROW(hero->settaTextCoinsWhite(1));
    EXPECT_NO_THROW(hero->settaTextCoinsBlue(1));
    EXPECT_NO_THROW(hero->settaTextCoinsRed(1));
}

TEST_F(Hud, BatteryCopyTwoUnitsAboveTheDeadEnemyAtDepthZero) {
    startHero();
    ASSERT_TRUE(hero->batteriaFromResource);
    // x is kept, y rises from -3 to -1, and the depth of 8 becomes 0.
    hero->istanziaEnergiaFromPosition({12, -3, 8});
    game.step(kFrame);
    std::vector<SceneObject*> copies;
    for (SceneObject* o : game.allObjects())
        if (o->name() == "BatteryEnergy(Clone)") copies.push_back(o);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->position(), (Vector3{12, -1, 0}));

    // Without the template the call must simply do nothing.
    hero->batteriaFromResource = nullptr;
    EXPECT_NO_THROW(hero->istanziaEnergiaFromPosition({0, 0, 0}));
}

TEST_F(Hud, CheckpointRestoreGivesBackTheStoredGems) {
    gemSlots();
    startHero();
    // Stored after the start-up, so the flags checked below come from the restore. The gap at gem
    // 2 shows that each gem is read from its own key.
    Prefs::setString(kGemKeys[0], "true");
    Prefs::setString(kGemKeys[1], "false");
    Prefs::setString(kGemKeys[2], "true");
    mover->callMethod("settaDiamanti");
    EXPECT_TRUE(hero->getIsDiamante1());
    EXPECT_FALSE(hero->getIsDiamante2());
    EXPECT_TRUE(hero->getIsDiamante3());
    EXPECT_TRUE(hero->getChiaviPrese().empty());
}

TEST_F(Hud, OnlyTheLavaLevelGetsItsHalfKeyBack) {
    const struct {
        const char* scene;
        bool key;
    } cases[] = {{"Lava", true}, {"Livello_prova", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        enterScene(c.scene);
        SceneObject* slot = game.createObject("slot_key");
        slot->setTag("key_button");
        Image* image = slot->addComponent<Image>();
        // The half key lies in both scenes, so only the scene's name can decide whether it is
        // given back.
        SceneObject* halfKey = game.createObject("semi_key_1");
        auto* picture = halfKey->addComponent<engine::SpriteRenderer>();
        picture->sprite = engine::Sprite::create(std::make_shared<engine::Texture>(), {0, 0, 4, 4});
        startHero();
        mover->settaDiamanti();
        EXPECT_EQ(hero->getChiaviPrese(), c.key ? std::vector<std::string>{"semi_key_1"} : std::vector<std::string>{});
        // Compares the sprite itself: the slot must show the very picture the half key carries, or
        // stay empty outside Lava.
        EXPECT_EQ(image->sprite, c.key ? picture->sprite : nullptr);
    }
}
