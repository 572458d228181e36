// The built platformer, headless, played through the shell as a person
// would, closed and opened again on the same data folder between the runs:
// music and sound switched off in the menu, every weapon bought in the shop,
// the settings panels of a level's pause panel, the death-counter video, the
// checkpoint's coins button with too few coins.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "utils/zStaticUtils.h"
#include "weapons/armList.h"
#include "weapons/armSelect.h"

#include "GameRun.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

namespace {

// The menu on its 900 x 506 screen, bottom-left origin.
constexpr const char* kMenuSound = "710 302";
constexpr const char* kMenuWeapons = "190 302";
constexpr const char* kMenuLevels = "450 302";
constexpr const char* kMenuMusicSwitch = "610 193";
constexpr const char* kMenuSoundSwitch = "290 193";
constexpr const char* kShopBladeTab = "360 298";
constexpr const char* kShopBuy = "535 102";

// The menu music plays at volume 0.2; a source never started keeps its 1.
constexpr double kMusicPlaying = 0.2;
constexpr double kMusicNeverStarted = 1.0;

const std::vector<std::string> kFirearms = {
    "Magnum", "Double Pistol", "MachineGun 1", "Laser One", "Fucile Normale", "uzi",
    "pistol laser", "machine gun laser", "pistol dark", "pistol explosion laser", "launcher granade",
    "machine gun laser 331", "pistol granade", "rifle demolition", "rifle laser", "super rifle laser", "bazooka",
    "rifle double laser"};
const std::vector<std::string> kBlades = {"GreatSword",       "electric sword blue", "electric sword red",
                                          "electric axe red", "electric axe green",  "axe normal",
                                          "hammer magic",     "sword dragon",        "samurai sword"};

// A shop tile's centre: six to a row, 66 apart, the first row at y 235.
std::string tileAt(std::size_t i) {
    return std::to_string(220 - 165 + 66 * static_cast<int>(i % 6)) + " " + std::to_string(235 - 62 * static_cast<int>(i / 6));
}

std::string click(double at, const std::string& where) { return std::to_string(at) + " mouse 0 click " + where + " 0.05\n"; }

std::optional<nlohmann::json> shellRun(const TempFolder& dir, const std::string& name, const std::string& scene,
                                       const std::string& timeline, int frames, const std::vector<std::string>& queries) {
    return gamerun::run(gamerun::args(scene, dir / "data", frames, dir.write(name + ".txt", timeline), queries),
                        dir / (name + ".json"));
}

const nlohmann::json& valueOf(const nlohmann::json& run, std::size_t i) { return run.at("queries").at(i).at("value"); }

void expectClean(const nlohmann::json& run) {
    EXPECT_EQ(run.at("errors"), 0) << run.at("log").dump();
    EXPECT_EQ(run.at("inputEventsPending"), 0) << "every step was played";
}

// The game's own save code on the data folder, in this process; the
// progress singletons are emptied again afterwards.
template <class F>
void withSaves(const std::filesystem::path& data, F&& f) {
    engine::Files::setDataDirectory(data);
    {
        engine::Game game;
        f();
        MoneyScript* wallet = MoneyScript::getInstance();
        wallet->conis_whyte = wallet->coins_blue = wallet->coins_red = 0;
        armList::getInstance()->listArms.clear();
        LevelList::getInstance()->listLevel.clear();
        armSelect* s = armSelect::getInstance();
        s->arm_fire1 = s->arm_fire2 = s->arm_sword = nullptr;
    }
    engine::Files::setDataDirectory({});
}

// A first launch done, then a rich wallet and the story seen.
void seedRichPlayer(const std::filesystem::path& data) {
    withSaves(data, [] {
        Save_Load::getInstance()->letturaInfromazioniSalvate();
        MoneyScript::getInstance()->coins_red = 100000;
        Save_Load::getInstance()->Save();
        zStaticUtils::setValueFromSharedPreferencesBool("isContinueFumettoVisto", true);
    });
}

}  // namespace

