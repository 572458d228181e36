/*
 * Runs objects and components through their lives in a Game: the order of the callbacks, the
 * copying of templates, references and look-ups, and what destruction does at once or at the
 * frame's end. Recorder components append "label.event" to the shared list g_calls, and many tests
 * compare that list with the wanted order. The fixture clears the list and the log before each
 * test and holds a Game whose frames the tests step by hand, so nothing that waits for a frame
 * happens until a test asks for one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/log.h"

using namespace engine;

namespace {
// Global because the callbacks have no way to reach the fixture; entries would carry over to the
// next test without the clear in SetUp.
std::vector<std::string> g_calls;

struct Recorder : Component {
    // Read at the moment of each call. On an active object awake and enable run inside
    // addComponent, so they are recorded as "r" even if the caller sets a label right after.
    std::string label = "r";
    void awake() override { g_calls.push_back(label + ".awake"); }
    void onEnable() override { g_calls.push_back(label + ".enable"); }
    void start() override { g_calls.push_back(label + ".start"); }
    void update() override { g_calls.push_back(label + ".update"); }
    void onDisable() override { g_calls.push_back(label + ".disable"); }
    void onDestroy() override { g_calls.push_back(label + ".destroy"); }
    void ping() { g_calls.push_back(label + ".ping"); }
};

// Holds one reference to an object and one to a component, so that copying is checked for both
// kinds.
struct Linker : Component {
    Ref<SceneObject> target;
    Ref<Recorder> recorder;
};

// The count goes up before the throw, so it shows whether update is called again after it has
// failed.
struct Thrower : Component {
    int updates = 0;
    void update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
    void fail() { throw std::runtime_error("delayed boom"); }
};
}  // namespace

// The names given to method are those that invoke and sendMessage are called with, such as "ping"
// here and "fail" for Thrower.
ENGINE_REGISTER_COMPONENT(Recorder, r) {
    r.field("label", &Recorder::label);
    r.method("ping", &Recorder::ping);
}
ENGINE_REGISTER_COMPONENT(Linker, r) {
    r.field("target", &Linker::target);
    r.field("recorder", &Linker::recorder);
}
ENGINE_REGISTER_COMPONENT(Thrower, r) { r.method("fail", &Thrower::fail); }

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        Log::clear();
        Log::setEcho(false);
    }
    // SceneObject::find and findWithTag are static and take no game; the tests expect them to
    // answer for this one.
    Game game;
};

TEST_F(Lifecycle, AwakeAndEnableInsideAddStartBeforeFirstFrame) {
    SceneObject* o = game.createObject("a");
    o->addComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.awake", "r.enable"}));
    game.step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update"}));
}

TEST_F(Lifecycle, SeveralObjectsAllAwakeBeforeAnyStart) {
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = game.createObject("o" + std::to_string(i));
        // Inactive before the component is added, which holds back awake until activation and
        // leaves time to set the label.
        o->setActive(false);
        o->addComponent<Recorder>()->label = std::to_string(i);
    }
    EXPECT_TRUE(g_calls.empty());
    // Each setActive runs awake and enable of its own object before the next one is touched, so
    // these come in pairs. The three starts wait for the step, and all of them precede the first
    // update.
    for (SceneObject* o : game.allObjects()) o->setActive(true);
    game.step(1 / 60.f);
    std::vector<std::string> want{"0.awake", "0.enable", "1.awake", "1.enable", "2.awake", "2.enable",
                                  "0.start", "1.start",  "2.start", "0.update", "1.update", "2.update"};
    EXPECT_EQ(g_calls, want);
}

TEST_F(Lifecycle, PoolStockRunsEnableThenStartAtFirstRevival) {
    SceneObject* tpl = game.createTemplate("shot");
    tpl->addComponent<Recorder>();
    SceneObject* copy = game.instantiate(*tpl);
    // Switched off before its first frame, so start is still owed: the step below must add neither
    // start nor update.
    copy->setActive(false);
    game.step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.awake", "r.enable", "r.disable"}));
    g_calls.clear();
    // Awake has already run and is not repeated. The owed start runs in the next step, after
    // enable and before update.
    copy->setActive(true);
    game.step(1 / 60.f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.enable", "r.start", "r.update"}));
    g_calls.clear();
    // Without a step in between, both switches still call back at once. Start has been paid, so it
    // does not come again.
    copy->setActive(false);
    copy->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.disable", "r.enable"}));
}

TEST_F(Lifecycle, CopyOfInactiveTemplateAwakesAtFirstActivation) {
    SceneObject* tpl = game.createTemplate("t");
    // The copy takes over this inactive state, so instantiate runs no callback. The activation
    // below then runs awake and enable without needing a frame.
    tpl->setActive(false);
    tpl->addComponent<Recorder>();
    SceneObject* copy = game.instantiate(*tpl);
    EXPECT_TRUE(g_calls.empty());
    copy->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.awake", "r.enable"}));
}

TEST_F(Lifecycle, CloneNameAndReferencesRemapped) {
    SceneObject* tpl = game.createTemplate("Coin");
    SceneObject* child = game.createTemplate("spark", tpl);
    auto* rec = child->addComponent<Recorder>();
    SceneObject* outside = game.createObject("outside");
    auto* link = tpl->addComponent<Linker>();
    // Both targets of the first Linker lie inside the tree to be copied and must be redirected to
    // the copies. The second Linker points outside and must keep its target.
    link->target = child;
    link->recorder = rec;
    auto* link2 = tpl->addComponent<Linker>();
    link2->target = outside;

    SceneObject* copy = game.instantiate(*tpl);
    // Only the root of the copy gets the suffix; its child keeps the plain name.
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->child(0)->name(), "spark");
    auto links = copy->getComponents<Linker>();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->target.get(), copy->child(0));
    EXPECT_EQ(links[0]->recorder.get(), copy->child(0)->getComponent<Recorder>());
    EXPECT_EQ(links[1]->target.get(), outside);
    // Copying does not wake the template: it stays inactive and find does not see it, while the
    // copy is found under its full new name.
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_EQ(SceneObject::find("Coin"), nullptr);
    EXPECT_EQ(SceneObject::find("Coin(Clone)"), copy);
}

// Each part links back to the part before it and on to the next part's
// recorder (met later in the copying); the root links outside the tree. Small
// and big trees alike: every link inside reaches the copy, the one outside stays.
TEST_F(Lifecycle, ReferencesIntoTreesOfAnySizeReachTheCopy) {
    for (int parts : {1, 5, 60}) {
        SCOPED_TRACE(parts);
        SceneObject* tpl = game.createTemplate("chain");
        SceneObject* outside = game.createObject("outside");
        tpl->addComponent<Linker>()->target = outside;
        std::vector<SceneObject*> src;
        for (int i = 0; i < parts; ++i) {
            // The parts form one chain, each the child of the part before. The argument is
            // evaluated before the push, so src.back() is still the previous part; the first has
            // none and hangs below the root.
            src.push_back(game.createTemplate("part" + std::to_string(i), i == 0 ? tpl : src.back()));
            src.back()->addComponent<Recorder>();
            // The new part is already in src, so the one before it is at size() - 2: for i = 2
            // there are three entries and the target is src[1].
            src.back()->addComponent<Linker>()->target = i == 0 ? tpl : src[src.size() - 2];
        }
        // Needs a pass of its own, because the next part's recorder does not exist yet while the
        // chain is being built. The last part keeps an empty reference.
        for (int i = 0; i + 1 < parts; ++i)
            src[i]->getComponent<Linker>()->recorder = src[i + 1]->getComponent<Recorder>();

        SceneObject* copy = game.instantiate(*tpl);
        EXPECT_EQ(copy->getComponent<Linker>()->target.get(), outside);
        std::vector<SceneObject*> dst;
        // Goes down the chain of only children and stops at the leaf. The size check after it must
        // hold before dst is indexed by the part numbers.
        for (SceneObject* o = copy; o->childCount() == 1; o = o->child(0)) dst.push_back(o->child(0));
        ASSERT_EQ(dst.size(), src.size());
        for (int i = 0; i < parts; ++i) {
            const Linker* l = dst[i]->getComponent<Linker>();
            EXPECT_EQ(l->target.get(), i == 0 ? copy : dst[i - 1]) << i;
            EXPECT_EQ(l->recorder.get(), i + 1 < parts ? dst[i + 1]->getComponent<Recorder>() : nullptr) << i;
        }
    }
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
    SceneObject* o = game.createObject("victim");
    auto* rec = o->addComponent<Recorder>();
    Ref<SceneObject> ref(o);
    Ref<Recorder> cref(rec);
    game.step(1 / 60.f);
    g_calls.clear();
    SceneObject::destroy(o);
    // Until the frame ends the object counts as alive: the reference holds, find returns it and it
    // gets one more update, which is why r.update comes before r.disable and r.destroy.
    EXPECT_TRUE(ref);
    EXPECT_EQ(SceneObject::find("victim"), o);
    game.step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(SceneObject::find("victim"), nullptr);
    // Going through a reference to something destroyed throws instead of touching its memory.
    EXPECT_THROW(ref->name(), MissingReferenceError);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.update", "r.disable", "r.destroy"}));
}

TEST_F(Lifecycle, DestroyAfterDelayInGameTime) {
    game.setTimeScale(1.25f);
    SceneObject* o = game.createObject("later");
    Ref<SceneObject> ref(o);
    SceneObject::destroy(o, 1.0f);
    // The delay counts in scaled time: 0.7 s at scale 1.25 is 0.875 s, short of 1. The 0.15 s
    // below bring it to 0.85 * 1.25 = 1.0625 s, past the delay.
    game.runFor(0.7f, 0.05f);
    EXPECT_TRUE(ref);
    game.runFor(0.15f, 0.05f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, PlainConstructionWorksButTestsMissing) {
    Recorder plain;
    plain.label = "plain";
    plain.ping();
    EXPECT_EQ(g_calls.back(), "plain.ping");
    // The pointer is valid, but a component that was never added to an object counts as missing,
    // both here and through a Ref.
    EXPECT_FALSE(exists(&plain));
    Ref<Recorder> ref(&plain);
    EXPECT_FALSE(ref);
    // Its shortcuts to an owner answer as for no object, and the checked one throws.
    EXPECT_EQ(plain.name(), "");
    EXPECT_EQ(plain.tag(), "Untagged");
    EXPECT_TRUE(plain.compareTag("Untagged"));
    EXPECT_THROW(plain.object(), MissingReferenceError);
    // Without an owner nothing is scheduled: the call only leaves a log message, and after two
    // frames the direct ping is still the single entry.
    plain.invoke("ping", 0);
    game.runFrames(2);
    EXPECT_EQ(g_calls.size(), 1u);
    EXPECT_TRUE(Log::contains("not attached"));
}

namespace {
// Reads its object in its destroy call-back, as game code tidying up does.
struct OwnerReader : Component {
    // Keeps the name that onDestroy could still read, so the test can look at it after the
    // destruction.
    std::string seenAtDestroy;
    void onDestroy() override { seenAtDestroy = object().name(); }
};
}  // namespace
ENGINE_REGISTER_COMPONENT(OwnerReader, r) { (void)r; }

TEST_F(Lifecycle, TheCheckedObjectShortcutThrowsOnceTheComponentIsDestroyed) {
    // The memory of what was destroyed stays until the frame's end, so the
    // shortcut is asked about it in the frame of its destroy.
    struct Row {
        const char* name;
        void (*destroy)(Game&, OwnerReader*);
    };
    const Row rows[] = {
        {"the component alone", [](Game& g, OwnerReader* c) { g.destroyImmediate(c); }},
        {"its object", [](Game& g, OwnerReader* c) { g.destroyImmediate(c->gameObject()); }},
        {"its object's parent", [](Game& g, OwnerReader* c) { g.destroyImmediate(c->gameObject()->parent()); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SceneObject* parent = game.createObject("parent");
        // The last row destroys the parent itself, so the clean-up needs a reference that can tell
        // whether it still exists.
        const Ref<SceneObject> parentRef(parent);
        SceneObject* o = game.createObject("holder", parent);
        auto* c = o->addComponent<OwnerReader>();
        o->setActive(false);  // inactive is not destroyed: the shortcut still answers
        EXPECT_EQ(&c->object(), o);
        o->setActive(true);
        r.destroy(game, c);
        // The owner must still answer inside onDestroy in each case, even when the object or its
        // parent is what is being destroyed; the shortcut throws only afterwards.
        EXPECT_EQ(c->seenAtDestroy, "holder");
        EXPECT_THROW(c->object(), MissingReferenceError);
        game.step(0.02f);
        // The first two rows leave the parent alive. It is removed here, and the second step
        // completes the removal before the next row builds its own.
        if (SceneObject* p = parentRef.get()) game.destroyImmediate(p);
        game.step(0.02f);
    }
}

TEST_F(Lifecycle, ThrowingCallbacksAreLoggedAndTheLoopGoesOn) {
    SceneObject* o = game.createObject("bad");
    auto* t = o->addComponent<Thrower>();
    auto* rec = game.createObject("good")->addComponent<Recorder>();
    t->invoke("fail", 0);
    game.runFrames(3);
    // A component that throws is not switched off; it is called again in each of the three frames.
    EXPECT_EQ(t->updates, 3);
    EXPECT_TRUE(Log::contains("update of Thrower on 'bad': boom"));
    EXPECT_TRUE(Log::contains("delayed boom"));
    // The recorder gets its three updates as well, so an exception costs only the callback that
    // threw it and not the rest of the frame.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.update"), 3);
    (void)rec;
}

TEST_F(Lifecycle, LookUpsSeeActiveObjectsOnly) {
    game.settings().declareTag("enemy");
    SceneObject* a = game.createObject("Player");
    SceneObject* b = game.createObject("Player");
    b->setTag("enemy");
    // With two active objects of the same name the one created first is returned; once it is
    // inactive, the second takes its place.
    EXPECT_EQ(SceneObject::find("Player"), a);
    a->setActive(false);
    EXPECT_EQ(SceneObject::find("Player"), b);
    EXPECT_EQ(SceneObject::findWithTag("enemy"), b);
    // An undeclared tag is an error of the caller and throws, while a name nobody has just gives
    // null.
    EXPECT_THROW(SceneObject::findWithTag("never declared"), std::invalid_argument);
    b->setName("Other");
    EXPECT_EQ(SceneObject::find("Player"), nullptr);
    // Unlike find, the list of all objects includes the inactive one.
    EXPECT_EQ(game.allObjects().size(), 2u);
    SceneObject* child = game.createObject("hand", b);
    // A path starts at a root and names each level, whereas findChild looks below the object it is
    // called on.
    EXPECT_EQ(SceneObject::find("Other/hand"), child);
    EXPECT_EQ(b->findChild("hand"), child);
}

// Lists of components by class: the object's own in their order, then its
// children depth first (inactive ones only when asked for), or up its parents.
TEST_F(Lifecycle, ComponentListsInChildrenAndParentsKeepTheirOrder) {
    // The tree is root with the children first, off and last, and deep below first. Depth first
    // therefore means that deep comes before off and last.
    SceneObject* root = game.createObject("root");
    SceneObject* first = game.createObject("first", root);
    SceneObject* deep = game.createObject("deep", first);
    SceneObject* off = game.createObject("off", root);
    SceneObject* last = game.createObject("last", root);
    auto label = [](SceneObject* o, const char* l) { o->addComponent<Recorder>()->label = l; };
    label(root, "root.a");
    // A different class between the two recorders: the lists must pass over it and keep root.a
    // before root.b.
    root->addComponent<Linker>();
    label(root, "root.b");
    label(first, "first");
    label(deep, "deep");
    label(off, "off");
    label(last, "last");
    off->setActive(false);
    auto labels = [](const std::vector<Recorder*>& list) {
        std::vector<std::string> out;
        for (const Recorder* r : list) out.push_back(r->label);
        return out;
    };
    using L = std::vector<std::string>;
    // With inactive ones left out, even the object asked is skipped if it is inactive, so off
    // gives an empty list. Upwards the order goes from the nearest object to the root, but inside
    // one object it stays the order of adding.
    struct Case {
        const char* name;
        std::vector<Recorder*> got;
        L want;
    } cases[] = {
        {"own", root->getComponents<Recorder>(), L{"root.a", "root.b"}},
        {"in children", root->getComponentsInChildren<Recorder>(), L{"root.a", "root.b", "first", "deep", "last"}},
        {"in children, inactive too", root->getComponentsInChildren<Recorder>(true),
         L{"root.a", "root.b", "first", "deep", "off", "last"}},
        {"an inactive object's", off->getComponentsInChildren<Recorder>(), L{}},
        {"an inactive object's, asked for", off->getComponentsInChildren<Recorder>(true), L{"off"}},
        {"in parents", deep->getComponentsInParent<Recorder>(), L{"deep", "first", "root.a", "root.b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(labels(c.got), c.want);
    }
    EXPECT_EQ(root->getComponentsInChildren<Linker>().size(), 1u);

    // A search in the same order asks each in turn and stops at the first that answers.
    struct Search {
        const char* name;
        const char* wanted;
        bool includeInactive;
        L asked;
        bool found;
    } searches[] = {
        {"stops at the one found", "first", false, L{"root.a", "root.b", "first"}, true},
        {"passes over the inactive", "off", false, L{"root.a", "root.b", "first", "deep", "last"}, false},
        {"inactive too, asked for", "off", true, L{"root.a", "root.b", "first", "deep", "off"}, true},
    };
    for (const Search& c : searches) {
        SCOPED_TRACE(c.name);
        L asked;
        // Notes each recorder it is asked about, so asked shows the order of the search and also
        // where it ended. A search for "off" without inactive ones runs through to "last" and
        // finds nothing.
        auto pred = [&](const Recorder& r) {
            asked.push_back(r.label);
            return r.label == c.wanted;
        };
        Recorder* got = root->findComponentInChildren<Recorder>(pred, c.includeInactive);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(got != nullptr, c.found);
        if (got) {
            EXPECT_EQ(got->label, c.wanted);
        }
    }
}

TEST_F(Lifecycle, MessagesReachEveryComponentThatRegistered) {
    SceneObject* o = game.createObject("m");
    o->addComponent<Recorder>()->label = "x";
    o->addComponent<Recorder>()->label = "y";
    o->addComponent<Linker>();
    o->sendMessage("ping");
    // Only the last two entries count, since adding the recorders has already logged awake and
    // enable. The Linker has no ping and is passed over.
    EXPECT_EQ(std::vector<std::string>(g_calls.end() - 2, g_calls.end()), (std::vector<std::string>{"x.ping", "y.ping"}));
}

namespace {
// Looks for the other object during awake, so found tells whether that object was already active
// at that moment.
struct FindsOther : Component {
    std::string other;
    bool found = false;
    void awake() override { found = SceneObject::find(other) != nullptr; }
};
}  // namespace
ENGINE_REGISTER_COMPONENT(FindsOther, r) {}

TEST_F(Lifecycle, BatchActivationLetsAwakeFindLaterRoots) {
    SceneObject* a = game.createObject("first");
    SceneObject* b = game.createObject("second");
    SceneObject* hidden = game.createObject("hidden", b);
    hidden->setActive(false);
    a->setActive(false);
    b->setActive(false);
    // The object is inactive here, so awake has not run and the name to look for can still be set.
    auto* f = a->addComponent<FindsOther>();
    f->other = "second";
    // Both roots must count as active before the first awake runs. Switched on one after the
    // other, "first" would wake while "second" was still inactive, and find would return null.
    game.activateTogether({a, b});
    EXPECT_TRUE(f->found);
    // An object switched off by itself stays off when its parent is activated.
    EXPECT_EQ(SceneObject::find("hidden"), nullptr);
}
