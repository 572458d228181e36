// Breakable blocks: materials, effect placement, the bursts, crate blocks,
// linked coins, planks and the small 2D wooden block.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "destruction/CassaGenerator.h"
#include "destruction/CreateCoinsWithPos.h"
#include "destruction/ExplosionController.h"
#include "destruction/SferaDiFuocoCollisionArea.h"
#include "destruction/WoodExplosion.h"
#include "destruction/WoodsCrash.h"
#include "engine/audio.h"
#include "tests/destruction/CoinScene.h"
#include "utils/TranslateFromAsset.h"
#include "weapons/CollisioneMissile.h"

using namespace cointest;
using engine::Ref;

namespace {

// Brings a z angle from -360 upwards into the range 0 to 360, so -90 becomes 270.
float turnOf(const SceneObject& o) {
    float z = o.eulerAngles().z;
    return std::fmod(z + 360.0f, 360.0f);
}
// Compares turns whatever their number of full circles: 70 against 430 differs by 360, which folds
// to 0. The second test catches pairs either side of a full circle, such as 0 and 359.995.
bool sameTurn(float a, float b) {
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d < 1e-2f || d > 360 - 1e-2f;
}

// Fixture for the breakable blocks. It supplies what a burst draws on: the effects w0 to w2, the
// two sound clips, and the shared lists of bones and splinters. Tests build a block, break it by a
// contact or a direct call, then recognise what was spawned by name or by component and count the
// sounds in the audio log.
class Blocks : public CoinScene {
protected:
    Blocks() {
        content();
        for (const char* clip : {WoodsCrash::kSndWoods, "snd_exp_bones"})
            dir.write(std::string("resources/") + clip + ".json", R"({"type": "audioClip", "length": 0.5})");
        const std::string boom = R"([{"class": "ExplosionController", "fields": {"tipoEsplosione": "blue"}}])";
        for (const char* n : {"w0", "w1", "w2"}) templ(std::string("WoodsExplosion/") + n, boom);
        // Seven bones go into one list and seven splinters into the other. Bursts are later
        // recognised by these components: TranslateFromAsset marks a bone, CollisioneMissile a
        // splinter.
        for (int i = 0; i < 7; ++i) {
            SceneObject* bone = game.createTemplate("b" + std::to_string(i));
            bone->addComponent<TranslateFromAsset>();
            zStaticUtils::getExpBones()->emplace_back(bone);
            SceneObject* splinter = game.createTemplate("n" + std::to_string(i));
            splinter->addComponent<CollisioneMissile>();
            zStaticUtils::getExpWoodsNew()->emplace_back(splinter);
        }
        // Added without a projectile, so a copy of n7 is never counted as a splinter. The push
        // order fixes the places: n0 to n6, then n7, then the frame.
        zStaticUtils::getExpWoodsNew()->emplace_back(game.createTemplate("n7"));
        SceneObject* frame = game.createTemplate("cornice");
        // The frame's projectile sits on its child, not on the frame itself. Its speed of 7 is the
        // value whose sign the facing test checks.
        game.createTemplate("lama", frame)->addComponent<CollisioneMissile>()->speed = 7;
        zStaticUtils::getExpWoodsNew()->emplace_back(frame);
        // Sounds are counted from zero in each test, whatever the set-up above may have logged.
        engine::AudioLog::clear();
    }
    // The material is set after the component is added, so it must be in place before the test
    // steps or breaks the block.
    WoodsCrash* block(const std::string& material, Vector3 at = {4, 2, 1}) {
        SceneObject* o = game.createObject("blocco");
        o->setPosition(at);
        o->addComponent<engine::BoxCollider>();
        auto* w = o->addComponent<WoodsCrash>();
        w->tipoDiEsplosione = material;
        return w;
    }
    engine::BoxCollider* toucher(const std::string& tag, const std::string& name = "toucher") {
        SceneObject* o = game.createObject(name);
        o->setTag(tag);
        // Far from the blocks, so a contact comes from a test's own call and not from the shapes
        // overlapping.
        o->setPosition({-100, -100, 0});
        return o->addComponent<engine::BoxCollider>();
    }
    // Matches the whole name of a copy, so "w2" finds only copies of that one effect.
    std::vector<SceneObject*> copiesOf(const std::vector<SceneObject*>& made, const std::string& templ) const {
        std::vector<SceneObject*> out;
        for (SceneObject* o : made)
            if (o->name() == templ + "(Clone)") out.push_back(o);
        return out;
    }
    static std::size_t woodSounds() { return engine::AudioLog::count(WoodsCrash::kSndWoods); }
};

}  // namespace

