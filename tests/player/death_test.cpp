// The hero's death, the restart panels, the checkpoint restart and the death advert.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/adverts.h"
#include "engine/camera.h"
#include "engine/content.h"
#include "engine/files.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "shell/PubblicitaController.h"
#include "shell/RestartByVideoJsonModel.h"
#include "shell/save/Save_Load.h"
#include "shell/ui/RestartByVideoList.h"
#include "shell/ui/RestartByVideoScript.h"
#include "HeroScene.h"
#include "weapons/armList.h"
#include "world/RespawnControl.h"
#include "world/camera/SmoothCameraFollow.h"

using namespace herotest;
using engine::Text;

namespace {

namespace fs = std::filesystem;

// One name serves three ends: the scene file that SceneFolder writes, the load in buildLevel, and
// the level name that restart records are compared with.
constexpr const char* kScene = "Livello_prova";
// The place where the mover is expected after an ordinary death, far along z from the level.
const Vector3 kParked{0, 0, -1000};

// A content folder holding one empty level scene, so that a test can load
// the level and see it reloaded.
class SceneFolder {
public:
    // The process id keeps parallel test processes apart, and the static counter keeps apart the
    // fixtures made one after another in the same process.
    SceneFolder() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() / ("death_tests_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        // Process ids are reused, so a folder left behind by an earlier run may already carry this
        // name.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anything can load it.
        std::ofstream(dir_ / "scenes" / (std::string(kScene) + ".json")) << R"({"objects": []})";
        engine::Content::setDirectory(dir_);
    }
    // The content directory is unset before its folder goes. The error_code overload keeps a
    // failed removal from throwing out of a destructor.
    ~SceneFolder() {
        engine::Content::setDirectory({});
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path dir_;
};

// The file name is appended as plain text, so a separator has to come from one of the two strings.
fs::path mainSaveFile() { return fs::path(engine::Files::persistentDataPath() + Save_Load::getInstance()->fileName); }

// The wallet as the main save file holds it; nothing when there is no file.
std::optional<MoneyScript::Coins> savedWallet() {
    // Without this check a missing file could not be told from a file holding an odd wallet;
    // callers compare the optional directly, so a missing save fails the comparison.
    if (!fs::exists(mainSaveFile())) return std::nullopt;
    MoneyScript* wallet = MoneyScript::getInstance();
    // Load writes into the one live wallet, so its amounts are set aside here and put back below.
    // The caller sees no change.
    const MoneyScript::Coins live = wallet->getMyMoneyArray();
    // No test uses a negative amount, so a coin that Load leaves untouched reads as -1 instead of
    // passing for the live value.
    wallet->conis_whyte = wallet->coins_blue = wallet->coins_red = -1;
    Save_Load::getInstance()->Load();
    const MoneyScript::Coins saved = wallet->getMyMoneyArray();
    wallet->conis_whyte = live[0];
    wallet->coins_blue = live[1];
    wallet->coins_red = live[2];
    return saved;
}

// The array order is white, blue, red, the same as in getMyMoneyArray and in the checkpoint
// prices.
void setWallet(MoneyScript::Coins c) {
    MoneyScript* wallet = MoneyScript::getInstance();
    wallet->conis_whyte = c[0];
    wallet->coins_blue = c[1];
    wallet->coins_red = c[2];
}

std::string storedRecord() { return zStaticUtils::getSharedPreferencesString(z_nomi::restartVideoPosition); }

// A level in a named scene: ground, the heads-up coin counters, a main camera
// with the follow component, the plain restart panel and the death burst.
// Tests add their own level objects, then start the hero.
class Death : public HeroScene {
protected:
    void SetUp() override { buildLevel(); }
    // The weapon catalogue is a singleton that outlives the test, and startHero fills it only when
    // it is empty.
    void TearDown() override { armList::getInstance()->listArms.clear(); }

    // Builds into world, not game, so that a test can point world at a Game of its own and call
    // this again. Each call also overwrites the fixture's object pointers.
    void buildLevel() {
        world->module<engine::SceneManager>().load(kScene);
        // This frame runs before any level object is made, so a scene change that takes effect on
        // the next frame cannot sweep them away.
        world->step(kFrame);
        ground();
        SceneObject* canvas = world->createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        white = child(canvas, "Text")->addComponent<Text>();
        blue = world->createObject("Text_blue")->addComponent<Text>();
        red = world->createObject("Text_red")->addComponent<Text>();
        SceneObject* cam = world->createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<engine::Camera>();
        follow = cam->addComponent<SmoothCameraFollow>();
        plainPanel = world->createObject("restartGamePanel");
        // Starts closed, so that finding it active later means the death opened it.
        plainPanel->setActive(false);
        deathBurst = world->createTemplate("deathBurst");
    }

