#include "weapons/armSelect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/sound_manager.h"
#include "weapons/armList.h"

namespace fs = std::filesystem;

namespace {

// A new game in a runtime whose content holds only two of the slots' clips.
class EquippedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::clear();
        engine::Log::setEcho(false);
        dir = fs::temp_directory_path() / ("weapon_sounds_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "resources");
        for (const char* clip : {"gun", "104398__plimoraz__flak-exp"})
            std::ofstream(dir / "resources" / (std::string(clip) + ".json")) << R"({"type": "audioClip", "length": 0.5})";
        engine::Content::setDirectory(dir);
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
        sel->arm_fire1.reset();
        sel->arm_fire2.reset();
        sel->arm_sword.reset();
        game.reset();
        engine::Content::setDirectory({});
        fs::remove_all(dir);
    }

    fs::path dir;
    std::unique_ptr<engine::Game> game;
    armSelect* sel = nullptr;
};

}  // namespace

TEST_F(EquippedSounds, LoadStatusRegistersFireAndHitClipsOfTheThreeSlots) {
    const std::size_t before = engine::SoundManager::registeredCount();
    sel->loadStatus();
    EXPECT_TRUE(engine::SoundManager::isRegistered("gun"));
    EXPECT_TRUE(engine::SoundManager::isRegistered("104398__plimoraz__flak-exp"));
    // Six look-ups: 14 (gun, flak), 17 (its fire clip is absent, flak again),
    // 430 (both absent). Absent clips are empty entries; flak replaces itself.
    EXPECT_EQ(engine::SoundManager::registeredCount() - before, 5u);
    EXPECT_FALSE(engine::SoundManager::isRegistered("laser_blad_sw2"));
    EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning) + engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(EquippedSounds, EmptySlotsRegisterNothing) {
    const std::size_t before = engine::SoundManager::registeredCount();
    sel->preLoadSound();
    EXPECT_EQ(engine::SoundManager::registeredCount(), before);
}
