/*
 * Checks the zStaticUtils helpers that find objects, components and children, and those that
 * switch or re-parent what was found. The tests build small hierarchies in a Game that the helpers
 * reach without being handed it, then compare returned pointers, names and active states. Much of
 * the suite pins down how absence is answered: usually with null, an empty list or no effect, and
 * in a few places with MissingReferenceError. An object counts as destroyed only after a game
 * step, so the tests step before using one as a missing argument.
 */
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

using engine::Game;
using engine::Ref;
using engine::SceneObject;

namespace {

class Lookups : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEcho(false);
        // Look-ups for a tag that is not declared here answer nothing, so each tag a test assigns
        // has to be listed.
        for (const char* t : {"12", "GestioneArea", "EnemyTipe", "weapon"}) game.settings().declareTag(t);
    }

    // A parent with the named children, in order.
    SceneObject* parentWith(const std::vector<std::string>& names) {
        SceneObject* p = game.createObject("padre");
        for (const std::string& n : names) game.createObject(n, p);
        return p;
    }
    // An object that has been destroyed (its frame has ended).
    Ref<SceneObject> destroyedObject() {
        SceneObject* o = game.createObject("gone");
        // Gives the destroyed parent a child with a known name, so a failed search for "child" is
        // due to the parent being gone and not to an empty parent.
        game.createObject("child", o);
        Ref<SceneObject> ref(o);
        game.destroy(o);
        game.step(1 / 60.f);
        // Returned as a Ref because it notices that its object is gone, which a plain pointer
        // cannot do.
        return ref;
    }

    Game game;
};

// Turns a null result into text, so tables can list misses beside names and a failure prints
// something readable.
std::string nameOf(const SceneObject* o) { return o ? o->name() : "<nothing>"; }

}  // namespace

// ------------------------------------------------------------ hero look-ups

TEST_F(Lookups, HeroAndMoverAreFoundByObjectName) {
    // The object names are the search keys. Two different getters lead to the same CharacterMove,
    // and the mover is found on an object of its own.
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
    // This getter uses the object it searched for without testing it, so it raises where getPlayer
    // returns null.
    EXPECT_THROW(zStaticUtils::getCharacterMove(), engine::MissingReferenceError);

    // Present but without its component, or inactive.
    game.createObject("Player");
    SceneObject* input = game.createObject("pInput");
    input->addComponent<PlayerInput>();
    // The component is there, but an inactive object is not found by name, so the mover counts as
    // missing.
    input->setActive(false);
    EXPECT_EQ(zStaticUtils::getPlayer(), nullptr);
    // Once the object exists, the unguarded getter no longer raises; the absent component simply
    // gives null.
    EXPECT_EQ(zStaticUtils::getCharacterMove(), nullptr);
    EXPECT_EQ(zStaticUtils::getPlayerInput(), nullptr);
}

TEST_F(Lookups, CharacterInControlFollowsTheHerosFlag) {
    SceneObject* hero = game.createObject("Player");
    auto* move = hero->addComponent<CharacterMove>();
    SceneObject* friendObject = game.createObject("friend");
    auto* buddy = friendObject->addComponent<Character_friend_script>();

    // The hero is in control by default, so the flag needs no setup for the first check.
    EXPECT_EQ(zStaticUtils::getCorrectPlayer(move, buddy), hero);
    move->enablePlayerMove = false;
    EXPECT_EQ(zStaticUtils::getCorrectPlayer(move, buddy), friendObject);

    // The flag is read from the hero, so without one there is no answer, even when a friend is
    // supplied.
    EXPECT_EQ(zStaticUtils::getCorrectPlayer(nullptr, buddy), nullptr);
    // The friend is not tested: with the friend in control and no friend, the caller fails.
    EXPECT_THROW(zStaticUtils::getCorrectPlayer(move, nullptr), engine::MissingReferenceError);
    move->enablePlayerMove = true;
    // With the hero in control the friend is not touched, so a null friend does no harm.
    EXPECT_EQ(zStaticUtils::getCorrectPlayer(move, nullptr), hero);
}

