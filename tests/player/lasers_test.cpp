// The lasers in the hero's hands: switching them all off, their looping
// sounds, the super release that finishes the held enemy, and a weapon
// change while one runs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/content.h"
#include "shell/ControlAudioSource.h"
#include "weapons/CLaserController.h"
#include "weapons/CollisioneMissile.h"
#include "weapons/armList.h"
#include "weapons/z_z_close_laser.h"

#include "HeroScene.h"

using namespace herotest;

namespace {

// Stands in for the enemy side of a laser object: counts the finishing
// explosions the hero asks of it.
class FinishRecorder : public engine::Component {
public:
    void sendExplosionANemico() { ++finishes; }
    int finishes = 0;
};

}  // namespace

// The hero's code cannot name a type from this anonymous namespace, so the method is published
// under its string name. That name is the only route by which the finishing call reaches the
// counter.
ENGINE_REGISTER_COMPONENT(FinishRecorder, r) { r.method("sendExplosionANemico", &FinishRecorder::sendExplosionANemico); }

namespace {

struct LaserName {
    // A pointer, not a copy: the address is valid before the string itself is constructed, so the
    // table does not depend on the initialization order of globals. The text is read only once a
    // test runs.
    const std::string* name;
    int number;
};
// Both the level set-up and the switch-off check walk this table, so a laser without a row here is
// neither created nor checked. The number is also the key into laserObjects.
const LaserName kLasers[] = {
    {&z_nomi::tag_laser_verde_fisso, z_nomi::tag_laser_verde_fisso_int},
    {&z_nomi::tag_laser_blue_curvo, z_nomi::tag_laser_blue_curvo_int},
    {&z_nomi::tag_laser_rosso, z_nomi::tag_laser_rosso_int},
    {&z_nomi::tag_laser_rosso331, z_nomi::tag_laser_rosso331_int},
    {&z_nomi::tag_laser_blue_rifle, z_nomi::tag_laser_blue_rifle_int},
    {&z_nomi::tag_laser_super_rifle_viola, z_nomi::tag_laser_super_rifle_viola_int},
    {&z_nomi::tag_laser_super_rifle_viola_verde, z_nomi::tag_laser_super_rifle_viola_verde_int},
    {&z_nomi::tag_laser_fucile, z_nomi::tag_laser_fucile_int},
    {&z_nomi::tag_laser_black_double, z_nomi::tag_laser_black_double_int},
    {&z_nomi::tag_laser_black_double_2, z_nomi::tag_laser_black_double_2_int},
};

// Drives the hero through process-wide state: the weapon list, the content directory and the
// static variables. The constructor saves or resets them and the destructor puts them back, so one
// test cannot change the next. A test calls startLevel() first, because run() and playingLoop()
// work on the hero and objects it builds.
class Lasers : public HeroScene {
protected:
    Lasers() {
        engine::Content::setDirectory(PLATFORMER_SOURCE_DIR "/content");
        zStaticUtils::resetAllStaticVariable();
        // The list has to be copied before it is cleared; the other way round the destructor would
        // restore an empty list.
        savedArms_ = armList::getInstance()->listArms;
        armList::getInstance()->listArms.clear();
        for (const char* tag : {"p1", "pistol_animation", "fireBar"}) game.settings().declareTag(tag);
    }
    ~Lasers() override {
        armList::getInstance()->listArms = savedArms_;
        engine::Content::setDirectory({});
        zStaticUtils::resetAllStaticVariable();
    }

    // The hero with weapon 14 drawn (it fires without ammunition), a fire
    // bar, and the laser objects of the table but the one left out, each
    // with its controller and a held enemy.
    void startLevel(const std::string& leftOut = "") {
        auto row = std::make_shared<armModel>();
        row->name1 = 14;
        row->selected_arm = armModel::selected_arm1Fire;
        row->bulletReloaded = 50;
        // The weapon row goes in before buildHero(), so the list already holds the weapon when the
        // hero comes to life.
        armList::getInstance()->listArms.push_back(row);
        ground();
        buildHero();
        SceneObject* gunArm = child(playerObject, "gunArm", {0.5f, 0.2f, 0});
        gunArm->setTag("pistol_animation");
        gunArm->addComponent<engine::Animator>()->setController(heroStates());
        child(gunArm, "p1", {1, 0.1f, 0})->setTag("p1");
        SceneObject* barObject = game.createObject("FireBar");
        barObject->setTag("fireBar");
        bar = barObject->addComponent<engine::Image>();
        enemy = game.createObject("enemy");
        for (const LaserName& l : kLasers) {
            // A laser left out also gets no entry in laserObjects, which is why run() can return
            // null for its number.
            if (*l.name == leftOut) continue;
            SceneObject* o = child(playerObject, *l.name);
            auto* c = o->addComponent<CLaserController>();
            // Both enemy fields are filled, so that a later null in either one proves that the
            // switch-off cleared it.
            c->nemicoColpito = enemy;
            c->nemicoColpitoApe = enemy;
            o->addComponent<FinishRecorder>();
            laserObjects[l.number] = o;
        }
        // The hero looks up the laser objects by name at start-up, so they must all exist before
        // this first step.
        game.step(kFrame);
        hero->setTipoArmaSpada();  // the gun in hand
        game.runFrames(40, kFrame);  // past the loop sounds' own warm-up
    }

