// The cached template and sprite lists, and single templates and sprites by path.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/resources.h"
#include "engine/scene_object.h"
#include "engine/sound_manager.h"
#include "engine/texture.h"
#include "utils/zStaticUtils.h"

#include "ResourceScene.h"

using engine::Game;
using engine::Log;
using engine::Ref;
using engine::SceneObject;
using namespace resourcetest;

// ------------------------------------------------------------------ caches

TEST_F(ResourceCaches, EachListLoadsItsFolderOnceAndARestartDropsTheRightOnes) {
    struct Case {
        const char* folder;
        std::function<zStaticUtils::TemplateList()> get;
        std::vector<std::string> expected;
        bool dropped;
    };
    using Z = zStaticUtils;
    // Folders hold "b", "a" and, for "EsplosioniBuy", names to filter.
    const std::vector<Case> cases = {
        {"BLOOD", Z::getListBlood, {"a", "b"}, false},
        {"150euro/Scintille", Z::getListEsplosioni150Euro, {"a", "b"}, true},
        {"ProiettiliEsplosioni", Z::getListEsplosioniProiettili, {"a", "b"}, true},
        {"BLOODEXP", Z::getListBloodExplosion, {"a", "b"}, true},
        {"ParticleCoins", Z::getExplosionCoins, {"a", "b"}, true},
        {"EsplosioniBuy", Z::getInstance_EslopsioniNemico, {"exp_nemico_1", "nemico_water"}, true},
        {"EsplosioniBuy", Z::getInstance_EslopsioniAll,
         {"Exp_Nemico_big", "Water_big", "exp_nemico_1", "exp_water", "nemico_water", "plain"}, true},
        {"EsplosioniBuy", Z::getInstance_EslopsioniWater, {"exp_water", "nemico_water"}, true},
        {"Crashterrain", Z::getInstance_CrashTerrain, {"a", "b"}, true},
        {"Proiettili", Z::getProiettili, {"a", "b"}, true},
        {"BonesExp", Z::getExpBones, {"a", "b"}, true},
        {"WoodsExpNew", Z::getExpWoodsNew, {"a", "b"}, true},
        {"WoodsExplosion", Z::getWoodsExplosion, {"a", "b"}, true},
        {"ExpBigBomb", Z::getBixExplosion, {"a", "b"}, false},
    };
    for (const Case& c : cases) {
        if (std::string(c.folder) == "EsplosioniBuy") {
            for (const char* n : {"plain", "exp_nemico_1", "Exp_Nemico_big", "exp_water", "Water_big", "nemico_water"})
                templ(std::string(c.folder) + "/" + n);
        } else {
            templ(std::string(c.folder) + "/b");
            templ(std::string(c.folder) + "/a");
        }
    }
    // A template in a subfolder of "Proiettili" belongs to it as well, after "b".
    templ("Proiettili/zz/c");
    std::vector<std::string> proiettili{"a", "b", "c"};

    std::vector<zStaticUtils::TemplateList> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder));
        auto list = c.get();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(names(list), std::string(c.folder) == "Proiettili" ? proiettili : c.expected);
        EXPECT_EQ(c.get(), list);
        first.push_back(list);
    }
    // Templates added later are not seen until the list is dropped.
    templ("BLOOD/c");
    templ("ProiettiliEsplosioni/c");
    EXPECT_EQ(zStaticUtils::getListBlood()->size(), 2u);

    zStaticUtils::resetAllStaticVariable();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.folder));
        auto again = c.get();
        if (c.dropped) {
            EXPECT_TRUE(first[i]->empty());
            EXPECT_NE(again, first[i]);
            EXPECT_FALSE(again->empty());
        } else {
            EXPECT_EQ(again, first[i]);
            EXPECT_EQ(names(again), c.expected);
        }
    }
    EXPECT_EQ(names(zStaticUtils::getListEsplosioniProiettili()), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
}

TEST_F(ResourceCaches, AnEmptyFolderGivesAnEmptyListThatIsKept) {
    auto list = zStaticUtils::getListEsplosioniProiettili();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->empty());
    templ("ProiettiliEsplosioni/late");
    EXPECT_EQ(zStaticUtils::getListEsplosioniProiettili(), list);
    EXPECT_TRUE(list->empty());
    // A fixed index past the end is an error of the caller's operation.
    EXPECT_THROW(zStaticUtils::exp_red(game.createObject("where")), std::out_of_range);
}