TEST_F(Lookups, DestroyedHeroCountsAsMissing) {
    SceneObject* hero = game.createObject("Player");
    // Held as a Ref so that it can be passed on after the hero is destroyed and be recognised as
    // missing.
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
    // The search finds active objects only and then applies the state. Passing false therefore
    // works once, and passing true later cannot bring the object back; that takes a pointer kept
    // from before.
    EXPECT_EQ(zStaticUtils::getWithFindTag("12", false), a);
    EXPECT_FALSE(a->activeSelf());
    // Now inactive: never found, and left as it is.
    EXPECT_EQ(zStaticUtils::getWithFindTag("12", false), nullptr);
    EXPECT_EQ(zStaticUtils::getWithFindTag("12", true), nullptr);
    EXPECT_FALSE(a->activeSelf());
}

TEST_F(Lookups, FindByUndeclaredTagAnswersNothing) {
    EXPECT_EQ(zStaticUtils::getWithFindTag("never declared", true), nullptr);
    // A different kind of miss: this tag is declared, but no object carries it.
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
    // Tagged like the others but inactive, so the list holds two of the three enemies, in creation
    // order.
    sleeping->setActive(false);

    EXPECT_EQ(zStaticUtils::getGestioneArea(), area);
    const zStaticUtils::ObjectList enemies = zStaticUtils::getEnemyList();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].get(), e1);
    EXPECT_EQ(enemies[1].get(), e2);
}

TEST(LookupsWithoutTags, EnemyListWithUndeclaredTagIsEmpty) {
    // The fixture declares the enemy tag, so this test uses a bare Game in which the tag is
    // unknown.
    Game game;
    EXPECT_TRUE(zStaticUtils::getEnemyList().empty());
}

// ----------------------------------------------------------------- children

TEST_F(Lookups, ChildListKeepsOrderAndInactiveChildren) {
    SceneObject* p = parentWith({"a", "b", "c"});
    // Unlike the search by tag, walking the children does not skip inactive ones, so positions
    // stay stable when a child is switched off.
    p->child(1)->setActive(false);
    const zStaticUtils::ObjectList list = zStaticUtils::getChildList(p);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].get(), p->child(0));
    EXPECT_EQ(list[1].get(), p->child(1));
    EXPECT_EQ(list[2].get(), p->child(2));
    // A new list every call.
    zStaticUtils::ObjectList again = zStaticUtils::getChildList(p);
    again.clear();
    // Clearing the returned list leaves the parent's children in place.
    EXPECT_EQ(zStaticUtils::getChildList(p).size(), 3u);
    // Direct children only.
    game.createObject("grandchild", p->child(0));
    EXPECT_EQ(zStaticUtils::getChildList(p).size(), 3u);
}