    // A looping sound of the hero's list, playing.
    engine::AudioSource* playingLoop(const std::string& name) {
        SceneObject* o = game.createObject(name);
        auto* source = o->addComponent<engine::AudioSource>();
        // With this off, the sound can start only through the control's playAudio() below, the
        // same control that the hero's list holds.
        source->playOnAwake = false;
        source->clip = std::make_shared<engine::AudioClip>();
        auto* control = o->addComponent<ControlAudioSource>();
        control->audiSource = source;
        hero->listaLoopLaserSound.push_back(control);
        control->playAudio();
        return source;
    }
    // A laser running, as the enemy side starts it.
    SceneObject* run(int number, const std::string& loop) {
        // The flag comes first because setting it silences every loop in the hero's list. Set
        // after playSoundLaserConNome(), it would stop the loop that had just been started.
        hero->setIsLaserInExecute(true);
        hero->playSoundLaserConNome(loop);
        hero->settaLaserInUse(number);
        // The count() test keeps operator[] from inserting a null entry for a laser that was left
        // out.
        SceneObject* laser = laserObjects.count(number) ? laserObjects[number] : nullptr;
        if (laser) laser->setActive(true);
        return laser;
    }
    // Missiles at a height of 50 or more are not counted. Tests compare the count before and after
    // a release rather than expect a fixed number.
    std::size_t shotsInSight() const {
        std::size_t n = 0;
        for (CollisioneMissile* m : game.findObjectsOfType<CollisioneMissile>())
            if (m->object().position().y < 50) ++n;
        return n;
    }

    engine::Image* bar = nullptr;
    SceneObject* enemy = nullptr;
    std::map<int, SceneObject*> laserObjects;

private:
    // Holds shared pointers, so the saved rows stay alive while the singleton's list is cleared
    // and refilled.
    std::vector<std::shared_ptr<armModel>> savedArms_;
};

TEST_F(Lasers, StartUpFindsTheTenLaserObjectsByName) {
    startLevel();
    const std::pair<SceneObject*, const std::string*> got[] = {
        {hero->get_laser_verde_fisso(), &z_nomi::tag_laser_verde_fisso},
        {hero->get_Laser_Blue_curvo(), &z_nomi::tag_laser_blue_curvo},
        {hero->get_Laser_Rosso_curvo(), &z_nomi::tag_laser_rosso},
        {hero->get_Laser_rosso331(), &z_nomi::tag_laser_rosso331},
        {hero->get_Laser_Blue_rifle(), &z_nomi::tag_laser_blue_rifle},
        {hero->get_Laser_super_viola(), &z_nomi::tag_laser_super_rifle_viola},
        {hero->get_Laser_super_viola_verde(), &z_nomi::tag_laser_super_rifle_viola_verde},
        {hero->get_Laser_fucile(), &z_nomi::tag_laser_fucile},
        {hero->get_Laser_black_double(), &z_nomi::tag_laser_black_double},
        {hero->get_Laser_black_double_2(), &z_nomi::tag_laser_black_double_2},
    };
    for (const auto& [object, name] : got) {
        SCOPED_TRACE(*name);
        // Fatal on purpose: the next line reads the object's name and would dereference null.
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->name(), *name);
    }
}

