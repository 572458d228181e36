// The buttons that close a panel, and the interface parts that do nothing.
#include <gtest/gtest.h>

#include <functional>

#include "shell/ui/BackFromPanel.h"
#include "shell/ui/ButtonClickIntercept.h"
#include "shell/ui/ButtonOk.h"
#include "shell/ui/CanvasHealt.h"
#include "shell/ui/CloseCircleRed.h"
#include "shell/ui/DisableButton.h"
#include "shell/ui/z_click.h"

#include "PanelScene.h"
#include "RegistrationCheck.h"

using engine::SceneObject;

namespace {

// Two kinds of component are tried on fresh interface objects: closers, which hide the panel they
// are given, and parts without behaviour. The closers are called by method name through
// callMethod, so the test also depends on those names being registered. One loop puts the three
// closers through the same presses, and the inert parts share one object for a few frames.
class SmallButtons : public shelltest::PanelScene {
protected:
    SmallButtons() { startIn(); }
};

}  // namespace

TEST_F(SmallButtons, EachCloserHidesItsPanelAndDoesNothingWithoutOne) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* button, SceneObject* panel)> press;
    };
    // The classes name their panel field and their method differently, so each case brings a
    // function that adds the component, sets the panel and calls it.
    const Case cases[] = {
        {"BackFromPanel",
         [](SceneObject* b, SceneObject* p) {
             auto* c = b->addComponent<BackFromPanel>();
             c->panelVisible = p;
             c->callMethod("chiudiPannello");
         }},
        {"ButtonOk",
         [](SceneObject* b, SceneObject* p) {
             auto* c = b->addComponent<ButtonOk>();
             c->panel = p;
             c->callMethod("clickOk");
         }},
        {"CloseCircleRed",
         [](SceneObject* b, SceneObject* p) {
             auto* c = b->addComponent<CloseCircleRed>();
             c->panel = p;
             c->callMethod("closePanel");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* panel = ui("Panel");
        c.press(ui("Button"), panel);
        EXPECT_FALSE(panel->activeSelf());
        // A new button presses on the panel that is already hidden; a closer that toggled would
        // bring it back.
        c.press(ui("Button"), panel);
        EXPECT_FALSE(panel->activeSelf()) << "a hidden panel stays hidden";
        // Without a panel the call has to return quietly, and the log is read to prove it.
        c.press(ui("Button"), nullptr);
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(SmallButtons, TheInertPartsCanBeCarriedAndChangeNothing) {
    SceneObject* o = ui("Interfaccia");
    o->addComponent<ButtonClickIntercept>();
    o->addComponent<z_click>();
    o->addComponent<DisableButton>();
    o->addComponent<CanvasHealt>();
    // Lets the components live through a few frames, so a part that hid its object would be
    // noticed.
    frames(3);
    EXPECT_TRUE(o->activeSelf());
    expectRegistered({{"ButtonClickIntercept", {}, {}}, {"z_click", {}, {}}, {"DisableButton", {}, {}}, {"CanvasHealt", {}, {}}});
}
