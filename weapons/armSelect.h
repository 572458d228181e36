#pragma once

#include <memory>
#include <string>

#include "weapons/armModel.h"

// What the hero carries: the rows of the two firearm slots and the blade
// slot (the catalogue rows themselves), which firearm is active and whether
// the blade is in hand; and the look-ups the game makes on the weapon in use.
//
// The weapon in use is the blade while isSword is set, else the second
// firearm when currentArmSelect is 1, else the first firearm.
class armSelect {
public:
    bool isSword = false;
    int currentArmSelect = 0;  // 0 first firearm slot, 1 second
    std::shared_ptr<armModel> arm_fire1;
    std::shared_ptr<armModel> arm_fire2;
    std::shared_ptr<armModel> arm_sword;
    std::shared_ptr<armModel> arm_shield;
    std::shared_ptr<armModel> arm_armu;
    int maxCountFire = -1;

    static armSelect* getInstance();

    // Points the slots at the catalogue rows that claim them (a slot no row
    // claims keeps its row), then preloads their sounds.
    void loadStatus();
    void preLoadSound();
    // Takes a row just put into firearm slot 1 or 2; other rows change nothing.
    void settaArmaCorrsipettiva(const std::shared_ptr<armModel>& arma);
    // Copies the live ammunition of the firearm slots into the rows claiming them.
    void saveStatus();

    // Makes the first firearm active; its id, or 0 with no first firearm.
    int resetArmaSelectByType();
    // true: toggles the firearm and returns its id; false: returns the blade's
    // id. Both put the blade away.
    int changeArmaSelectByType(bool daFuoco);
    void settaBulletReloadedArmSelect(int bulletMax);
    // Spends one bullet of the active firearm and returns what is left.
    std::string getSetMaxBulletArmaSelect();
    std::string getMaxBulletArmaSelect() const;

    // Laser seconds of the active firearm; the blade does not count here.
    int getLaserTime() const;
    int getPowerBulletArmaSelect() const;
    int getPowerBulletMagicArmaSelect() const;
    std::string getSoundFireArmaSelect() const;
    std::string getSoundFireArmaSelectSuperColpo() const;
    std::string getSoundFireArmaSelectSuperColpo2() const;
    std::string getSoundCrashArmaSelect() const;
    std::string getNameSpriteArmaSelect() const;
    // Id of the weapon in use; 1 with no first firearm.
    int getNameArmSelect() const;

    // Properties: read with no argument, write with one.
    int CurrentArmSelect() const { return currentArmSelect; }
    void CurrentArmSelect(int v) { currentArmSelect = v; }
    const std::shared_ptr<armModel>& Arm_fire1() const { return arm_fire1; }
    void Arm_fire1(std::shared_ptr<armModel> v) { arm_fire1 = std::move(v); }
    const std::shared_ptr<armModel>& Arm_fire2() const { return arm_fire2; }
    void Arm_fire2(std::shared_ptr<armModel> v) { arm_fire2 = std::move(v); }
    const std::shared_ptr<armModel>& Arm_sword() const { return arm_sword; }
    void Arm_sword(std::shared_ptr<armModel> v) { arm_sword = std::move(v); }
    const std::shared_ptr<armModel>& Arm_shield() const { return arm_shield; }
    void Arm_shield(std::shared_ptr<armModel> v) { arm_shield = std::move(v); }
    const std::shared_ptr<armModel>& Arm_armu() const { return arm_armu; }
    void Arm_armu(std::shared_ptr<armModel> v) { arm_armu = std::move(v); }
    int MaxCountFire() const { return maxCountFire; }
    void MaxCountFire(int v) { maxCountFire = v; }

private:
    armSelect() = default;
    // The weapon in use, and the active firearm (ignores isSword).
    armModel* activeWeapon() const;
    armModel* activeFirearm() const;

    inline static armSelect* instance = nullptr;
};
