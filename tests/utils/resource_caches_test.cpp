/*
 * Checks how zStaticUtils loads, keeps and drops its lists of templates, and how its helpers find
 * single resources and spawn explosions. Each test writes small JSON resources into a temporary
 * folder, points the engine's content directory at it, and then calls the helpers against a live
 * Game. The caches are static and shared by the whole process, so results depend on when a
 * template is written, when a list is first asked for, and when a reset or a new Game comes in
 * between. The later tests work on the spawned copies and check their names, positions and sounds.
 */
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
#include "player/CharacterMove.h"
#include "utils/ObjectOffset.h"
#include "utils/zStaticUtils.h"

#include "TempFolder.h"

using engine::Game;
using engine::Log;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

// Clip name that the spawner test registers and then counts in the audio log. Both uses must match
// the name the spawners ask for, character for character.
constexpr const char* kFlak = "104398__plimoraz__flak-exp";

// GoogleTest builds a new fixture for each test, so each one gets its own folder and its own Game.
// Members are destroyed in reverse order: game goes first, while dir still exists.
class ResourceCaches : public ::testing::Test {
protected:
    // The reset alone would not give a clean start, since it keeps some lists, such as the one for
    // "BLOOD". Those rely on the new Game that comes with each fixture.
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        engine::Content::setDirectory(dir.path());
        zStaticUtils::resetAllStaticVariable();
    }
    // Runs before the members are destroyed, so the content directory no longer names the
    // temporary folder when dir goes away.
    void TearDown() override { engine::Content::setDirectory({}); }

    // The components text is pasted into the JSON as it stands, so it must be a complete array.
    // The last part of the path becomes the template's name: "BLOOD/a" loads as "a".
    void templ(const std::string& path, const std::string& components = "[]") {
        dir.write("resources/" + path + ".json",
                  R"({"type": "template", "object": {"components": )" + components + "}}");
    }
    // ".json" is added even when the path already has an extension, so "spritesicon.png" is stored
    // as "spritesicon.png.json" and loaded as "spritesicon.png".
    void sprite(const std::string& path) {
        dir.write("resources/" + path + ".json", R"({"type": "sprite", "file": "x.png", "width": 4, "height": 4})");
    }
    static std::vector<std::string> names(const zStaticUtils::TemplateList& list) {
        std::vector<std::string> out;
        for (const auto& t : *list) out.push_back(t ? t->name() : "<none>");
        return out;
    }
    // Compares by distance, since positions that went through float arithmetic may be off in the
    // last digits.
    static bool near(Vector3 a, Vector3 b) { return (a - b).magnitude() < 1e-4f; }

    TempFolder dir;
    Game game;
};

}  // namespace

// ------------------------------------------------------------------ caches