    // The hero starts and lands; the effect list and the weapon catalogue
    // are filled so that the burst can be placed and the save written.
    void startHero() {
        // Objects that the hero looks up by name, such as LoadingScene or RespawnControl, must
        // exist before this call; the tests that need them check the found reference afterwards.
        buildHero();
        hero->restartGamePanel = plainPanel;
        hero->esplisioneGo = deathBurst;
        settle();
        auto effects = zStaticUtils::getListEsplosioniProiettili();
        // The death takes its burst from index 13, so the list needs 14 entries, burst0 to
        // burst13. Counting from the current size tops up a shorter list and leaves a full one
        // alone.
        for (int i = static_cast<int>(effects->size()); i < 14; ++i)
            effects->emplace_back(world->createTemplate("burst" + std::to_string(i)));
        // Filling only an empty catalogue keeps a repeated call from listing the weapons twice.
        if (armList::getInstance()->listArms.empty()) armList::getInstance()->inizializzaLista();
    }

    // Takes text and not numbers, so that a test can also show counters that do not parse.
    void showCoins(const char* w, const char* b, const char* r) {
        white->text = w;
        blue->text = b;
        red->text = r;
    }

    // Frames until that much game time has passed (at most 10 s of real time).
    void runGameSeconds(double seconds) {
        // The target is in game time, which runs faster or slower with the time scale. At 1.5, for
        // example, 1.5 game seconds pass in one real second.
        const double until = game.time() + seconds;
        // Once the death has frozen the game, time() no longer advances and only the frame limit
        // ends this loop.
        for (int i = 0; i < 600 && game.time() < until; ++i) game.step(kFrame);
    }

    // A checkpoint object at x with its tag and price.
    RestartByVideoScript* checkpointAt(const std::string& name, Vector3 at, int tag, std::vector<int> price) {
        SceneObject* o = world->createObject(name);
        o->setPosition(at);
        auto* c = o->addComponent<RestartByVideoScript>();
        c->tag_restart = tag;
        // The three prices are in the order white, blue, red, as texts() returns them.
        c->costoRipartenza = std::move(price);
        return c;
    }

    // The checkpoint restart panel under "Canvas", inactive, with its three price texts.
    RestartByVideoList* checkpointPanel() {
        // The panel hangs under the Canvas made by buildLevel, so the level must be built first.
        SceneObject* panel = child(SceneObject::find("Canvas"), "PanelRestartPosition");
        auto* list = panel->addComponent<RestartByVideoList>();
        list->textCoinsWhite = child(panel, "prezzoBianco")->addComponent<Text>();
        list->textCoinsBlue = child(panel, "prezzoBlu")->addComponent<Text>();
        list->textCoinsRed = child(panel, "prezzoRosso")->addComponent<Text>();
        list->bottoneVideo = child(panel, "bottoneVideo");
        // Closed only after its fields are set; a test that finds it active knows that
        // showRestartPanel or the test itself opened it.
        panel->setActive(false);
        return list;
    }

    static std::vector<std::string> texts(const RestartByVideoList& list) {
        return {list.textCoinsWhite->text, list.textCoinsBlue->text, list.textCoinsRed->text};
    }

    // As a member it is constructed before SetUp runs, so the content folder is in place when
    // buildLevel loads the scene.
    SceneFolder scenes;
    // These pointers do not own their objects. They belong to the world that buildLevel last
    // filled and are stale once that scene is reloaded or its Game is gone.
    Text* white = nullptr;
    Text* blue = nullptr;
    Text* red = nullptr;
    SmoothCameraFollow* follow = nullptr;
    SceneObject* plainPanel = nullptr;
    SceneObject* deathBurst = nullptr;
};

}  // namespace

// Checks the death in two stages: what DistruggiPlayer has done by the time it returns, with no
// frame run in between, and the freeze that follows later in game time.
TEST_F(Death, ParksTheHeroRunsFastThenFreezesAndOpensThePlainPanel) {
    startHero();
    showCoins("120", "7", "3");
    // Both places are noted before the death, because the death itself moves the body and the
    // mover.
    const Vector3 heroAt = playerObject->position();
    const float bodyZ = body->position().z;

    hero->DistruggiPlayer();

    EXPECT_EQ(moverObject->position(), kParked);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.5f);
    EXPECT_TRUE(hero->getIsPlayerDead());
    EXPECT_TRUE(hero->disableInput);
    EXPECT_TRUE(follow->lockCamera);
    EXPECT_EQ(MoneyScript::getInstance()->getMyMoneyArray(), (MoneyScript::Coins{120, 7, 3}));
    // The save happens within the same call, after the counters have reached the wallet, so the
    // file already holds the new amounts.
    EXPECT_EQ(savedWallet(), (MoneyScript::Coins{120, 7, 3}));
    EXPECT_TRUE(plainPanel->activeSelf());

