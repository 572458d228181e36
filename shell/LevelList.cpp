/*
 * Holds the built-in level table and answers questions about the live rows: which scene a button
 * opens, how many stars a total earns, which bonus is due. Scene order and a scene's row number
 * come from the constant table, while thresholds, bonuses and unlocked flags come from listLevel,
 * which must be filled first. Lookups by name fall back to row 0, so an unknown scene is judged by
 * the first level's figures. Progress is one number, currentLevelArrived, from which the world
 * flags are opened.
 */
#include "shell/LevelList.h"

#include <array>

#include "shell/save/Save_Load.h"

namespace {

// The star values are totals to exceed and must rise from star1 to star3, because the highest is
// tested first. Each next is the scene of the following row, and the last row leads back to the
// first.
struct BuiltInLevel {
    const char* scene;
    int star1, star2, star3;
    int bonus1, bonus2, bonus3;
    const char* next;
};

// Rows 0 to 14 of the first-launch table; rows 15 to 24 have no scene.
// Row 4's third bonus really is 1500.
constexpr std::array<BuiltInLevel, 15> builtInLevels{{
    {"Livello 16", 200, 300, 360, 50, 100, 200, "Livello 3"},
    {"Livello 3", 200, 280, 320, 50, 100, 200, "Livello_1_first"},
    {"Livello_1_first", 200, 280, 320, 50, 100, 200, "Secondo Livello"},
    {"Secondo Livello", 200, 260, 285, 50, 100, 200, "Livello 8Pulito"},
    {"Livello 8Pulito", 200, 270, 312, 50, 150, 1500, "Livello 4 - Runner"},
    {"Livello 4 - Runner", 1001, 1309, 1493, 200, 400, 600, "Livello 13"},
    {"Livello 13", 1745, 2282, 2604, 200, 400, 600, "Livello Under the Water"},
    {"Livello Under the Water", 1071, 1400, 1598, 200, 400, 600, "MareLumb1"},
    {"MareLumb1", 2820, 3688, 4208, 200, 400, 600, "Lava"},
    {"Lava", 1589, 2078, 2371, 200, 400, 600, "Livello 10"},
    {"Livello 10", 4647, 6077, 6935, 400, 800, 1000, "Livello 14"},
    {"Livello 14", 2576, 3369, 3583, 400, 800, 1000, "Runner Quadro 2"},
    {"Runner Quadro 2", 6403, 8374, 9556, 400, 800, 1000, "Livello Under the Water 2"},
    {"Livello Under the Water 2", 1329, 1738, 1983, 400, 800, 1000, "Livello 15 labirint"},
    {"Livello 15 labirint", 3533, 4620, 5272, 400, 800, 1000, "Livello 16"},
}};

constexpr const char* primoLivello = "Livello 16";

}  // namespace

LevelList* LevelList::getInstance() {
    // A new instance has an empty list, so row returns null for every index until the list is
    // filled.
    if (!instance) instance = new LevelList();
    return instance;
}

std::shared_ptr<LevelModel> LevelList::rigaIniziale(int row) {
    if (row < 0 || row >= numeroLivelli) return nullptr;
    auto m = std::make_shared<LevelModel>();
    // Only the first level starts unlocked.
    m->complete = row == 0;
    m->level_number = row + 1;
    m->level_max_point = 10;
    // Rows 15 to 24 keep an empty scene name and zero thresholds and bonuses.
    if (row < static_cast<int>(builtInLevels.size())) {
        const BuiltInLevel& b = builtInLevels[static_cast<std::size_t>(row)];
        m->levelNameScene = b.scene;
        m->star1Check = b.star1;
        m->star2Check = b.star2;
        m->star3Check = b.star3;
        m->bonusStar1 = b.bonus1;
        m->bonusStar2 = b.bonus2;
        m->bonusStar3 = b.bonus3;
    }
    return m;
}

void LevelList::inizializzaLista() {
    for (int i = 0; i < numeroLivelli; ++i) listLevel.push_back(rigaIniziale(i));
    // Replaces the member's default of 1, so lastLevelComplete names row 0's scene, "Livello 16",
    // after a first launch.
    currentLevelArrived = 0;
    soundOn = "true";
    musicOn = "true";
}

std::shared_ptr<LevelModel> LevelList::row(int i) const {
    if (i < 0 || i >= static_cast<int>(listLevel.size())) return nullptr;
    return listLevel[static_cast<std::size_t>(i)];
}

std::shared_ptr<LevelModel> LevelList::getLivelloInBaseAlNome(std::string_view nomeLivello) const {
    // Rows 15 to 24 are built with an empty scene name, so without this test an empty name would
    // match row 15 instead of falling back to row 0.
    if (!nomeLivello.empty())
        for (const auto& m : listLevel)
            if (m && m->levelNameScene == nomeLivello) return m;
    return row(0);
}

int LevelList::getNumeroStelleCorrenti(std::string_view levelName, int currentMoneyTotal) const {
    const auto m = getLivelloInBaseAlNome(levelName);
    if (!m) return 0;
    // Strict: a total equal to a threshold does not reach it.
    if (currentMoneyTotal > m->star3Check) return 3;
    // With the thresholds 200, 300 and 360 of "Livello 16", a total of 300 earns one star, 301 two
    // and 361 three.
    if (currentMoneyTotal > m->star2Check) return 2;
    if (currentMoneyTotal > m->star1Check) return 1;
    return 0;
}

