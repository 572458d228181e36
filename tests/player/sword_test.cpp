// The hero's blade: the swing cycle and its attack window, the stamina bar,
// the kill meter and its icon, the super strikes and their follow-up shots,
// and the sheaths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content.h"
#include "engine/sound_manager.h"
#include "HeroScene.h"
#include "player/ScaleStopTime.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armList.h"

using namespace herotest;

namespace {

// Gives the hero blade commands and reads the outcome from animator states, bar fills, the audio
// log and the missiles in the scene. startLevel must come first: it equips one blade, builds the
// level and fills the bar and icon pointers. Tests change blades by rewriting fields of that one
// equipped row. SwordStrike adds strike(), which records each new shot's time, angle, speed and
// height. The arm list, content folder and static state outlive a test, so the fixture restores or
// resets them.
constexpr const char* kSwordSuperSound = "blade_super";
constexpr const char* kReadySound = "max_super_colpo_spada";

class Sword : public HeroScene {
protected:
    Sword() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        zStaticUtils::resetAllStaticVariable();
        // The list is saved after the static reset and then emptied, so the row added by
        // equipBlade is the only one start-up can pick.
        savedArms_ = armList::getInstance()->listArms;
        armList::getInstance()->listArms.clear();
        for (const char* tag : {"fireBar", "+resistenza", "spadaFirePosition"}) game.settings().declareTag(tag);
        for (const char* name : {"swing_1", "swing_2", "swing_3", kSwordSuperSound, kReadySound}) {
            // The clips carry nothing but a name, which is enough for the tests: they compare the
            // names in the audio log.
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = name;
            engine::SoundManager::registerEffect(clip);
        }
    }
    ~Sword() override {
        // The saved rows go back first, so the next test or fixture finds the arm list as this one
        // did.
        armList::getInstance()->listArms = savedArms_;
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    // The blade row the start-up equips.
    void equipBlade(int number, int count) {
        auto a = std::make_shared<armModel>();
        a->name1 = number;
        a->selected_arm = armModel::selected_armSpada;
        a->count_super_colpo_spada = count;
        // Three different names let a test tell from the log which swing of the cycle was heard.
        a->name_sound = "swing_1";
        a->name_sound2 = "swing_2";
        a->name_sound3 = "swing_3";
        a->name_sound_sword_super = kSwordSuperSound;
        armList::getInstance()->listArms.push_back(a);
    }

    // The hero with the blade animation, its fire position, the fire bar,
    // optionally the stamina bar, and the super-strike icon with its pulse.
    void startLevel(int blade = 430, int count = 2, bool stamina = true) {
        equipBlade(blade, count);
        ground();
        buildHero();
        SceneObject* bladeAnim = child(playerObject, "bladeAnim");
        auto* anim = bladeAnim->addComponent<engine::Animator>();
        // The controller holds the three swing states by name, so the current state shows which
        // swing was played.
        anim->setController(controllerWithStates({"sword_fight_one", "sword_fight_due", "sword_fight_tre", "sword_show"}));
        hero->object_swordAnimator = bladeAnim;
        // This child is the origin that strike() measures shot heights from.
        child(playerObject, "spadaFirePosition", {1, 0.5f, 0})->setTag("spadaFirePosition");

        SceneObject* canvas = game.createObject("Canvas");
        SceneObject* barObject = child(canvas, "FireBar");
        barObject->setTag("fireBar");
        fireBar = barObject->addComponent<engine::Image>();
        // Without this bar staminaBar stays null, so tests that pass false must not touch it.
        if (stamina) {
            SceneObject* s = child(canvas, "Resistenza");
            s->setTag("+resistenza");
            staminaBar = s->addComponent<engine::Image>();
        }
        SceneObject* iconObject = child(canvas, "canvas_super_colpo");
        icon = iconObject->addComponent<engine::Image>();
        iconObject->addComponent<engine::Animator>()->setController(
            controllerWithStates({"rest", "animation_super_colpo_scale_1"}));
        // Start-up runs in this step and looks up the objects made above, so everything tagged or
        // named has to exist by now.
        game.step(kFrame);
        // Sounds from start-up are dropped, so the log begins with the test's own first command.
        engine::AudioLog::clear();
    }

    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> out;
        for (const auto& e : engine::AudioLog::entries()) out.push_back(e.clip);
        return out;
    }
    std::string swingState() const { return hero->animatorSword->getCurrentAnimatorStateInfo(0).name; }
    std::vector<CollisioneMissile*> shots() const {
        std::vector<CollisioneMissile*> out;
        // Only missiles below y 50 count as shots; one placed higher up is ignored.
        for (CollisioneMissile* m : game.findObjectsOfType<CollisioneMissile>())
            if (m->object().position().y < 50) out.push_back(m);
        return out;
    }
    // Waits in game time, not frames, so under slow motion it takes more steps for the same
    // duration. It stops at the first frame that reaches the end and can overshoot by up to one
    // frame.
    void runFor(float gameSeconds) {
        const float end = engine::Time::time() + gameSeconds;
        while (engine::Time::time() < end) game.step(kFrame);
    }