TEST_F(Lasers, SwitchingOffSkipsAMissingLaserAndSwitchesOffTheRest) {
    // The missing laser is fourth in the table and the running one seventh, so a switch-off that
    // gave up at the gap, going in table order, would leave the running laser on.
    startLevel(z_nomi::tag_laser_rosso331);
    SceneObject* running = run(z_nomi::tag_laser_super_rifle_viola_verde_int, z_nomi::snd_name_laser_blue_sound);
    ASSERT_NE(running, nullptr);
    // The loops are added after run(), since the flag set in there would silence sounds already
    // playing and the later check would prove nothing.
    engine::AudioSource* loop = playingLoop(z_nomi::snd_name_laser_blue_sound);
    // A loop that belongs to another laser: the switch-off has to silence the whole list, not just
    // the sound of the laser that runs.
    engine::AudioSource* lastLoop = playingLoop(z_nomi::snd_name_laser_black_double_2_gun);
    // Starts away from zero, so the empty bar expected below can come only from the switch-off.
    bar->setFillAmount(0.6f);

    EXPECT_FALSE(hero->get_Laser_rosso331());
    hero->deattivaAllLaser();

    EXPECT_FALSE(hero->getIsLaserInExecute());
    for (const LaserName& l : kLasers) {
        if (*l.name == z_nomi::tag_laser_rosso331) continue;
        SCOPED_TRACE(*l.name);
        SceneObject* o = laserObjects[l.number];
        ASSERT_NE(o, nullptr);
        EXPECT_FALSE(o->activeSelf());
        auto* c = o->getComponent<CLaserController>();
        EXPECT_FALSE(c->nemicoColpito);
        EXPECT_FALSE(c->nemicoColpitoApe);
    }
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(lastLoop->isPlaying());
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    // The last laser's number stays readable.
    EXPECT_EQ(hero->getCurrentLaser(), z_nomi::tag_laser_super_rifle_viola_verde_int);
    // Pins the value as well as the constant, so a renumbering shows up here.
    EXPECT_EQ(z_nomi::tag_laser_super_rifle_viola_verde_int, 256);
}

TEST_F(Lasers, ALaserStartSilencesEveryLoopChargeSoundsToo) {
    startLevel();
    engine::AudioSource* charge = playingLoop(z_nomi::snd_name_preparazione_laser);
    engine::AudioSource* bladeCharge = playingLoop(z_nomi::snd_name_preparazione_laser_spada);
    // Not a laser sound at all; it stops too because it is in the hero's list, whatever its name.
    engine::AudioSource* jumpLoop = playingLoop(z_nomi::snd_jump);
    hero->setIsLaserInExecute(true);
    EXPECT_TRUE(hero->getIsLaserInExecute());
    for (engine::AudioSource* s : {charge, bladeCharge, jumpLoop}) {
        SCOPED_TRACE(s->object().name());
        EXPECT_FALSE(s->isPlaying());
    }
}

TEST_F(Lasers, TheLaserLoopStartsByNameOnly) {
    startLevel();
    engine::AudioSource* blue = playingLoop(z_nomi::snd_name_laserLoopBluePistola_gun);
    engine::AudioSource* red = playingLoop(z_nomi::snd_name_laser_rosso_gun);
    // Both loops are playing at this point. The flag stops them both, so the blue one heard
    // afterwards was restarted by its name and the red one was not.
    hero->setIsLaserInExecute(true);
    hero->playSoundLaserConNome(z_nomi::snd_name_laserLoopBluePistola_gun);
    EXPECT_TRUE(blue->isPlaying());
    EXPECT_FALSE(red->isPlaying());
}

TEST_F(Lasers, TheEnemysEndSilencesTheLoopsAfterAFrameOfGameTime) {
    startLevel();
    run(z_nomi::tag_laser_blue_curvo_int, z_nomi::snd_name_laserLoopBluePistola_gun);
    engine::AudioSource* loop = playingLoop(z_nomi::snd_name_laserLoopBluePistola_gun);
    // The loop below gives up after one game second, so a sound that never stops fails the upper
    // bound instead of hanging the test.
    const float from = engine::Time::time();
    hero->stopSoundLaser();
    EXPECT_TRUE(loop->isPlaying());
    while (loop->isPlaying() && engine::Time::time() < from + 1) game.step(kFrame);
    const float waited = engine::Time::time() - from;
    // The wait is 0.05 game seconds but can end only on a frame. A frame lasts 1.25/60, about
    // 0.021, so two frames (0.042) are too few and the third (0.0625) stops the sound, under the
    // upper bound of about 0.071.
    EXPECT_GE(waited, 0.05f - 1e-4f);
    EXPECT_LE(waited, 0.05f + kFrame * 1.25f + 1e-4f);
}

