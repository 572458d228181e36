// Key pieces, the whole key and key-locked objects; the key-use trigger.
#include <gtest/gtest.h>

#include "destruction/MultiExplosionScript.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/ui.h"
#include "utils/AnimationFadeRecursively.h"
#include "world/KEY_PRESA.h"
#include "world/KeyEnterCollision.h"

#include "ZoneScene.h"

using engine::SceneObject;

namespace {

// Pieces and locks are the same component, KEY_PRESA, told apart by isScriptControl. Taking a
// piece records its name on the hero and shows a picture in the key slot. Once every name in the
// set is recorded, the hero holds the whole key, and touching the lock then removes the objects it
// guards. The tests follow this through three shared things: the slot's override sprite, the
// hero's key lists and the wall reference.
class Keys : public zonetest::ZoneScene {
protected:
    Keys() {
        slot = game.createObject("slot_chiave")->addComponent<engine::Image>();
        // The hero must know the slot: with none set, touching a piece does nothing.
        hero->key_button = slot;
        empty = picture("trasparente");
        whole = picture("chiave_intera");
        wall = game.createObject("muro");
    }
    SceneObject* picture(const std::string& name) {
        SceneObject* o = game.createObject(name);
        // Every object gets a sprite of its own, so comparing the pointers is enough to tell which
        // picture the slot shows.
        o->addComponent<engine::SpriteRenderer>()->sprite = std::make_shared<engine::Sprite>();
        return o;
    }
    // A piece of a set of the given names ("empty" for a free slot).
    KEY_PRESA* piece(const std::string& name, const std::vector<std::string>& set) {
        SceneObject* o = picture("pezzo_" + name);
        auto* k = o->addComponent<KEY_PRESA>();
        k->chiaveCorrente = o;
        // The object takes the bare piece name because that name is what the hero records and what
        // the set lists. With the "pezzo_" prefix it would not match.
        o->setName(name);
        k->key_total = whole;
        // The set must have three entries, with "empty" filling the free ones; at() throws on a
        // shorter list.
        k->key_1 = set.at(0);
        k->key_2 = set.at(1);
        k->key_3 = set.at(2);
        return k;
    }
    KEY_PRESA* lock() {
        SceneObject* o = picture("serratura");
        // Starts half transparent and with a fade attached, so that the tests can see a touch make
        // it opaque and remove the fade.
        o->getComponent<engine::SpriteRenderer>()->color.a = 0.4f;
        o->addComponent<AnimationFadeRecursively>();
        auto* k = o->addComponent<KEY_PRESA>();
        k->isScriptControl = true;
        k->trasparente = empty;
        // The lock stores the wall that exists at this moment, so a test that needs a new wall
        // must create it before calling this.
        k->oggettiDaDistruggere = {wall};
        return k;
    }
    void take(KEY_PRESA* k) {
        k->onTriggerEnter(shape3D("Player"));
        // Removal is deferred, so the step is what makes a taken piece disappear. The pointer
        // passed in may be dead once this returns.
        game.step(kStep);
    }
    std::shared_ptr<engine::Sprite> spriteOf(SceneObject* o) {
        return o->getComponent<engine::SpriteRenderer>()->sprite;
    }

    engine::Image* slot = nullptr;
    SceneObject* empty = nullptr;
    SceneObject* whole = nullptr;
    engine::Ref<SceneObject> wall;
};

}  // namespace

// Touching the lock too early changes the slot's picture but not the progress: the first piece
// stays recorded, and the second one still completes the key.
TEST_F(Keys, ALockBeforeTheSetEmptiesTheSlotAndRemovesNothing) {
    KEY_PRESA* first = piece("semi_key_1", {"semi_key_1", "semi_key_2", "empty"});
    KEY_PRESA* second = piece("semi_key_2", {"semi_key_1", "semi_key_2", "empty"});
    KEY_PRESA* door = lock();
    game.step(kStep);
    take(first);
    take(door);
    EXPECT_EQ(slot->overrideSprite, spriteOf(empty));
    EXPECT_TRUE(wall) << "nothing removed";
    EXPECT_EQ(hero->getChiaviPrese(), (std::vector<std::string>{"semi_key_1"}));
    EXPECT_FLOAT_EQ(door->object().getComponent<engine::SpriteRenderer>()->color.a, 1) << "the lock shows opaque";
    EXPECT_EQ(door->object().getComponent<AnimationFadeRecursively>(), nullptr);
    take(second);
    EXPECT_EQ(hero->getChiaveTotalePresa(), whole);
    EXPECT_EQ(slot->overrideSprite, spriteOf(whole));
}

