/*
 * Tracks the equipped weapons, two firearms and a blade, and answers questions about the one in
 * hand. The slots share their records with the catalogue, so a shot fired here lowers the count in
 * the catalogue row too. currentArmSelect picks the firearm and isSword puts the blade ahead of
 * both. loadStatus fills the slots from the catalogue's selected_arm values, so the catalogue must
 * be filled before it runs. Several getters answer empty or a default whenever the first firearm
 * slot is empty, whatever the other slots hold.
 */
#include "weapons/armSelect.h"

#include <string_view>

#include "engine/audio.h"
#include "engine/game.h"
#include "engine/sound_manager.h"
#include "weapons/armList.h"

// A slot that should hold a row but is empty answers with these: the game
// never asks then, and a missing weapon deals no damage and plays nothing.
namespace {
// The same -1 that laser_time uses for the enemy's default.
constexpr int noLaserTime = -1;
constexpr int noWeaponId = 1;

// A name that finds no clip still registers, as an empty entry.
void registerClip(std::string_view name) {
    // Stays null when the load throws, and is registered all the same.
    std::shared_ptr<engine::AudioClip> clip;
    try {
        clip = engine::Resources::load<engine::AudioClip>(name);
    } catch (...) {
    }
    engine::SoundManager::registerEffects({clip});
}
}  // namespace

armSelect* armSelect::getInstance() {
    if (!instance) instance = new armSelect();
    return instance;
}

// Any value of currentArmSelect other than 1 means the first firearm. The returned pointer is
// borrowed and may be null; the slot keeps the ownership.
armModel* armSelect::activeFirearm() const {
    return currentArmSelect == 1 ? arm_fire2.get() : arm_fire1.get();
}

armModel* armSelect::activeWeapon() const { return isSword ? arm_sword.get() : activeFirearm(); }

void armSelect::loadStatus() {
    // If two rows claim the same slot, the later one in the list wins. A slot that no row claims
    // is left as it was.
    for (const auto& a : armList::getInstance()->listArms) {
        if (!a) continue;
        switch (a->selected_arm) {
            case armModel::selected_arm1Fire: arm_fire1 = a; break;
            case armModel::selected_arm2Fire: arm_fire2 = a; break;
            case armModel::selected_armSpada: arm_sword = a; break;
            default: break;
        }
    }
    preLoadSound();
}

void armSelect::preLoadSound() {
    // The sound manager belongs to the runtime; without one there is nothing
    // to register with.
    if (!engine::Game::currentOrNull()) return;
    // Only the shot and explosion sounds are registered here, not the super-shot ones.
    for (const armModel* slot : {arm_fire1.get(), arm_fire2.get(), arm_sword.get()}) {
        if (!slot) continue;
        registerClip(slot->name_sound);
        registerClip(slot->name_sound_explosion);
    }
}

// Goes by the slot number already in the record, so selected_arm must be set before the call. A
// blade or an unequipped weapon changes nothing.
void armSelect::settaArmaCorrsipettiva(const std::shared_ptr<armModel>& arma) {
    if (!arma) return;
    armSelect* self = getInstance();
    if (arma->selected_arm == armModel::selected_arm2Fire)
        self->arm_fire2 = arma;
    else if (arma->selected_arm == armModel::selected_arm1Fire)
        self->arm_fire1 = arma;
}

void armSelect::saveStatus() {
    for (const auto& a : armList::getInstance()->listArms) {
        if (!a) continue;
        // When the slot and the row are the same object this copies the count onto itself; it
        // matters only if the row is a different record marked with the same slot. The blade's
        // count is not copied.
        if (a->selected_arm == armModel::selected_arm1Fire && arm_fire1)
            a->bulletReloaded = arm_fire1->bulletReloaded;
        else if (a->selected_arm == armModel::selected_arm2Fire && arm_fire2)
            a->bulletReloaded = arm_fire2->bulletReloaded;
    }
}