    engine::Image* fireBar = nullptr;
    engine::Image* staminaBar = nullptr;
    engine::Image* icon = nullptr;

private:
    std::vector<std::shared_ptr<armModel>> savedArms_;
};

}  // namespace

// ------------------------------------------------------------ the swing

TEST_F(Sword, FourSwingsCycleAnimationAndSoundAndAFifthIsRefused) {
    startLevel();
    ASSERT_TRUE(hero->animatorSword);
    const char* states[] = {"sword_fight_one", "sword_fight_due", "sword_fight_tre", "sword_fight_one"};
    const char* sounds[] = {"swing_1", "swing_2", "swing_3", "swing_1"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        engine::AudioLog::clear();
        hero->swingSword();
        EXPECT_EQ(swingState(), states[i]);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{sounds[i]});
        // Each swing costs a quarter of the bar, and no frame runs between the swings to refill
        // it: 1 - 3 * 0.25 = 0.25, which floating point holds exactly.
        if (i == 2) {
            EXPECT_EQ(staminaBar->fillAmount(), 0.25f);
        }
    }
    EXPECT_EQ(staminaBar->fillAmount(), 0.0f);
    engine::AudioLog::clear();
    hero->swingSword();
    // The refused swing leaves both counters where the fourth one put them.
    EXPECT_EQ(hero->counterSwordFight, 1);
    EXPECT_EQ(hero->counterSwingSword, 1);
    EXPECT_TRUE(soundsPlayed().empty());
    // A refused swing still opens the attack window.
    EXPECT_TRUE(hero->IsInAttacoSwor());
}

TEST_F(Sword, WithoutAStaminaBarNoSwingIsRefused) {
    startLevel(430, 2, false);
    for (int i = 0; i < 8; ++i) hero->swingSword();
    // The swings are spread over three sounds, so the sum of the three counts is what must equal
    // eight.
    EXPECT_EQ(engine::AudioLog::count("swing_1") + engine::AudioLog::count("swing_2") +
                  engine::AudioLog::count("swing_3"),
              8u);
    // With no bar to read, the low-stamina check answers false.
    EXPECT_FALSE(hero->isResistenzaBar_minore_di_trentatre());
}

TEST_F(Sword, StaminaRefillsAtEightHundredthsPerGameSecond) {
    startLevel();
    hero->swingSword();
    hero->swingSword();
    ASSERT_FLOAT_EQ(staminaBar->fillAmount(), 0.5f);
    // Two swings leave 0.5, and 3.125 s at 0.08 per second add 0.25, giving 0.75. The 4 s after
    // that add up to 0.32, enough to fill the bar.
    runFor(3.125f);
    EXPECT_NEAR(staminaBar->fillAmount(), 0.75f, 0.01f);
    runFor(4);
    EXPECT_GE(staminaBar->fillAmount(), 1.0f);
}

TEST_F(Sword, TheAttackWindowClosesOneSecondAfterTheLastCommand) {
    startLevel();
    hero->swingSword();
    EXPECT_FALSE(hero->isAttaccoInCorsoSpadanna());
    runFor(0.6f);
    hero->swingSword();  // restarts the window
    // This point is 1.5 s after the first command but 0.9 s after the second; a window that was
    // not restarted would have closed already.
    runFor(0.9f);
    EXPECT_TRUE(hero->IsInAttacoSwor());
    runFor(0.3f);  // 1.2 s after the last command
    EXPECT_FALSE(hero->IsInAttacoSwor());
}

// ------------------------------------------------------------ kill meter