    // Vanished and exploded: shadow off, body pushed out of view, both bursts placed.
    EXPECT_FALSE(shadow->activeSelf());
    // The body is shifted by 250 from its own z, not set to a fixed depth, hence the comparison
    // with the noted value.
    EXPECT_FLOAT_EQ(body->position().z, bodyZ + 250);
    // Instances carry the template's name plus "(Clone)". This burst is put at z 0, while the
    // hero's own explosion below keeps the hero's full position.
    SceneObject* burst = SceneObject::find("burst13(Clone)");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->position(), (Vector3{heroAt.x, heroAt.y, 0}));
    SceneObject* explosion = SceneObject::find("deathBurst(Clone)");
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->position(), heroAt);

    // Brackets the freeze between 1.15 and 1.25 game seconds after death. At scale 1.5 that is
    // roughly 0.77 to 0.83 real seconds.
    runGameSeconds(1.15);
    EXPECT_FLOAT_EQ(game.timeScale(), 1.5f);
    EXPECT_FALSE(hero->isEnterStopTime);
    runGameSeconds(0.1);
    EXPECT_FLOAT_EQ(game.timeScale(), 0);
    EXPECT_TRUE(hero->isEnterStopTime);
}

TEST_F(Death, ASecondDeathOnlySavesTheCoinsAgain) {
    startHero();
    showCoins("120", "7", "3");
    hero->DistruggiPlayer();
    // The visible results of the first death are undone here while the hero's own flags stay set,
    // so anything the second call repeated would show up below.
    plainPanel->setActive(false);
    game.setTimeScale(1);
    moverObject->setPosition({3, 3, 0});
    showCoins("5", "0", "0");

    hero->DistruggiPlayer();

    EXPECT_EQ(moverObject->position(), (Vector3{3, 3, 0}));
    EXPECT_FLOAT_EQ(game.timeScale(), 1);
    EXPECT_FALSE(plainPanel->activeSelf());
    EXPECT_EQ(MoneyScript::getInstance()->getMyMoneyArray(), (MoneyScript::Coins{5, 0, 0}));
    EXPECT_EQ(savedWallet(), (MoneyScript::Coins{5, 0, 0}));
}

// Immortality drops the parking, the speed-up and the hero's own explosion, but the hiding, the
// listed burst, the save, the panel and the later freeze all remain.
TEST_F(Death, AnImmortalHeroIsHiddenButNotMovedAwayAndTheTimeScaleStays) {
    startHero();
    hero->isImmortality = true;
    showCoins("9", "8", "7");
    const Vector3 moverAt = moverObject->position();

    hero->DistruggiPlayer();

    EXPECT_EQ(moverObject->position(), moverAt);
    // An ordinary death would have set 1.5 here.
    EXPECT_FLOAT_EQ(game.timeScale(), 1.25f);
    EXPECT_EQ(SceneObject::find("deathBurst(Clone)"), nullptr);
    EXPECT_NE(SceneObject::find("burst13(Clone)"), nullptr);
    EXPECT_FALSE(shadow->activeSelf());
    EXPECT_TRUE(hero->disableInput);
    EXPECT_TRUE(plainPanel->activeSelf());
    EXPECT_EQ(savedWallet(), (MoneyScript::Coins{9, 8, 7}));

    runGameSeconds(1.25);
    EXPECT_FLOAT_EQ(game.timeScale(), 0);  // the freeze still comes
}