TEST_F(Blocks, ASecondHitExplodesOnlyTheProjectile) {
    makeHero(false);
    WoodsCrash* w = block("legno");
    step();
    engine::BoxCollider* first = toucher(z_nomi::bullet_pistol_one, "shot1");
    first->object().addComponent<CollisioneMissile>();
    engine::BoxCollider* second = toucher(z_nomi::bullet_pistol_one, "shot2");
    second->object().addComponent<CollisioneMissile>();

    auto made = spawnedBy([&] { w->onTriggerEnter(*first); });
    EXPECT_EQ(copiesOf(made, "w2").size(), 1u);
    EXPECT_EQ(woodSounds(), 1u);
    EXPECT_TRUE(first->object().isDestroying());
    EXPECT_TRUE(w->isEsploso);
    // A broken block is not destroyed but moved 2000 up and to z 0, from (4, 2, 1) to (4, 2002,
    // 0). It therefore still exists and can receive the second shot.
    exptest::expectAt(w->object(), {4, 2002, 0});
    EXPECT_TRUE(w->getComponent<engine::BoxCollider>()->isTrigger);

    // The second shot meets a block already marked isEsploso: no new effect, no second sound and
    // no further move, otherwise y would read 4002.
    made = spawnedBy([&] { w->onTriggerEnter(*second); });
    EXPECT_TRUE(copiesOf(made, "w2").empty());
    EXPECT_EQ(woodSounds(), 1u);
    EXPECT_TRUE(second->object().isDestroying()) << "the projectile still ends on the broken block";
    exptest::expectAt(w->object(), {4, 2002, 0});  // it stays where it went
    step();
}

TEST_F(Blocks, GlassAndDoorsTurnTheirEffectAndAreSilent) {
    makeHero(false);
    for (const char* material : {"vetro", "porta_gialla"}) {
        // The turn differs from break to break, so each material is broken 30 times and only its
        // range and its whole degrees are checked.
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE(std::string(material) + " " + std::to_string(i));
            WoodsCrash* w = block(material);
            // Only the first block of each material lives through a frame before breaking; the
            // others are broken straight after being built.
            if (i == 0) step();
            const auto effects = copiesOf(spawnedBy([&] { w->startExp(); }), "w1");
            ASSERT_EQ(effects.size(), 1u);
            const float turn = turnOf(*effects[0]);
            EXPECT_GE(turn, -1e-3f);
            // 89 is the largest turn accepted, and the extra half degree only absorbs rounding.
            EXPECT_LT(turn, 89.5f);
            EXPECT_NEAR(turn, std::round(turn), 1e-2f) << "whole degrees";
            EXPECT_TRUE(effects[0]->isDestroying()) << "its explosion controller has started";
        }
    }
    EXPECT_EQ(woodSounds(), 0u);
    EXPECT_EQ(engine::AudioLog::count("snd_exp_bones"), 0u);
}