TEST_F(Sword, KillMeterTurnsGreenPastTheBladesCount) {
    struct Case {
        const char* what;
        int blade;
        int count;
        int greenOnKill;  // 0: never
    };
    // The meter turns green when the kills exceed the count, so a count of 1 gives green on the
    // second kill and 2 on the third. A count of -1 means never, although any number of kills is
    // greater than -1.
    const Case cases[] = {
        {"electric red sword", 431, 1, 2}, {"electric blue sword", 430, 2, 3}, {"dragon sword", 446, 2, 3},
        {"plain axe", 444, -1, 0},         {"great sword", 448, -1, 0},
    };
    startLevel();
    ASSERT_TRUE(hero->scale_cavnas_super_colpo_spada);
    // Two separate sprites are assigned by hand so that comparing pointers tells green from
    // yellow.
    hero->super_colpo_green_sprite = std::make_shared<engine::Sprite>();
    hero->super_colpo_yellow_sprite = std::make_shared<engine::Sprite>();
    auto* pulse = icon->object().getComponent<engine::Animator>();
    armModel* blade = armSelect::getInstance()->arm_sword.get();
    ASSERT_NE(blade, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        blade->name1 = c.blade;
        blade->count_super_colpo_spada = c.count;
        // The kills and the icon are reset for each row, since all rows share one hero.
        hero->uccisoConSpada = 0;
        icon->sprite = hero->super_colpo_yellow_sprite;
        for (int kill = 1; kill <= 4; ++kill) {
            SCOPED_TRACE(kill);
            engine::AudioLog::clear();
            // The pulse is put back to rest before each kill, so seeing the scale animation
            // afterwards proves that this kill started it.
            pulse->play("rest");
            hero->incrementaUccisoConSpada();
            const bool green = c.greenOnKill != 0 && kill >= c.greenOnKill;
            EXPECT_EQ(hero->isPuoiSparareSuperColpoSpada(), green);
            EXPECT_EQ(icon->sprite == hero->super_colpo_green_sprite, green);
            EXPECT_EQ(pulse->getCurrentAnimatorStateInfo(0).name, "animation_super_colpo_scale_1");
            // The ready sound comes with every kill while the meter is green, not just with the
            // one that turns it green.
            EXPECT_EQ(engine::AudioLog::count(kReadySound), green ? 1u : 0u);
            if (green) {
                ASSERT_NE(engine::AudioLog::last(), nullptr);
                EXPECT_FLOAT_EQ(engine::AudioLog::last()->delay, 0.2f);
            }
        }
        // The count goes on past the threshold and is not capped there.
        EXPECT_EQ(hero->getUccisoConSpada(), 4);
    }
}

// ------------------------------------------------------------ super strikes

namespace {

struct SwordShot {
    float at;
    float angle;
    float speed;
    float height;  // above the fire position
};

// Brings the angle into the range above -180 up to 180, so that a shot tilted downward compares as
// a small negative number: 355 becomes -5.
float swordAngle(const SceneObject& o) {
    float z = o.rotation().eulerAngles().z;
    while (z > 180) z -= 360;
    while (z <= -180) z += 360;
    return z;
}

}  // namespace

class SwordStrike : public Sword {
protected:
    // A super strike of the blade in hand: a full fire bar past its count.
    std::vector<SwordShot> strike(int blade, float seconds = 0.7f) {
        armSelect::getInstance()->arm_sword->name1 = blade;
        armSelect::getInstance()->arm_sword->count_super_colpo_spada = 2;
        // Three kills exceed the count of 2 set above, so with a full bar both conditions for a
        // super strike hold.
        hero->uccisoConSpada = 3;
        fireBar->setFillAmount(1);
        // By object id: a spent shot's memory may hold a later one.
        std::vector<std::uint64_t> seen;
        // Shots still in the air from an earlier strike are marked as seen, so they do not enter
        // this result.
        for (CollisioneMissile* m : shots()) seen.push_back(m->object().id());
        std::vector<SwordShot> out;
        const float from = engine::Time::time();
        const float fireY = SceneObject::find("spadaFirePosition")->position().y;
        auto collect = [&] {
            for (CollisioneMissile* m : shots()) {
                if (std::find(seen.begin(), seen.end(), m->object().id()) != seen.end()) continue;
                seen.push_back(m->object().id());
                out.push_back({engine::Time::time() - from, swordAngle(m->object()), m->speed,
                               m->object().position().y - fireY});
            }
        };
        hero->swordFight();
        // Shots fired inside the command itself are collected before any frame runs, so their time
        // is exactly 0; later ones are timed at the frame in which they first appear.
        collect();
        while (engine::Time::time() < from + seconds) {
            game.step(kFrame);
            collect();
        }
        return out;
    }
};

