// The hero's firearms: the volleys of a release, the fire bar's strengths and
// the armed super shot, where a shot starts and which way it flies, drawing,
// holstering and changing the gun, and the warm-up shots of the level start.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content.h"
#include "HeroScene.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armList.h"

using namespace herotest;

namespace {

// Fixture for the gun tests. A test first claims weapon slots with equip(), then startLevel()
// builds the scene and runs the start-up that reads them; startWithGun() does both and swaps the
// blade for the gun. After that, tests trigger attacks on the hero and look at the shots, the bar
// and the ammunition text.
class Firearms : public HeroScene {
protected:
    Firearms() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        zStaticUtils::resetAllStaticVariable();
        // The weapon catalogue is a process-wide singleton. Its list is set aside and emptied so
        // that the rows added by equip() are the sole claims on the fire slots, and the destructor
        // puts it back for later tests. The copy holds shared pointers, so the models themselves
        // are not duplicated.
        savedArms_ = armList::getInstance()->listArms;
        armList::getInstance()->listArms.clear();
        for (const char* tag : {"p1", "p2", "p3", "pistol_animation", "fireBar"}) game.settings().declareTag(tag);
    }
    ~Firearms() override {
        armList::getInstance()->listArms = savedArms_;
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    // Catalogue rows claiming the fire slots; the start-up equips them.
    void equip(int fire1, std::optional<int> fire2 = std::nullopt, int ammunition = 50) {
        auto row = [&](int id, int slot) {
            auto a = std::make_shared<armModel>();
            a->name1 = id;
            a->selected_arm = slot;
            a->bulletReloaded = ammunition;
            armList::getInstance()->listArms.push_back(a);
        };
        row(fire1, armModel::selected_arm1Fire);
        if (fire2) row(*fire2, armModel::selected_arm2Fire);
    }

    // The hero with a gun arm and its two muzzles, the fire bar and the
    // ammunition display; the level starts with the blade in hand.
    void startLevel() {
        ground();
        buildHero();
        gunArm = child(playerObject, "gunArm", {0.5f, 0.2f, 0});
        gunArm->setTag("pistol_animation");
        auto* fire = gunArm->addComponent<engine::Animator>();
        auto states = std::make_shared<engine::AnimatorController>();
        for (const char* name : {"pistol_animation", "pistol_animation_fire", "pistol_animation_mitra_frie",
                                 "2pistol_animation", "2pistol_animation_fire", "2pistol_animation_fire2",
                                 "pistol_animation_fodera"}) {
            engine::AnimatorState s;
            s.name = name;
            s.length = 0.2f;
            states->states.push_back(s);
        }
        fire->setController(states);
        // The muzzles share an x and differ by 0.3 in height, far more than the tolerance of
        // near(), so a test can tell from the position which barrel a shot came from.
        muzzle1 = child(gunArm, "p1", {1, 0.1f, 0});
        muzzle1->setTag("p1");
        muzzle2 = child(gunArm, "p2", {1, -0.2f, 0});
        muzzle2->setTag("p2");

        SceneObject* canvas = game.createObject("Canvas");
        SceneObject* back = child(canvas, "FireBarBack");
        ammo = child(back, "TextProiettili")->addComponent<engine::Text>();
        SceneObject* barObject = child(back, "FireBar");
        barObject->setTag("fireBar");
        bar = barObject->addComponent<engine::Image>();
        // The step comes last so that the start-up it runs finds the gun arm, both muzzles, the
        // bar and the ammunition text in place.
        game.step(kFrame);
    }
    void startWithGun(int fire1, std::optional<int> fire2 = std::nullopt, int ammunition = 50) {
        equip(fire1, fire2, ammunition);
        startLevel();
        // This call is a toggle. It brings out the gun here because the level starts with the
        // blade in hand; calling it a second time would bring the blade back.
        hero->setTipoArmaSpada();
    }

    // Shots in sight: the hidden warm-up shots fly far above the level.
    std::vector<CollisioneMissile*> shots() const {
        // Tests index the result with the oldest shot first, so they rely on findObjectsOfType
        // returning objects in creation order. The list is a separate vector, which lets a caller
        // destroy shots while looping over it. It searches the fixture's own game and sees nothing
        // of a game a test builds locally.
        std::vector<CollisioneMissile*> out;
        for (CollisioneMissile* m : game.findObjectsOfType<CollisioneMissile>())
            if (m->object().position().y < 50) out.push_back(m);
        return out;
    }
    // Counts in scaled game time, not in frames, and may run past the end by part of a frame. The
    // time scale must not be 0, or the loop would not finish.
    void runFor(float gameSeconds) {
        const float end = engine::Time::time() + gameSeconds;
        while (engine::Time::time() < end) game.step(kFrame);
    }
    // Shots that appear within `seconds` of game time, counted from now.
    std::size_t shotsWithin(float seconds) {
        // The result is a net difference of unsigned counts, so it is meaningful as long as no
        // earlier shot disappears within the window.
        const std::size_t before = shots().size();
        runFor(seconds);
        return shots().size() - before;
    }
    // A copy of the hero's first shot template with a known speed, for tests that call the
    // placement methods directly without an attack, the bar or ammunition taking part.
    SceneObject* freshShot(float speed = 35) {
        SceneObject* copy = SceneObject::instantiate(*hero->proiectile1);
        copy->getComponent<CollisioneMissile>()->speed = speed;
        return copy;
    }
    // Compares x and y and ignores depth.
    static bool near(Vector3 a, float x, float y) { return std::fabs(a.x - x) < 1e-4f && std::fabs(a.y - y) < 1e-4f; }
    // A substring match, because a copy's object name carries more than the template's name, as in
    // "bomba(Clone)".
    static bool named(const CollisioneMissile* m, const std::string& templateName) {
        return m->object().name().find(templateName) != std::string::npos;
    }
    // Rewrites the number on the model in the first slot without running the start-up again, so
    // one level can go through many weapons. It needs a slot filled by equip() before the start.
    void setWeapon(int number) { armSelect::getInstance()->arm_fire1->name1 = number; }
    std::string fireState() const {
        return hero->animation_fire->getCurrentAnimatorStateInfo(0).name;
    }

    // Non-owning pointers into the scene, set by startLevel(). They stay null in the tests that
    // build a game of their own.
    SceneObject* gunArm = nullptr;
    SceneObject* muzzle1 = nullptr;
    SceneObject* muzzle2 = nullptr;
    engine::Text* ammo = nullptr;
    engine::Image* bar = nullptr;

private:
    std::vector<std::shared_ptr<armModel>> savedArms_;
};

// ------------------------------------------------------------ volleys

TEST_F(Firearms, TheMachineGunFiresAtATenthTwoTenthsAndThreeTenthsOfASecond) {
    startWithGun(2);
    hero->attacco();
    const float released = engine::Time::time();
    std::vector<float> at;
    // Starts from the shots present right after the release, so `at` collects those that appear in
    // later frames. Two shots in one frame would each get an entry with the same time.
    std::size_t seen = shots().size();
    while (engine::Time::time() < released + 0.5f) {
        game.step(kFrame);
        for (; seen < shots().size(); ++seen) at.push_back(engine::Time::time() - released);
    }
    ASSERT_EQ(at.size(), 3u);
    // One frame of game time at the level's time scale of 1.25, plus rounding slack. A shot cannot
    // appear before it is due and shows at the latest in the following frame.
    const float frame = kFrame * 1.25f + 1e-4f;
    const float due[] = {0.1f, 0.2f, 0.3f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(at[i], due[i] - 1e-4f);
        EXPECT_LE(at[i], due[i] + frame);
    }
}

TEST_F(Firearms, AlternatingVolleysCountTheirShotsPerRelease) {
    struct Case {
        const char* name;
        int weapon;
        std::size_t first, second;
    };
    const Case cases[] = {
        {"laser machine gun: two, then one", 15, 2, 1},
        {"red machine gun: one, then two", 18, 1, 2},
        {"demolition rifle: two each", 20, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own game, data folder and reset statics, so the alternation begins at
        // its first volley again. The order matters: the resets and the emptied catalogue come
        // before equip(), and equip() before the step that starts the hero. The tags are declared
        // anew because they belong to a game's settings.
        engine::Game local;
        DataFolder folder;
        resetSingletons();
        zStaticUtils::resetAllStaticVariable();
        armList::getInstance()->listArms.clear();
        world = &local;
        declareTags(local);
        for (const char* tag : {"p1", "p2", "p3", "pistol_animation", "fireBar"}) local.settings().declareTag(tag);
        equip(c.weapon);
        ground();
        buildHero();
        local.step(kFrame);
        // `world` is pointed back as soon as the scene is built, because `local` ends with this
        // iteration and must not be left behind in the fixture. The hero still lives in `local`,
        // so from here on the test steps and searches that game directly instead of using shots()
        // or runFor().
        world = &game;
        hero->setTipoArmaSpada();
        auto count = [&] {
            std::size_t n = 0;
            for (CollisioneMissile* m : local.findObjectsOfType<CollisioneMissile>())
                if (m->object().position().y < 50) ++n;
            return n;
        };
        auto volley = [&] {
            const std::size_t before = count();
            hero->attacco();
            // The delayed shots of a volley need frames to appear. Counting straight after the
            // release would miss them and shift them into the next volley.
            local.runFrames(30, kFrame);
            return count() - before;
        };
        EXPECT_EQ(volley(), c.first);
        EXPECT_EQ(volley(), c.second);
    }
}

TEST_F(Firearms, TheDemolitionRifleFiresItsSecondTemplateFirst) {
    startWithGun(20);
    hero->attacco();
    // After 0.1 s just the first of the two shots is out, so its template can be checked alone; a
    // further 0.3 s brings the second one, which is then the last in the list.
    runFor(0.1f);
    std::vector<CollisioneMissile*> first = shots();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(named(first[0], "proiettile_2_rifle_demolition")) << first[0]->object().name();
    runFor(0.3f);
    std::vector<CollisioneMissile*> both = shots();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(named(both[1], "proiettile_1_rifle_demolition")) << both[1]->object().name();
}

TEST_F(Firearms, TheDoubleLaserRifleAlternatesItsSpeedsAndFiresItsSecondBarrelLater) {
    startWithGun(24);
    hero->attacco();
    ASSERT_EQ(shots().size(), 1u);
    EXPECT_FLOAT_EQ(shots()[0]->speed, 25);
    // Together with the next check this pins the second barrel's delay: nothing for 0.25 s after
    // the release, then one shot within the following 0.05 s.
    EXPECT_EQ(shotsWithin(0.25f), 0u);
    ASSERT_EQ(shotsWithin(0.05f), 1u);
    EXPECT_FLOAT_EQ(shots()[1]->speed, 50);
    // Placed at the second muzzle; it has flown since along x, at 50 a second.
    const Vector3 second = shots()[1]->object().position();
    EXPECT_NEAR(second.y, muzzle2->position().y, 1e-4f);
    EXPECT_GE(second.x, muzzle2->position().x - 1e-4f);
    // The bound is the flight over the whole window: 50 a second for 0.05 s is 2.5 units past the
    // muzzle.
    EXPECT_LE(second.x, muzzle2->position().x + 50 * 0.05f);

    hero->attacco();
    ASSERT_EQ(shots().size(), 3u);
    // The two shots of the first release are still in flight, so index 2 is the new one. Its 35
    // against the earlier 25 shows that the speed alternates from release to release.
    EXPECT_FLOAT_EQ(shots()[2]->speed, 35);
}

TEST_F(Firearms, AmmunitionAndSwimmingGateTheRelease) {
    struct Case {
        const char* name;
        int weapon;
        int ammunition;
        bool swimming;
        std::size_t shots;
        const char* left;
    };
    // Ammunition is checked at the release and not for each shot: a machine gun with one round
    // left still fires its three shots and ends at 0, not below. The swimming case also shows that
    // a refused release costs nothing, as the display stays at 10.
    const Case cases[] = {
        {"an empty pistol fires nothing", 1, 0, false, 0, "0"},
        {"an empty machine gun fires nothing", 2, 0, false, 0, "0"},
        {"the laser pistol fires without ammunition", 14, 0, false, 1, "0"},
        {"the last round fires the whole volley", 2, 1, false, 3, "0"},
        {"swimming with a gun fires nothing", 1, 10, true, 0, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Game local;
        DataFolder folder;
        resetSingletons();
        zStaticUtils::resetAllStaticVariable();
        armList::getInstance()->listArms.clear();
        world = &local;
        declareTags(local);
        for (const char* tag : {"p1", "p2", "p3", "pistol_animation", "fireBar"}) local.settings().declareTag(tag);
        equip(c.weapon, std::nullopt, c.ammunition);
        ground();
        buildHero();
        SceneObject* canvas = local.createObject("Canvas");
        // The text is built under the same path as in startLevel(), Canvas, FireBarBack,
        // TextProiettili, and before the first step, so that the hero's start-up can pick it up.
        engine::Text* text = child(child(canvas, "FireBarBack"), "TextProiettili")->addComponent<engine::Text>();
        local.step(kFrame);
        world = &game;
        hero->setTipoArmaSpada();
        hero->isNuota = c.swimming;
        hero->attacco();
        local.runFrames(30, kFrame);
        std::size_t n = 0;
        for (CollisioneMissile* m : local.findObjectsOfType<CollisioneMissile>())
            if (m->object().position().y < 50) ++n;
        EXPECT_EQ(n, c.shots);
        EXPECT_EQ(text->text, c.left);
    }
}

// ------------------------------------------------------------ fire bar

TEST_F(Firearms, TheBarStateFollowsItsFill) {
    startWithGun(16);
    struct Case {
        const char* name;
        float fill;
        // The state numbers do not rise with the fill: 2 is normal, up to and including 0.42; 1 is
        // medium, up to and including 0.95; 3 is full, above that.
        int state;
    };
    const Case cases[] = {
        {"empty", 0, 2},        {"at 0.42", 0.42f, 2},     {"just above 0.42", 0.4201f, 1},
        {"at 0.95", 0.95f, 1},  {"just above 0.95", 0.9501f, 3}, {"full", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->setFillAmount(c.fill);
        EXPECT_EQ(hero->getStatoFireBar(), c.state);
    }
    // The bar is still full from the last case, so a plain level would answer 3 here. On a runner
    // level resetFire() spares a full bar but does empty one at 0.5.
    mover->isRunnerGame = true;
    EXPECT_EQ(hero->getStatoFireBar(), 2) << "a runner level is always normal";
    hero->resetFire();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "and emptying leaves a full bar full there";
    bar->setFillAmount(0.5f);
    hero->resetFire();
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(Firearms, AFullBarsFirstReleaseArmsTheSuperShotAndTheNextFiresIt) {
    startWithGun(16);
    bar->setFillAmount(1);
    hero->attacco();
    EXPECT_TRUE(shots().empty());
    // The first release with a full bar spends itself on arming: the flag goes to 1, no shot
    // leaves and the bar keeps its charge. The second release sees the flag, fires the super shot,
    // and within the next frame both flag and bar are back at 0.
    EXPECT_EQ(hero->proseguiFireColpoPesante, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);

    hero->attacco();
    ASSERT_EQ(shots().size(), 1u);
    game.step(kFrame);
    EXPECT_TRUE(named(shots()[0], "super_proiettile_pistol_dark")) << shots()[0]->object().name();
    EXPECT_EQ(hero->proseguiFireColpoPesante, 0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
}

TEST_F(Firearms, AFullBarFiresAtOnceWhenArmingIsOffOrOnARunnerLevel) {
    struct Case {
        const char* name;
        bool disableArming;
        bool runner;
        const char* fired;
        float fillAfter;
    };
    const Case cases[] = {
        {"arming switched off in the scene", true, false, "super_proiettile_pistol_dark", 0},
        // A runner level reads the bar as normal; the shot itself empties it.
        {"runner level", false, true, "laser_bullet_red", 0},
    };
    startWithGun(16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one level, so the shots of the previous case are removed at once;
        // otherwise the count of one and the look at index 0 would pick up an old shot.
        for (CollisioneMissile* m : shots()) SceneObject::destroyImmediate(&m->object());
        hero->disabilitaProseguiFireColpoPesante = c.disableArming;
        mover->isRunnerGame = c.runner;
        bar->setFillAmount(1);
        hero->attacco();
        game.step(kFrame);
        ASSERT_EQ(shots().size(), 1u);
        EXPECT_TRUE(named(shots()[0], c.fired)) << shots()[0]->object().name();
        EXPECT_EQ(hero->proseguiFireColpoPesante, 0);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fillAfter);
    }
}

TEST_F(Firearms, OnlyChargingWeaponsFillTheBar) {
    startWithGun(1);
    struct Case {
        int weapon;
        bool charges;
    };
    const Case cases[] = {{1, false},  {2, false},  {3, false},  {4, false}, {11, false},
                          {13, false}, {15, false}, {12, true},  {16, true}, {24, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        setWeapon(c.weapon);
        // The weapon before may have left the bar charged, so each one starts from empty. The
        // attack is then evaluated once per frame, as for a held button, and 30 frames must take a
        // charging weapon past half.
        hero->setFireBarZero();
        for (int i = 0; i < 30; ++i) {
            hero->valutaSuperAttacco();
            game.step(kFrame);
        }
        if (c.charges) EXPECT_GT(bar->fillAmount(), 0.5f);
        else EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    }
}

TEST_F(Firearms, AMediumReleaseOfTheBarrierWeaponsMakesNoShot) {
    startWithGun(14);
    for (int weapon : {14, 17, 24}) {
        SCOPED_TRACE(weapon);
        setWeapon(weapon);
        // 0.6 lies between 0.42 and 0.95 and so reads as medium. It is set again for each weapon
        // because the release empties the bar.
        bar->setFillAmount(0.6f);
        hero->attacco();
        // Longer than the delay of weapon 24's second barrel, which fires within 0.3 s, so a late
        // shot would be noticed as well.
        runFor(0.4f);
        EXPECT_TRUE(shots().empty());
        EXPECT_FLOAT_EQ(bar->fillAmount(), 0) << "the attack empties the bar afterwards";
    }
}

// ------------------------------------------------------------ placement

TEST_F(Firearms, PlacementByHeightOffsetFacingAndSwimming) {
    startWithGun(1);
    struct Case {
        const char* name;
        float yOff;
        bool facingLeft;
        bool swimming;
    };
    // A height offset of -777 stands for "none" and puts the shot at muzzle 1. Any other value
    // counts from the hero's own position, with 1 added when he faces left: offset 0 gives his y
    // facing right and y + 1 facing left, and 0.5 facing right gives y + 0.5.
    const Case cases[] = {
        {"no offset: muzzle 1", -777, false, false},
        {"offset 0 facing right: the hero", 0, false, false},
        {"offset 0 facing left: one higher", 0, true, false},
        {"offset 0.5 facing right", 0.5f, false, false},
        {"swimming at muzzle 1", -777, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->haRuotato = c.facingLeft;
        hero->isNuota = c.swimming;
        SceneObject* copy = freshShot(35);
        hero->settaProtiettileFire(copy, -777, c.yOff);
        const Vector3 at = copy->position();
        const Vector3 h = playerObject->position();
        const Vector3 m = muzzle1->position();
        if (c.yOff == -777) EXPECT_TRUE(near(at, m.x, m.y)) << at.x << ", " << at.y;
        else EXPECT_TRUE(near(at, h.x, h.y + c.yOff + (c.facingLeft ? 1 : 0))) << at.x << ", " << at.y;
        auto* missile = copy->getComponent<CollisioneMissile>();
        if (c.swimming) {
            // While swimming, the direction is the unit vector from the shot to the hero and the
            // speed changes sign. The product of the two points away from him, so neither may be
            // changed without the other.
            EXPECT_FLOAT_EQ(missile->speed, -35);
            const engine::Vector2 d{h.x - at.x, h.y - at.y};
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            EXPECT_NEAR(missile->direction.x, d.x / len, 1e-4f);
            EXPECT_NEAR(missile->direction.y, d.y / len, 1e-4f);
        } else {
            EXPECT_FLOAT_EQ(missile->speed, 35);
        }
        SceneObject::destroyImmediate(copy);
    }
}

TEST_F(Firearms, ASecondBarrelAboveHeightFourStartsHalfAUnitBelowMuzzleOne) {
    startWithGun(1);
    SceneObject* low = freshShot();
    hero->settaProtiettileFire2(low);
    EXPECT_TRUE(near(low->position(), muzzle2->position().x, muzzle2->position().y));

    // Lifts just the second muzzle above the limit of 4. The shot then takes both its x and its y
    // from muzzle 1, lowered by 0.5, so the raised muzzle no longer has a say in the position.
    muzzle2->setPosition({muzzle2->position().x, 4.5f, 0});
    SceneObject* high = freshShot();
    hero->settaProtiettileFire2(high);
    EXPECT_TRUE(near(high->position(), muzzle1->position().x, muzzle1->position().y - 0.5f));
}

TEST_F(Firearms, TheDoublePistolsAlternateTheirBarrelsAndAnimations) {
    startWithGun(4);
    // The barrel follows the parity of this counter, so the start is set to an even value: 0 and 2
    // use muzzle 1 and its animation, 1 uses muzzle 2. The counter goes on rising and stands at 3
    // after three shots.
    hero->doubleFirePistol = 0;
    struct Case {
        SceneObject* muzzle;
        const char* state;
    };
    const Case cases[] = {{muzzle1, "2pistol_animation_fire"},
                          {muzzle2, "2pistol_animation_fire2"},
                          {muzzle1, "2pistol_animation_fire"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SceneObject* copy = freshShot();
        hero->doubleFire(copy);
        EXPECT_TRUE(near(copy->position(), cases[i].muzzle->position().x, cases[i].muzzle->position().y));
        EXPECT_EQ(fireState(), cases[i].state);
    }
    EXPECT_EQ(hero->getDoubleFirePistol(), 3);
}

// ------------------------------------------------------------ draw, holster, change

TEST_F(Firearms, AfterHolsteringTheFirstAttackOnlyDrawsTheGun) {
    startWithGun(1);
    // Just past the 5 s after which an unused gun is put away. The next attack then brings the gun
    // arm back and hides the blade arms without firing; it takes another attack to get a shot.
    runFor(5.2f);
    ASSERT_TRUE(arms->activeSelf()) << "holstered 5 s after the draw";
    EXPECT_EQ(fireState(), "pistol_animation_fodera");

    hero->attacco();
    EXPECT_TRUE(shots().empty());
    EXPECT_FALSE(arms->activeSelf());
    EXPECT_TRUE(gunArm->activeSelf());

    hero->attacco();
    EXPECT_EQ(shots().size(), 1u);
}

TEST_F(Firearms, AFullBarKeepsTheGunOut) {
    startWithGun(16);
    bar->setFillAmount(1);
    // More than twice the holster delay, so a full bar does not merely postpone the holstering
    // once. When the bar drops to 0.5, the gun is away within the usual 5 s again.
    runFor(11);
    EXPECT_FALSE(arms->activeSelf());
    bar->setFillAmount(0.5f);
    runFor(5.2f);
    EXPECT_TRUE(arms->activeSelf());
}

TEST_F(Firearms, TwoChangesReturnToTheFirstSlot) {
    startWithGun(1, 2);
    // Gives the second slot a count different from the first slot's 50, so the text shows which
    // model the display was filled from after each change.
    armSelect::getInstance()->arm_fire2->bulletReloaded = 7;
    hero->ChangeFireOnClicl();
    EXPECT_EQ(armSelect::getInstance()->getNameArmSelect(), 2);
    EXPECT_EQ(ammo->text, "7");
    EXPECT_FALSE(arms->activeSelf());
    hero->ChangeFireOnClicl();
    EXPECT_EQ(armSelect::getInstance()->getNameArmSelect(), 1);
    EXPECT_EQ(ammo->text, "50");
}

TEST_F(Firearms, ChangeFireWithTheBladeInHandChangesNoFirearm) {
    equip(1, 2);
    startLevel();
    ASSERT_TRUE(hero->isSpada);
    hero->ChangeFireOnClicl();
    EXPECT_EQ(armSelect::getInstance()->currentArmSelect, 0);
    EXPECT_TRUE(hero->isSpada);
}

TEST_F(Firearms, TheGunBladeSwitchTogglesTheArmsAndTheGunArm) {
    equip(1);
    startLevel();
    ASSERT_TRUE(hero->isSpada);
    EXPECT_FALSE(gunArm->activeSelf());
    // The switch has to keep three things in step: the hero's isSpada, isSword in armSelect, and
    // which of gun arm and blade arms is visible. The second call checks that each of them returns
    // to its starting value.
    hero->setTipoArmaSpada();
    EXPECT_FALSE(hero->isSpada);
    EXPECT_FALSE(armSelect::getInstance()->isSword);
    EXPECT_TRUE(gunArm->activeSelf());
    EXPECT_FALSE(arms->activeSelf());
    hero->setTipoArmaSpada();
    EXPECT_TRUE(hero->isSpada);
    EXPECT_TRUE(armSelect::getInstance()->isSword);
    EXPECT_FALSE(gunArm->activeSelf());
    EXPECT_TRUE(arms->activeSelf());
}

// ------------------------------------------------------------ level start

TEST_F(Firearms, TheWarmUpOfAVolleyWeaponLeavesNoShotAndSpendsNoAmmunition) {
    equip(2);
    startLevel();
    // Weapon 2 fires its last shot 0.3 s after a release, so 1 s is enough for a delayed shot of
    // the warm-up to show. The ammunition is checked on the display and on the model, since the
    // one could change without the other.
    runFor(1);
    EXPECT_EQ(ammo->text, "50");
    EXPECT_EQ(armSelect::getInstance()->arm_fire1->bulletReloaded, 50);
    EXPECT_TRUE(shots().empty());
}

}  // namespace

// The hand bomb appears beside the hero, at depth 0; without a template nothing happens.
TEST_F(Firearms, TheHandBombIsCopiedBesideTheHero) {
    startWithGun(2);
    hero->lanciaLaBomba();
    EXPECT_EQ(game.find("bomba(Clone)"), nullptr);
    hero->bombaAMano = game.createTemplate("bomba");
    // A depth other than 0 shows that the copy does not inherit it. From (4, 2, 3) the bomb goes
    // 1.5 ahead in x and 0.6 down, to (5.5, 1.4), with z set to 0.
    playerObject->setPosition({4, 2, 3});
    hero->lanciaLaBomba();
    engine::SceneObject* copy = game.find("bomba(Clone)");
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR((copy->position() - engine::Vector3{5.5f, 1.4f, 0}).magnitude(), 0, 1e-4f);
}