// Calls salvaCoins directly. One counter that is missing or not a whole number in range must leave
// all three wallet amounts as they were, so the values have to be read before the first is stored.
TEST_F(Death, CoinCountersAreTakenAllThreeOrNotAtAll) {
    struct Case {
        const char* name;
        const char* w;
        const char* b;
        const char* r;
        bool blueMissing;
        MoneyScript::Coins wallet;
        bool error;
    };
    // Each amount differs from the readable counters in the failing rows, so a wallet updated only
    // in part cannot pass for an untouched one. In the second row a stored white 12 would replace
    // the 40.
    const MoneyScript::Coins before{40, 4, 1};
    const Case cases[] = {
        {"whole numbers with blanks and signs", " 8 ", "+0", "2", false, {8, 0, 2}, false},
        {"blue is not a number", "12", "x", "3", false, before, true},
        {"red is empty", "12", "5", "", false, before, true},
        {"white is a fraction", "1.5", "2", "3", false, before, true},
        {"white is too large", "99999999999", "2", "3", false, before, true},
        {"blue counter missing", "12", "5", "3", true, before, true},
    };
    startHero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise an error logged by an earlier row would count for this one.
        engine::Log::clear();
        setWallet(before);
        // With the old file gone, a saved wallet can only come from this row's call.
        fs::remove(mainSaveFile());
        // Assigned in every row, so the counter removed in one row would be back for a row added
        // after it.
        hero->textCoinsBlue = c.blueMissing ? nullptr : blue;
        showCoins(c.w, c.b, c.r);

        hero->salvaCoins();

        EXPECT_EQ(MoneyScript::getInstance()->getMyMoneyArray(), c.wallet);
        EXPECT_EQ(engine::Log::contains("salvaCoins"), c.error);
        EXPECT_EQ(savedWallet(), c.wallet);  // the save runs in every case
        // DistruggiPlayer is not called in this test, so the dead flag is already true after
        // salvaCoins alone.
        EXPECT_TRUE(hero->getIsPlayerDead());
    }
}

// With the loading screen up, the delayed step sets the scale to 1.5 instead of 0 and leaves
// isEnterStopTime false, but it still saves.
TEST_F(Death, TheFreezeWhileTheLoadingScreenIsUpRunsOnAtOneAndAHalf) {
    SceneObject* loading = world->createObject("LoadingScene");
    startHero();
    ASSERT_EQ(hero->loadingScene.get(), loading);
    hero->DistruggiPlayer();
    // The death has just set 1.5 itself. Going back to 1 makes the 1.5 found later proof that the
    // delayed step ran.
    game.setTimeScale(1);
    // The death has already saved once, so the file is removed to show the second save.
    fs::remove(mainSaveFile());

    // Long enough to pass the point, between 1.15 and 1.25 game seconds, at which the freeze
    // falls.
    runGameSeconds(1.3);

    EXPECT_FLOAT_EQ(game.timeScale(), 1.5f);
    EXPECT_FALSE(hero->isEnterStopTime);
    EXPECT_TRUE(fs::exists(mainSaveFile()));
}

