// Coin pickups by the hero and the collector, the counters' pulse and the
// coins a broken holder drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "destruction/CoinFollowCollider.h"
#include "destruction/CoinsScale.h"
#include "destruction/CreateCoinsWithPos.h"
#include "destruction/WoodsCrash.h"
#include "tests/destruction/CoinScene.h"

using namespace cointest;

namespace {

class Coins : public CoinScene {
protected:
    Coins() { hud(); }
    // A collector riding offsetX to the hero's right, with its own 2D trigger.
    CoinFollowCollider* collector(float offsetX) {
        SceneObject* o = game.createObject("CoinCollector");
        // A kinematic body is not pulled by gravity or pushed by contacts, so the collector's
        // place comes from the hero and offsetX alone.
        o->addComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        o->addComponent<engine::BoxCollider2D>()->isTrigger = true;
        auto* c = o->addComponent<CoinFollowCollider>();
        c->offsetX = offsetX;
        return c;
    }
    void heroTo(Vector3 p) { hero->object().setPosition(p); }
};

// The wallet lists white, blue and red coins in that order. A blue coin is worth ten white ones
// and a red coin a hundred, so a value of 10 is expected as {0, 1, 0}.
struct CoinCase {
    const char* name;
    int value;
    MoneyScript::Coins wallet;
};
// The whole name decides the value. "argento_x_1_88" gives 10, but the same name with "(Clone)" on
// its end falls back to 1, like other names.
const std::vector<CoinCase> kCoinCases = {
    {"argento_x_1_88", 10, {0, 1, 0}},
    {"platino_x_1_88", 100, {0, 0, 1}},
    {"CoinsYellow(Clone)", 1, {1, 0, 0}},
    {"argento_x_1_88(Clone)", 1, {1, 0, 0}},
};

}  // namespace

TEST_F(Coins, ANameGivesTheValueThroughEitherTrigger) {
    heroBody();
    for (bool byCollector : {false, true}) {
        for (const CoinCase& c : kCoinCases) {
            SCOPED_TRACE(std::string(c.name) + (byCollector ? ", collector" : ", hero"));
            // The wallet outlives each case, so without this the totals would add up from one coin
            // to the next.
            emptyWallet();
            // The collector rides 10 to the hero's right, so only one of them reaches the coin.
            CoinFollowCollider* col = byCollector ? collector(10) : nullptr;
            // A Ref turns empty when its object is destroyed, which is how the end of the case
            // sees that the coin has gone.
            engine::Ref<SceneObject> o = &coin(c.name, {20, 0, 0})->object();
            step();
            // With a collector the hero stops at 10, which puts the collector at 10 + 10 = 20, on
            // the coin. Without one the hero goes to 20 himself.
            heroTo({byCollector ? 10.0f : 20.0f, 0, 0});
            step(2);
            EXPECT_EQ(levelTotal(), c.value);
            EXPECT_EQ(wallet(), c.wallet);
            EXPECT_EQ(counters(), std::to_string(c.wallet[0]) + " " + std::to_string(c.wallet[1]) + " " +
                                      std::to_string(c.wallet[2]));
            // Long enough for the picked-up coin to live out its last 0.35 s and be removed.
            step(30);
            EXPECT_FALSE(o) << "the coin is gone";
            // Takes the hero off the spot before the next coin appears there, or that coin would
            // be picked up before its own first step.
            heroTo({-50, 0, 0});
            if (col) SceneObject::destroy(&col->object());
            step();
        }
    }
}

TEST_F(Coins, HeroAndCollectorInOneFrameCountOnce) {
    heroBody();
    // With offset 0 the collector sits on the hero, so both triggers meet the coin together.
    // Counted twice it would give 20 and two blue coins.
    collector(0);
    coin("argento_x_1_88", {5, 0, 0});
    step();
    heroTo({5, 0, 0});
    step(3);
    EXPECT_EQ(levelTotal(), 10);
    EXPECT_EQ(wallet(), (MoneyScript::Coins{0, 1, 0}));
}

TEST_F(Coins, NineWhitePlusAWhiteCarriesToBlue) {
    // Nine white and one more make ten, which the wallet turns into one blue coin and no white
    // ones.
    MoneyScript::getInstance()->conis_whyte = 9;
    CoinsCollision* c = coin("CoinsYellow", {0, 0, 0});
    step();
    // Calls the pickup directly, without a contact, so only the counting is under test.
    c->particleStarExplosion(c->name());
    EXPECT_EQ(wallet(), (MoneyScript::Coins{0, 1, 0}));
    EXPECT_EQ(counters(), "0 1 0");
}