TEST_F(Keys, SetsOfOneTwoAndThreePiecesCompleteAndOpenTheLock) {
    struct Case {
        const char* name;
        std::vector<std::string> set;
    };
    const Case cases[] = {
        {"one piece", {"semi_key_1", "empty", "empty"}},
        {"two pieces", {"semi_key_1", "semi_key_2", "empty"}},
        {"three pieces", {"semi_key_1", "semi_key_2", "semi_key_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded pieces and the whole key stay on the hero, so both are cleared. Otherwise a
        // set from an earlier case would count towards the next.
        hero->listaChiaviPrese.clear();
        hero->settaChiaveTotalPresa(nullptr);
        // The previous case removed its wall, so a new one is made here, ahead of the lock that
        // has to refer to it.
        wall = game.createObject("muro");
        std::vector<KEY_PRESA*> pieces;
        for (const std::string& name : c.set)
            if (name != "empty") pieces.push_back(piece(name, c.set));
        KEY_PRESA* door = lock();
        game.step(kStep);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            // Checked before each piece is taken: the whole key must not appear until the last
            // piece of the set is in.
            EXPECT_EQ(hero->getChiaveTotalePresa(), nullptr) << i;
            engine::Ref<SceneObject> pieceObject = &pieces[i]->object();
            // Read before the touch, because the piece and its renderer are gone afterwards. The
            // shared pointer keeps the sprite alive for the comparison.
            const auto own = spriteOf(pieceObject.get());
            take(pieces[i]);
            EXPECT_FALSE(pieceObject) << "a taken piece goes";
            // The last piece is left out because completing the set puts the whole key's picture
            // in the slot instead of the piece's own.
            if (i + 1 < pieces.size()) {
                EXPECT_EQ(slot->overrideSprite, own);
            }
        }
        EXPECT_EQ(hero->getChiaveTotalePresa(), whole);
        EXPECT_EQ(slot->overrideSprite, spriteOf(whole));
        take(door);
        EXPECT_FALSE(wall) << "the guarded wall is removed";
        // The lock outlives its use, so it is removed here along with its reference to the old
        // wall.
        SceneObject::destroy(&door->object());
        game.step(kStep);
    }
}

TEST_F(Keys, APieceShowsItsOwnPicture) {
    // A set of two is used on purpose: with a set of one, the touch would complete the key and the
    // slot would show the whole key.
    KEY_PRESA* first = piece("semi_key_1", {"semi_key_1", "semi_key_2", "empty"});
    game.step(kStep);
    auto own = spriteOf(&first->object());
    take(first);
    EXPECT_EQ(slot->overrideSprite, own);
}

TEST_F(Keys, TouchesWithoutTheKeySlotDoNothing) {
    hero->key_button = nullptr;
    // A set of one, so this touch would complete the key if the slot were present. The piece must
    // instead stay in the level and go unrecorded.
    KEY_PRESA* first = piece("semi_key_1", {"semi_key_1", "empty", "empty"});
    game.step(kStep);
    engine::Ref<SceneObject> pieceObject = &first->object();
    take(first);
    EXPECT_TRUE(pieceObject);
    EXPECT_TRUE(hero->getChiaviPrese().empty());
}

TEST_F(Keys, TheKeyUseTriggerOpensTheGateOnlyForRedExplosion) {
    struct Case {
        const char* tipo;
        bool acts;
    };
    // Covers the one type that acts, another colour and an empty type.
    const Case cases[] = {{"red_explosion", true}, {"blue_explosion", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tipo);
        SceneObject* block = game.createObject("blocco");
        auto* gate = block->addComponent<MultiExplosionScript>();
        SceneObject* o = game.createObject("chiave_uso");
        auto* trigger = o->addComponent<KeyEnterCollision>();
        trigger->multiExp = block;
        trigger->tipoExplosion = c.tipo;
        game.step(kStep);
        engine::Ref<SceneObject> triggerObject = o;
        trigger->onTriggerEnter(shape3D("Player"));
        game.step(kStep);
        EXPECT_EQ(gate->isKeyExp, c.acts);
        // The trigger is used up exactly when it opens the gate; with any other type it stays in
        // the level.
        EXPECT_EQ(!triggerObject, c.acts);
        // The component died with its object in the acting case, so the reference is tested before
        // the pointer is used again.
        if (triggerObject) trigger->onTriggerEnter(shape3D("terrain"));
        EXPECT_EQ(gate->isKeyExp, c.acts) << "other shapes do nothing";
    }
}
