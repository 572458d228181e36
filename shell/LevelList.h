#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/LevelModel.h"

// The level table: 25 rows (row i is level i + 1), the five chapter flags,
// the furthest level reached and the sound and music switches. One
// process-wide instance, restored from the level save file at start-up or
// built in code at the first launch.
class LevelList {
public:
    static constexpr int numeroLivelli = 25;

    std::vector<std::shared_ptr<LevelModel>> listLevel;
    bool world1_active = true;
    bool world2_active = false;
    bool world3_active = false;
    bool world4_active = false;
    bool world5_active = false;
    int currentLevelArrived = 1;
    std::string soundOn = "true";
    std::string musicOn = "true";

    static LevelList* getInstance();

    // Appends the 25 built-in rows (to whatever the list holds), then resets
    // the furthest level to 0 and both switches to "true".
    void inizializzaLista();
    // The built-in row of that index as the first launch makes it; null
    // outside 0..24.
    static std::shared_ptr<LevelModel> rigaIniziale(int row);

    // First row with exactly that scene; row 0 for an empty or unknown name
    // (null only for an empty table).
    std::shared_ptr<LevelModel> getLivelloInBaseAlNome(std::string_view nomeLivello) const;
    int getNumeroStelleCorrenti(std::string_view levelName, int currentMoneyTotal) const;
    // Bonus due for the stars a total earns; -1 when that bonus was claimed.
    int getNumeroMoneteInBaseAlBonusStelletta(std::string_view levelName, int currentMoneyTotal) const;
    int get_numeroMonetePerStar1(std::string_view nomeLivello, bool isCheckForce) const;
    int get_numeroMonetePerStar2(std::string_view nomeLivello, bool isCheckForce) const;
    int get_numeroMonetePerStar3(std::string_view nomeLivello, bool isCheckForce) const;

    // Raises the furthest level after the first two levels (saving the level
    // file), then returns the next scene.
    std::string incrase_currentLevel_intelligent(std::string_view name);
    // The scene that follows; "Livello 16" for an unknown name.
    static std::string caricaLivelloSuccesivo(std::string_view name);
    // The scene a chapter's level button opens; "" when the pair is not
    // mapped or the level is locked.
    std::string getNameLevel(int chapterSelect, int levelSelctBottone) const;
    int get_livelli_attivi_del_Chapter(int chapterSelect) const;
    std::string lastLevelComplete() const;
    // The row (0 to 14) of a level scene; 0 for any other name.
    static int getCurrentLevelarrived(std::string_view name);
    void setCurrentLevelArrived(int current);
    void activeWorldInBaseAlCurrentLevelArrived();
    void setLevelSelect(int pointsPlayer);
    std::shared_ptr<LevelModel> getLevelSelcet() const;
    void settaListaStart();

private:
    LevelList() = default;
    // The row at index i, or null when the list is shorter.
    std::shared_ptr<LevelModel> row(int i) const;
    void openWorldFor(int levelReached);

    int levelSelectNumber = 1;
    inline static LevelList* instance = nullptr;
};