TEST_F(SwordStrike, EachBladeFiresItsTimeline) {
    struct Case {
        const char* what;
        int blade;
        std::vector<SwordShot> shots;  // at, angle, speed, height
    };
    const Case cases[] = {
        {"electric blue sword", 430, {{0, 0, 35, 0}}},
        {"electric red sword", 431, {{0, 0, 35, 0}, {0.2f, 10, 35, 0}, {0.4f, -5, 35, 0}}},
        {"electric red axe", 432, {{0, 0, 32, 0.2f}, {0, 20, 32, 0.2f}, {0, -20, 32, 0.2f}, {0, 10, 32, 0.2f}}},
        {"electric green axe", 433, {{0, 0, 55, 0.4f}, {0, 20, 55, 0.4f}, {0.15f, 10, 55, 0.4f}, {0.3f, -10, 55, 0.4f}}},
        {"magic hammer", 445, {{0, 5, 22.5f, 1}, {0.1f, 5, 26, 0}, {0.2f, 15, 22, 0}}},
        {"dragon sword", 446, {{0, 0, 35, 0.2f}, {0.34f, 0, 35, 0.4f}}},
        {"samurai sword", 447, {{0, 0, 35, 0}, {0.1f, 10, 35, 0}, {0.25f, -2, 35, 0}, {0.45f, -2, 35, 0}}},
    };
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The default 0.7 s outlasts the longest timeline, 0.45 s, so each chain has ended before
        // the next blade strikes, and a surplus shot would show up in the count.
        const std::vector<SwordShot> got = strike(c.blade);
        ASSERT_EQ(got.size(), c.shots.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            // Each link of a chain waits for the frame after its delay.
            EXPECT_NEAR(got[i].at, c.shots[i].at, kFrame * 2.5f);
            EXPECT_NEAR(got[i].angle, c.shots[i].angle, 1e-3f);
            EXPECT_FLOAT_EQ(got[i].speed, c.shots[i].speed);
        }
        // A super strike spends the whole kill count and takes the place of the normal swing, so
        // the swing counter does not advance.
        EXPECT_EQ(hero->uccisoConSpada, 0);
        EXPECT_EQ(hero->counterSwordFight, 0);
    }
}

TEST_F(SwordStrike, FacingLeftTheRedAxeMarksEachShotAndTheDragonFiresHigher) {
    startLevel();
    hero->haRuotato = true;
    const std::vector<SwordShot> axe = strike(432, 0.1f);
    ASSERT_EQ(axe.size(), 4u);
    std::size_t marked = 0;
    // The marks are read from the live missiles, and this must happen before the dragon's strike
    // adds its own.
    for (CollisioneMissile* m : shots()) marked += m->isRuotatoOnfireStartAxeRed ? 1 : 0;
    EXPECT_EQ(marked, 4u);
    const std::vector<SwordShot> dragon = strike(446, 0.5f);
    ASSERT_EQ(dragon.size(), 2u);
    // Facing right, the dragon's shots start 0.2 and 0.4 above the fire position; facing left,
    // both start 0.65 higher, at 0.85 and 1.05.
    EXPECT_NEAR(dragon[0].height, 0.85f, 1e-3f);
    EXPECT_NEAR(dragon[1].height, 1.05f, 1e-3f);
    EXPECT_NEAR(dragon[1].at, 0.34f, kFrame * 1.5f);
}

TEST_F(SwordStrike, StrikeSoundsByBlade) {
    struct Case {
        const char* what;
        int blade;
        std::size_t atOnce;  // blade sounds in the strike's own frame
    };
    const Case cases[] = {{"green axe: strike and its first step", 433, 2},
                          {"magic hammer: only its first step", 445, 1},
                          {"blue sword", 430, 1},
                          {"plain axe", 444, 0}};
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armSelect::getInstance()->arm_sword->name1 = c.blade;
        // startLevel gave the row a count of 2, which stays in force here because only the blade
        // number changes, so three kills are enough.
        hero->uccisoConSpada = 3;
        fireBar->setFillAmount(1);
        engine::AudioLog::clear();
        hero->lanciaColpoSpada();
        // The count is taken before any frame runs, so it holds only sounds made within the call
        // and none from later steps of a chain.
        EXPECT_EQ(engine::AudioLog::count(kSwordSuperSound), c.atOnce);
        // Lets the rest of the chain play out, so its late sounds fall before the log is cleared
        // for the next blade.
        runFor(0.7f);
    }
}