int armSelect::resetArmaSelectByType() {
    // Goes back to the first firearm but leaves isSword alone. An empty slot answers 0, not
    // noWeaponId.
    currentArmSelect = 0;
    return arm_fire1 ? arm_fire1->name1 : 0;
}

int armSelect::changeArmaSelectByType(bool daFuoco) {
    isSword = false;
    if (daFuoco) {
        // Flips between 0 and 1, and the blade branch leaves the value alone. From firearm 0, a
        // switch to the blade and then to a firearm therefore lands on firearm 1.
        currentArmSelect = currentArmSelect == 1 ? 0 : 1;
        const armModel* f = activeFirearm();
        return f ? f->name1 : 0;
    }
    return arm_sword ? arm_sword->name1 : 0;
}

void armSelect::settaBulletReloadedArmSelect(int bulletMax) {
    if (!arm_fire1) return;
    // Follows currentArmSelect and ignores isSword, so the firearm's count is set even while the
    // blade is in hand.
    if (armModel* f = activeFirearm()) f->bulletReloaded = bulletMax;
}

// Spends one bullet and returns the count left, as text: 5 becomes "4", while 0 stays "0" and -1
// stays "-1". Use getMaxBulletArmaSelect to read without spending.
std::string armSelect::getSetMaxBulletArmaSelect() {
    if (!arm_fire1) return {};
    // The blade reports its count and never spends from it.
    if (isSword) return arm_sword ? std::to_string(arm_sword->bulletReloaded) : std::string();
    armModel* f = activeFirearm();
    if (!f) return {};
    // -1 counts nothing and 0 is empty: neither goes down.
    if (f->bulletReloaded > 0) --f->bulletReloaded;
    return std::to_string(f->bulletReloaded);
}

std::string armSelect::getMaxBulletArmaSelect() const {
    // Unlike the spending version, this reports the firearm's count even with the blade in hand.
    if (!arm_fire1) return {};
    const armModel* f = activeFirearm();
    return f ? std::to_string(f->bulletReloaded) : std::string();
}

int armSelect::getLaserTime() const {
    // The first firearm also while the blade is in hand.
    const armModel* f = currentArmSelect == 1 && !isSword ? arm_fire2.get() : arm_fire1.get();
    return f ? f->laser_time : noLaserTime;
}

int armSelect::getPowerBulletArmaSelect() const {
    const armModel* w = activeWeapon();
    return w ? w->power_bullet : 0;
}

int armSelect::getPowerBulletMagicArmaSelect() const {
    const armModel* w = activeWeapon();
    return w ? w->powerBullet_magic : 0;
}

std::string armSelect::getSoundFireArmaSelect() const {
    if (!arm_fire1) return {};
    const armModel* w = activeWeapon();
    return w ? w->name_sound : std::string();
}

std::string armSelect::getSoundFireArmaSelectSuperColpo() const {
    if (!arm_fire1) return {};
    // The blade uses its ordinary sound here and in the second super-shot getter; only firearms
    // have their super sounds read.
    if (isSword) return arm_sword ? arm_sword->name_sound : std::string();
    const armModel* f = activeFirearm();
    return f ? f->name_sound_super : std::string();
}

std::string armSelect::getSoundFireArmaSelectSuperColpo2() const {
    if (!arm_fire1) return {};
    if (isSword) return arm_sword ? arm_sword->name_sound : std::string();
    const armModel* f = activeFirearm();
    return f ? f->name_sound_super_2 : std::string();
}

std::string armSelect::getSoundCrashArmaSelect() const {
    const armModel* w = activeWeapon();
    return w ? w->name_sound_explosion : std::string();
}

std::string armSelect::getNameSpriteArmaSelect() const {
    const armModel* w = activeWeapon();
    return w ? w->spriteName : std::string();
}

int armSelect::getNameArmSelect() const {
    // An empty first slot answers 1 even when the blade or the second firearm is in hand.
    if (!arm_fire1) return noWeaponId;
    const armModel* w = activeWeapon();
    return w ? w->name1 : noWeaponId;
}