// Two questions are kept apart: a passed checkpoint decides which panel opens, and the open tag
// decides whose price it shows.
TEST_F(Death, PanelChoiceFollowsTheNearestPassedCheckpoint) {
    RestartByVideoList* list = checkpointPanel();
    SceneObject* control = world->createObject("RespawnControl");
    auto* points = control->addComponent<RespawnControl>();
    RestartByVideoScript* a = checkpointAt("checkpointA", {}, 2, {10, 20, 30});
    RestartByVideoScript* b = checkpointAt("checkpointB", {}, 3, {1, 2, 3});
    points->respawn1 = &a->object();
    points->respawn2 = &b->object();
    // The price is looked up by tag in this list, while the respawn slots above serve to find the
    // passed checkpoint.
    list->listaRestartingLevelPosition = {&a->object(), &b->object()};
    startHero();
    ASSERT_EQ(hero->respControl.get(), points);
    const float x = playerObject->position().x;

    struct Case {
        const char* name;
        float ax, bx;
        int openTag;
        bool runner;
        bool checkpointPanelOpens;
        std::vector<std::string> price;
    };
    // With A at -5 and B at +20 only A is passed. Open tag 3 belongs to B, so B's 1, 2, 3 is
    // shown; tag 9 belongs to neither, so A's 10, 20, 30 is shown. A runner level gets the plain
    // panel even with A passed.
    const Case cases[] = {
        {"the open checkpoint's price over the passed one's", -5, 20, 3, false, true, {"1", "2", "3"}},
        {"no checkpoint open: the passed one's price", -5, 20, 9, false, true, {"10", "20", "30"}},
        {"none passed", 5, 20, 3, false, false, {"", "", ""}},
        {"runner level", -5, 20, 3, true, false, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->object().setPosition({x + c.ax, 1, 0});
        b->object().setPosition({x + c.bx, 1, 0});
        list->tag_pannello_aperto = c.openTag;
        mover->isRunnerGame = c.runner;
        // Emptied so that the rows opening the plain panel also prove that no price was written.
        for (Text* t : {list->textCoinsWhite.get(), list->textCoinsBlue.get(), list->textCoinsRed.get()}) t->text = "";
        list->object().setActive(false);
        plainPanel->setActive(false);
        // The flag is once per life, so each row clears it to let the panel open again.
        hero->isOpenPanel = false;

        hero->showRestartPanel();

        EXPECT_EQ(list->object().activeSelf(), c.checkpointPanelOpens);
        EXPECT_EQ(plainPanel->activeSelf(), !c.checkpointPanelOpens);
        EXPECT_EQ(texts(*list), c.price);
    }
}

TEST_F(Death, RespawnPointsNearestOfThoseThePlayerHasPassed) {
    startHero();
    auto* points = world->createObject("RespawnControl")->addComponent<RespawnControl>();
    // Gives the eight separate fields an index, so that the rows can name a slot by number and the
    // loop can clear them all.
    engine::Ref<SceneObject>* slots[] = {&points->respawn1, &points->respawn2, &points->respawn3, &points->respawn4,
                                         &points->respawn5, &points->respawn6, &points->respawn7, &points->respawn8};
    const Vector3 at = playerObject->position();

    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> slotAndX;  // slot index 0..7, x offset from the hero
        int expected;                                  // slot index, or -1 for none
    };
    // In the third row slot 2 is closest at +1 but lies ahead, so slot 1 at -2 wins over slot 0 at
    // -8. An offset of 0 still counts as passed.
    const Case cases[] = {
        {"no point set", {}, -1},
        {"every point ahead", {{0, 1}, {1, 5}}, -1},
        {"the nearest of those passed", {{0, -8}, {1, -2}, {2, 1}}, 1},
        {"level with the hero counts as passed", {{0, -3}, {1, 0}}, 1},
        {"unset slots are skipped", {{4, -4}, {7, -6}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points from earlier rows stay in the world, so clearing the slots is what takes them out
        // of the choice.
        for (auto* s : slots) *s = nullptr;
        std::vector<SceneObject*> made(8, nullptr);
        for (auto [slot, dx] : c.slotAndX) {
            made[slot] = world->createObject("respawn");
            made[slot]->setPosition({at.x + dx, at.y, at.z});
            *slots[slot] = made[slot];
        }
        // When no point qualifies the result is null, which callers have to expect.
        EXPECT_EQ(points->getPosizionePiuVicina(), c.expected < 0 ? nullptr : made[c.expected]);
    }
}

TEST_F(Death, CheckpointRestartStoresTheRecordAndReloadsTheLevelThreeSecondsLater) {
    SceneObject* loading = world->createObject("LoadingScene");
    SceneObject* control = world->createObject("RespawnControl");
    auto* points = control->addComponent<RespawnControl>();
    RestartByVideoScript* passed = checkpointAt("checkpoint", {}, 7, {0, 0, 0});
    points->respawn1 = &passed->object();
    startHero();
    // The restart must show the loading screen again, so it is hidden first.
    loading->setActive(false);
    // Only x decides whether the point is passed, here 3 behind the hero. The shifts in y and z
    // show that the record takes the checkpoint's full position.
    passed->object().setPosition(playerObject->position() + Vector3{-3, 4, 1.5f});

    struct Case {
        const char* name;
        bool withControl;
        Vector3 position;
        int tag;
    };
    // Built after the checkpoint has been moved, because the second row copies its position at
    // this point.
    const Case cases[] = {
        {"as asked without a checkpoint control", false, {10, 2, 0}, 4},
        {"the passed checkpoint's place and tag", true, passed->object().position(), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hero->respControl = c.withControl ? points : nullptr;
        game.setTimeScale(0);  // the death freeze

        // Both rows ask for the same place and tag; with a checkpoint control these arguments give
        // way to the passed checkpoint's own.
        hero->ripristinaPlayerAfterRespawn({10, 2, 0}, 4);

        const auto record = RestartByVideoJsonModel::loadFromString(storedRecord());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->LivelloName(), kScene);
        EXPECT_EQ(record->PosizionePlayerRipartenza(), c.position);
        EXPECT_EQ(record->Tag_restart(), c.tag);
        EXPECT_EQ(hero->currentLevel, kScene);
        // The clock has to run again, since the reload waits in game time and would never come due
        // at scale 0.
        EXPECT_FLOAT_EQ(game.timeScale(), 1);
        EXPECT_TRUE(loading->activeSelf());
    }

    // No frame ran between the two rows, so both restarts start their wait at the same moment. The
    // hero is still there at 2.9 seconds and the reload comes due by 3.1.
    runGameSeconds(2.9);
    EXPECT_EQ(SceneObject::find("Player"), playerObject);
    runGameSeconds(0.2);
    game.runFrames(2, kFrame);
    // The scene file lists no objects, so after the reload no hero is left, and the fixture's
    // pointers into the old level must not be used any more.
    EXPECT_EQ(SceneObject::find("Player"), nullptr);  // the level was loaded again
    EXPECT_EQ(game.module<engine::SceneManager>().activeSceneName(), kScene);
}

TEST_F(Death, CheckpointRestoreAtTheMoversStart) {
    struct Case {
        const char* name;
        std::string stored;
        bool moved;
        std::string storedAfter;
        const char* gemsAfter;
    };
    // The stored z of 5 is there to show that the restore does not take it over.
    RestartByVideoJsonModel here;
    here.LivelloName(kScene);
    here.PosizionePlayerRipartenza({10, 2, 5});
    here.Tag_restart(3);
    // A full copy that differs only in the level name, so the name alone decides whether the
    // record is used.
    RestartByVideoJsonModel elsewhere = here;
    elsewhere.LivelloName("Lava");
    const Case cases[] = {
        {"a record of this level", here.SaveToString(), true, "", "true"},
        {"a record of another level is left", elsewhere.SaveToString(), false, elsewhere.SaveToString(), "true"},
        {"no record: a fresh level forgets the gems", "", false, "", "false"},
        {"not a record", "Default value", false, "Default value", "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder folder;
        // The restore happens once, when the mover starts, so each row needs a Game and a level of
        // its own.
        engine::Game local;
        declareTags(local);
        // The build helpers work on world. It must point back at game before local is destroyed at
        // the end of the row.
        world = &local;
        buildLevel();
        for (const std::string* key : {&z_nomi::isDiamante1Preso, &z_nomi::isDiamante2Preso, &z_nomi::isDiamante3Preso})
            engine::Prefs::setString(*key, "true");
        // Stored before the hero is built and stepped, because the mover reads the record as it
        // starts.
        zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, c.stored);
        buildHero();
        local.step(kFrame);

        const Vector3 at = moverObject->position();
        if (c.moved) {
            // The restored x is the stored 10 plus 6, y stays close to the stored 2, and z becomes
            // 0 whatever was stored.
            EXPECT_FLOAT_EQ(at.x, 16);
            EXPECT_NEAR(at.y, 2, 0.1f);
            EXPECT_FLOAT_EQ(at.z, 0);
            // Only a restored start schedules this call.
            EXPECT_TRUE(mover->isInvoking("settaDiamanti"));
        } else {
            EXPECT_NEAR(at.x, 0, 0.01f);
            EXPECT_FALSE(mover->isInvoking("settaDiamanti"));
        }
        // A record that was used is emptied, so it cannot apply to a later start; a record of
        // another level and unreadable text stay as they were.
        EXPECT_EQ(storedRecord(), c.storedAfter);
        for (const std::string* key : {&z_nomi::isDiamante1Preso, &z_nomi::isDiamante2Preso, &z_nomi::isDiamante3Preso})
            EXPECT_EQ(engine::Prefs::getString(*key), c.gemsAfter) << *key;
        world = &game;
    }
}

// The price is 10 white, taken from the wallet's total value and given back as coins.
TEST_F(Death, PayingTheCheckpointWithCoins) {
    RestartByVideoList* list = checkpointPanel();
    SceneObject* notEnough = child(&list->object(), "panelNonAbbastanzaMonete");
    RestartByVideoScript* checkpoint = checkpointAt("checkpoint", {50, 1, 0}, 5, {10, 0, 0});
    list->listaRestartingLevelPosition = {&checkpoint->object()};
    startHero();
    list->object().setActive(true);
    list->tag_pannello_aperto = 5;

    struct Case {
        MoneyScript::Coins wallet;
        MoneyScript::Coins after;
        bool bought;
    };
    // The amounts fit a blue worth 10 white and a red worth 100. From 5 white and 1 blue, 15 less
    // 10 leaves 5 white; from 1 red, 100 less 10 leaves 90, which is 9 blue.
    const Case cases[] = {
        {{5, 1, 0}, {5, 0, 0}, true},
        {{0, 0, 1}, {0, 9, 0}, true},
        {{10, 0, 0}, {0, 0, 0}, true},  // exactly the price is enough
        {{9, 0, 0}, {9, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wallet " << c.wallet[0] << "," << c.wallet[1] << "," << c.wallet[2]);
        setWallet(c.wallet);
        // A purchase sets this flag, closes the panel and writes both record and save, so all of
        // that is undone before each row.
        checkpoint->isEnableRestart = false;
        notEnough->setActive(false);
        list->object().setActive(true);
        zStaticUtils::setSharedPreferencesString(z_nomi::restartVideoPosition, "");
        fs::remove(mainSaveFile());

        list->bottoneCoinsPremutoEUsatiCoins();

        EXPECT_EQ(MoneyScript::getInstance()->getMyMoneyArray(), c.after);
        EXPECT_EQ(list->textCoinsWhite.get(), white);  // the heads-up texts are taken over
        // The panel's text fields now point at the heads-up counters, so this reads the coins left
        // on screen and not the price.
        EXPECT_EQ(texts(*list), (std::vector<std::string>{std::to_string(c.after[0]), std::to_string(c.after[1]),
                                                          std::to_string(c.after[2])}));
        EXPECT_EQ(checkpoint->isEnableRestart, c.bought);
        EXPECT_EQ(notEnough->activeSelf(), !c.bought);
        EXPECT_EQ(list->object().activeSelf(), !c.bought);
        // A refused purchase must leave no record, or the next level start would restore a
        // checkpoint that was not paid for.
        EXPECT_EQ(storedRecord().empty(), !c.bought);
        if (c.bought) {
            EXPECT_EQ(savedWallet(), c.after);
        }
    }
}

TEST_F(Death, DeathAdvertCountsDeathsAndAFinishedVideoResetsTheCounter) {
    // The scripted player notes each placement shown and hands out the results queued in it, so no
    // real advert is needed.
    auto& video = engine::Adverts::installRewardedVideo<engine::ScriptedRewardedVideo>();
    SceneObject* advertObject = world->createObject("PubblicitaController");
    auto* adverts = advertObject->addComponent<PubblicitaController>();
    // Reads the stored value afresh at each call, since the counter lives in the preferences.
    const auto remaining = [] { return zStaticUtils::getValueFromSharedPreferencesInt(PubblicitaController::shared_numeroMortiRimaste); };
    startHero();

    // First launch: found 0.1 s after start, hidden, counter set up, no video.
    EXPECT_EQ(hero->pubController.get(), adverts);
    EXPECT_FALSE(advertObject->activeSelf());
    EXPECT_TRUE(zStaticUtils::getValueFromSharedPreferencesBool(PubblicitaController::shared_isFirstLauncApplication));
    EXPECT_EQ(remaining(), 6);
    EXPECT_TRUE(video.shownPlacements.empty());

    hero->showRestartPanel();  // an opened panel counts one death
    EXPECT_EQ(remaining(), 5);
    // Six more deaths from a counter of 5 would reach -1 without the lower limit.
    for (int i = 0; i < 6; ++i) adverts->incrementaPubblictaMorte();
    EXPECT_EQ(remaining(), 0);  // never below 0

    // Run out: the next level start asks for a video 5 s later.
    advertObject->setActive(true);
    // With true the request waits 5 seconds; with false, as further down, the video is shown
    // within two frames.
    adverts->verificaPubblicta(true);
    runGameSeconds(4.9);
    EXPECT_TRUE(video.shownPlacements.empty());
    runGameSeconds(0.2);
    game.step(kFrame);  // the result arrives on a following frame
    ASSERT_EQ(video.shownPlacements.size(), 1u);
    // No result was queued for this video and it counts as finished, which puts the counter back
    // to its full 6.
    EXPECT_EQ(remaining(), 6);
    EXPECT_EQ(adverts->getCurrentMaxMorti(), 6);
    EXPECT_FALSE(advertObject->activeSelf());

    // A skipped video leaves the counter run out.
    video.results.push_back(engine::ShowResult::Skipped);
    // The finished video has just refilled the counter, so it is run out again by hand; a wrong
    // reset after the skip would read 6.
    zStaticUtils::setValueFromSharedPreferencesInt(PubblicitaController::shared_numeroMortiRimaste, 0);
    adverts->verificaPubblicta(false);
    game.runFrames(2, kFrame);
    EXPECT_EQ(video.shownPlacements.size(), 2u);
    EXPECT_EQ(remaining(), 0);
}

TEST(RestartRecord, WritesTheJsonTextAndReadsItBack) {
    RestartByVideoJsonModel r;
    r.LivelloName("Lava");
    r.Tag_restart(3);
    r.PosizionePlayerRipartenza({1.5f, -2, 0});
    const std::string text = r.SaveToString();
    // The exact text is compared, so member order and number format are part of the stored form:
    // whole floats keep a decimal, as in -2.0.
    EXPECT_EQ(text, R"({"livelloName":"Lava","tag_restart":3,"posizionePlayerRipartenza":{"x":1.5,"y":-2.0,"z":0.0}})");
    const auto back = RestartByVideoJsonModel::loadFromString(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, r);
}

TEST(RestartRecord, TextsThatAreNotARecordFailToParse) {
    // Covers plain text, empty text, an array at the top, members of the wrong type at both
    // levels, and an object cut off before its closing brace.
    for (const char* text : {"Default value", "", "[1,2]", "{\"tag_restart\":\"three\"}",
                             "{\"posizionePlayerRipartenza\":[1,2,3]}", "{\"posizionePlayerRipartenza\":{\"x\":\"a\"}}",
                             "{\"livelloName\":\"Lava\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(RestartByVideoJsonModel::loadFromString(text));
    }
    // Members the text lacks keep their defaults.
    const auto partial = RestartByVideoJsonModel::loadFromString(R"({"livelloName":"Lava"})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->Tag_restart(), 0);
    EXPECT_EQ(partial->PosizionePlayerRipartenza(), (Vector3{0, 0, 0}));
}

// A level whose effect list lacks the hero's burst (the demo's has none) still
// moves the body away and opens the panel at the moment of death.
TEST_F(Death, AMissingBurstIsSkippedAndTheRestOfTheDeathGoesOn) {
    startHero();
    const float bodyZ = body->position().z;
    auto effects = zStaticUtils::getListEsplosioniProiettili();
    struct Case {
        const char* name;
        std::size_t effects;
    };
    // The burst sits at index 13, so a list of 13 entries ends just before it.
    const Case cases[] = {{"no effects at all", 0}, {"one short of the burst", 13}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            // A second life in the same scene: the once-per-life flags back to their start.
            hero->isExplosionPlayer = hero->isEsplosioneAvvenuta = hero->isOpenPanel = false;
            plainPanel->setActive(false);
            shadow->setActive(true);
            // The death adds 250 to the current z, so without this step the second row would find
            // the body at bodyZ + 500.
            body->setPosition({body->position().x, body->position().y, bodyZ});
        }
        first = false;
        // The first row empties the shared list, so the second row grows it again with default
        // entries. Only the size matters here, as the wanted index is still out of range.
        effects->resize(c.effects);

        hero->DistruggiPlayer();

        EXPECT_TRUE(plainPanel->activeSelf());
        EXPECT_FALSE(shadow->activeSelf());
        EXPECT_FLOAT_EQ(body->position().z, bodyZ + 250);
        EXPECT_EQ(SceneObject::find("burst13(Clone)"), nullptr);
        EXPECT_EQ(moverObject->position(), kParked);
    }
}

// The panel and the checkpoint restart choose by the place of death, not by
// where the parked mover later pulls the body.
TEST_F(Death, TheCheckpointChoiceUsesWhereTheHeroDied) {
    RestartByVideoList* list = checkpointPanel();
    auto* points = world->createObject("RespawnControl")->addComponent<RespawnControl>();
    RestartByVideoScript* checkpoint = checkpointAt("checkpoint", {}, 5, {4, 0, 0});
    points->respawn1 = &checkpoint->object();
    list->listaRestartingLevelPosition = {&checkpoint->object()};
    startHero();
    ASSERT_EQ(hero->respControl.get(), points);
    // Taken after the hero has landed, and reused to place both the checkpoint and the hero in
    // each row.
    const Vector3 diedAt = playerObject->position();

    struct Case {
        const char* name;
        float checkpointDx;  // from the place of death
        bool checkpointPanel;
        int storedTag;
    };
    const Case cases[] = {
        {"passed before dying", -6, true, 5},
        {"still ahead when dying", 6, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checkpoint->object().setPosition(diedAt + Vector3{c.checkpointDx, 0, 0});
        // Each row dies at the same place, so the first death's place holds for both.
        hero->isExplosionPlayer = hero->isEsplosioneAvvenuta = hero->isOpenPanel = false;
        // The previous row left the body at x -40, so it is put back before dying again.
        playerObject->setPosition(diedAt);
        list->object().setActive(false);
        plainPanel->setActive(false);

        hero->DistruggiPlayer();
        EXPECT_EQ(list->object().activeSelf(), c.checkpointPanel);
        EXPECT_EQ(plainPanel->activeSelf(), !c.checkpointPanel);

        // The body follows the parked mover to x 0 or so, far behind the checkpoint.
        playerObject->setPosition({-40, 1, 0});
        hero->isOpenPanel = false;
        list->object().setActive(false);
        plainPanel->setActive(false);
        // Judged from x -40, a checkpoint 6 before the place of death would lie ahead and the
        // plain panel would open; the same choice as before shows that the place of death was
        // kept.
        hero->showRestartPanel();
        EXPECT_EQ(list->object().activeSelf(), c.checkpointPanel);

        // Tag 2 is only the request. The record holds 5 when the checkpoint was passed before
        // dying, and the requested 2 when it was not.
        hero->ripristinaPlayerAfterRespawn({10, 2, 0}, 2);
        const auto record = RestartByVideoJsonModel::loadFromString(storedRecord());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Tag_restart(), c.storedTag);
        // Drops the reload just scheduled, so that none is pending when the next row starts.
        hero->cancelInvoke("resstartWithDelay");
    }
}
