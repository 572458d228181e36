// The built platformer, headless over a small copy of the first level: the
// hero alone on flat ground with targets in front of him, the weapon in hand
// given through the save. Each weapon of the catalogue fires, its shot hits a
// target and shows its explosion; each laser gun's super shot ties its beam to
// the target, whose damage grows, and then the gun fires again; kills drop
// batteries; the hand bomb flies and blows up; a splitting shot splits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ArenaRun.h"
#include "GameRun.h"
#include "LevelSamples.h"
#include "TempFolder.h"
#include "engine/files.h"
#include "engine/game.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "weapons/armList.h"
#include "weapons/armModel.h"
#include "weapons/armSelect.h"

namespace {

using nlohmann::json;

const std::string kWeaponsScene = "ProvaArmi";

// A target that takes hits and never dies (or dies at `hits`), standing at x.
json weaponsTarget(const std::string& name, double x, double y, int hits) {
    return {{"name", name},
            {"tag", "enemy"},
            {"transform", {{"position", {x, y, 0}}}},
            {"components",
             {{{"class", "BoxCollider"}, {"fields", {{"isTrigger", true}, {"size", {1.2, 3.4, 10}}}}},
              {{"class", "EnemyColpito"}, {"fields", {{"maxHit", hits}, {"meshEnemy", name + "/picture"}}}}}},
            {"children",
             {{{"name", "picture"},
               {"components",
                {{{"class", "SpriteRenderer"},
                  {"fields", {{"sprite", "Art/enemy_walker"}, {"sortingOrder", 3}}}}}}}}}};
}

// The content copied into `to` with the weapons scene: the frame of the
// first chapter's opening level (the shared hero, his camera, heads-up and
// managers) on its ground, without the level's pieces, and the given targets.
// The end trigger stays (it hides the end panel, whose veil would take every
// tap), the fall line the camera watches, and the checkpoints the restart
// panel lists.
void writeWeaponsContent(const std::filesystem::path& to, const std::vector<json>& targets) {
    const std::string base = "Livello_1_first";
    arenarun::copyContent(to, base, [](const std::string&, double) { return std::nullopt; });
    std::ifstream in(to / "scenes" / (base + ".json"), std::ios::binary);
    json level = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    static const std::set<std::string> kept = {
        "SaveLoad", "pInput", "POSIZIONE PLAYER", "Player", "Main Camera", "control_music", "MusicaCorrente",
        "PreloadSoundAndLevel", "BlackScreen", "PoolerList", "Canvas", "GameManager", "Medaglia_1", "Medaglia_2",
        "Medaglia_3", "StellaVuota", "StellaPiena", "CanvasEndLevel", "FineLivello", "Linea_caduta", "Terreno", "Muro", "ContentRoot",
        "RespawnControl"};
    json objects = json::array();
    for (const json& o : level.at("objects"))
        if (kept.count(o.at("name").get<std::string>()) || o.at("name").get<std::string>().rfind("Checkpoint_", 0) == 0)
            objects.push_back(o);
    for (const json& t : targets) objects.push_back(t);
    level["objects"] = objects;
    std::ofstream(to / "scenes" / (kWeaponsScene + ".json"), std::ios::binary) << level.dump();
}

// The save of a device past its first launch whose weapon `weapon` is bought
// and in hand: fire slot 1 for a firearm (the Magnum in slot 2), the blade slot for a blade.
void writeWeaponsSave(const std::filesystem::path& data, int weapon) {
    engine::Files::setDataDirectory(data);
    {
        engine::Game saver;
        armList* list = armList::getInstance();
        list->listArms.clear();
        LevelList::getInstance()->listLevel.clear();
        Save_Load::getInstance()->letturaInfromazioniSalvate();
        const bool blade = weapon >= 430;
        for (const auto& a : list->listArms) {
            if (!a) continue;
            if (blade ? a->selected_arm == 3 : (a->selected_arm == 1 || a->selected_arm == 2)) a->selected_arm = -1;
        }
        if (auto w = list->getArmsFromList(weapon)) {
            w->isComprata = true;
            w->selected_arm = blade ? 3 : 1;
        }
        if (!blade)
            if (auto magnum = list->getArmsFromList(weapon == 1 ? 4 : 1)) magnum->selected_arm = 2;
        Save_Load::getInstance()->Save();
        list->listArms.clear();
        LevelList::getInstance()->listLevel.clear();
        armSelect* s = armSelect::getInstance();
        s->arm_fire1 = s->arm_fire2 = s->arm_sword = nullptr;
    }
    engine::Files::setDataDirectory({});
}

struct WeaponsRun {
    TempFolder dir;
    std::filesystem::path content = dir / "content";
    int runs = 0;

