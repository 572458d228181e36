// The explosion spawners: copies of their entry, the flak sound, and where the effect helpers place them.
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

#include "ResourceScene.h"

using engine::SceneObject;
using engine::Vector3;
using namespace resourcetest;

namespace {

constexpr const char* kFlak = "104398__plimoraz__flak-exp";

}  // namespace

// ------------------------------------------------------ explosion spawners

TEST_F(ResourceCaches, SpawnersCopyTheirEntryToTheReferenceAndPlayTheFlakSound) {
    // Numbers below 10 get a leading zero, so i = 5 registers pe05 and i = 14 registers pe14. The
    // copies are looked up later under these names with "(Clone)" appended.
    for (int i = 0; i < 17; ++i) templ("ProiettiliEsplosioni/pe" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    templ("150euro/Scintille/yellow");
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = kFlak;
    // Registering the clip under the flak name lets the spawners' sound be checked twice: by name
    // in the audio log, and by pointer among the playing effects.
    engine::SoundManager::registerEffect(clip);

    SceneObject* ref = game.createObject("ref");
    // The three coordinates differ and none is zero, so a copy left at the origin or placed with
    // swapped axes fails the comparison.
    ref->setPosition({3, 4, 5});
    CharacterMove* hero = game.createObject("Player")->addComponent<CharacterMove>();

    // dx is the expected shift along x from the reference; y and z must match the reference
    // exactly in every case.
    struct Case {
        const char* what;
        std::function<void()> spawn;
        const char* copyName;
        float dx;
    };
    // The lambdas capture ref and hero by reference and run later, inside the loop. The turned
    // cases therefore set haRuotato just around their own call and put it back, so the following
    // case starts with the hero facing right.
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
             // Turning the hero mirrors the offset of 2, so the copy is expected at x = 3 - 2 = 1
             // instead of 5.
             hero->haRuotato = true;
             zStaticUtils::exp_red_big_palla(ref, hero, 2);
             hero->haRuotato = false;
         }, "pe14(Clone)", -2},
        {"exp_blue_super", [&] { zStaticUtils::exp_blue_super(ref, 1.5f); }, "pe10(Clone)", 1.5f},
        {"exp_grey", [&] { zStaticUtils::exp_grey(ref, 2); }, "pe16(Clone)", 2},
        {"exp_grey turned", [&] {
             // exp_grey takes no hero, so turning him must change nothing: the copy is at x = 3 +
             // 2 = 5 both ways.
             hero->haRuotato = true;
             zStaticUtils::exp_grey(ref, 2);
             hero->haRuotato = false;
         }, "pe16(Clone)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the log and the playing effects carry over between cases; without clearing them the
        // counts of one would grow from the second case on.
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
        // Several cases share a copy name, pe14 alone three times. A copy left alive could be
        // found in place of the next one and hide a wrong position.
        SceneObject::destroyImmediate(copy);
    }
    // A missing reference object: the copy is made, then the error.
    EXPECT_THROW(zStaticUtils::exp_green(nullptr), engine::MissingReferenceError);
    // The exp_green copy from the loop has been destroyed, so the one found here can only come
    // from the call that threw.
    EXPECT_NE(SceneObject::find("pe06(Clone)"), nullptr);
}

TEST_F(ResourceCaches, EffectHelpersPlaceTheirCopies) {
    // These names have no leading zero: pe0, pe1 and pe2, the entries that start_exp picks by
    // index below.
    for (int i = 0; i < 3; ++i) templ("ProiettiliEsplosioni/pe" + std::to_string(i));
    templ("Fx/offset", R"([{"class": "ObjectOffset", "fields": {"x_offset": 1, "y_offset": -2, "z_offset": 0.5}}])");
    templ("Fx/plain");
    SceneObject* start = game.createObject("start");
    start->setPosition({10, 20, 30});
    CharacterMove* hero = game.createObject("Player")->addComponent<CharacterMove>();

    SceneObject* e = zStaticUtils::instantiateExplosion(engine::Resources::loadTemplate("Fx/plain"), {1, 2, 3});
    EXPECT_EQ(e->name(), "plain(Clone)");
    EXPECT_TRUE(near(e->position(), {1, 2, 3}));
    // This copy has no ObjectOffset, so the helper must leave its position alone.
    zStaticUtils::instanziaExpObjectOffsetInterno(e);
    EXPECT_TRUE(near(e->position(), {1, 2, 3}));
    SceneObject* shifted = zStaticUtils::instantiateExplosion(engine::Resources::loadTemplate("Fx/offset"), {1, 2, 3});
    zStaticUtils::instanziaExpObjectOffsetInterno(shifted);
    // The entry's offset is added per axis: 1 + 1 = 2, 2 - 2 = 0 and 3 + 0.5 = 3.5.
    EXPECT_TRUE(near(shifted->position(), {2, 0, 3.5f}));

    struct Case {
        bool turned;
        float offsetX, offsetY;
        Vector3 expected;
    };
    // Only the x offset follows the facing; y is added as it is. From x = 10, an offset of 2 gives
    // 12 facing right and 8 turned, while -3 turned gives 10 + 3 = 13.
    for (const Case& c : {Case{false, 2, 1, {12, 21, 30}}, Case{true, 2, 1, {8, 21, 30}}, Case{true, -3, 0, {13, 20, 30}}}) {
        SCOPED_TRACE(testing::Message() << c.turned << " " << c.offsetX);
        hero->haRuotato = c.turned;
        zStaticUtils::setExpPos(e, start, hero, c.offsetX, c.offsetY);
        EXPECT_TRUE(near(e->position(), c.expected));
        EXPECT_EQ(zStaticUtils::offsetHaRuotato(hero, c.offsetX), c.turned ? -c.offsetX : c.offsetX);
    }

    hero->haRuotato = false;
    // Index 2 selects pe2. The copy lands one unit ahead of start along x, at 11 facing right and
    // at 9 once the hero is turned.
    zStaticUtils::start_exp(start, 2, hero);
    SceneObject* third = SceneObject::find("pe2(Clone)");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(near(third->position(), {11, 20, 30}));
    hero->haRuotato = true;
    zStaticUtils::start_exp(start, 1, hero);
    EXPECT_TRUE(near(SceneObject::find("pe1(Clone)")->position(), {9, 20, 30}));
    // Valid indices here end at 2, so 3 is the first one past the end and must throw instead of
    // spawning something.
    EXPECT_THROW(zStaticUtils::start_exp(start, 3, hero), std::out_of_range);
}