int LevelList::getNumeroMoneteInBaseAlBonusStelletta(std::string_view levelName, int currentMoneyTotal) const {
    const int stars = getNumeroStelleCorrenti(levelName, currentMoneyTotal);
    const auto m = getLivelloInBaseAlNome(levelName);
    if (!m || stars <= 0) return 0;
    // Only the bonus of the highest star earned counts, not the sum: 361 in "Livello 16" gives
    // 200, not 350. Once that bonus is claimed the result is -1, even if a lower one is still
    // unclaimed.
    if (stars >= 3) return m->isBonusStar3 ? -1 : m->bonusStar3;
    if (stars == 2) return m->isBonusStar2 ? -1 : m->bonusStar2;
    return m->isBonusStar1 ? -1 : m->bonusStar1;
}

// The three getters share one rule: -1 marks a claimed bonus, and isCheckForce returns the amount
// whether claimed or not.
int LevelList::get_numeroMonetePerStar1(std::string_view nomeLivello, bool isCheckForce) const {
    const auto m = getLivelloInBaseAlNome(nomeLivello);
    if (!m) return 0;
    return m->isBonusStar1 && !isCheckForce ? -1 : m->bonusStar1;
}

int LevelList::get_numeroMonetePerStar2(std::string_view nomeLivello, bool isCheckForce) const {
    const auto m = getLivelloInBaseAlNome(nomeLivello);
    if (!m) return 0;
    return m->isBonusStar2 && !isCheckForce ? -1 : m->bonusStar2;
}

int LevelList::get_numeroMonetePerStar3(std::string_view nomeLivello, bool isCheckForce) const {
    const auto m = getLivelloInBaseAlNome(nomeLivello);
    if (!m) return 0;
    return m->isBonusStar3 && !isCheckForce ? -1 : m->bonusStar3;
}

std::string LevelList::incrase_currentLevel_intelligent(std::string_view name) {
    // Only the first two levels raise the furthest level; it never falls.
    if (name == "Livello 16" && currentLevelArrived <= 1) {
        // Finishing the level again with the furthest level at 2 or more changes and saves
        // nothing. The values 2 and 3 set here are too low for openWorldFor to open a world.
        currentLevelArrived = 2;
        Save_Load::getInstance()->SaveLevel();
    }
    if (name == "Livello 3" && currentLevelArrived <= 2) {
        currentLevelArrived = 3;
        Save_Load::getInstance()->SaveLevel();
    }
    return caricaLivelloSuccesivo(name);
}

// Reads the constant table and not listLevel, so the order of scenes does not depend on restored
// rows.
std::string LevelList::caricaLivelloSuccesivo(std::string_view name) {
    for (const auto& b : builtInLevels)
        if (name == b.scene) return b.next;
    return primoLivello;
}

std::string LevelList::getNameLevel(int chapterSelect, int levelSelctBottone) const {
    // Chapters 1 to 3 number their buttons 1 to 5; chapters 4 and 5 use 15 to
    // 19 and 20 to 24.
    int firstButton = 0;
    switch (chapterSelect) {
        case 1:
        case 2:
        case 3:
            firstButton = 1;
            break;
        case 4:
            firstButton = 15;
            break;
        case 5:
            firstButton = 20;
            break;
        default:
            return "";
    }
    // Button 3 of chapter 2 has offset 2 and row 5 * 1 + 2 = 7, "Livello Under the Water". Button
    // 17 of chapter 4 also has offset 2, and its row is 17.
    const int offset = levelSelctBottone - firstButton;
    if (offset < 0 || offset > 4) return "";
    const auto m = row(5 * (chapterSelect - 1) + offset);
    if (!m || !m->complete) return "";
    return m->levelNameScene;
}

// Searches from the chapter's last row down, so locked rows in between still count: in chapter 2,
// with rows 5 and 8 unlocked, the result is 4. The first row is not tested, which makes 1 the
// lowest result.
int LevelList::get_livelli_attivi_del_Chapter(int chapterSelect) const {
    if (chapterSelect < 1 || chapterSelect > 5) return 1;
    const int first = 5 * (chapterSelect - 1);
    for (int k = 4; k >= 1; --k) {
        const auto m = row(first + k);
        if (m && m->complete) return k + 1;
    }
    return 1;
}

std::string LevelList::lastLevelComplete() const {
    const auto m = row(currentLevelArrived);
    return m ? m->levelNameScene : std::string();
}

int LevelList::getCurrentLevelarrived(std::string_view name) {
    for (std::size_t i = 0; i < builtInLevels.size(); ++i)
        if (name == builtInLevels[i].scene) return static_cast<int>(i);
    // This is also the row of "Livello 16", so the result alone cannot tell that scene from an
    // unknown name.
    return 0;
}

// Sets at most one flag and clears none: 12 opens world 3 alone, while 5 or 26 changes nothing.
void LevelList::openWorldFor(int v) {
    if (v <= 5 || v > 25) return;
    if (v <= 10)
        world2_active = true;
    else if (v <= 15)
        world3_active = true;
    else if (v <= 20)
        world4_active = true;
    else
        world5_active = true;
}

void LevelList::setCurrentLevelArrived(int current) {
    currentLevelArrived = current;
    openWorldFor(currentLevelArrived);
}

void LevelList::activeWorldInBaseAlCurrentLevelArrived() { openWorldFor(currentLevelArrived); }

void LevelList::setLevelSelect(int pointsPlayer) {
    if (const auto m = row(levelSelectNumber)) {
        m->complete = true;
        m->level_max_point = pointsPlayer;
    }
}

std::shared_ptr<LevelModel> LevelList::getLevelSelcet() const {
    if (const auto m = row(levelSelectNumber)) return m;
    return row(0);
}

void LevelList::settaListaStart() {
    // Rows that are not unlocked lose their star flags here, since setStar clears them first.
    for (const auto& m : listLevel)
        if (m) m->setStar();
}