TEST_F(Lookups, PositionalLookupsCountFromOneAndFromZero) {
    SceneObject* p = parentWith({"first", "second", "third"});
    struct Case {
        int index;
        const char* at;        // getChildAt, from 1
        const char* position;  // getChildPosition, from 0
    };
    // The same index means different children: 1 is "first" for getChildAt and "second" for
    // getChildPosition. Each gives null on both sides of its range, so 0 misses in the one and 3
    // in the other.
    const Case cases[] = {
        {-1, "<nothing>", "<nothing>"}, {0, "<nothing>", "first"}, {1, "first", "second"},
        {2, "second", "third"},         {3, "third", "<nothing>"}, {4, "<nothing>", "<nothing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(nameOf(zStaticUtils::getChildAt(p, c.index)), c.at);
        EXPECT_EQ(nameOf(zStaticUtils::getChildPosition(p, c.index)), c.position);
    }
    EXPECT_EQ(nameOf(zStaticUtils::getFirstChild(p)), "first");

    SceneObject* childless = game.createObject("childless");
    EXPECT_EQ(zStaticUtils::getFirstChild(childless), nullptr);
    EXPECT_EQ(zStaticUtils::getChildAt(childless, 1), nullptr);
    EXPECT_EQ(zStaticUtils::getChildPosition(childless, 0), nullptr);
}

TEST_F(Lookups, ChildByNameIsCaseBlindContainment) {
    // The long rifle name comes first and contains the short one, so even a search for the exact
    // name "rifle_laser" returns the long one. Order among the children decides, not the better
    // match.
    SceneObject* p = parentWith({"arm_holder", "super_rifle_laser_scheletro", "rifle_laser", "Pistol"});
    p->child(1)->setActive(false);
    const std::pair<const char*, const char*> cases[] = {
        {"RIFLE_LASER", "super_rifle_laser_scheletro"},  // first in order, inactive included
        {"rifle_laser", "super_rifle_laser_scheletro"},
        {"pistol", "Pistol"},
        {"PIST", "Pistol"},
        {"holder", "arm_holder"},
        {"", "arm_holder"},  // every name contains the empty text
        {"bazooka", "<nothing>"},
    };
    for (const auto& [search, found] : cases) {
        SCOPED_TRACE(search);
        EXPECT_EQ(nameOf(zStaticUtils::getChildFromName(p, search)), found);
    }
}

TEST_F(Lookups, ChildByTagIsExact) {
    SceneObject* p = parentWith({"a", "b"});
    p->child(1)->setTag("weapon");
    EXPECT_EQ(zStaticUtils::findChildFromTag(p, "weapon"), p->child(1));
    // Tags are compared whole and with case, in contrast to the search by name.
    EXPECT_EQ(zStaticUtils::findChildFromTag(p, "Weapon"), nullptr);
    EXPECT_EQ(zStaticUtils::findChildFromTag(p, "weap"), nullptr);
    // A child that was never given a tag can be found under "Untagged".
    EXPECT_EQ(nameOf(zStaticUtils::findChildFromTag(p, "Untagged")), "a");
}

TEST_F(Lookups, MissingParentAnswersNothing) {
    // Missing comes in two forms, a reference that was never set and one whose object was
    // destroyed. Both must get the same answers.
    for (const Ref<SceneObject>& padre : {Ref<SceneObject>(), destroyedObject()}) {
        EXPECT_TRUE(zStaticUtils::getChildList(padre).empty());
        EXPECT_EQ(zStaticUtils::getFirstChild(padre), nullptr);
        EXPECT_EQ(zStaticUtils::getChildFromName(padre, "child"), nullptr);
        EXPECT_EQ(zStaticUtils::getChildAt(padre, 1), nullptr);
        EXPECT_EQ(zStaticUtils::getChildPosition(padre, 0), nullptr);
        EXPECT_EQ(zStaticUtils::findChildFromTag(padre, "Untagged"), nullptr);
        EXPECT_NO_THROW(zStaticUtils::recuperaFiglioEDeattivalo("child", padre));
        EXPECT_NO_THROW(zStaticUtils::rinfoderaPistolaCorrettoByPadre(padre));
        // Only a missing parent is tolerated here. An existing parent without a sprite makes the
        // same call raise, as a later test shows.
        EXPECT_NO_THROW(zStaticUtils::set_childd_changeOrderLayer(padre, 3));
        EXPECT_NO_THROW(zStaticUtils::addGameoBjectToOther(padre, game.createObject("x")));
    }
}

// ------------------------------------------------------ child and list actions

TEST_F(Lookups, DeactivateChildByName) {
    SceneObject* p = parentWith({"a_gun", "b_gun"});
    // Both names contain "gun" in some case, but only the first match is switched off.
    zStaticUtils::recuperaFiglioEDeattivalo("GUN", p);
    EXPECT_FALSE(p->child(0)->activeSelf());
    EXPECT_TRUE(p->child(1)->activeSelf());
    zStaticUtils::recuperaFiglioEDeattivalo("nothing like it", p);
    EXPECT_TRUE(p->child(1)->activeSelf());
}

TEST_F(Lookups, HolsteringTakesOneChildPerNameByContainment) {
    // "rifle_laser" takes the skeleton rifle that comes first, so the plain
    // rifle stays out; each name deactivates one child at most.
    SceneObject* p = parentWith({"super_rifle_laser_scheletro", "rifle_laser", "4_pistol_dark", "pistol_laser_x",
                                 "pistol_laser_y", "12_bazooka", "sword", "launcher granade"});
    zStaticUtils::rinfoderaPistolaCorrettoByPadre(p);
    // Rows follow the order of the children because the loop pairs them by index; the name check
    // exposes a row out of place. "pistol_laser_y" stays active because "pistol_laser_x" was the
    // first match for that name.
    const std::pair<const char*, bool> expected[] = {
        {"super_rifle_laser_scheletro", false}, {"rifle_laser", true}, {"4_pistol_dark", false},
        {"pistol_laser_x", false},              {"pistol_laser_y", true}, {"12_bazooka", false},
        {"sword", true},                        {"launcher granade", false},
    };
    for (int i = 0; i < p->childCount(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(p->child(i)->name(), expected[i].first);
        EXPECT_EQ(p->child(i)->activeSelf(), expected[i].second);
    }
}

TEST_F(Lookups, ActivateAllSkipsMissingEntries) {
    SceneObject* a = game.createObject("a");
    SceneObject* b = game.createObject("b");
    // The missing entries sit between the two live ones, so b changes only if the loop carries on
    // past them.
    zStaticUtils::ObjectList list{a, Ref<SceneObject>(), destroyedObject(), b};
    zStaticUtils::activeAllObject(&list, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    zStaticUtils::activeAllObject(&list, true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_NO_THROW(zStaticUtils::activeAllObject(nullptr, true));
}

TEST_F(Lookups, AddToOtherMakesTheSecondTheParent) {
    SceneObject* a = game.createObject("a");
    SceneObject* b = game.createObject("b");
    // The first argument becomes the child of the second.
    zStaticUtils::addGameoBjectToOther(a, b);
    EXPECT_EQ(a->parent(), b);
    // A missing new parent changes nothing and does not fail.
    zStaticUtils::addGameoBjectToOther(a, nullptr);
    EXPECT_EQ(a->parent(), b);
    zStaticUtils::addGameoBjectToOther(a, destroyedObject());
    EXPECT_EQ(a->parent(), b);
}

TEST_F(Lookups, SortingOrderOfParentAndSpriteChildren) {
    SceneObject* p = parentWith({"sprite", "plain", "sprite2"});
    auto* own = p->addComponent<engine::SpriteRenderer>();
    auto* first = p->child(0)->addComponent<engine::SpriteRenderer>();
    auto* last = p->child(2)->addComponent<engine::SpriteRenderer>();
    // One level deeper than the change reaches: only the parent and its direct children take the
    // new order, and "plain", having no sprite, is skipped.
    SceneObject* grandchild = game.createObject("deep", p->child(0));
    auto* deep = grandchild->addComponent<engine::SpriteRenderer>();

    zStaticUtils::set_childd_changeOrderLayer(p, 7);
    EXPECT_EQ(own->sortingOrder, 7);
    EXPECT_EQ(first->sortingOrder, 7);
    EXPECT_EQ(last->sortingOrder, 7);
    EXPECT_EQ(deep->sortingOrder, 0);

    // The parent must carry one: the caller fails, its children keep their order.
    SceneObject* bare = parentWith({"s"});
    auto* child = bare->child(0)->addComponent<engine::SpriteRenderer>();
    EXPECT_THROW(zStaticUtils::set_childd_changeOrderLayer(bare, 4), engine::MissingReferenceError);
    // The parent's sprite is needed before any child is changed, so the failure leaves no
    // half-done update.
    EXPECT_EQ(child->sortingOrder, 0);
}

// -------------------------------------------------------------------- tests

TEST_F(Lookups, EmptyListCountsMissingEntries) {
    zStaticUtils::ObjectList empty;
    zStaticUtils::ObjectList oneMissing{Ref<SceneObject>()};
    EXPECT_TRUE(zStaticUtils::isEmptyList(nullptr));
    EXPECT_TRUE(zStaticUtils::isEmptyList(&empty));
    // The size alone decides: a list holding one missing entry is not empty, so its elements still
    // have to be tested before use.
    EXPECT_FALSE(zStaticUtils::isEmptyList(&oneMissing));
}

TEST_F(Lookups, ComponentTests) {
    SceneObject* enemy = game.createObject("enemy");
    auto* follow = enemy->addComponent<z_enemyFollowPlayer>();
    SceneObject* bullet = game.createObject("bullet");
    bullet->addComponent<EnemyBullet>();

    EXPECT_EQ(zStaticUtils::getEFPScript(enemy), follow);
    // An object that exists but lacks the component answers null, the same as a missing object.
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
    // The second shape shows that the switch affects only the box and leaves other colliders on
    // the object enabled.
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
    // Before any load the name is the empty string.
    EXPECT_EQ(zStaticUtils::getSceneName(), "");
    // The process id in the folder name keeps test runs at the same time from sharing files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("utils_scene_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream is destroyed at the end of the statement, which closes the file, so its
    // content is complete before the load reads it.
    std::ofstream(dir / "scenes" / "Livello_3.json") << R"({"objects": [{"name": "Player"}]})";
    engine::Content::setDirectory(dir);
    engine::SceneManager::current().load("Livello_3");
    game.step(1 / 60.f);
    EXPECT_EQ(zStaticUtils::getSceneName(), "Livello_3");
    // Content is pointed away from the folder before the folder is deleted.
    engine::Content::setDirectory({});
    std::filesystem::remove_all(dir);
}
