/*
 * Checks how JSON content becomes project settings, scene objects and components, and how faults
 * in it are reported. Most tests either write a file into a temporary folder and load it, or hand
 * scene text straight to the scene builder; they then look at the resulting objects and at the
 * error entries in the log. A probe component registered under its class name receives the fields
 * and records its life-cycle calls in a global list. The content folder and the log are static
 * state, so the fixture sets them up before each test and clears the folder afterwards. The rule
 * tested throughout is that one bad entry costs one error and leaves its neighbours loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

using namespace engine;

namespace {
// Global because the probes are created by the loader, which the test cannot hand a list to. SetUp
// empties it, so the order seen belongs to one test.
std::vector<std::string> g_contentEvents;

// Has one member for each kind of value the tests load: numbers, text, vector, colour, references
// to an object and to a component, and lists. The defaults matter, because tests compare against
// them to show that a rejected value left the field alone.
struct ContentProbe : Component {
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label = "default";
    Vector3 offset;
    Color tint;
    Ref<SceneObject> target;
    Ref<ContentProbe> peer;
    std::vector<Ref<SceneObject>> targets;
    std::vector<int> numbers;
    // Stays -1 until awake runs, so a probe that never awoke differs from one that awoke with a
    // count of 0.
    int countSeenInAwake = -1;

    void awake() override {
        // Copied here, not read later, because by the end of the load the count would be right
        // even if the fields had been set after awake.
        countSeenInAwake = count;
        // The label is itself a loaded field, so an event reading "default.awake" would mean awake
        // ran before the fields were set.
        g_contentEvents.push_back(label + ".awake");
    }
    void onEnable() override { g_contentEvents.push_back(label + ".enable"); }
    void start() override { g_contentEvents.push_back(label + ".start"); }
};
}  // namespace

// The texts are the names used under "fields" in the JSON; a name missing from this list is
// reported as no such field. The value seen in awake is left out, so content cannot set it.
ENGINE_REGISTER_COMPONENT(ContentProbe, r) {
    r.field("count", &ContentProbe::count);
    r.field("speed", &ContentProbe::speed);
    r.field("flag", &ContentProbe::flag);
    r.field("label", &ContentProbe::label);
    r.field("offset", &ContentProbe::offset);
    r.field("tint", &ContentProbe::tint);
    r.field("target", &ContentProbe::target);
    r.field("peer", &ContentProbe::peer);
    r.field("targets", &ContentProbe::targets);
    r.field("numbers", &ContentProbe::numbers);
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_contentEvents.clear();
        Log::clear();
        Log::setEcho(false);
        Content::setDirectory(dir.path());
        // A tag has to be declared before an object may carry it; the object test uses this one.
        game.settings().declareTag("181");
    }
    // The folder is static and would otherwise still point at this test's temporary folder when
    // the next test runs.
    void TearDown() override { Content::setDirectory({}); }

    // Takes the scene as text and skips the file step, so checks made while reading a file, such
    // as the nesting limit, do not apply here. The label stands in for the file name in error
    // messages.
    std::vector<SceneObject*> build(const std::string& sceneJson, const std::string& label = "scenes/Test.json") {
        return Content::buildScene(game, Json::parse(sceneJson), label);
    }
    // Returns copies of the messages at error level only, in log order, so warnings and notes do
    // not upset the counts.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : Log::entries())
            if (e.level == LogLevel::Error) out.push_back(e.message);
        return out;
    }

    TempFolder dir;
    Game game;
};

// ---------------------------------------------------------------- project settings

TEST_F(ContentTest, ProjectSettingsFillEverySection) {
    // The position in the "layers" list is the layer's number, so "background2" gets 8 and the
    // empty names just hold places. Collision pairs may give layers by name or by number, as the
    // two entries show.
    dir.write("project.json", R"({
        "tags": ["181", "201", "enemy"],
        "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "background2", "ortografica"],
        "sortingLayers": ["Default", "Background", "Foreground"],
        "ignoredLayerCollisions": [["background2", "Default"], [9, 9]],
        "input": {"buttons": {"Fire1": ["space"]}, "axes": {"Horizontal": {}, "Vertical": {}}},
        "buildScenes": ["Splash", "MenuIniziale2"],
        "gravity2D": [0, -20],
        "gravity3D": [0, -30, 0]
    })");
    ProjectSettings s;
    ASSERT_TRUE(Content::loadProjectSettings(s));
    EXPECT_TRUE(errors().empty()) << errors().front();

    EXPECT_TRUE(s.isTagDeclared("181"));
    EXPECT_TRUE(s.isTagDeclared("201"));
    EXPECT_TRUE(s.isTagDeclared("Player"));  // built-in tags stay
    EXPECT_EQ(s.layerFromName("background2"), 8);
    EXPECT_EQ(s.layerFromName("ortografica"), 9);
    // Only ten layers are listed; the rest up to 31 stay unnamed.
    EXPECT_EQ(s.layers[31], "");
    EXPECT_EQ(s.sortingLayers, (std::vector<std::string>{"Default", "Background", "Foreground"}));
    EXPECT_EQ(s.sortingLayerIndex("Foreground"), 2);
    // The pair was given in one order only, yet it must count both ways.
    EXPECT_FALSE(s.layersCollide(8, 0));
    EXPECT_FALSE(s.layersCollide(0, 8));
    EXPECT_FALSE(s.layersCollide(9, 9));
    // Each of these layers has an ignored pair of its own, but the two together were never listed.
    EXPECT_TRUE(s.layersCollide(8, 9));
    EXPECT_TRUE(s.input.get()["axes"].contains("Horizontal"));
    EXPECT_EQ(s.buildScenes, (std::vector<std::string>{"Splash", "MenuIniziale2"}));
    EXPECT_FLOAT_EQ(s.gravity2D.y, -20);
    EXPECT_FLOAT_EQ(s.gravity3D.y, -30);
}

TEST_F(ContentTest, BadProjectMembersAreReportedAndTheRestLoads) {
    struct Case {
        const char* member;
        const char* error;
    };
    // The second text is only a part of the message, enough to show which member is at fault and
    // what was expected there.
    const Case cases[] = {
        {R"("tags": "181")", R"("tags": expected a list of texts)"},
        {R"("layers": [1, 2])", R"("layers": expected a list of layer names)"},
        {R"("sortingLayers": [])", R"("sortingLayers": expected a list)"},
        {R"("ignoredLayerCollisions": [["nowhere", "Default"]])", "not a pair of known layers"},
        {R"("ignoredLayerCollisions": [[0, 40]])", "not a pair of known layers"},
        {R"("input": [])", R"("input": expected a JSON object)"},
        {R"("buildScenes": [1])", R"("buildScenes": expected a list of scene names)"},
        {R"("gravity2D": [0])", R"("gravity2D": expected [x, y])"},
        {R"("colours": {})", R"(unknown member "colours")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Log::clear();
        // The gravity that follows the bad member is the witness: its -1 arrives only if loading
        // carries on after the error.
        dir.write("project.json", std::string("{") + c.member + R"(, "gravity3D": [0, -1, 0]})");
        ProjectSettings s;
        // A bad member is not a failure of the load; false is kept for a file that is absent or
        // cannot be parsed.
        EXPECT_TRUE(Content::loadProjectSettings(s));
        auto errs = errors();
        ASSERT_EQ(errs.size(), 1u);
        EXPECT_NE(errs[0].find("Content error in project.json: "), std::string::npos) << errs[0];
        EXPECT_NE(errs[0].find(c.error), std::string::npos) << errs[0];
        EXPECT_FLOAT_EQ(s.gravity3D.y, -1);
    }
}

TEST_F(ContentTest, MissingOrMalformedProjectFileFails) {
    ProjectSettings s;
    // No file has been written yet, so this is the missing case.
    EXPECT_FALSE(Content::loadProjectSettings(s));
    EXPECT_TRUE(Log::contains("project.json"));
    Log::clear();
    dir.write("project.json", R"({"tags": ["a",)");
    EXPECT_FALSE(Content::loadProjectSettings(s));
    EXPECT_TRUE(Log::contains("Content error in project.json: malformed JSON"));
    // The tag comes before the point where the text breaks off, so this shows that nothing from a
    // malformed file is applied.
    EXPECT_FALSE(s.isTagDeclared("a"));
}

TEST_F(ContentTest, LoadIntoGameSettings) {
    dir.write("project.json", R"({"tags": ["201"]})");
    // This overload fills the settings held by the game instead of a separate object.
    EXPECT_TRUE(Content::loadProjectSettings(game));
    EXPECT_TRUE(game.settings().isTagDeclared("201"));
}

// ---------------------------------------------------------------- folder

TEST(ContentFolder, SetterThenEnvironmentThenBuiltInThenWorkingDirectory) {
    // This test has no fixture, so it clears both static folders itself; a value left by an
    // earlier test would hide the weaker sources.
    Content::setDirectory({});
    Content::setBuiltInDirectory({});
    {
        // With the variable unset and both folders empty, only the last resort is left, the
        // relative folder "content".
        ScopedEnv env(Content::kContentDirEnv, nullptr);
        EXPECT_EQ(Content::directory(), "content");
        Content::setBuiltInDirectory("/built/in");
        EXPECT_EQ(Content::directory(), "/built/in");
        // From here each stronger source is added while the weaker ones stay set, so each check
        // shows one winning over the others and not merely being the only one.
        ScopedEnv env2(Content::kContentDirEnv, "/from/env");
        EXPECT_EQ(Content::directory(), "/from/env");
        Content::setDirectory("/chosen");
        EXPECT_EQ(Content::directory(), "/chosen");
        EXPECT_EQ(Content::sceneFile("MenuIniziale2"), "/chosen/scenes/MenuIniziale2.json");
        EXPECT_EQ(Content::resourceFile("Proiettili/shot1"), "/chosen/resources/Proiettili/shot1.json");
    }
    // Clears the static folders again, so that "/chosen" does not reach tests that run later.
    Content::setDirectory({});
    Content::setBuiltInDirectory({});
}

TEST(ContentFolder, NamesThatLeaveTheFolderAreRefused) {
    // The third name looks harmless at its start, but "a/.." cancels out and the next ".." climbs
    // above the folder. Names that stay inside but are written oddly, such as "a//b" or "./a", are
    // refused as well.
    for (const char* bad : {"", "../x", "a/../../x", "/etc/passwd", "a//b", "./a", "a\\b"}) {
        SCOPED_TRACE(bad);
        // An empty path is the sign of refusal, so callers have to check for it before opening
        // anything.
        EXPECT_TRUE(Content::sceneFile(bad).empty());
        EXPECT_TRUE(Content::resourceFile(bad).empty());
    }
    // Spaces, and slashes between plain folder names, are allowed.
    EXPECT_FALSE(Content::sceneFile("Livello Under the Water").empty());
    EXPECT_FALSE(Content::resourceFile("AMMO SPRITE/gun 1").empty());
}

// ---------------------------------------------------------------- objects

TEST_F(ContentTest, ObjectEntriesSetNameTagLayerActiveTransformAndChildren) {
    // Names layer 8 so that the scene below can give its layer by name; child A gives its layer as
    // a number instead.
    game.settings().layers[8] = "background2";
    auto roots = build(R"({"objects": [
        {"name": "Root", "tag": "181", "layer": "background2",
         "transform": {"position": [1, 2, 3], "rotation": {"euler": [0, 0, 90]}, "scale": [2, 2, 1]},
         "children": [
            {"name": "A", "layer": 5, "transform": {"position": [1, 0]}},
            {"name": "B", "active": false, "children": [{"name": "Deep"}]},
            {}
         ]},
        {"name": "Second"}
    ]})");
    EXPECT_TRUE(errors().empty()) << errors().front();
    ASSERT_EQ(roots.size(), 2u);
    SceneObject* root = roots[0];
    EXPECT_EQ(root->name(), "Root");
    EXPECT_EQ(root->tag(), "181");
    EXPECT_EQ(root->layer(), 8);
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_FLOAT_EQ(root->localPosition().z, 3);
    EXPECT_NEAR(root->localEulerAngles().z, 90, 1e-3);
    EXPECT_FLOAT_EQ(root->localScale().x, 2);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->name(), "A");
    EXPECT_EQ(root->child(0)->layer(), 5);
    // A position with two numbers is accepted.
    EXPECT_FLOAT_EQ(root->child(0)->localPosition().x, 1);
    EXPECT_EQ(root->child(1)->name(), "B");
    EXPECT_FALSE(root->child(1)->activeSelf());
    // Deep is inactive only through its parent B; its own flag, checked next, stays on.
    EXPECT_FALSE(root->findChild("B/Deep")->activeInHierarchy());
    EXPECT_TRUE(root->findChild("B/Deep")->activeSelf());
    // An empty entry still makes an object, with the default name.
    EXPECT_EQ(root->child(2)->name(), "GameObject");
    EXPECT_EQ(SceneObject::findWithTag("181"), root);
    EXPECT_EQ(roots[1]->sceneId(), game.activeSceneId());
}

TEST_F(ContentTest, FieldsAreSetByNameBeforeAwake) {
    auto roots = build(R"({"objects": [
        {"name": "P", "components": [{"class": "ContentProbe", "fields": {
            "count": 7, "speed": 2.5, "flag": true, "label": "p",
            "offset": [1, 2, 3], "tint": "#FF0000", "numbers": [1, 2, 3]}}]}
    ]})");
    EXPECT_TRUE(errors().empty()) << errors().front();
    auto* p = roots.at(0)->getComponent<ContentProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 7);
    // Awake saw 7 and not the default 0, so the fields were filled in before it ran.
    EXPECT_EQ(p->countSeenInAwake, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "p");
    EXPECT_FLOAT_EQ(p->offset.z, 3);
    EXPECT_FLOAT_EQ(p->tint.r, 1);
    EXPECT_FLOAT_EQ(p->tint.g, 0);
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
}

TEST_F(ContentTest, ReferencesByPathResolveInAnyOrder) {
    // First points at objects that come after it in the list, so a reference cannot be resolved at
    // the moment its field is read in entry order. The two probes also point at each other, which
    // no order of building could satisfy by itself.
    auto roots = build(R"({"objects": [
        {"name": "First", "components": [{"class": "ContentProbe", "fields": {
            "label": "first",
            "target": "Later/Inner/Leaf",
            "peer": "Later/Inner",
            "targets": ["Later", "First", "Later/Inner"]}}]},
        {"name": "Later", "children": [{"name": "Inner",
            "components": [{"class": "ContentProbe", "fields": {"label": "inner", "peer": "First"}}],
            "children": [{"name": "Leaf"}]}]}
    ]})");
    EXPECT_TRUE(errors().empty()) << errors().front();
    SceneObject* first = roots.at(0);
    SceneObject* inner = roots.at(1)->findChild("Inner");
    auto* a = first->getComponent<ContentProbe>();
    auto* b = inner->getComponent<ContentProbe>();
    EXPECT_EQ(a->target.get(), inner->findChild("Leaf"));
    // The path names an object, but the field is a reference to a component, so it resolves to the
    // probe on that object.
    EXPECT_EQ(a->peer.get(), b);
    EXPECT_EQ(b->peer.get(), a);
    ASSERT_EQ(a->targets.size(), 3u);
    EXPECT_EQ(a->targets[0].get(), roots[1]);
    // An object may refer to itself, and the list keeps the order in which it was written.
    EXPECT_EQ(a->targets[1].get(), first);
    EXPECT_EQ(a->targets[2].get(), inner);
}

TEST_F(ContentTest, EveryObjectAwakesAndEnablesBeforeAnyStartAndStartsRunInSceneOrder) {
    build(R"({"objects": [
        {"name": "One", "components": [{"class": "ContentProbe", "fields": {"label": "1"}}],
         "children": [{"name": "Kid", "components": [{"class": "ContentProbe", "fields": {"label": "1a"}}]}]},
        {"name": "Off", "active": false, "components": [{"class": "ContentProbe", "fields": {"label": "off"}}]},
        {"name": "Two", "components": [{"class": "ContentProbe", "enabled": false, "fields": {"label": "2"}},
                                       {"class": "ContentProbe", "fields": {"label": "3"}}]}
    ]})");
    EXPECT_TRUE(errors().empty()) << errors().front();
    game.step(1 / 60.f);
    // Parents come before their children and components follow their order in the entry. "off" is
    // absent because its object is inactive, while "2" awakes but gets neither enable nor start,
    // because only the component is disabled.
    std::vector<std::string> want{"1.awake", "1.enable", "1a.awake", "1a.enable", "2.awake", "3.awake", "3.enable",
                                  "1.start", "1a.start", "3.start"};
    EXPECT_EQ(g_contentEvents, want);
}

// Each case: one bad thing in an object that also has good fields, next to a
// good object. One error names the file, the object and the field; the rest loads.
TEST_F(ContentTest, BadContentGivesOneClearErrorAndTheRestLoads) {
    struct Case {
        const char* what;
        const char* entry;    // the "Bad" object's members besides its name
        const char* message;  // expected in the single error
    };
    const Case cases[] = {
        {"unknown class", R"("components": [{"class": "NoSuchThing"}, {"class": "ContentProbe", "fields": {"count": 3}}])",
         R"(object "Holder/Bad": unknown component class "NoSuchThing")"},
        {"unknown field", R"("components": [{"class": "ContentProbe", "fields": {"cuont": 1, "count": 3}}])",
         R"(object "Holder/Bad": component ContentProbe: field "cuont": no such field)"},
        {"wrong type", R"("components": [{"class": "ContentProbe", "fields": {"speed": "fast", "count": 3}}])",
         R"(object "Holder/Bad": component ContentProbe: field "speed": expected a number)"},
        {"broken reference", R"("components": [{"class": "ContentProbe", "fields": {"target": "Holder/Nobody", "count": 3}}])",
         R"(object "Holder/Bad": component ContentProbe: field "target": broken reference "Holder/Nobody")"},
        {"reference of the wrong shape", R"("components": [{"class": "ContentProbe", "fields": {"target": 5, "count": 3}}])",
         R"(object "Holder/Bad": component ContentProbe: field "target": expected an object path)"},
        {"bad list element", R"("components": [{"class": "ContentProbe", "fields": {"numbers": [1, "x"], "count": 3}}])",
         R"(field "numbers": expected a whole number)"},
        {"undeclared tag", R"("tag": "nope", "components": [{"class": "ContentProbe", "fields": {"count": 3}}])",
         R"(object "Holder/Bad": tag "nope" is not declared)"},
        {"unknown layer", R"("layer": "nowhere", "components": [{"class": "ContentProbe", "fields": {"count": 3}}])",
         R"(object "Holder/Bad": unknown layer "nowhere")"},
        {"misspelt member", R"("compnents": [], "components": [{"class": "ContentProbe", "fields": {"count": 3}}])",
         R"(object "Holder/Bad": unknown member "compnents")"},
        {"component without class", R"("components": [{"fields": {}}, {"class": "ContentProbe", "fields": {"count": 3}}])",
         R"(object "Holder/Bad": a component entry needs a "class" text)"},
        {"bad transform", R"("transform": {"position": "here"}, "components": [{"class": "ContentProbe", "fields": {"count": 3}}])",
         R"(object "Holder/Bad": transform: "position": expected [x, y, z])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log and the game are shared by all cases, so the log is emptied here and the objects
        // are destroyed at the end of the loop.
        Log::clear();
        // The case's text is spliced in after the name, giving the object the path "Holder/Bad"
        // that the messages must show. Nesting it under a parent proves that the whole path is
        // reported and not just the name.
        std::string scene = std::string(R"({"objects": [{"name": "Holder", "children": [{"name": "Bad", )") + c.entry +
                            R"(}]}, {"name": "Good", "components": [{"class": "ContentProbe", "fields": {"count": 9}}]}]})";
        auto roots = build(scene, "scenes/Level1.json");
        auto errs = errors();
        // The failure text is built only when the count is not 1, so after the check for an empty
        // list there are at least two entries to read.
        ASSERT_EQ(errs.size(), 1u) << (errs.empty() ? "no error" : errs[0] + " / " + errs[1]);
        EXPECT_NE(errs[0].find("Content error in scenes/Level1.json: "), std::string::npos) << errs[0];
        EXPECT_NE(errs[0].find(c.message), std::string::npos) << errs[0];
        ASSERT_EQ(roots.size(), 2u);
        SceneObject* bad = roots[0]->findChild("Bad");
        ASSERT_NE(bad, nullptr);
        auto* probe = bad->getComponent<ContentProbe>();
        ASSERT_NE(probe, nullptr);
        // Every case has a good count of 3 on the same object, in the same component as the fault
        // or in one beside it, so the 3 shows that the fault did not take its neighbours along.
        EXPECT_EQ(probe->count, 3);
        EXPECT_EQ(roots[1]->getComponent<ContentProbe>()->count, 9);
        for (SceneObject* r : roots) game.destroyImmediate(r);
    }
}

TEST_F(ContentTest, BadEntriesAreSkippedAndTheirSiblingsLoad) {
    auto roots = build(R"({"objects": [3, {"name": "Ok", "children": {"name": "x"}}, {"name": 4}], "extra": 1})");
    auto errs = errors();
    // One error each for the unknown "extra", the bare 3, the children that are not a list, and
    // the name that is not a text.
    ASSERT_EQ(errs.size(), 4u);
    EXPECT_TRUE(Log::contains(R"(unknown member "extra")"));
    EXPECT_TRUE(Log::contains("entry #1: an object entry must be a JSON object"));
    EXPECT_TRUE(Log::contains(R"(object "Ok": "children" must be a list)"));
    // Entries are counted from 1, and the skipped first one still counts, so the third keeps the
    // number 3.
    EXPECT_TRUE(Log::contains(R"(entry #3: "name" must be a text)"));
    // The bare 3 makes no object. A wrong "children" or "name" costs only that member: Ok loads
    // without children, and the last object gets the default name.
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Ok");
    EXPECT_EQ(roots[1]->name(), "GameObject");
}

TEST_F(ContentTest, SceneThatIsNotAnObjectLoadsNothing) {
    // The text is valid JSON, so it is the builder and not the parser that turns it down.
    EXPECT_TRUE(build("[1, 2]").empty());
    EXPECT_TRUE(Log::contains("Content error in scenes/Test.json"));
    EXPECT_TRUE(game.allObjects().empty());
}

TEST_F(ContentTest, ReadJsonFileNamesTheMalformedFile) {
    dir.write("scenes/Broken.json", R"({"objects": [)");
    EXPECT_FALSE(Content::readJsonFile(Content::sceneFile("Broken")));
    // The message gives the path relative to the content folder, not the full path that was passed
    // in.
    EXPECT_TRUE(Log::contains("Content error in scenes/Broken.json: malformed JSON"));
    Log::clear();
    // Passing false makes a missing file silent, for callers to whom its absence is no fault; the
    // result is still empty.
    EXPECT_FALSE(Content::readJsonFile(Content::sceneFile("Absent"), false));
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(ContentTest, ValuesNestedTooDeepAreLeftOutWithOneErrorAndTheRestLoads) {
    // 100,000 levels: deep enough to overflow the stack when copied or written out.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The deep value appears twice, once inside a component's field and once as a member of an
    // object, to test that removal works at different places in one file.
    dir.write("scenes/Deep.json", R"({"objects": [{"name": "Kept", "components": [{"class": "ContentProbe",
        "fields": {"count": 3, "numbers": )" + deep + R"(}}]}, {"name": "Sibling", "layer": )" + deep + "}]}");
    auto j = Content::readJsonFile(Content::sceneFile("Deep"));
    // The file still yields a value: only the parts that are too deep are cut out.
    ASSERT_TRUE(j);
    std::size_t deepErrors = 0;
    for (const auto& e : errors())
        if (e.find("scenes/Deep.json") != std::string::npos && e.find("nested deeper than 64") != std::string::npos)
            ++deepErrors;
    // Two values were cut, but the file is reported once.
    EXPECT_EQ(deepErrors, 1u);
    // Building may report the members that lost their values, and those errors are not the subject
    // here.
    Log::clear();
    auto roots = Content::buildScene(game, *j, "scenes/Deep.json");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->getComponent<ContentProbe>()->count, 3);
    EXPECT_EQ(roots[1]->name(), "Sibling");

    // Exactly at the limit still loads whole.
    const std::string atLimit = std::string(Content::kMaxNesting - 1, '[') + std::string(Content::kMaxNesting - 1, ']');
    // The enclosing object counts as one level, so kMaxNesting - 1 lists inside it reach the limit
    // exactly: 63 lists and the object make 64.
    dir.write("scenes/Limit.json", R"({"a": )" + atLimit + "}");
    Log::clear();
    auto k = Content::readJsonFile(Content::sceneFile("Limit"));
    ASSERT_TRUE(k);
    EXPECT_TRUE(errors().empty());
    // Writing the value out again and comparing the text proves that no inner level was trimmed.
    EXPECT_EQ(k->dump(), R"({"a":)" + atLimit + "}");
}

TEST_F(ContentTest, NumbersThatDoNotFitTheirFieldAreErrorsAndKeepTheDefault) {
    struct Case {
        const char* name;
        const char* fields;
        const char* field;
    };
    // These are all valid JSON numbers that are too large for their target. 1e39 fits a double but
    // not a float, whose largest value is about 3.4e38; 3000000000 is above the int limit of
    // 2147483647; and 18446744073709551615 is 2^64 - 1, beyond even a signed 64-bit integer.
    const Case cases[] = {
        {"float overflow", R"({"speed": 1e39})", "speed"},
        {"double overflow", R"({"speed": 1e300})", "speed"},
        {"int above range", R"({"count": 3000000000})", "count"},
        {"int below range", R"({"count": -3000000000})", "count"},
        {"unsigned past long long", R"({"count": 18446744073709551615})", "count"},
        {"vector component", R"({"offset": [1, 1e39, 0]})", "offset"},
        {"colour component", R"({"tint": [1e40, 0, 0]})", "tint"},
        {"list element", R"({"numbers": [1, 2, 10000000000]})", "numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::clear();
        auto roots = build(std::string(R"({"objects": [{"name": "P", "components": [{"class": "ContentProbe", "fields": )") +
                           c.fields + "}]}]}");
        ASSERT_EQ(roots.size(), 1u);
        auto* p = roots[0]->getComponent<ContentProbe>();
        // Compared exactly with the defaults, so an infinity or a wrapped or clamped number would
        // fail.
        EXPECT_EQ(p->speed, 0.0f);
        EXPECT_EQ(p->count, 0);
        // One component out of range rejects the whole vector: the 1 before it is not kept either.
        EXPECT_EQ(p->offset, Vector3());
        // Likewise a list is taken whole or not at all, so the fitting 1 and 2 are dropped with
        // the bad third element.
        EXPECT_TRUE(p->numbers.empty());
        auto e = errors();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_NE(e[0].find("scenes/Test.json"), std::string::npos) << e[0];
        EXPECT_NE(e[0].find("\"P\""), std::string::npos) << e[0];
        EXPECT_NE(e[0].find(std::string("field \"") + c.field + "\""), std::string::npos) << e[0];
        EXPECT_NE(e[0].find("out of range"), std::string::npos) << e[0];
        // Removes the object before the next case builds another one with the same name.
        game.destroyImmediate(roots[0]);
    }
    // Values at the edges of their types still load.
    auto roots = build(R"({"objects": [{"name": "Q", "components": [{"class": "ContentProbe",
        "fields": {"count": -2147483648, "speed": 3.0e38, "numbers": [2147483647]}}]}]})");
    auto* q = roots[0]->getComponent<ContentProbe>();
    // The smallest and largest int must pass, so a range check that leaves out its end points
    // would fail here. 3.0e38 lies just under the float limit.
    EXPECT_EQ(q->count, -2147483648);
    EXPECT_FLOAT_EQ(q->speed, 3.0e38f);
    EXPECT_EQ(q->numbers, std::vector<int>{2147483647});
}
