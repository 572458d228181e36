// The main menu of the game's content as a player first meets it: the title
// and its buttons with no section open, a section over the whole screen at a
// time, and every text inside its rectangle in every section.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene_manager.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "engine/ui.h"

#include "ShopMenu.h"
#include "TextFit.h"

using shelltest::ShopMenu;

namespace {

// Checks how the real menu looks: which sections are open, whether an open one covers the screen
// and catches its taps, and whether texts fit. The tests open sections through armMenuControl or
// by tapping the centre of a button, step the game, and then read the rectangles on screen.
// overflowing() does the text check for whatever is shown at that moment, so each section has to
// be opened before it is called.
const char* const kSections[] = {"PanelArmi", "PanelLevelSelect", "PanelSound", "PanelNote"};

// Builds the path from the root down by recursion, for example "Canvas/PanelLevelSelect/Chiudi",
// so that a failure message names the exact object.
std::string pathOf(const engine::SceneObject& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

class MenuLook : public ShopMenu {
protected:
    MenuLook() {
        engine::SceneManager::current().load("MenuIniziale2");
        frames(3);
        // Points menu at the control of the scene just loaded; the steps before it bring that
        // scene in.
        menu = engine::SceneObject::find("MenuControl")->getComponent<armMenuControl>();
    }
    // A section of the canvas, shown or not.
    static engine::SceneObject* section(const char* name) { return engine::SceneObject::find("Canvas")->findChild(name); }
    // Every text now shown that does not fit its rectangle, with why.
    std::vector<std::string> overflowing() {
        std::vector<std::string> out;
        // Counted afresh on each call. An empty result would also come from a screen with no
        // texts, so callers can check this number to know that something was really measured.
        measured = 0;
        for (engine::Graphic* g : engine::Ui::graphics()) {
            auto* t = dynamic_cast<engine::Text*>(g);
            if (!t || t->text.empty()) continue;
            const engine::Rect r = t->screenRect();
            const engine::Canvas* canvas = engine::Ui::canvasOf(t->object());
            // The font size is scaled with the canvas and rounded to whole pixels, so a size of 20
            // at scale 0.75 is measured at 15. A text without a canvas keeps scale 1.
            const double px = std::lround(t->fontSize * (canvas ? canvas->scaleFactor() : 1.0f));
            // A text fails when its widest word exceeds the rectangle's width or its height
            // exceeds the rectangle's height. The total width appears only in the message. In a
            // rectangle 100 wide, a word of 101 still passes and one of 102 does not.
            const textfit::Extent e = textfit::measure(t->text, px, r.width);
            ++measured;
            // A pixel of slack for the rounding of glyph positions.
            if (e.widestWord > r.width + 1 || e.height > r.height + 1)
                out.push_back(pathOf(t->object()) + " \"" + t->text + "\": " + std::to_string(e.width) + " x " +
                              std::to_string(e.height) + " in " + std::to_string(r.width) + " x " + std::to_string(r.height));
        }
        return out;
    }
    int measured = 0;
};

}  // namespace

TEST_F(MenuLook, TheFirstScreenIsTheTitleAndItsButtonsWithNoSectionOpen) {
    for (const char* p : kSections) {
        SCOPED_TRACE(p);
        const engine::SceneObject* s = section(p);
        // Ends the test on a missing section, since the next check dereferences the pointer.
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->activeInHierarchy());
    }
    for (const char* b : {"Canvas/Btn_Armi", "Canvas/Btn_Livelli", "Canvas/Btn_Suono", "Canvas/Btn_Note", "Canvas/Titolo"})
        EXPECT_NE(engine::SceneObject::find(b), nullptr) << b << " is shown";
}

TEST_F(MenuLook, ASectionCoversTheScreenAndItsCloseButtonLeavesTheFirstScreen) {
    const engine::Rect screen = engine::Ui::screenRect(*engine::SceneObject::find("Canvas"));
    menu->selectPanel(armMenuControl::case_livelli);
    engine::SceneObject* levels = section("PanelLevelSelect");
    ASSERT_TRUE(levels->activeInHierarchy());
    const engine::Rect r = levels->getComponent<engine::RectTransform>()->screenRect();
    // The four comparisons together ask that the section contain the canvas rectangle. It may
    // reach past an edge, but may not leave a strip where the first screen could be tapped.
    EXPECT_LE(r.x, screen.x);
    EXPECT_LE(r.y, screen.y);
    EXPECT_GE(r.x + r.width, screen.x + screen.width);
    EXPECT_GE(r.y + r.height, screen.y + screen.height);
    // A tap on a first-screen button under it reaches the section, not the button.
    const engine::Rect weapons = engine::SceneObject::find("Canvas/Btn_Armi")->getComponent<engine::RectTransform>()->screenRect();
    // The tap goes to the centre of the weapons button: with x 100 and width 40 that is 120. The
    // weapons section staying closed shows that the open section took the tap.
    engine::Ui::tap({weapons.x + weapons.width / 2, weapons.y + weapons.height / 2});
    frames(1);
    EXPECT_FALSE(section("PanelArmi")->activeInHierarchy()) << "one section at a time";

    const engine::Rect close = engine::SceneObject::find("Canvas/PanelLevelSelect/Chiudi")->getComponent<engine::RectTransform>()->screenRect();
    engine::Ui::tap({close.x + close.width / 2, close.y + close.height / 2});
    frames(1);
    // Only the close button was tapped since the section was last seen open, so this is its doing.
    EXPECT_FALSE(levels->activeInHierarchy());
}

TEST_F(MenuLook, EveryTextFitsItsRectangleInEverySection) {
    {
        SCOPED_TRACE("the first screen");
        EXPECT_EQ(overflowing(), std::vector<std::string>{});
        // A lower bound, not an exact count: it guards against passing because hardly any text was
        // found.
        EXPECT_GE(measured, 7) << "the title and the labels of the buttons";
    }
    menu->selectPanel(armMenuControl::case_armi);
    // Selecting the section opens it, and this second call fills in the shop. The step after it
    // lets the new state settle before the texts are measured.
    menu->settaPanelArmi();
    frames(1);
    {
        SCOPED_TRACE("the shop, the weapon in hand shown");
        EXPECT_EQ(overflowing(), std::vector<std::string>{});
        EXPECT_GE(measured, 30) << "the tiles' captions and the detail's texts";
    }
    // The blades and the refills are measured apart because each view shows other texts in the
    // same shop section.
    menu->tabSelector(3);
    frames(1);
    {
        SCOPED_TRACE("the shop's blades");
        EXPECT_EQ(overflowing(), std::vector<std::string>{});
    }
    menu->settaPanelFromBulletReloaded();
    frames(1);
    {
        SCOPED_TRACE("the shop's refills");
        EXPECT_EQ(overflowing(), std::vector<std::string>{});
    }
    // The section number serves as the trace label, which tells the two sections apart when a text
    // does not fit.
    for (const int s : {armMenuControl::case_livelli, armMenuControl::case_sound}) {
        SCOPED_TRACE(s);
        menu->selectPanel(s);
        frames(1);
        EXPECT_EQ(overflowing(), std::vector<std::string>{});
    }
    menu->selectPanel(armMenuControl::case_sound);
    // The notes are brought up by hand: the sound section is hidden and PanelNote activated in its
    // place, so that only one section's texts are measured over the first screen.
    section("PanelSound")->setActive(false);
    section("PanelNote")->setActive(true);
    frames(2);
    {
        SCOPED_TRACE("the notes");
        EXPECT_EQ(overflowing(), std::vector<std::string>{});
    }
}