TEST_F(ResourceCaches, EachListLoadsItsFolderOnceAndARestartDropsTheRightOnes) {
    // The expected names are in sorted order. The dropped flag says whether resetAllStaticVariable
    // discards this list or leaves it in place.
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
    // "b" is written before "a", so an expected {"a", "b"} shows that the list is ordered by name
    // and not by creation. The three "EsplosioniBuy" cases write the same six files again, which
    // changes nothing.
    for (const Case& c : cases) {
        if (std::string(c.folder) == "EsplosioniBuy") {
            // The mixed capitals matter: the enemy filter keeps "exp_nemico_1" but not
            // "Exp_Nemico_big", and the water filter keeps "exp_water" but not "Water_big". Both
            // therefore match case. "nemico_water" passes both filters.
            for (const char* n : {"plain", "exp_nemico_1", "Exp_Nemico_big", "exp_water", "Water_big", "nemico_water"})
                templ(std::string(c.folder) + "/" + n);
        } else {
            templ(std::string(c.folder) + "/b");
            templ(std::string(c.folder) + "/a");
        }
    }
    // A template in a subfolder of "Proiettili" belongs to it as well, after "b".
    templ("Proiettili/zz/c");
    // Replaces the table's expected names for "Proiettili" in the first pass, because of the extra
    // template in the subfolder.
    std::vector<std::string> proiettili{"a", "b", "c"};

    std::vector<zStaticUtils::TemplateList> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder));
        auto list = c.get();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(names(list), std::string(c.folder) == "Proiettili" ? proiettili : c.expected);
        // Getting the same pointer again shows that the second call returned the kept list and did
        // not load a new one.
        EXPECT_EQ(c.get(), list);
        // Holding the old lists keeps their memory in use, so a list made after the reset cannot
        // land at the same address and look like the old one.
        first.push_back(list);
    }
    // Templates added later are not seen until the list is dropped.
    templ("BLOOD/c");
    // This list is dropped by the reset, so "c" has to appear in it at the end of the test, while
    // the "c" in "BLOOD" stays unseen.
    templ("ProiettiliEsplosioni/c");
    EXPECT_EQ(zStaticUtils::getListBlood()->size(), 2u);

    zStaticUtils::resetAllStaticVariable();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.folder));
        auto again = c.get();
        if (c.dropped) {
            // The reset empties the shared list itself and does not just let go of it. Code that
            // still holds the old pointer sees its entries disappear.
            EXPECT_TRUE(first[i]->empty());
            EXPECT_NE(again, first[i]);
            EXPECT_FALSE(again->empty());
        } else {
            // A kept list is the same object with the same entries. For "BLOOD" that means "a" and
            // "b" only, although "BLOOD/c" has been on disk since before the reset.
            EXPECT_EQ(again, first[i]);
            EXPECT_EQ(names(again), c.expected);
        }
    }
    EXPECT_EQ(names(zStaticUtils::getListEsplosioniProiettili()), (std::vector<std::string>{"a", "b", "c"}));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
}

// An empty result counts as loaded. The template written afterwards stays unseen because the empty
// list is already kept.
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

// Unlike the lists, a failed lookup of a single template is not remembered, so a template added
// later is found. Once found, it is kept even across a reset.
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
        // "second" is written first, so getting "first" back shows that the choice goes by name
        // order and not by creation.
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

// The caches belong to the current Game. Building a second one must not hand out templates of the
// first, and once the second is gone the helpers must serve the first again.
TEST_F(ResourceCaches, ANewRuntimeStartsWithNoCaches) {
    templ("BLOOD/a");
    templ("Oxigen/o");
    auto old = zStaticUtils::getListBlood();
    ASSERT_EQ(old->size(), 1u);
    {
        // Becomes the current runtime for this block, although the fixture's game still exists.
        // Its destruction at the closing brace makes that game current again.
        Game other;
        // The templates of the old runtime are not the new one's.
        auto fresh = zStaticUtils::getListBlood();
        // The old list is still held here, so different pointers really mean different lists.
        EXPECT_NE(fresh, old);
        ASSERT_EQ(fresh->size(), 1u);
        EXPECT_EQ(&fresh->front()->game(), &other);
        EXPECT_EQ(&zStaticUtils::getOxyGenObject()->game(), &other);
    }
    auto back = zStaticUtils::getListBlood();
    ASSERT_EQ(back->size(), 1u);
    // A list left over from the destroyed Game would hold templates of the wrong runtime, so the
    // owner is checked as well as the size.
    EXPECT_EQ(&back->front()->game(), &game);
}

// ------------------------------------------------------- single resources

TEST_F(ResourceCaches, TemplatesAndSpritesByPath) {
    templ("Fx/boom");
    templ("RuotaFollower");
    sprite("Button/play");
    sprite("icons/coin");
    // GetSpriteByName builds its path as "sprites" + name + ".png", so "icon" leads to this file
    // at the top of the resources.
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
        // Loading a path twice gives the same template object, so comparing pointers is enough to
        // tell which one was returned.
        EXPECT_EQ(c.got, c.path ? engine::Resources::loadTemplate(c.path) : nullptr);
    }
    EXPECT_TRUE(helper.createRopeFollower()->isTemplate());

    using engine::Sprite;
    struct SpriteCase {
        const char* what;
        std::shared_ptr<Sprite> got;
        const char* path;
    };
    // GetSpriteByName ignores its first argument: "icons" and "anything" give the same sprite.
    // Asking for "coin" finds nothing even though "icons/coin" exists, since "spritescoin.png"
    // does not.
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
        // If both loads failed, the comparison above would pass with two null pointers. This makes
        // sure the sprite was really found.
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
    // A Ref can still be passed on after its object is destroyed, which is the case wanted here.
    // The object had a renderer, so the null result comes from the destruction.
    Ref<SceneObject> gone = game.createObject("gone");
    gone->addComponent<engine::SpriteRenderer>();
    SceneObject::destroyImmediate(gone.raw());

    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(shown), engine::Resources::load<engine::Sprite>("icons/coin"));
    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(bare), nullptr);
    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(gone), nullptr);
    EXPECT_EQ(zStaticUtils::getSpriteFromGameObject(nullptr), nullptr);
}