    explicit WeaponsRun(const std::vector<json>& targets) { writeWeaponsContent(content, targets); }

    std::optional<json> operator()(int weapon, const std::string& timeline, int frames,
                                   const std::vector<std::string>& queries) {
        const std::string name = "run" + std::to_string(runs++);
        const std::filesystem::path data = dir / (name + " data");
        std::filesystem::create_directories(data);
        writeWeaponsSave(data, weapon);
        dir.write(name + ".txt", timeline);
        return gamerun::run(arenarun::args(kWeaponsScene, content, data, frames, dir / (name + ".txt"), queries),
                            dir / (name + ".json"));
    }
};

// The answers of a run, by query.
struct WeaponsAnswers {
    const json& report;
    const json& operator[](std::size_t i) const { return report.at("queries").at(i); }
    json value(std::size_t i) const {
        EXPECT_TRUE((*this)[i].value("ok", false)) << (*this)[i].dump();
        return (*this)[i].value("value", json());
    }
    double x(std::size_t i) const {
        const json v = value(i);
        return v.is_array() ? v.at(0).get<double>() : -1e9;
    }
    double y(std::size_t i) const {
        const json v = value(i);
        return v.is_array() ? v.at(1).get<double>() : -1e9;
    }
    void clean() const {
        EXPECT_EQ(report.at("errors"), 0) << report.at("log").dump();
        EXPECT_EQ(report.at("warnings"), 0) << report.at("log").dump();
    }
};

// Timelines, in real seconds: the hero starts with the blade in hand.
const char* const kDrawAndShoot = "0.5 key 6 press 0.05\n1.0 key s press 0.05\n";
// The gun out, the bar held until full (the release arms the super shot), then the super shot.
const std::string kSuperShot = "0.5 key 6 press 0.05\n1.0 key s press 1.3\n2.6 key s press 0.05\n";
// Walking up to a target five units ahead with the blade, swinging on the way.
const char* const kWalkAndSwing =
    "0.5 key right press 0.5\n0.6 key s press 0.05\n0.75 key s press 0.05\n0.9 key s press 0.05\n"
    "1.05 key s press 0.05\n";

constexpr double kGunTargetX = 8;
constexpr double kBladeTargetX = 5;
constexpr int kImmortal = 1000000;

}  // namespace