TEST_F(SwordStrike, NoSuperStrikeWithoutAFullBarOnARunnerLevelOrWithoutACount) {
    struct Case {
        const char* what;
        int count;
        float fill;
        bool runner;
    };
    // Each row breaks just one condition and keeps the others met, so a refusal can be traced to
    // that condition.
    const Case cases[] = {{"bar not full", 2, 0.5f, false},
                          {"runner level", 2, 1, true},
                          {"blade without a super strike", -1, 1, false}};
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        armSelect::getInstance()->arm_sword->count_super_colpo_spada = c.count;
        hero->uccisoConSpada = 3;
        mover->isRunnerGame = c.runner;
        const std::size_t before = shots().size();
        fireBar->setFillAmount(c.fill);
        engine::AudioLog::clear();
        // The swing cycle is set back to its start, because each row expects the first swing
        // animation.
        hero->counterSwordFight = 0;
        hero->swordFight();
        runFor(0.2f);
        EXPECT_EQ(shots().size(), before);
        // A refused super strike keeps the kills and falls back to a normal swing.
        EXPECT_EQ(hero->uccisoConSpada, 3);
        EXPECT_EQ(swingState(), "sword_fight_one");
        mover->isRunnerGame = false;
    }
}

// ------------------------------------------------------------ sheaths

TEST_F(Sword, SheathsAreLookedUpOnlyUntilTheGreatSwordsIsSet) {
    startLevel();
    SceneObject* mine = game.createObject("mine");
    hero->fodera_tipo_great_sword = mine;
    // The object for this field does exist in the scene, so the field can stay empty only if the
    // look-up was skipped because the great sword's sheath was already set.
    hero->fodera_tipo_axe_normal = nullptr;
    game.createObject("fodera_tipo_axe_normal");
    hero->recuperaFoderaTag();
    EXPECT_EQ(hero->fodera_tipo_great_sword.get(), mine);
    EXPECT_FALSE(hero->fodera_tipo_axe_normal);
    hero->clearAllFodera();
    EXPECT_FALSE(mine->activeSelf());
}

// The chain reads the facing when each step runs, and a second strike's
// chain runs beside the first one's.
TEST_F(SwordStrike, ChainsFollowTheFacingAndOverlapWithoutInterfering) {
    startLevel();
    armSelect::getInstance()->arm_sword->name1 = 431;
    hero->uccisoConSpada = 3;
    fireBar->setFillAmount(1);
    // The first shot leaves at once, facing right. strike() marks it as seen, so it is not among
    // the five counted below: two later shots of this strike at 0.2 and 0.4 s, and three of the
    // second.
    hero->swordFight();
    hero->haRuotato = true;  // turns right after the strike
    const std::vector<SwordShot> turned = strike(431, 0.5f);  // a second strike, facing left
    // First strike's two later shots and the whole second strike, all flying left.
    ASSERT_EQ(turned.size(), 5u);
    // Shots to the right would have angles of 0, 10 and -5; a size above 90 means that the
    // direction was mirrored to the left.
    for (const SwordShot& s : turned) EXPECT_GT(std::fabs(s.angle), 90.0f);
}

TEST_F(Sword, WeaponChangesKeepTheKillCount) {
    startLevel();
    hero->incrementaUccisoConSpada();
    hero->incrementaUccisoConSpada();
    // The second call covers choosing a blade that is already the selected weapon.
    hero->setTipoArmaSpada();
    hero->setTipoArmaSpada();
    EXPECT_EQ(hero->getUccisoConSpada(), 2);
}

TEST_F(Sword, TheEndOfSwingCheckResumesATenthOfASecondAfterTheCommand) {
    startLevel();
    hero->swingSword();
    runFor(0.05f);
    // Half way to the tenth of a second the check is not armed yet, so false means not begun here
    // and finished at the end of the test. The arms are already hidden by the swing.
    EXPECT_FALSE(hero->isAttaccoInCorsoSpadanna());
    EXPECT_FALSE(hero->bracciaAnimazione->activeSelf());
    // Once the swing has played out the check brings the arms back and disarms itself.
    runFor(2);
    EXPECT_TRUE(hero->bracciaAnimazione->activeSelf());
    EXPECT_FALSE(hero->isAttaccoInCorsoSpadanna());
}

TEST_F(SwordStrike, ChainDelaysStretchUnderSlowMotion) {
    startLevel();
    game.setTimeScale(0.5f);
    // Both the wait and the recorded times are in game time, so the shots must still come at 0.2
    // and 0.4 s. A delay that ignored the time scale would put the second shot at about 0.1 s.
    const std::vector<SwordShot> got = strike(431, 0.5f);  // game seconds
    game.setTimeScale(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_NEAR(got[1].at, 0.2f, kFrame * 2.5f);
    EXPECT_NEAR(got[2].at, 0.4f, kFrame * 2.5f);
}