TEST_F(Coins, TheCollectorIgnoresOtherTags) {
    heroBody();
    collector(0);
    CoinsCollision* c = coin("CoinsYellow", {5, 0, 0});
    c->object().setTag("Player");  // a 2D body that is not a coin
    // Switches off the 3D shape that the hero would touch. Only the collector's 2D trigger can
    // still reach the object, so a total of 0 shows that the collector checked the tag.
    c->object().getComponent<engine::BoxCollider>()->setEnabled(false);
    step();
    heroTo({5, 0, 0});
    step(3);
    EXPECT_EQ(levelTotal(), 0);
}

// Without counters the pickup still counts: nothing shows it, nothing is lost.
TEST(CoinsWithoutHud, StillCountIntoTheWalletAndTheLevel) {
    engine::Game game;
    // MoneyScript is one shared instance. It is emptied before the test so the totals start from
    // zero, and again at the end so the red coin does not leak into later tests.
    emptyWallet();
    SceneObject* o = game.createObject("platino_x_1_88");
    auto* c = o->addComponent<CoinsCollision>();
    game.runFrames(1, kFrame);
    c->particleStarExplosion(o->name());
    EXPECT_EQ(MoneyScript::getInstance()->moneteInSessione, 100);
    EXPECT_EQ(MoneyScript::getInstance()->coins_red, 1);
    EXPECT_TRUE(c->isPickedUp());
    emptyWallet();
}

TEST_F(Coins, CountersRestAtTheirSmallScaleAndPulseOnPickup) {
    CoinsCollision* c = coin("argento_x_1_88", {0, 0, 0});
    step();
    for (SceneObject* counter : {white->gameObject(), blue->gameObject(), red->gameObject()}) {
        SCOPED_TRACE(counter->name());
        const Vector3 s = counter->localScale();
        EXPECT_FLOAT_EQ(s.x, 0.7f);
        EXPECT_FLOAT_EQ(s.y, 0.7f);
        EXPECT_FLOAT_EQ(s.z, 1);
    }
    // Kind 2 is the blue pulse and kind 3 the red one. In caso, 1 means growing, 2 shrinking and 3
    // idle.
    for (int kind : {1, 2, 3}) EXPECT_EQ(c->pulse(kind)->caso, 3) << "idle";

    c->particleStarExplosion(c->name());
    EXPECT_EQ(c->pulse(2)->caso, 1);
    step(3);
    EXPECT_GT(blue->gameObject()->localScale().x, 0.7f) << "the blue counter grows";
    EXPECT_FLOAT_EQ(white->gameObject()->localScale().x, 0.7f);
    // With the three frames before, this makes 16 frames, enough for both phases. The pulse
    // belongs to the coin, so it has to settle before the coin is removed.
    step(13);  // two phases of 0.15 s, within the picked-up coin's last 0.35 s
    ASSERT_TRUE(engine::Ref<CoinsCollision>(c));
    EXPECT_EQ(c->pulse(2)->caso, 3) << "and settles";
    // The wide margin allows for a scale that ends near its resting size without hitting it
    // exactly.
    EXPECT_NEAR(blue->gameObject()->localScale().x, 0.7f, 0.2f);
}

// A coin makes its pulses in its own start. A copy of a started coin must not carry over the
// original's, or one pickup would drive the pulses of both.
TEST_F(Coins, ACopyOfAStartedCoinPulsesOnItsOwn) {
    CoinsCollision* original = coin("argento_x_1_88", {0, 0, 0});
    step();
    auto* copy = engine::SceneObject::instantiate(original->object())->getComponent<CoinsCollision>();
    ASSERT_NE(copy, nullptr);
    for (int kind : {1, 2, 3}) EXPECT_EQ(copy->pulse(kind), nullptr) << "none before its own start";
    step();
    for (int kind : {1, 2, 3}) {
        ASSERT_NE(copy->pulse(kind), nullptr);
        EXPECT_NE(copy->pulse(kind), original->pulse(kind));
        EXPECT_EQ(copy->pulse(kind)->caso, 3);
    }
    // Starts only the original's blue pulse; the copy's must still read idle after the next frame.
    original->pulse(2)->ScaleStartScale();
    step();
    EXPECT_EQ(copy->pulse(2)->caso, 3) << "the original's pulse is its own";
    EXPECT_NE(original->pulse(2)->caso, 3);
}