// Every weapon of the catalogue: a release fires it (a swing for a blade),
// the shot reaches the target with the weapon's power (volleys count each
// shot) and the explosion its projectile's rule names shows at the target.
TEST(WeaponsRun, EveryWeaponOfTheCatalogueHitsTheTargetAndShowsItsExplosion) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    struct Row {
        int weapon;
        int damage;          // power times the shots that reach the target
        const char* effect;  // the explosion at the target; none for the weapons the rules give none
        // When read: the run's copy of that name made first and still showing
        // is the one read, so a weapon whose muzzle shows the same explosion
        // is read once its muzzle copies are gone; 0: the range's usual time.
        int frames = 0;
    };
    const Row guns[] = {
        {1, 20, "esplosione_01_fumo_grigio(Clone)"},   // the plain bullet's first hit: grey smoke
        {2, 60, "esplosione_01_fumo_grigio(Clone)"},   // three shots
        {3, 0, nullptr},                                // "Laser One" makes no shot at all
        {4, 40, "esplosione_01_fumo_grigio(Clone)"},   // two shots
        {11, 75, "esplosione_01_fumo_grigio(Clone)"},  // five shots
        {12, 15, "esplosione_x10_granata_grande(Clone)"},  // the first grenade of a run: the big blast
        {13, 40, "esplosione_01_fumo_grigio(Clone)"},      // four shots
        {14, 2, "scintilla_1_blue(Clone)"},
        {15, 8, "scintilla_1_blue(Clone)"},                // two shots on a level's first release
        {16, 6, "scintilla_0_yellow_big(Clone)"},
        {17, 5, "scintilla_2_yellow(Clone)"},              // the yellow bullet bursts green
        {18, 18, "esplosione_04_fumo_rosso(Clone)"},       // the 331's first hit: red smoke
        {19, 25, "esplosione_x10_granata_grande(Clone)"},
        // Two shots, both hits blue smoke like the muzzle: the second shot and
        // the first hit come in one frame, their smokes end together 0.5 s on,
        // and the second hit's smoke stays alone a few frames more.
        {20, 32, "esplosione_02_fumo_blu(Clone)", 85},
        {21, 35, "scintilla_0_yellow_big(Clone)"},
        {22, 80, "scintilla_0_yellow_big(Clone)"},         // both barrels
        {23, 100, "esplosione_x10_granata_grande(Clone)"},
        {24, 110, "scintilla_1_blue(Clone)"},              // the shot and its second barrel
    };
    const Row blades[] = {
        {430, 7, "esplosione_12_scintille_gialle(Clone)"},  {431, 10, "esplosione_05_scintille_rosse(Clone)"},
        {432, 150, "esplosione_05_scintille_rosse(Clone)"}, {433, 250, "esplosione_06_scintille_verdi(Clone)"},
        {444, 15, nullptr},  // the plain axe and the great sword have no sparks
        {445, 35, "esplosione_16_grigia(Clone)"},           {446, 50, "esplosione_12_scintille_gialle(Clone)"},
        {447, 75, "esplosione_12_scintille_gialle(Clone)"}, {448, 0, nullptr},  // the great sword's power is 0
    };
    WeaponsRun gunRange(std::vector<json>{weaponsTarget("Bersaglio", kGunTargetX, 1.2, kImmortal)});
    WeaponsRun bladeRange(std::vector<json>{weaponsTarget("Bersaglio", kBladeTargetX, 1.2, kImmortal)});
    int rows = 0;
    for (const bool blade : {false, true}) {
        for (const Row& row : blade ? std::vector<Row>(std::begin(blades), std::end(blades))
                                    : std::vector<Row>(std::begin(guns), std::end(guns))) {
            SCOPED_TRACE("weapon " + std::to_string(row.weapon));
            ++rows;
            std::vector<std::string> q = {"Bersaglio:EnemyColpito.counterBulletOneHit", "Player:CharacterMove.isSpada"};
            if (row.effect) q.push_back(std::string(row.effect) + ":SceneObject.position");
            const int frames = row.frames ? row.frames : blade ? 60 : 78;
            const auto r = blade ? bladeRange(row.weapon, kWalkAndSwing, frames, q)
                                 : gunRange(row.weapon, kDrawAndShoot, frames, q);
            ASSERT_TRUE(r);
            const WeaponsAnswers a{*r};
            a.clean();
            EXPECT_EQ(a.value(0), row.damage);
            EXPECT_EQ(a.value(1), blade) << "the weapon in hand";
            if (!row.effect) continue;
            const double targetX = blade ? kBladeTargetX : kGunTargetX;
            // Grenades burst one unit past the hit; blade sparks scatter up to 2.5 ahead.
            EXPECT_NEAR(a.x(2), targetX, 2.6) << "the explosion shows at the target";
            EXPECT_NEAR(a.y(2), 1.2, 1.1);
        }
    }
    EXPECT_EQ(rows, 27) << "the whole catalogue";
}