TEST_F(Blocks, TheEffectTakesTheBoneOffsetAgainWithAMineOffset) {
    makeHero(false);
    struct Case {
        const char* name;
        bool forced;
        float mineX, mineY;
        Vector3 at;  // the block at (4, 2, 1), bone offset 1.5
    };
    // A forced offset adds the bone offset of 1.5 once. A mine offset on either axis adds itself
    // and the bone offset again. From y 2 that gives 3.5 when forced, 2 + 2 + 1.5 = 5.5 with a
    // mine offset of 2, and 7 with both. In the last row the sideways -1 moves x to 3 and still
    // brings the second 1.5, so y is 2 + 1.5 + 1.5 = 5.
    const std::vector<Case> cases = {
        {"no offsets", false, 0, 0, {4, 2, 1}},
        {"forced bone offset only", true, 0, 0, {4, 3.5f, 1}},
        {"mine offset brings the bone offset", false, 0, 2, {4, 5.5f, 1}},
        {"forced and mine: twice the bone offset", true, 0, 2, {4, 7, 1}},
        {"a sideways mine offset too", true, -1, 0, {3, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WoodsCrash* w = block("legno");
        w->exp_bones_offset_y = 1.5f;
        w->isForceYffset = c.forced;
        w->offsetFromMine_X = c.mineX;
        w->offsetFromMine_Y = c.mineY;
        // The scale reaches only x and y of the effect; its z scale ends as 0.
        w->scale = 2;
        const auto effects = copiesOf(spawnedBy([&] { w->startExp(); }), "w2");
        ASSERT_EQ(effects.size(), 1u);
        exptest::expectAt(*effects[0], c.at);
        const Vector3 s = effects[0]->localScale();
        EXPECT_FLOAT_EQ(s.x, 2);
        EXPECT_FLOAT_EQ(s.y, 2);
        EXPECT_FLOAT_EQ(s.z, 0);
    }
}

TEST_F(Blocks, BurstsFollowTheHerosFacing) {
    struct Case {
        const char* name;
        bool facesLeft;
        float splinterSpeed, splinterTurn, boneTurn, frameSpeed;
    };
    // Turns are written as unfolded angles and compared by sameTurn: 430 equals 70 and -250 equals
    // 110. The frame keeps its template speed of 7 when the hero faces right and gets the opposite
    // sign when he faces left.
    const std::vector<Case> cases = {
        {"facing left", true, 28, 430, 270, -7},
        {"facing right", false, 18, -250, -90, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMove* h = makeHero(c.facesLeft);
        WoodsCrash* w = block("legnoNew", {0, 0, 2});
        w->exp_bones_offset_y = 1;
        SceneObject* body = game.createObject("corpo");
        w->CassaDaDistruggere = body;
        step();
        const auto made = spawnedBy([&] { w->startExp(); });
        std::vector<SceneObject*> splinters, frames;
        for (SceneObject* o : made) {
            // The frame is taken out by name first. The parent check then keeps its blade, which
            // also carries a projectile, from being counted as a splinter.
            if (o->name() == "cornice(Clone)") frames.push_back(o);
            else if (o->getComponent<CollisioneMissile>() && o->parent() == nullptr) splinters.push_back(o);
        }
        // Eleven splinters come from only seven templates with a projectile, so some templates are
        // used more than once.
        ASSERT_EQ(splinters.size(), 11u);
        ASSERT_EQ(frames.size(), 1u);
        // The frame stands 3 to the side of the block and at the bone offset of 1, the same for
        // both facings; only its blade's speed changes.
        exptest::expectAt(*frames[0], {3, 1, 2});
        EXPECT_FLOAT_EQ(frames[0]->child(0)->getComponent<CollisioneMissile>()->speed, c.frameSpeed);
        int found = 0;
        for (SceneObject* s : splinters) {
            exptest::expectAt(*s, {0, 1, 2});
            // The speed singles out one splinter among the eleven. The count afterwards makes sure
            // that exactly one has it, so the turn was checked on a single piece.
            if (s->getComponent<CollisioneMissile>()->speed == c.splinterSpeed) {
                ++found;
                EXPECT_TRUE(sameTurn(turnOf(*s), c.splinterTurn)) << turnOf(*s);
            }
        }
        EXPECT_EQ(found, 1) << "splinter 10";
        EXPECT_TRUE(body->isDestroying()) << "the new-wood body goes";
        EXPECT_EQ(woodSounds(), 1u);

        // The same hero also breaks a bone block. Its linked body is only switched off, while the
        // new-wood body above is destroyed.
        WoodsCrash* bones = block("bones", {0, 0, 2});
        bones->exp_bones_offset_y = 1;
        SceneObject* pile = game.createObject("mucchio");
        bones->CassaDaDistruggere = pile;
        step();
        std::vector<SceneObject*> pieces;
        for (SceneObject* o : spawnedBy([&] { bones->startExp(); }))
            if (o->getComponent<TranslateFromAsset>()) pieces.push_back(o);
        ASSERT_EQ(pieces.size(), 11u);
        int second = 0;
        for (SceneObject* p : pieces) {
            exptest::expectAt(*p, {0, 1, 2});
            // Speed 3 picks out the one piece whose turn is known.
            if (p->getComponent<TranslateFromAsset>()->speed == 3) {
                ++second;
                EXPECT_TRUE(sameTurn(turnOf(*p), c.boneTurn)) << turnOf(*p);
            }
        }
        EXPECT_EQ(second, 1) << "bone piece 2";
        EXPECT_FALSE(pile->activeSelf()) << "the bones' body is hidden";
        EXPECT_EQ(engine::AudioLog::count("snd_exp_bones"), 1u);
        engine::AudioLog::clear();
        // The old hero has to go before the next pass makes one with the other facing, and the log
        // is emptied because each pass expects a single sound.
        for (SceneObject* o : made) SceneObject::destroy(o);
        SceneObject::destroy(&h->object());
        step();
    }
}

TEST_F(Blocks, ABlockBrokenInSetUpFindsTheHeroFirst) {
    makeHero(true);
    WoodsCrash* w = block("bones", {0, 0, 0});
    // Makes the block break by itself during its first step, with no contact and no break call, so
    // the pieces are collected around that step.
    w->isBrutalCrashInitial = true;
    const auto made = spawnedBy([&] { step(); });
    EXPECT_TRUE(w->isEsploso);
    int turned = 0;
    for (SceneObject* o : made)
        if (auto* t = o->getComponent<TranslateFromAsset>(); t && t->speed == 3 && sameTurn(turnOf(*o), 270)) ++turned;
    EXPECT_EQ(turned, 1) << "bone piece 2 turned for a hero facing left";
}

TEST_F(Blocks, ACrateBlockBreaksOnlyOnATrap) {
    struct Case {
        const char* name;
        const char* tag;
        bool withGenerator;
        bool breaks;
    };
    const std::vector<Case> cases = {
        {"trap with a generator", "trap", true, true},
        {"trap with no generator", "trap", false, true},
        {"the hero", "Player", true, false},
        {"a projectile", "bullet_pistol_one", true, false},
    };
    // The generator schedules its new crate for later, so the template must exist for when that
    // call comes due.
    templ("Cassa/CassaGiusta", "[]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMove* h = makeHero(false);
        CassaGenerator* gen = nullptr;
        if (c.withGenerator) {
            SceneObject* g = game.createObject("GeneratoreCassa");
            gen = g->addComponent<CassaGenerator>();
            gen->posizioneCassa = g;
            gen->delayCreation = 0.5f;
        }
        SceneObject* crate = game.createObject("Cassa");
        // No field ties this crate body to the block; it carries the crate tag, and the test
        // expects it to go when the block breaks.
        crate->setTag(z_nomi::tag_cassa);
        WoodsCrash* w = block("legno");
        w->isCassa = true;
        engine::BoxCollider* other = toucher(c.tag);
        step();
        w->onTriggerEnter(*other);
        EXPECT_EQ(w->isEsploso, c.breaks);
        EXPECT_EQ(crate->isDestroying(), c.breaks) << "the crate body goes with its block";
        // Checked before any frame runs: the new crate is only scheduled, and only when the block
        // broke and a generator was there.
        EXPECT_EQ(gen && gen->isInvoking("CreazioneCassa"), c.breaks && c.withGenerator);
        game.runFrames(30, kFrame);
        // Clears the scene but keeps the templates, which the next case still needs. A leftover
        // crate or generator would spoil that case's results.
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate()) SceneObject::destroy(o);
        step();
        (void)h;
    }
}

TEST_F(Blocks, LinkedCoinsBreakTheBlockAtAnyFirstContact) {
    templ(CreateCoinsWithPos::kCoinWhite, "[]");
    makeHero(false);
    struct Case {
        const char* name;
        bool crate;
    };
    // A crate block otherwise ignores the hero and waits for a trap. Coins linked through
    // CassaDaDistruggere lift that limit, so his touch breaks both kinds.
    for (const Case& c : std::vector<Case>{{"wood touched by the hero", false}, {"crate touched by the hero", true}}) {
        SCOPED_TRACE(c.name);
        WoodsCrash* w = block("legno");
        w->isCassa = c.crate;
        SceneObject* holder = game.createObject("monete");
        auto* coins = holder->addComponent<CreateCoinsWithPos>();
        SceneObject* marker = game.createObject("marker", holder);
        // One marker gives one coin, so a second drop from the repeated contact would show as 2.
        coins->listaPosizioni.emplace_back(marker);
        w->CassaDaDistruggere = holder;
        engine::BoxCollider* heroShape = toucher("Player");
        step();
        w->onTriggerEnter(*heroShape);
        w->onTriggerEnter(*heroShape);
        std::size_t dropped = 0;
        // Templates are left out of the count because only coins that really dropped matter.
        for (SceneObject* o : game.allObjects()) dropped += !o->isTemplate() && o->name() == z_nomi::argento;
        EXPECT_TRUE(w->isEsploso);
        EXPECT_EQ(dropped, 1u) << "the coins drop once";
        EXPECT_EQ(woodSounds(), 1u);
        engine::AudioLog::clear();
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name() == z_nomi::argento) SceneObject::destroy(o);
        step();
    }
}

// The hero's mover, the dragon and the red barrier break a block by its
// break call; the block then leaves before it could be touched, so the call
// lets the linked coins out itself, once however often it comes.
TEST_F(Blocks, ABlockBrokenByItsBreakCallLetsItsLinkedCoinsOutOnce) {
    templ(CreateCoinsWithPos::kCoinWhite, "[]");
    makeHero(false);
    struct Case {
        const char* name;
        // A pointer to the member function lets both break calls run through the same checks.
        void (WoodsCrash::*breakCall)();
    };
    for (const Case& c : std::vector<Case>{{"startExp", &WoodsCrash::startExp}, {"startExpLos", &WoodsCrash::startExpLos}}) {
        SCOPED_TRACE(c.name);
        WoodsCrash* w = block("legno");
        SceneObject* holder = game.createObject("monete");
        auto* coins = holder->addComponent<CreateCoinsWithPos>();
        // Three markers give three coins; a second drop from the repeated call would make six.
        for (const char* m : {"m1", "m2", "m3"}) coins->listaPosizioni.emplace_back(game.createObject(m, holder));
        w->CassaDaDistruggere = holder;
        step();
        (w->*c.breakCall)();
        (w->*c.breakCall)();
        std::size_t dropped = 0;
        for (SceneObject* o : game.allObjects()) dropped += !o->isTemplate() && o->name() == z_nomi::argento;
        EXPECT_TRUE(w->isEsploso);
        EXPECT_EQ(dropped, 3u) << "one coin a marker, once";
        EXPECT_TRUE(holder->isDestroying()) << "the holder goes with its coins";
        EXPECT_EQ(woodSounds(), 1u) << "the block breaks once";
        engine::AudioLog::clear();
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate()) SceneObject::destroy(o);
        step();
    }
}

