/*
 * Checks which sound clips are registered when the equipped weapons are loaded. Each test gets a
 * temporary content folder with two clips, a fresh game, a rebuilt catalogue and empty weapon
 * slots. loadStatus fills the slots and registers their clips, while preLoadSound on empty slots
 * must add nothing. The catalogue and the selection are shared by the process, so they are reset
 * before and after each test.
 */
#include "weapons/armSelect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/sound_manager.h"
#include "weapons/armList.h"

#include "TempFolder.h"

namespace {

// A new game in a runtime whose content holds only two of the slots' clips.
class EquippedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        for (const char* clip : {"gun", "104398__plimoraz__flak-exp"})
            dir.write("resources/" + std::string(clip) + ".json", R"({"type": "audioClip", "length": 0.5})");
        engine::Content::setDirectory(dir.path());
        game = std::make_unique<engine::Game>();

        armList::getInstance()->listArms.clear();
        armList::getInstance()->inizializzaLista();
        sel = armSelect::getInstance();
        sel->isSword = false;
        sel->currentArmSelect = 0;
        sel->arm_fire1.reset();
        sel->arm_fire2.reset();
        sel->arm_sword.reset();
    }
    void TearDown() override {
        armList::getInstance()->listArms.clear();
        // The slots share ownership of the rows, so emptying the catalogue alone would leave the
        // equipped ones alive.
        sel->arm_fire1.reset();
        sel->arm_fire2.reset();
        sel->arm_sword.reset();
        game.reset();
        engine::Content::setDirectory({});
    }

    TempFolder dir;
    std::unique_ptr<engine::Game> game;
    armSelect* sel = nullptr;
};

}  // namespace

TEST_F(EquippedSounds, LoadStatusRegistersFireAndHitClipsOfTheThreeSlots) {
    // Counts are compared as differences, so entries registered earlier do not matter.
    const std::size_t before = engine::SoundManager::registeredCount();
    sel->loadStatus();
    EXPECT_TRUE(engine::SoundManager::isRegistered("gun"));
    EXPECT_TRUE(engine::SoundManager::isRegistered("104398__plimoraz__flak-exp"));
    // Six look-ups: 14 (gun, flak), 17 (its fire clip is absent, flak again),
    // 430 (both absent). Absent clips are empty entries; flak replaces itself.
    EXPECT_EQ(engine::SoundManager::registeredCount() - before, 5u);
    // An absent clip adds to the count but does not report as registered, and the next check shows
    // that it is not logged as a problem either.
    EXPECT_FALSE(engine::SoundManager::isRegistered("laser_blad_sw2"));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning) + engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(EquippedSounds, EmptySlotsRegisterNothing) {
    const std::size_t before = engine::SoundManager::registeredCount();
    // Called directly because loadStatus would fill the slots first.
    sel->preLoadSound();
    EXPECT_EQ(engine::SoundManager::registeredCount(), before);
}