// The laser guns' super shots: the beam of the gun ties itself to the target
// and hurts it tick by tick; once the beam's time is up the gun fires again,
// three releases, three shots (a volley weapon's shots counted in ammunition).
TEST(WeaponsRun, EachLaserGunsSuperShotHoldsItsBeamOnTheTargetAndThenTheGunFiresAgain) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    struct Row {
        int weapon;
        const char* beam;  // the last beam the shot starts
        int laser;         // its number
        double presses;    // the first of three releases, after the beam's time (seconds of the run)
        int ammoAfterSuper;
        int ammoUsed;  // by the three releases
        const char* muzzleBeam = nullptr;  // the super shot's beam at the muzzle, shown
    };
    const Row rows[] = {
        {14, "X-Laser__Blue", 11, 5.5, 49, 3},
        {16, "X-Laser__Rosso", 12, 7.2, 49, 3},
        {17, "X-Laser__VERDE_FISSO", 10, 7.2, 49, 3},
        // Made at the release: no ammunition; then one, two, one shots, and two shots a release.
        {18, "X-Laser__Rosso331", 13, 8.6, 50, 4},
        {20, "X-Laser__Blue_DEMOLITION", 14, 8.6, 50, 6, "Player/pistol_animation/raggio_blue_super"},
        {21, "X-Laser__FUCILE", 158, 5.5, 49, 3},
        {22, "X-Laser__VIOLA_VERDE", 256, 6.0, 49, 3},
        {24, "X-Laser__BLACK_DOUBLE2", 160, 6.0, 49, 3},
    };
    WeaponsRun play(std::vector<json>{weaponsTarget("Bersaglio", kGunTargetX, 1.2, kImmortal)});
    const std::string ammo = "Canvas/FireBarBack/TextProiettili:Text.text";
    for (const Row& row : rows) {
        SCOPED_TRACE("weapon " + std::to_string(row.weapon));
        const std::string beam = row.beam;
        int held = 0;
        {
            SCOPED_TRACE("the beam on the target");
            const auto r = play(row.weapon, kSuperShot, 200,
                                {"Player:CharacterMove.isLaserInExecute", "Player:CharacterMove.laserInUse",
                                 beam + ":SceneObject.activeSelf", beam + "/p3:SceneObject.position",
                                 "Bersaglio:EnemyColpito.counterBulletOneHit", ammo});
            ASSERT_TRUE(r);
            const WeaponsAnswers a{*r};
            a.clean();
            EXPECT_EQ(a.value(0), true);
            EXPECT_EQ(a.value(1), row.laser);
            EXPECT_EQ(a.value(2), true);
            EXPECT_NEAR(a.x(3), kGunTargetX, 0.01) << "the beam's far end on the target";
            held = a.value(4).get<int>();
            EXPECT_GT(held, 0) << "the charged shot hurts through its beam";
            EXPECT_EQ(a.value(5), std::to_string(row.ammoAfterSuper));
        }
        if (row.muzzleBeam) {
            SCOPED_TRACE("the muzzle beam");
            const auto r = play(row.weapon, kSuperShot, 140, {std::string(row.muzzleBeam) + ":SceneObject.activeSelf"});
            ASSERT_TRUE(r);
            EXPECT_EQ(WeaponsAnswers{*r}.value(0), true);
        }
        {
            SCOPED_TRACE("three releases after the beam");
            std::string timeline = kSuperShot;
            for (int i = 0; i < 3; ++i) timeline += std::to_string(row.presses + 0.4 * i) + " key s press 0.05\n";
            const auto r = play(row.weapon, timeline, static_cast<int>((row.presses + 1.4) * 50),
                                {"Player:CharacterMove.isLaserInExecute", ammo,
                                 "Bersaglio:EnemyColpito.counterBulletOneHit"});
            ASSERT_TRUE(r);
            const WeaponsAnswers a{*r};
            a.clean();
            EXPECT_EQ(a.value(0), false);
            EXPECT_EQ(a.value(1), std::to_string(row.ammoAfterSuper - row.ammoUsed));
            EXPECT_GT(a.value(2).get<int>(), held);
        }
    }
}