TEST_F(Blocks, APlankIsSolidUnderTheHeroAndAFireballBreaksIt) {
    CharacterMove* h = makeHero(false);
    WoodsCrash* w = block("legno");
    w->isHorizontal = true;
    engine::BoxCollider* heroShape = toucher("Player");
    step();
    auto* box = w->getComponent<engine::BoxCollider>();
    // The plank starts as a trigger and turns solid when the hero enters.
    EXPECT_TRUE(box->isTrigger);
    w->onTriggerEnter(*heroShape);
    EXPECT_FALSE(box->isTrigger) << "the hero stands on it";
    w->onTriggerExit(*heroShape);
    // Leaving does not open the plank at once. It stays solid until the 0.05 s have passed, which
    // the four frames below cover.
    EXPECT_FALSE(box->isTrigger);
    game.runFrames(4, kFrame);
    EXPECT_TRUE(box->isTrigger) << "0.05 s after the hero leaves";
    EXPECT_FALSE(w->isEsploso);
    // The contact that only made the plank solid before now breaks it; being a fireball is the
    // sole difference.
    h->sferaFuoco = true;
    w->onTriggerEnter(*heroShape);
    EXPECT_TRUE(w->isEsploso);
}

TEST_F(Blocks, TheSmallWoodenBlockTakesShotsAndFireballsOnly) {
    // The tag has to be declared before an object can be given it, and two of the cases below use
    // it.
    game.settings().declareTag(z_nomi::collison_player);
    struct Case {
        const char* name;
        const char* material;
        const char* tag;
        bool fireball;
        bool breaks;
    };
    // Wood breaks for a shot or for the hero as a fireball. The last two rows each miss one
    // condition: the fireball state, or the wooden material.
    const std::vector<Case> cases = {
        {"a shot", "legno", "bullet_pistol_one", false, true},
        {"the hero as a fireball", "legno", "CollisionTagPlayer", true, true},
        {"the hero on foot", "legno", "CollisionTagPlayer", false, false},
        {"a shot on glass", "vetro", "bullet_pistol_one", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMove* h = makeHero(false);
        h->sferaFuoco = c.fireball;
        SceneObject* o = game.createObject("legnetto");
        o->setPosition({1, 2, 0});
        auto* wood = o->addComponent<WoodExplosion>();
        wood->tipoDiEsplosione = c.material;
        SceneObject* other = game.createObject("other");
        other->setTag(c.tag);
        auto* shape = other->addComponent<engine::BoxCollider2D>();
        step();
        const auto effects = copiesOf(spawnedBy([&] { wood->onTriggerEnter2D(*shape); }), "w0");
        EXPECT_EQ(effects.size(), c.breaks ? 1u : 0u);
        EXPECT_EQ(o->isDestroying(), c.breaks);
        if (c.breaks) exptest::expectAt(*effects[0], {1, 2, 0});
        SceneObject::destroy(other);
        SceneObject::destroy(&h->object());
        // A broken block is already being destroyed by its own code, so only a whole one is
        // removed here.
        if (!c.breaks) SceneObject::destroy(o);
        step();
    }
}

// The fireball area around a block bursts it as bones; the block itself stays whole.
TEST_F(Blocks, TheFireballAreaBurstsItsBlockAsBones) {
    CharacterMove* h = makeHero(false);
    h->sferaFuoco = true;
    WoodsCrash* w = block("legno", {2, 0, 0});
    SceneObject* area = game.createObject("CorniceSferaDiFuoco");
    area->addComponent<SferaDiFuocoCollisionArea>()->woodsExp = &w->object();
    step();
    // The block's material is wood, yet the area throws the eleven pieces of a bone burst. The
    // block is neither marked as broken nor moved up, unlike after its own break.
    std::size_t pieces = 0;
    for (SceneObject* o : spawnedBy([&] { area->getComponent<SferaDiFuocoCollisionArea>()->explosionBones(); }))
        pieces += o->getComponent<TranslateFromAsset>() != nullptr;
    EXPECT_EQ(pieces, 11u);
    EXPECT_FALSE(w->isEsploso);
    exptest::expectAt(w->object(), {2, 0, 0});
    EXPECT_TRUE(area->isDestroying());
}

TEST_F(Blocks, DragonShotsExplodeOnABlockWhileItsHitsLast) {
    makeHero(false);
    struct Row {
        const char* name;
        bool onParent;  // the projectile sits on the touching shape's parent
        bool dragon;
        int hits;
        bool explodes;
    };
    // A hit needs both a projectile of the dragon and at least one hit left in colpiDrago. The
    // last two rows each lack one of these, and the second row puts the projectile on the parent.
    const std::vector<Row> rows = {
        {"a dragon shot on the shape itself", false, true, 2, true},
        {"a dragon shot on the shape's parent", true, true, 1, true},
        {"no hits left", false, true, 0, false},
        {"a shot not of the dragon", false, false, 3, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WoodsCrash* w = block("legno");
        w->colpiDrago = row.hits;
        step();
        engine::BoxCollider* shape = toucher("Untagged", "fuoco");
        // Points at whichever object carries the projectile, as that is the one expected to
        // explode, even when the shape that touched is its child.
        SceneObject* holder = &shape->object();
        if (row.onParent) {
            holder = game.createObject("drago_colpo");
            shape->object().setParent(holder);
        }
        holder->addComponent<CollisioneMissile>()->isPoriettileDrago = row.dragon;
        EXPECT_EQ(w->checkExplosionDrago(*shape), row.explodes);
        EXPECT_EQ(holder->isDestroying(), row.explodes);
        // Only a shot that explodes uses up a hit, so 2 becomes 1 while a refused shot leaves the
        // count as it was.
        EXPECT_EQ(w->colpiDrago, row.explodes ? row.hits - 1 : row.hits);
        EXPECT_FALSE(w->isEsploso) << "the block itself stays whole";
        step();
    }
}

TEST_F(Blocks, AShapeWithoutAProjectileIsNoDragonHit) {
    WoodsCrash* w = block("legno");
    // One hit is left and the shape's own projectile is the dragon's, so the parent without a
    // projectile is the only reason for the refusal.
    w->colpiDrago = 1;
    step();
    engine::BoxCollider* shape = toucher("Untagged");
    SceneObject* parent = game.createObject("parent");
    shape->object().setParent(parent);
    // The parent answers, not the shape, once the shape has one.
    shape->object().addComponent<CollisioneMissile>()->isPoriettileDrago = true;
    EXPECT_FALSE(w->checkExplosionDrago(*shape));
    EXPECT_EQ(w->colpiDrago, 1);
    EXPECT_FALSE(shape->object().isDestroying());
}
