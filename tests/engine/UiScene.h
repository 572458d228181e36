/*
 * Lets UI tests check which listeners and pointer handlers ran, and in what order, by having each
 * append a line to one shared list. SetUp empties that list and the log before it builds the
 * canvas and the player, then a test places elements with box and button and aims persistent calls
 * at the player's receiver with call.
 */
#pragma once
// The UI tests' scene: an 800 x 600 screen, a "Canvas" and a "Player" whose
// receiver logs the calls that buttons and pointer events make.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/button.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "engine/ui_layout.h"

namespace uitest {

using namespace engine;

// Being inline, this is one list for the whole test program, and it outlives each test's game.
inline std::vector<std::string> g_calls;

struct UiReceiver : Component {
    void setWeapon(int n) { g_calls.push_back("setWeapon " + std::to_string(n)); }
    void say(std::string s) { g_calls.push_back("say " + s); }
    // Records nothing and throws, for tests of how a caller copes with a failing listener.
    void fail() { throw std::runtime_error("listener failed"); }
};

struct Recorder : Component, PointerDownHandler, PointerUpHandler, PointerEnterHandler, PointerExitHandler {
    // Put before each event's name, so several recorders can share the list.
    std::string label;
    void onPointerDown(const PointerEvent&) override { g_calls.push_back(label + " down"); }
    void onPointerUp(const PointerEvent&) override { g_calls.push_back(label + " up"); }
    void onPointerEnter(const PointerEvent&) override { g_calls.push_back(label + " enter"); }
    void onPointerExit(const PointerEvent&) override { g_calls.push_back(label + " exit"); }
};

// Resolves object references given as names.
struct NameContext : FieldContext {
    // The reference must be a JSON string, since get throws on another type. The name is looked up
    // in the current game.
    SceneObject* resolveObject(const Json& ref) const override {
        return Game::current().find(ref.get<std::string>());
    }
};

inline PersistentCall call(SceneObject* target, const std::string& method, Arg arg = {}) {
    PersistentCall c;
    c.target = target;
    c.method = method;
    c.argument = std::move(arg);
    return c;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Log::clear();
        Log::setEcho(false);
        Screen::setResolution(800, 600, false);
        canvas = game.createObject("Canvas");
        canvas->addComponent<Canvas>();
        player = game.createObject("Player");
        player->addComponent<UiReceiver>();
    }
    // A box of the given size whose bottom-left corner sits at (x, y) of the parent.
    SceneObject* box(const std::string& name, SceneObject* parent, float x, float y, float w, float h) {
        SceneObject* o = game.createObject(name, parent);
        auto* rt = o->addComponent<RectTransform>();
        // With both anchors and the pivot at bottom-left corners, sizeDelta is the full size: a
        // 100 x 50 box at (10, 20) covers x 10 to 110 and y 20 to 70.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {x, y};
        rt->sizeDelta = {w, h};
        return o;
    }
    Button* button(const std::string& name, float x, float y) {
        SceneObject* o = box(name, canvas, x, y, 100, 50);
        o->addComponent<Image>();
        return o->addComponent<Button>();
    }
    Game game;
    SceneObject* canvas = nullptr;
    SceneObject* player = nullptr;
};

}  // namespace uitest