// Six one-hit enemies in a row, shot down one by one with the Magnum: the
// kill counter drops a battery above the third and the sixth.
TEST(WeaponsRun, KillsDropABatteryOnTheThirdAndTheSixthKill) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const double xs[] = {4, 5.6, 7.2, 10, 11.5, 13};
    std::vector<json> row;
    for (int i = 0; i < 6; ++i) row.push_back(weaponsTarget("Nemico_" + std::to_string(i + 1), xs[i], 1.2, 1));
    WeaponsRun play(row);
    const std::string timeline =
        "0.5 key 6 press 0.05\n1.0 key s press 0.05\n1.4 key s press 0.05\n1.8 key s press 0.05\n"
        "3.2 key s press 0.05\n3.6 key s press 0.05\n4.0 key s press 0.05\n";
    struct Sample {
        const char* what;
        int frames;
        int kills;
        int counter;  // the hero's battery kill counter
    };
    const Sample samples[] = {
        {"two kills", 80, 2, 2}, {"three kills", 100, 3, 0}, {"five kills", 200, 5, 2}, {"six kills", 230, 6, 0}};
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        std::vector<std::string> q = {"Player:CharacterMove.numeroBatteriaKillEnemy",
                                      "BatteryEnergy(Clone):SceneObject.position"};
        for (int i = 0; i < 6; ++i) q.push_back("Nemico_" + std::to_string(i + 1) + ":SceneObject.activeSelf");
        const auto r = play(1, timeline, s.frames, q);
        ASSERT_TRUE(r);
        const WeaponsAnswers a{*r};
        a.clean();
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(a[static_cast<std::size_t>(2 + i)].value("ok", false), i >= s.kills) << "enemy " << i + 1;
        EXPECT_EQ(a.value(0), s.counter);
        if (s.kills < 3) {
            EXPECT_FALSE(a[1].value("ok", false)) << "no battery before the third kill";
            continue;
        }
        // The first battery hangs two units above the third enemy and stays (the hero is in full health).
        EXPECT_NEAR(a.x(1), xs[2], 0.01);
        EXPECT_NEAR(a.y(1), 3.2, 0.01);
    }
}

// The bomb button: the hand bomb lobs ahead of the hero, settles slowly, and
// five seconds after the throw bursts, blowing up the enemy beside it; half a
// second later it is gone.
TEST(WeaponsRun, TheThrownBombFliesAndBlowsUpTheEnemyBesideIt) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    WeaponsRun play(std::vector<json>{weaponsTarget("Bersaglio", 3.5, 1.2, kImmortal)});
    // The bomb button, on the left edge below the middle of the 1280 x 720 screen.
    const std::string timeline = "4.0 mouse 0 click 64 260 0.05\n";
    const std::vector<std::string> q = {"bomba_a_mano(Clone):SceneObject.position",
                                        "bomba_a_mano(Clone):z_parabolic_cannon.esplosioneInCorso",
                                        "esplosione_bomba(Clone):SceneObject.position", "Bersaglio:SceneObject.activeSelf"};
    {
        SCOPED_TRACE("in flight");
        const auto r = play(14, timeline, 250, q);
        ASSERT_TRUE(r);
        const WeaponsAnswers a{*r};
        a.clean();
        EXPECT_GT(a.x(0), 1.5) << "thrown ahead";
        EXPECT_GT(a.y(0), 2.2) << "above the hero's head";
        EXPECT_EQ(a.value(1), false);
        EXPECT_FALSE(a[2].value("ok", false));
        EXPECT_EQ(a.value(3), true);
    }
    {
        SCOPED_TRACE("the burst");
        const auto r = play(14, timeline, 405, q);
        ASSERT_TRUE(r);
        const WeaponsAnswers a{*r};
        a.clean();
        EXPECT_EQ(a.value(1), true);
        EXPECT_NEAR(a.x(2), a.x(0), 0.01) << "the blast where the bomb is";
        EXPECT_GT(a.y(2), 0) << "above the ground";
        EXPECT_FALSE(a[3].value("ok", false)) << "the enemy blown up";
    }
    {
        SCOPED_TRACE("removed");
        const auto r = play(14, timeline, 440, q);
        ASSERT_TRUE(r);
        EXPECT_FALSE(WeaponsAnswers{*r}[0].value("ok", false));
    }
}

