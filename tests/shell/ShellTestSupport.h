/*
 * Puts the process-wide state back to a known start around each test. The fixture's constructor
 * quiets and empties the log and resets the singletons, and its destructor resets them again,
 * because they outlive the fixture and would carry values into the next test. The data folder and
 * the runtime are plain members, so they are built anew each time.
 */
#pragma once
// A fresh runtime, an empty data folder of its own and the progress
// singletons back at their start-of-run values, for each test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/files.h"
#include "engine/game.h"
#include "engine/log.h"
#include "shell/LevelList.h"
#include "shell/MoneyScript.h"
#include "shell/save/Save_Load.h"
#include "weapons/armList.h"
#include "weapons/armSelect.h"

#include "ScratchDataFolder.h"

namespace shelltest {

inline void resetProgress() {
    MoneyScript* m = MoneyScript::getInstance();
    m->conis_whyte = m->coins_blue = m->coins_red = m->moneteInSessione = 0;

    LevelList* t = LevelList::getInstance();
    t->listLevel.clear();
    t->world1_active = true;
    t->world2_active = t->world3_active = t->world4_active = t->world5_active = false;
    t->currentLevelArrived = 1;
    t->soundOn = t->musicOn = "true";

    armList::getInstance()->listArms.clear();
    armSelect* s = armSelect::getInstance();
    s->arm_fire1 = s->arm_fire2 = s->arm_sword = nullptr;
    s->isSword = false;
    s->currentArmSelect = 0;

    Save_Load::getInstance()->saveManagerLoad.reset();
}

using DataFolder = ScratchDataFolder;

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        // Members are built before this body runs, so whatever creating the game logged is cleared
        // too.
        engine::Log::setEcho(false);
        engine::Log::clear();
        resetProgress();
    }
    ~ShellTest() override { resetProgress(); }

    // Declared before the game, so the folder exists first and goes last.
    DataFolder data;
    std::unique_ptr<engine::Game> game = std::make_unique<engine::Game>();
};

}  // namespace shelltest