// The delayed starts of the blue and red pulses (bound by content) reach
// only a pulse the coin has made, and only their own colour's.
TEST_F(Coins, DelayedPulseStartsReachOnlyAMadePulseOfTheirColour) {
    CoinsCollision* original = coin("argento_x_1_88", {0, 0, 0});
    step();
    const struct {
        const char* method;
        int kind;
    } cases[] = {{"startWithDelayBlue", 2}, {"startWithDelayRed", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // A fresh copy for each method, so a pulse started in one case cannot show up as active in
        // the other.
        auto* copy = engine::SceneObject::instantiate(original->object())->getComponent<CoinsCollision>();
        ASSERT_NE(copy, nullptr);
        // The call succeeds because the method is found by name, although there is no pulse yet to
        // start. It must not create one either.
        EXPECT_TRUE(copy->callMethod(c.method));
        // Kinds 0 and 4 lie just outside the valid range 1 to 3 and give null, before the start as
        // well as after it.
        for (int kind : {0, 1, 2, 3, 4}) EXPECT_EQ(copy->pulse(kind), nullptr) << "nothing made before start";
        step();
        for (int kind : {1, 2, 3}) EXPECT_EQ(copy->pulse(kind)->caso, 3) << "start makes idle pulses";
        EXPECT_TRUE(copy->callMethod(c.method));
        for (int kind : {1, 2, 3}) EXPECT_EQ(copy->pulse(kind)->caso, kind == c.kind ? 1 : 3) << kind;
        for (int kind : {0, 4}) EXPECT_EQ(copy->pulse(kind), nullptr);
    }
}

TEST(CoinsScalePulse, GrowsThenShrinksThenIdles) {
    engine::Game game;
    SceneObject* o = game.createObject("counter");
    // CoinsScale is a plain object here, so the test drives it by hand: onStart once,
    // ScaleStartScale to begin, then ScaleUpdate after each frame.
    CoinsScale s(o);
    s.onStart();
    EXPECT_FLOAT_EQ(o->localScale().x, 2.8f);
    s.ScaleStartScale();
    game.runFrames(1, 0.1f);
    s.ScaleUpdate();
    EXPECT_EQ(s.caso, 1);
    // Unclamped, the scale would reach 2.8 + 10.625 = 13.425.
    EXPECT_FLOAT_EQ(o->localScale().x, 4) << "growth by 0.1 x 106.25 is clamped to the top";
    game.runFrames(1, 0.1f);
    s.ScaleUpdate();
    // Growth has now run 0.1 + 0.1 = 0.2 s, past its 0.15 s. The update that ends the growth also
    // takes the first shrinking step, so the scale is already below 4.
    EXPECT_EQ(s.caso, 2) << "0.15 s of growth is over";
    EXPECT_LT(o->localScale().x, 4);
    game.runFrames(1, 0.2f);
    s.ScaleUpdate();
    EXPECT_EQ(s.caso, 3);
}

// ---- coins from a broken holder

namespace {

class CoinDrops : public Coins {
protected:
    // The holder finds its coins by these names. The templates have an empty component list, so
    // the dropped coins are bare objects that stay in place to be counted.
    CoinDrops() {
        templ(CreateCoinsWithPos::kCoinWhite, "[]");
        templ(CreateCoinsWithPos::kCoinBlue, "[]");
        templ(CreateCoinsWithPos::kCoinRed, "[]");
    }
    // The world number is static and outlives the fixture. Without the reset, later tests would
    // run in whichever world the last case chose.
    ~CoinDrops() override { CharacterMove::numeroMondo = 1; }
    CreateCoinsWithPos* holder(std::vector<Vector3> markers) {
        SceneObject* o = game.createObject("CassaMonete");
        auto* h = o->addComponent<CreateCoinsWithPos>();
        for (Vector3 m : markers) {
            SceneObject* marker = game.createObject("marker", o);
            marker->setPosition(m);
            h->listaPosizioni.emplace_back(marker);
        }
        return h;
    }
    std::vector<SceneObject*> named(const std::string& n) const {
        std::vector<SceneObject*> out;
        // Templates can share a coin's name, and a destroyed object stays listed until its frame
        // ends; neither counts as a dropped coin.
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name() == n && !o->isDestroying()) out.push_back(o);
        return out;
    }
};

}  // namespace