// Split shots and the shots' 2D volumes: the grenade launcher's super shot
// lets grenades go on its way and the bazooka's fans out into rockets; the
// red-axe start shot hands over to the red axes; the rolling boulder bursts
// at the fourth pistol bullet and the falling rock at the first.
TEST(WeaponsRun, SplitShotsSplitTheRedAxesFlyAndTheBoulderBreaks) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const double far = 12;
    {
        WeaponsRun play(std::vector<json>{weaponsTarget("Bersaglio", far, 1.2, kImmortal)});
        struct Row {
            int weapon;
            const char* split;  // a shot its super shot lets go
            int damage;         // of the super shot and what it let go, at the target
        };
        const Row rows[] = {{12, "Proiettili/proiettile_launcher_granade", 15}, {23, "Proiettili/proiettile_bazooka", 200}};
        for (const Row& row : rows) {
            SCOPED_TRACE("weapon " + std::to_string(row.weapon));
            const auto r = play(row.weapon, kSuperShot, 160,
                                {std::string(row.split) + ":SceneObject.position",
                                 "Bersaglio:EnemyColpito.counterBulletOneHit"});
            ASSERT_TRUE(r);
            const WeaponsAnswers a{*r};
            a.clean();
            EXPECT_GT(a.x(0), 1) << "a split shot in play, in front of the hero";
            EXPECT_GE(a.value(1).get<int>(), row.damage);
        }
    }
    {
        // The red-axe start shot, let go two seconds into the run in front of the hero.
        std::ifstream in(PLATFORMER_SOURCE_DIR "/content/resources/Proiettili/proiettile_electric_axe_red_start.json");
        json start = json::parse(std::string(std::istreambuf_iterator<char>(in), {})).at("object");
        start["active"] = false;
        start["transform"]["position"] = {3, 1.3, 0};
        const json launcher = {
            {"name", "Lancio_asce"},
            {"components",
             {{{"class", "ActiveAfterSecond"},
               {"fields", {{"secondAttiva", 2}, {"ogettoDaAttivare", "proiettile_electric_axe_red_start"}}}}}}};
        // The boulder, standing still, and the rock, on the line of fire.
        const json boulder = {
            {"name", "Palla"},
            {"transform", {{"position", {5, 1.3, 0}}}},
            {"components",
             {{{"class", "Rigidbody2D"}, {"fields", {{"bodyType", 1}}}},
              {{"class", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 0.7}}}},
              {{"class", "CollisionEnemyBall"}, {"fields", {{"speed", 0}, {"sprite", "Palla/palla"}, {"particle", "Palla/scoppio"}}}}}},
            {"children",
             {{{"name", "palla"},
               {"components", {{{"class", "SpriteRenderer"}, {"fields", {{"sprite", "Art/Unit/lava_boulder"}}}}}}},
              {{"name", "scoppio"},
               {"components",
                {{{"class", "ParticleSystem"},
                  {"fields", {{"playOnAwake", false}, {"loop", false}, {"duration", 0.6}}}}}}}}}};
        const json rock = {
            {"name", "Roccia"},
            {"transform", {{"position", {7, 1.3, 0}}}},
            {"components",
             {{{"class", "SpriteRenderer"}, {"fields", {{"sprite", "Art/Unit/lava_rock"}}}},
              {{"class", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {1, 2}}}}},
              {{"class", "EnemyControl"},
               {"fields", {{"ExplosionGo", {{"template", "ProiettiliEsplosioni/esplosione_16_grigia"}}}}}}}}};
        WeaponsRun play(std::vector<json>{weaponsTarget("Bersaglio", far, 1.2, kImmortal), start, launcher, boulder, rock});
        const std::string shots = "0.5 key 6 press 0.05\n0.8 key s press 0.05\n1.1 key s press 0.05\n1.6 key s press 0.05\n";
        const std::vector<std::string> q = {"Palla:SceneObject.tag", "Roccia:SceneObject.activeSelf",
                                            "Proiettili/proiettile_electric_axe_red:SceneObject.position"};
        {
            SCOPED_TRACE("two bullets");
            const auto r = play(1, shots, 72, q);
            ASSERT_TRUE(r);
            const WeaponsAnswers a{*r};
            a.clean();
            EXPECT_NE(a.value(0), "layer") << "the boulder holds";
            EXPECT_FALSE(a[1].value("ok", false)) << "the rock broke at the first bullet";
            EXPECT_FALSE(a[2].value("ok", false)) << "no red axe yet";
        }
        {
            SCOPED_TRACE("the third bullet, then the red axe");
            // The start shot, let go at 2 s of game time, slows at 0.2 s and lets the first red axe go at 0.43 s.
            const auto r = play(1, shots, 105, q);
            ASSERT_TRUE(r);
            const WeaponsAnswers a{*r};
            a.clean();
            EXPECT_EQ(a.value(0), "layer") << "the boulder burst and stopped";
            EXPECT_GT(a.x(2), 3) << "the red axe flies ahead";
        }
    }
}