TEST(ShellJourneyRun, SwitchesOffInTheMenuEveryWeaponBoughtThenTheSettingsOfAPausedLevelKeptOverRestarts) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    TempFolder dir;
    seedRichPlayer(dir / "data");

    // Music and sound off, then every tile of both lists and Buy.
    std::string shopping = click(4.0, kMenuSound) + click(4.5, kMenuMusicSwitch) + click(5.0, kMenuSoundSwitch) +
                           click(5.3, gamerun::kMenuClose) + click(5.5, kMenuWeapons);
    double t = 6.0;
    for (std::size_t i = 0; i < kFirearms.size(); ++i, t += 0.6) shopping += click(t, tileAt(i)) + click(t + 0.3, kShopBuy);
    shopping += click(t, kShopBladeTab);
    t += 0.5;
    for (std::size_t i = 0; i < kBlades.size(); ++i, t += 0.6) shopping += click(t, tileAt(i)) + click(t + 0.3, kShopBuy);
    const auto bought = shellRun(dir, "shop", "", shopping, static_cast<int>((t + 1) / 0.02), {});
    ASSERT_TRUE(bought);
    expectClean(*bought);
    withSaves(dir / "data", [] {
        Save_Load::getInstance()->Load();
        Save_Load::getInstance()->LoadLevel();
        const auto& rows = armList::getInstance()->listArms;
        ASSERT_EQ(rows.size(), 27u);
        for (const auto& w : rows) EXPECT_TRUE(w->isComprata) << w->nome_arma_menu << " was bought";
        EXPECT_EQ(LevelList::getInstance()->musicOn, "false");
        EXPECT_EQ(LevelList::getInstance()->soundOn, "false");
    });

    // Opened again: no music, every tile lit, the switches shown off, and
    // with the level section open nothing drawn without a picture.
    std::vector<std::string> menuQueries = {"MusicaCorrente:AudioSource.volume", "Canvas/PanelSound/MusicOFF:SceneObject.activeSelf",
                                            "Canvas/PanelSound/SoundOFF:SceneObject.activeSelf",
                                            "Canvas/Btn_Continue:SceneObject.activeSelf"};
    for (const std::string& w : kFirearms) menuQueries.push_back("Canvas/PanelArmi/ScrollSnapAm1/" + w + ":Image.color");
    for (const std::string& w : kBlades) menuQueries.push_back("Canvas/PanelArmi/ScrollSnapSword/" + w + ":Image.color");
    const auto menu = shellRun(dir, "menu", "", click(4.0, kMenuSound) + click(4.3, gamerun::kMenuClose) + click(4.5, kMenuLevels), 300, menuQueries);
    ASSERT_TRUE(menu);
    expectClean(*menu);
    EXPECT_EQ(menu->at("activeScene"), "MenuIniziale2");
    EXPECT_NEAR(valueOf(*menu, 0).get<double>(), kMusicNeverStarted, 1e-6) << "the menu music never started";
    EXPECT_EQ(valueOf(*menu, 1), true);
    EXPECT_EQ(valueOf(*menu, 2), true);
    EXPECT_EQ(valueOf(*menu, 3), true) << "the story was seen: Continue";
    for (std::size_t i = 4; i < menuQueries.size(); ++i) {
        SCOPED_TRACE(menuQueries[i]);
        EXPECT_DOUBLE_EQ(valueOf(*menu, i).at(3).get<double>(), 1.0) << "a bought weapon's tile is lit";
    }
    EXPECT_EQ(menu->at("drawnWithoutPicture"), 0) << menu->at("drawnWithoutPictureList").dump();

    // The first level, paused: its sound panel switches music and sound on,
    // the controls panel the automatic swipe off, the graphics panel best
    // performance, applied by restarting the level.
    const std::string pausedLevel = std::string(gamerun::kMenuToFirstLevel) + "scene Livello 16\n" +
                                    "5.0 key p press 0.1\n" + click(5.5, "465 195") +  // Sound
                                    click(6.0, "780 380") +                             // music on
                                    click(6.5, "500 380") +                             // sound on
                                    click(7.0, "640 250") +                             // back
                                    click(7.5, "815 195") +                             // Controls
                                    click(8.0, "780 400") +                             // No Autoswipe (on at first)
                                    click(8.5, "640 200") +                             // back
                                    click(9.0, "640 195") +                             // Graphics
                                    click(9.5, "528 409") +                             // best performance
                                    click(10.0, "717 276") +                            // apply
                                    click(10.5, "717 311") +                            // restart the level
                                    "scene Livello 16\n";
    const std::vector<std::string> levelQueries = {"MusicaCorrente:AudioSource.volume", "Player:CharacterMove.isAutoSwipe",
                                                   "Player:CharacterMove.resoultionGame"};
    const auto level = shellRun(dir, "level", "", pausedLevel, 1250, levelQueries);
    ASSERT_TRUE(level);
    expectClean(*level);
    EXPECT_EQ(level->at("scenesLoaded"),
              nlohmann::json::parse(R"(["Splash", "MenuIniziale2", "Livello 16", "Livello 16"])"));
    EXPECT_NEAR(valueOf(*level, 0).get<double>(), kMusicPlaying, 1e-6) << "the level music plays";
    EXPECT_EQ(valueOf(*level, 1), false) << "the automatic swipe is off";
    EXPECT_EQ(valueOf(*level, 2), 800) << "best performance renders 800 wide";
    withSaves(dir / "data", [] {
        Save_Load::getInstance()->LoadLevel();
        EXPECT_EQ(LevelList::getInstance()->musicOn, "true");
        EXPECT_EQ(LevelList::getInstance()->soundOn, "true");
    });

    // Opened again and back into the level: all of it kept, and the panels
    // show it. The level now renders 800 x 450: its Sound button is at
    // 0.625 of where it was.
    const std::string again = std::string(gamerun::kMenuToFirstLevel) + "scene Livello 16\n" +
                              "5.0 key p press 0.1\n" + click(5.5, "291 122");
    const std::vector<std::string> keptQueries = {
        "MusicaCorrente:AudioSource.volume", "Player:CharacterMove.isAutoSwipe", "Player:CharacterMove.resoultionGame",
        "Canvas/OnPauseGame/PanelSound/MusicON:SceneObject.activeSelf",
        "Canvas/OnPauseGame/PanelSound/SoundON:SceneObject.activeSelf", "Canvas/OnPauseGame/PanelSound:SceneObject.active",
        "Canvas/OnPauseGame/PanelSound/MusicOFF:SceneObject.activeSelf"};
    const auto kept = shellRun(dir, "kept", "", again, 800, keptQueries);
    ASSERT_TRUE(kept);
    expectClean(*kept);
    EXPECT_EQ(kept->at("activeScene"), "Livello 16");
    EXPECT_NEAR(valueOf(*kept, 0).get<double>(), kMusicPlaying, 1e-6);
    EXPECT_EQ(valueOf(*kept, 1), false);
    EXPECT_EQ(valueOf(*kept, 2), 800);
    EXPECT_EQ(valueOf(*kept, 3), true);
    EXPECT_EQ(valueOf(*kept, 4), true);
    EXPECT_EQ(valueOf(*kept, 5), true) << "the sound panel is open over the pause panel";
    EXPECT_EQ(valueOf(*kept, 6), false);
    EXPECT_EQ(kept->at("drawnWithoutPicture"), 0) << kept->at("drawnWithoutPictureList").dump();
}