// ------------------------------------------------------ explosion spawners

TEST_F(ResourceCaches, SpawnersCopyTheirEntryToTheReferenceAndPlayTheFlakSound) {
    // The numbers are padded to two digits so that name order equals index order. Without the
    // padding, "pe10" would sort before "pe2" and the fixed indices would pick other templates.
    // Index 16, used by exp_grey, needs all 17.
    for (int i = 0; i < 17; ++i) templ("ProiettiliEsplosioni/pe" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    templ("150euro/Scintille/yellow");
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = kFlak;
    engine::SoundManager::registerEffect(clip);

    SceneObject* ref = game.createObject("ref");
    ref->setPosition({3, 4, 5});
    CharacterMove* hero = game.createObject("Player")->addComponent<CharacterMove>();

    // dx is the expected shift in x from the reference object. The y and z of the copy must equal
    // the reference's.
    struct Case {
        const char* what;
        std::function<void()> spawn;
        const char* copyName;
        float dx;
    };
    const Case cases[] = {
        {"explosionRed", [&] { zStaticUtils::explosionRed(ref); }, "pe05(Clone)", 0},
        {"exp_blue", [&] { zStaticUtils::exp_blue(ref); }, "pe03(Clone)", 0},
        {"exp_red", [&] { zStaticUtils::exp_red(ref); }, "pe05(Clone)", 0},
        {"exp_green", [&] { zStaticUtils::exp_green(ref); }, "pe06(Clone)", 0},
        {"exp_viola", [&] { zStaticUtils::exp_viola(ref); }, "pe09(Clone)", 0},
        {"exp_yellow_big", [&] { zStaticUtils::exp_yellow_big(ref); }, "yellow(Clone)", 0},
        {"exp_red_big", [&] { zStaticUtils::exp_red_big(ref); }, "pe14(Clone)", 0},
        {"exp_red_big_palla facing right", [&] { zStaticUtils::exp_red_big_palla(ref, hero, 2); }, "pe14(Clone)", 2},
        {"exp_red_big_palla turned", [&] {
             // The flag is set only around the call and put back, so the later cases start facing
             // right. Turned, the offset of 2 counts as -2 and the copy lands at x = 3 - 2 = 1.
             hero->haRuotato = true;
             zStaticUtils::exp_red_big_palla(ref, hero, 2);
             hero->haRuotato = false;
         }, "pe14(Clone)", -2},
        {"exp_blue_super", [&] { zStaticUtils::exp_blue_super(ref, 1.5f); }, "pe10(Clone)", 1.5f},
        {"exp_grey", [&] { zStaticUtils::exp_grey(ref, 2); }, "pe16(Clone)", 2},
        {"exp_grey turned", [&] {
             // exp_grey takes no hero, so turning the hero changes nothing: the copy stays at x =
             // 3 + 2 = 5.
             hero->haRuotato = true;
             zStaticUtils::exp_grey(ref, 2);
             hero->haRuotato = false;
         }, "pe16(Clone)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the count and the playing effects of the previous case, so that the value of 1
        // expected below measures this spawn alone.
        engine::AudioLog::clear();
        engine::SoundManager::stopAllEffects();
        c.spawn();
        SceneObject* copy = SceneObject::find(c.copyName);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(near(copy->position(), {3 + c.dx, 4, 5}));
        EXPECT_EQ(engine::AudioLog::count(kFlak), 1u);
        auto playing = engine::SoundManager::playingEffects();
        ASSERT_EQ(playing.size(), 1u);
        EXPECT_EQ(playing[0]->clip, clip);
        EXPECT_EQ(playing[0]->volume(), 0.5f);
        // Several cases make copies with the same name, such as "pe14(Clone)". Without this, find
        // could return the copy of an earlier case.
        SceneObject::destroyImmediate(copy);
    }
    // A missing reference object: the copy is made, then the error.
    EXPECT_THROW(zStaticUtils::exp_green(nullptr), engine::MissingReferenceError);
    // The loop destroyed its own "pe06(Clone)", so the one found here comes from the call that
    // threw.
    EXPECT_NE(SceneObject::find("pe06(Clone)"), nullptr);
}

TEST_F(ResourceCaches, EffectHelpersPlaceTheirCopies) {
    for (int i = 0; i < 3; ++i) templ("ProiettiliEsplosioni/pe" + std::to_string(i));
    // Same shape as the plain template but with an ObjectOffset component, whose three fields are
    // the shift that is expected below.
    templ("Fx/offset", R"([{"class": "ObjectOffset", "fields": {"x_offset": 1, "y_offset": -2, "z_offset": 0.5}}])");
    templ("Fx/plain");
    SceneObject* start = game.createObject("start");
    start->setPosition({10, 20, 30});
    CharacterMove* hero = game.createObject("Player")->addComponent<CharacterMove>();

    SceneObject* e = zStaticUtils::instantiateExplosion(engine::Resources::loadTemplate("Fx/plain"), {1, 2, 3});
    EXPECT_EQ(e->name(), "plain(Clone)");
    EXPECT_TRUE(near(e->position(), {1, 2, 3}));
    // Without an ObjectOffset component the call leaves the position alone.
    zStaticUtils::instanziaExpObjectOffsetInterno(e);
    EXPECT_TRUE(near(e->position(), {1, 2, 3}));
    SceneObject* shifted = zStaticUtils::instantiateExplosion(engine::Resources::loadTemplate("Fx/offset"), {1, 2, 3});
    zStaticUtils::instanziaExpObjectOffsetInterno(shifted);
    // Position plus offset on each axis: 1 + 1, 2 - 2 and 3 + 0.5.
    EXPECT_TRUE(near(shifted->position(), {2, 0, 3.5f}));

    struct Case {
        bool turned;
        float offsetX, offsetY;
        Vector3 expected;
    };
    // The start is at (10, 20, 30). Turning the hero negates only the x offset: 2 gives 10 - 2 =
    // 8, and -3 gives 10 + 3 = 13. The y offset is added unchanged, 20 + 1 = 21.
    for (const Case& c : {Case{false, 2, 1, {12, 21, 30}}, Case{true, 2, 1, {8, 21, 30}}, Case{true, -3, 0, {13, 20, 30}}}) {
        SCOPED_TRACE(testing::Message() << c.turned << " " << c.offsetX);
        hero->haRuotato = c.turned;
        zStaticUtils::setExpPos(e, start, hero, c.offsetX, c.offsetY);
        EXPECT_TRUE(near(e->position(), c.expected));
        EXPECT_EQ(zStaticUtils::offsetHaRuotato(hero, c.offsetX), c.turned ? -c.offsetX : c.offsetX);
    }

    hero->haRuotato = false;
    // The number is an index into the sorted list, so 2 picks "pe2". The copy goes one unit to the
    // side the hero faces: x = 11 here, and 9 once he is turned.
    zStaticUtils::start_exp(start, 2, hero);
    SceneObject* third = SceneObject::find("pe2(Clone)");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(near(third->position(), {11, 20, 30}));
    hero->haRuotato = true;
    zStaticUtils::start_exp(start, 1, hero);
    EXPECT_TRUE(near(SceneObject::find("pe1(Clone)")->position(), {9, 20, 30}));
    // Three templates give the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(zStaticUtils::start_exp(start, 3, hero), std::out_of_range);
}