TEST_F(CoinDrops, WorldsNameTheMarkerCoinAndPlaceBoth) {
    struct Case {
        const char* name;
        int world;
        const char* markerCoin;
        const char* secondCoin;  // nullptr: none
    };
    const std::vector<Case> cases = {
        {"world 1", 1, "argento_x_1_88", "CoinsYellow(Clone)"},
        {"world 2", 2, "argento_x_1_88", "CoinARGENTO(Clone)"},
        {"world 3", 3, "platino_x_1_88", "CoinPLATINO(Clone)"},
        {"world 4", 4, "CoinsYellow(Clone)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMove::numeroMondo = c.world;
        // The marker's depth of 3 is there to be dropped: both coins must appear at (4, 2, 0).
        CreateCoinsWithPos* h = holder({{4, 2, 3}});
        step();
        h->istanziaMoneteAfterCassaDistrutta();
        const auto marker = named(c.markerCoin);
        ASSERT_EQ(marker.size(), 1u);
        exptest::expectAt(*marker[0], {4, 2, 0});
        if (c.secondCoin) {
            const auto second = named(c.secondCoin);
            ASSERT_EQ(second.size(), 1u);
            exptest::expectAt(*second[0], {4, 2, 0});
        }
        step();
        // Worlds 1 and 2 drop the same argento name, so leftovers would spoil the next count. The
        // names argento_x_1_88 and platino_x_1_88 do not contain "Coin" and need the two loops
        // that follow.
        for (SceneObject* o : game.allObjects())
            if (!o->isTemplate() && o->name().find("Coin") != std::string::npos) SceneObject::destroy(o);
        for (SceneObject* o : named(z_nomi::argento)) SceneObject::destroy(o);
        for (SceneObject* o : named(z_nomi::platino)) SceneObject::destroy(o);
        step();
    }
}

TEST_F(CoinDrops, AHolderBrokenTwiceDropsOnce) {
    heroBody();
    CreateCoinsWithPos* h = holder({{1, 0, 0}, {2, 0, 0}});
    h->isAutoExplosion = true;
    engine::Ref<SceneObject> o = &h->object();
    SceneObject* blockObject = game.createObject("blocco");
    blockObject->addComponent<engine::BoxCollider>();
    auto* block = blockObject->addComponent<WoodsCrash>();
    block->CassaDaDistruggere = o.get();
    step();
    auto& heroShape = *hero->object().getComponent<engine::BoxCollider>();
    // Both contacts come before the next step, while the broken holder still exists and could drop
    // again. Two markers give two coins; a second drop would make four.
    h->onTriggerEnter(heroShape);      // its own contact
    block->onTriggerEnter(heroShape);  // and the block it is linked to, in the same frame
    EXPECT_EQ(named(z_nomi::argento).size(), 2u) << "one marker coin per marker";
    // The block still breaks on its own account, even though its holder had nothing left to drop.
    EXPECT_TRUE(block->isEsploso);
    step();
    EXPECT_FALSE(o) << "the holder removes itself";
}

TEST_F(CoinDrops, AnAutoHolderBreaksOnTheHeroButNotOnScenery) {
    heroBody();
    CreateCoinsWithPos* h = holder({{1, 0, 0}});
    h->isAutoExplosion = true;
    h->object().setPosition({10, 0, 0});
    h->object().addComponent<engine::BoxCollider>()->isTrigger = true;
    SceneObject* rock = game.createObject("rock");
    // The rock starts away from the holder and is moved in after the first step, so its arrival is
    // a new contact.
    rock->setPosition({-20, 0, 0});
    rock->addComponent<engine::BoxCollider>();
    step();
    rock->setPosition({10, 0, 0});
    step(2);
    EXPECT_TRUE(named(z_nomi::argento).empty()) << "untagged scenery";
    // The rock is still inside the trigger, so the hero's contact has to break the holder despite
    // the earlier one that was ignored.
    hero->object().setPosition({10, 0, 0});
    step(2);
    EXPECT_EQ(named(z_nomi::argento).size(), 1u);
}
