// A destroyed component leaves every per-frame list it was in: a new
// component made in its memory afterwards is called once a step or frame,
// never a second time through a stale entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"

using namespace engine;

namespace {
struct FixedOnly : Component {
    int fixed = 0;
    void fixedUpdate() override { ++fixed; }
};
struct UpdateOnly : Component {
    int updates = 0;
    void update() override { ++updates; }
};
struct LateOnly : Component {
    int lates = 0;
    void lateUpdate() override { ++lates; }
};
struct AllThree : Component {
    int fixed = 0, updates = 0, lates = 0;
    void fixedUpdate() override { ++fixed; }
    void update() override { ++updates; }
    void lateUpdate() override { ++lates; }
};
}  // namespace

ENGINE_REGISTER_COMPONENT(FixedOnly, r) { (void)r; }
ENGINE_REGISTER_COMPONENT(UpdateOnly, r) { (void)r; }
ENGINE_REGISTER_COMPONENT(LateOnly, r) { (void)r; }
ENGINE_REGISTER_COMPONENT(AllThree, r) { (void)r; }

TEST(LifecycleLists, ADestroyedComponentLeavesTheListsOfItsCallbacks) {
    struct Row {
        const char* name;
        std::function<Component*(SceneObject*)> add;
        // The calls of each of its call-backs so far.
        std::function<std::vector<int>(Component*)> calls;
    };
    const Row rows[] = {
        {"fixed step only", [](SceneObject* o) -> Component* { return o->addComponent<FixedOnly>(); },
         [](Component* c) { return std::vector<int>{static_cast<FixedOnly*>(c)->fixed}; }},
        {"frame only", [](SceneObject* o) -> Component* { return o->addComponent<UpdateOnly>(); },
         [](Component* c) { return std::vector<int>{static_cast<UpdateOnly*>(c)->updates}; }},
        {"late only", [](SceneObject* o) -> Component* { return o->addComponent<LateOnly>(); },
         [](Component* c) { return std::vector<int>{static_cast<LateOnly*>(c)->lates}; }},
        {"all three", [](SceneObject* o) -> Component* { return o->addComponent<AllThree>(); },
         [](Component* c) {
             auto* a = static_cast<AllThree*>(c);
             return std::vector<int>{a->fixed, a->updates, a->lates};
         }},
    };
    Log::clear();
    Log::setEcho(false);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Game game;
        // Neighbours of every kind, so that each list holds others too.
        SceneObject* keep = game.createObject("keep");
        keep->addComponent<FixedOnly>();
        keep->addComponent<UpdateOnly>();
        keep->addComponent<LateOnly>();
        for (int round = 0; round < 3; ++round) {
            // The doomed ones sit between survivors, and behind the fresh ones of the round before.
            std::vector<SceneObject*> doomed;
            std::vector<Component*> kept;
            for (int i = 0; i < 4; ++i) {
                doomed.push_back(game.createObject("doomed"));
                r.add(doomed.back());
                kept.push_back(r.add(game.createObject("kept")));
            }
            game.step(0.02f);
            for (SceneObject* o : doomed) SceneObject::destroy(o);
            game.step(0.02f);  // gone at the end of this frame, their memory freed
            // New ones of the same class are likely to take the freed memory.
            std::vector<Component*> fresh;
            for (int i = 0; i < 4; ++i) fresh.push_back(r.add(game.createObject("fresh")));
            std::vector<std::vector<int>> before;
            for (Component* c : kept) before.push_back(r.calls(c));
            game.runFrames(3, 0.02f);
            for (Component* c : fresh)
                for (int n : r.calls(c)) EXPECT_EQ(n, 3) << "one call a step or frame";
            for (std::size_t i = 0; i < kept.size(); ++i) {
                const std::vector<int> now = r.calls(kept[i]);
                for (std::size_t k = 0; k < now.size(); ++k) EXPECT_EQ(now[k] - before[i][k], 3) << "a survivor keeps its calls";
            }
        }
    }
}

// The object list closes the places of destroyed objects in batches; until
// then the count, the list of all objects and later destroys all answer as
// if each frame's end had closed them.
TEST(LifecycleLists, DestroysAcrossManyFramesKeepTheObjectListInCreationOrder) {
    struct Row {
        const char* name;
        int perFrame;  // destroyed at each frame's end
        int frames;
    };
    const Row rows[] = {
        {"one a frame, never many", 1, 20},
        {"a few a frame, past the batch", 7, 30},
        {"a batch and more at once", 70, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Game game;
        std::vector<SceneObject*> alive;
        int made = 0;
        auto make = [&](int n) {
            for (int i = 0; i < n; ++i) alive.push_back(game.createObject("o" + std::to_string(made++)));
        };
        make(r.perFrame * 3);
        for (int frame = 0; frame < r.frames; ++frame) {
            // Every other one from the front, the oldest going first as bubbles do,
            // and one near the end: later objects have moved places by then.
            std::vector<SceneObject*> doomed;
            for (std::size_t i = 0; i < alive.size() && doomed.size() < static_cast<std::size_t>(r.perFrame); i += 2)
                doomed.push_back(alive[i]);
            if (alive.size() > doomed.size() * 2 + 1 && doomed.size() < static_cast<std::size_t>(r.perFrame))
                doomed.push_back(alive.back());
            for (SceneObject* d : doomed) SceneObject::destroy(d);
            make(r.perFrame);
            std::erase_if(alive, [&](SceneObject* o) { return std::find(doomed.begin(), doomed.end(), o) != doomed.end(); });
            game.step(0.02f);
            ASSERT_EQ(game.objectCount(), alive.size()) << "frame " << frame;
            ASSERT_EQ(game.allObjects(), alive) << "frame " << frame;
        }
        // An immediate destroy is counted out at the frame's end, as before.
        SceneObject* last = alive.back();
        const std::size_t before = game.objectCount();
        game.destroyImmediate(last);
        EXPECT_EQ(game.objectCount(), before);
        alive.pop_back();
        game.step(0.02f);
        EXPECT_EQ(game.objectCount(), alive.size());
        EXPECT_EQ(game.allObjects(), alive);
    }
}