// The heads-up's buttons on the left edge: the shield goes up, slow motion
// starts and spends the bank, each from its button.
TEST(WeaponsRun, TheShieldAndSlowMotionButtonsWork) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    WeaponsRun play(std::vector<json>{weaponsTarget("Bersaglio", kGunTargetX, 1.2, kImmortal)});
    // Their centres on the 1280 x 720 screen, 100 above and at the middle.
    const std::string timeline = "4.0 mouse 0 click 64 460 0.05\n4.5 mouse 0 click 64 360 0.05\n";
    const auto r = play(14, timeline, 240,
                        {"Player:CharacterMove.isInShield", "Player:CharacterMove.slowOn", "SlowMotion:Text.text"});
    ASSERT_TRUE(r);
    const WeaponsAnswers a{*r};
    a.clean();
    EXPECT_EQ(a.value(0), true);
    EXPECT_EQ(a.value(1), true);
    EXPECT_EQ(a.value(2), "3") << "the bank's first second is running";
}

// The red axe's super strike, armed by three blade kills, lets go a fan of
// spinning axes whose template names their burst: red smoke shows at the far
// target, not the grey smoke that a shot no rule names would leave.
TEST(WeaponsRun, TheRedAxesSpinningShotsBurstInTheSmokeTheirTemplateNames) {
    if (!std::filesystem::exists(gamerun::kGame)) GTEST_SKIP() << gamerun::kGame << " is not built";
    const double farX = 10;
    WeaponsRun play(std::vector<json>{weaponsTarget("Primo", 2, 1.2, 1), weaponsTarget("Secondo", 3, 1.2, 1),
                                      weaponsTarget("Terzo", 4, 1.2, 1), weaponsTarget("Bersaglio", farX, 1.2, kImmortal)});
    // Three swings on the way cut the near ones down; the bar held until full
    // (the release arms the super strike), then the strike. By frame 196 the
    // smoke of the axe that met the ground on the way is gone, and the ones
    // at the target show.
    const std::string timeline = std::string(kWalkAndSwing) + "1.6 key s press 1.3\n3.2 key s press 0.05\n";
    const auto r = play(432, timeline, 196,
                        {"esplosione_15_fumo_rosso_particelle(Clone):SceneObject.position",
                         "esplosione_01_fumo_grigio(Clone):SceneObject.position",
                         "Bersaglio:EnemyColpito.counterBulletOneHit", "Player:CharacterMove.uccisoConSpada"});
    ASSERT_TRUE(r);
    const WeaponsAnswers a{*r};
    a.clean();
    EXPECT_NEAR(a.x(0), farX, 1) << "the axes' own burst at the target";
    EXPECT_NEAR(a.y(0), 1.2, 1.1);
    EXPECT_FALSE(a[1].value("ok", false)) << "no grey smoke";
    EXPECT_GE(a.value(2).get<int>(), 300) << "two axes of the fan hit the target";
    EXPECT_EQ(a.value(3), 0) << "the strike spent the blade kills";
}