TEST_F(ResourceCaches, SingleTemplatesAreTriedUntilTheFolderHoldsOne) {
    struct Case {
        const char* folder;
        std::function<SceneObject*()> get;
    };
    const Case cases[] = {{"Oxigen", zStaticUtils::getOxyGenObject},
                          {"BarrierGreenGravity", zStaticUtils::getBarrierGreenGravity}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(c.get(), nullptr);
        EXPECT_EQ(c.get(), nullptr);
        templ(std::string(c.folder) + "/second");
        templ(std::string(c.folder) + "/first");
        SceneObject* t = c.get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), "first");
        EXPECT_TRUE(t->isTemplate());
        zStaticUtils::resetAllStaticVariable();
        EXPECT_EQ(c.get(), t);
    }
}

TEST_F(ResourceCaches, ANewRuntimeStartsWithNoCaches) {
    templ("BLOOD/a");
    templ("Oxigen/o");
    auto old = zStaticUtils::getListBlood();
    ASSERT_EQ(old->size(), 1u);
    {
        Game other;
        // The templates of the old runtime are not the new one's.
        auto fresh = zStaticUtils::getListBlood();
        EXPECT_NE(fresh, old);
        ASSERT_EQ(fresh->size(), 1u);
        EXPECT_EQ(&fresh->front()->game(), &other);
        EXPECT_EQ(&zStaticUtils::getOxyGenObject()->game(), &other);
    }
    auto back = zStaticUtils::getListBlood();
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ(&back->front()->game(), &game);
}

// ------------------------------------------------------- single resources

TEST_F(ResourceCaches, TemplatesAndSpritesByPath) {
    templ("Fx/boom");
    templ("RuotaFollower");
    sprite("Button/play");
    sprite("icons/coin");
    sprite("spritesicon.png");
    zStaticUtils helper;

    struct TemplateCase {
        const char* what;
        SceneObject* got;
        const char* path;  // nullptr: nothing
    };
    const TemplateCase templates[] = {
        {"getResourceGameobjectName", zStaticUtils::getResourceGameobjectName("Fx/boom"), "Fx/boom"},
        {"getResourceGameobjectName, missing", zStaticUtils::getResourceGameobjectName("Fx/none"), nullptr},
        {"fromResourceLoad", zStaticUtils::fromResourceLoad("Fx", "boom"), "Fx/boom"},
        {"fromResourceLoad, missing", zStaticUtils::fromResourceLoad("Fx", "none"), nullptr},
        {"fromResourceLoad2", zStaticUtils::fromResourceLoad2("Fx", "boom"), "Fx/boom"},
        {"createRopeFollower", helper.createRopeFollower(), "RuotaFollower"},
    };
    for (const auto& c : templates) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.path ? engine::Resources::loadTemplate(c.path) : nullptr);
    }
    EXPECT_TRUE(helper.createRopeFollower()->isTemplate());

    using engine::Sprite;
    struct SpriteCase {
        const char* what;
        std::shared_ptr<Sprite> got;
        const char* path;
    };
    const SpriteCase sprites[] = {
        {"getSpriteFromName", zStaticUtils::getSpriteFromName("icons/coin"), "icons/coin"},
        {"getSpriteFromName, missing", zStaticUtils::getSpriteFromName("icons/none"), nullptr},
        {"getSpriteFromName, bad path", zStaticUtils::getSpriteFromName("../x"), nullptr},
        {"get_resources_SpriteFromNameDiretto", zStaticUtils::get_resources_SpriteFromNameDiretto("icons/coin"),
         "icons/coin"},
        {"get_resources_SpriteFromName", zStaticUtils::get_resources_SpriteFromName("play"), "Button/play"},
        {"get_resources_SpriteFromName, not under Button", zStaticUtils::get_resources_SpriteFromName("icons/coin"),
         nullptr},
        {"GetSpriteByName", helper.GetSpriteByName("icons", "icon"), "spritesicon.png"},
        {"GetSpriteByName, other directory", helper.GetSpriteByName("anything", "icon"), "spritesicon.png"},
        {"GetSpriteByName, no sprite", helper.GetSpriteByName("icons", "coin"), nullptr},
    };
    for (const auto& c : sprites) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.path ? engine::Resources::load<Sprite>(c.path) : nullptr);
        if (c.path) {
            EXPECT_NE(c.got, nullptr);
        }
    }
}

TEST_F(ResourceCaches, TheSpriteOfAnObjectIsItsRenderersSprite) {
    sprite("icons/coin");
    SceneObject* shown = game.createObject("shown");
    shown->addComponent<engine::SpriteRenderer>()->sprite = engine::Resources::load<engine::Sprite>("icons/coin");
    SceneObject* bare = game.createObject("bare");
    Ref<SceneObject> gone = game.createObject("gone");
    gone->addComponent<engine::SpriteRenderer>();
    SceneObject::destroyImmediate(gone.raw());

    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(shown), engine::Resources::load<engine::Sprite>("icons/coin"));
    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(bare), nullptr);
    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(gone), nullptr);
    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(nullptr), nullptr);
}

