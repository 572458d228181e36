#pragma once

#include <memory>
#include <string>
#include <string_view>

// One level's row of the level table: unlocked flag, scene, points, stars won,
// star thresholds and bonuses with their claimed flags. Stored as one JSON
// text in the level save file; the member order below is that text's order
// and part of the file format.
class LevelModel {
public:
    bool complete = false;  // unlocked, playable
    std::string levelNameScene;
    int poinUserLevel = 0;
    int maxPointUserInThisLevel = 0;
    int level_number = 0;
    int level_max_point = 0;
    bool star1 = false;
    bool star2 = false;
    bool star3 = false;
    // Pickup totals in white units that must be exceeded for 1, 2, 3 stars.
    int star1Check = 0;
    int star2Check = 0;
    int star3Check = 0;
    int bonusStar1 = 0;
    bool isBonusStar1 = false;  // claimed
    int bonusStar2 = 0;
    bool isBonusStar2 = false;
    int bonusStar3 = 0;
    bool isBonusStar3 = false;

    // Compact JSON text of the 18 members in declaration order.
    std::string SaveToString() const;
    // A new record from a JSON text; null for an empty or unreadable text.
    // Members the text lacks keep their defaults. Never throws.
    static std::shared_ptr<LevelModel> loadFromString(std::string_view modello);

    // Recomputes the three star flags from the points.
    void setStar();

    bool operator==(const LevelModel&) const = default;
};