// On a handheld with the network up, the lava level: six deaths count the
// counter down to 0, the next start of a level asks for the video, and the
// finished video sets the counter back to six. With the network down the
// connection-error panel shows instead.
TEST(ShellJourneyRun, SixDeathsBringTheVideoAndAFinishedVideoResetsTheCount) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    ScopedEnv platform("PLATFORMER_PLATFORM", "android");
    ScopedEnv gameId("PLATFORMER_ADS_GAME_ID_ANDROID", "journey");
    ScopedEnv result("PLATFORMER_ADS_RESULT", "finished");
    TempFolder dir;
    // Run right into the lava, then the restart panel's button.
    std::string deaths;
    for (int i = 0; i < 6; ++i)
        deaths += "scene Lava\n3.5 key right down\n7.5 key right up\n" + click(8.0, "640 470");
    deaths += "scene Lava\n";
    const std::vector<std::string> counter = {"PubblicitaController:PubblicitaController.currentMaxMorti"};
    {
        ScopedEnv network("PLATFORMER_NETWORK", "off");
        const auto six = shellRun(dir, "deaths", "Lava", deaths, 3700, {counter[0], "Canvas/PanelConnectionError:SceneObject.activeSelf"});
        ASSERT_TRUE(six);
        expectClean(*six);
        EXPECT_EQ(six->at("scenesLoaded").size(), 7u);
        EXPECT_EQ(valueOf(*six, 0), 0) << "six deaths, no video without the network";
        EXPECT_EQ(valueOf(*six, 1), true) << "the connection-error panel shows";
    }
    ScopedEnv network("PLATFORMER_NETWORK", "on");
    const auto video = shellRun(dir, "video", "Lava", "", 500, counter);
    ASSERT_TRUE(video);
    expectClean(*video);
    EXPECT_EQ(valueOf(*video, 0), 6) << "the finished video set the count back";
}

// The checkpoint of the sea level stands at its start: entered with an
// empty wallet, its coins button shows the not-enough-coins panel, whose OK
// closes it again.
TEST(ShellJourneyRun, TheCheckpointsCoinsButtonWithTooFewCoinsShowsItsPanel) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    engine::Log::setEcho(false);
    TempFolder dir;
    const std::string coins = "3.5 key right down\n3.65 key right up\n" + click(4.5, "450 270");
    const std::vector<std::string> queries = {"Canvas/PanelRestartPosition:SceneObject.activeSelf",
                                              "Canvas/PanelRestartPosition/panelNonAbbastanzaMonete:SceneObject.activeSelf",
                                              "Canvas/PanelRestartPosition/PrezzoBianco:Text.text"};
    const auto shown = shellRun(dir, "coins", "MareLumb1", coins, 260, queries);
    ASSERT_TRUE(shown);
    expectClean(*shown);
    EXPECT_EQ(valueOf(*shown, 0), true);
    EXPECT_EQ(valueOf(*shown, 1), true);
    EXPECT_EQ(valueOf(*shown, 2), "0") << "the wallet's white coins written in place of the price";
    EXPECT_EQ(shown->at("drawnWithoutPicture"), 0) << shown->at("drawnWithoutPictureList").dump();

    const auto closed = shellRun(dir, "ok", "MareLumb1", coins + click(5.0, "640 305"), 280, queries);
    ASSERT_TRUE(closed);
    expectClean(*closed);
    EXPECT_EQ(valueOf(*closed, 0), true) << "the checkpoint panel stays";
    EXPECT_EQ(valueOf(*closed, 1), false);
}