TEST_F(Lasers, ASuperReleaseFinishesTheHeldEnemyOnlyWithTheFinishingLasers) {
    struct Case {
        const char* name;
        int laser;
        bool finishes;
    };
    // Seven lasers finish the enemy; curved blue, red, and violet and green do not. The release
    // fires no shot with any of the ten.
    const Case cases[] = {
        {"fixed green", z_nomi::tag_laser_verde_fisso_int, true},
        {"curved blue", z_nomi::tag_laser_blue_curvo_int, false},
        {"red", z_nomi::tag_laser_rosso_int, false},
        {"red 331", z_nomi::tag_laser_rosso331_int, true},
        {"blue rifle", z_nomi::tag_laser_blue_rifle_int, true},
        {"violet", z_nomi::tag_laser_super_rifle_viola_int, true},
        {"violet and green", z_nomi::tag_laser_super_rifle_viola_verde_int, false},
        {"rifle", z_nomi::tag_laser_fucile_int, true},
        {"black double", z_nomi::tag_laser_black_double_int, true},
        {"black double 2", z_nomi::tag_laser_black_double_2_int, true},
    };
    startLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* laser = run(c.laser, z_nomi::snd_name_laser_blue_sound);
        ASSERT_NE(laser, nullptr);
        auto* recorder = laser->getComponent<FinishRecorder>();
        // The recorder keeps its total for as long as its object lives, so only the difference
        // belongs to this release.
        const int before = recorder->finishes;
        const std::size_t shotsBefore = shotsInSight();
        bar->setFillAmount(1);
        hero->proseguiFireColpoPesante = 1;  // the armed super shot
        hero->attacco();
        game.runFrames(20, kFrame);
        EXPECT_EQ(recorder->finishes - before, c.finishes ? 1 : 0);
        EXPECT_EQ(shotsInSight(), shotsBefore);
        // The release leaves the laser running, so each round has to switch it off itself before
        // the next laser starts.
        EXPECT_TRUE(hero->getIsLaserInExecute());
        hero->deattivaAllLaser();
    }
}

TEST_F(Lasers, ANormalReleaseWhileALaserRunsFiresNothingAndFinishesNothing) {
    startLevel();
    // A super release with this laser does finish the enemy, as the table above shows, so the zero
    // below is due to the release being a normal one.
    SceneObject* laser = run(z_nomi::tag_laser_rosso331_int, z_nomi::snd_name_laser_rosso331_gun);
    const std::size_t before = shotsInSight();
    hero->attacco();
    game.runFrames(20, kFrame);
    EXPECT_EQ(shotsInSight(), before);
    EXPECT_EQ(laser->getComponent<FinishRecorder>()->finishes, 0);
    // Once the laser is off the same release fires.
    hero->deattivaAllLaser();
    hero->attacco();
    game.runFrames(20, kFrame);
    // Proves that the hero was able to shoot all along; without it, the unchanged count above
    // could also mean a gun that never fires.
    EXPECT_GT(shotsInSight(), before);
}

TEST_F(Lasers, AWeaponChangeWhileALaserRunsSwitchesItOffAndSilencesItsLoop) {
    startLevel();
    SceneObject* laser = run(z_nomi::tag_laser_blue_curvo_int, z_nomi::snd_name_laserLoopBluePistola_gun);
    engine::AudioSource* loop = playingLoop(z_nomi::snd_name_laserLoopBluePistola_gun);
    hero->ChangeFireOnClicl();
    EXPECT_FALSE(laser->activeSelf());
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_FALSE(hero->getIsLaserInExecute());
    // The weapon change ends the laser but keeps its number, just as a direct switch-off does.
    EXPECT_EQ(hero->getCurrentLaser(), z_nomi::tag_laser_blue_curvo_int);
}

TEST_F(Lasers, ACloseRangeReleaseBlocksFireOnlyWithTheClosingMarker) {
    startLevel();
    SceneObject* plain = child(playerObject, "plainLaser");
    plain->setActive(false);
    // The result tells whether fire gets blocked, not whether the laser was released: the object
    // is switched on in both halves of this test.
    EXPECT_FALSE(hero->isSganciaSuperColpoLaser("", 0.5f, plain));
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_FALSE(hero->isStopFire);

    SceneObject* closing = child(playerObject, "closingLaser");
    // This component is the only difference from the plain laser, so it alone decides that fire is
    // blocked.
    closing->addComponent<z_z_close_laser>();
    closing->setActive(false);
    EXPECT_TRUE(hero->isSganciaSuperColpoLaser("", 0.5f, closing));
    EXPECT_TRUE(closing->activeSelf());
    EXPECT_TRUE(hero->isStopFire);
    // Nothing here clears the flag; it has to fall by itself once the 0.5 game seconds passed in
    // are over. The loop stops after 2 seconds at the latest, and the last check then catches a
    // flag that is still set.
    const float from = engine::Time::time();
    while (hero->isStopFire && engine::Time::time() < from + 2) game.step(kFrame);
    EXPECT_GE(engine::Time::time() - from, 0.5f - 1e-4f);
    EXPECT_FALSE(hero->isStopFire);
}

}  // namespace
