/*
 * Writes small JSON files into a temporary content folder and loads them through Resources and
 * Content. A resource type and a component made for the tests are registered with the engine, so
 * files and scenes can name them like built-in ones. Loaded resources are cached with the current
 * Game: repeated loads give the same object until it is unloaded or destroyed. Faults in content
 * are expected as log entries that name the file, so most tests look at the log as well as the
 * result. Templates load from the same folder but as live scene objects that can be copied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

#include "TempFolder.h"

using namespace engine;

namespace {
// A small resource type of the tests' own: a text, and optionally another note.
struct TestNote : Resource {
    std::string text;
    std::shared_ptr<TestNote> next;
    // The path the loader was handed, kept to show which file the resource came from.
    std::filesystem::path file;
};

// Builds a note from its JSON and follows "next" through the context, which may load another file
// on the way. A missing next note is reported, but the note itself is still returned with next
// left null.
std::shared_ptr<Resource> loadTestNote(const Json& j, const ResourceLoadContext& ctx) {
    // Lets a file make its loader throw, to show that the exception ends up as a content error and
    // does not escape from load.
    if (j.contains("explode")) throw std::runtime_error("loader failed on purpose");
    auto n = std::make_shared<TestNote>();
    n->text = j.value("text", "");
    n->file = ctx.file;
    if (j.contains("next")) {
        n->next = std::dynamic_pointer_cast<TestNote>(ctx.resolve(typeid(TestNote), j["next"].get<std::string>()));
        // dump() writes the value as JSON, so the path appears in quotes in the message.
        if (!n->next) ctx.error("no note " + j["next"].dump());
    }
    return n;
}

// Has one field of each kind the content files can fill: a resource, a list of resources, and
// references to objects. Its shared pointers also keep resources alive when unused ones are
// dropped.
struct NoteHolder : Component {
    std::shared_ptr<TestNote> note;
    std::vector<std::shared_ptr<TestNote>> notes;
    Ref<SceneObject> link;
    Ref<SceneObject> self;
};
}  // namespace

// Ties the "type" text in a file to the loader and the C++ type that load asks for.
ENGINE_REGISTER_RESOURCE(TestNote, "testNote", loadTestNote);

// The names given here are the keys used under "fields" in the JSON, and messages about a field
// quote them.
ENGINE_REGISTER_COMPONENT(NoteHolder, r) {
    r.field("note", &NoteHolder::note);
    r.field("notes", &NoteHolder::notes);
    r.field("link", &NoteHolder::link);
    r.field("self", &NoteHolder::self);
}

// Points the engine at a folder of its own for each test. The folder is declared before the game,
// so the game is destroyed while the folder object still exists.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Log::setEcho(false);
        Content::setDirectory(dir.path());
    }
    // The content directory is static and would otherwise go on naming this test's folder after
    // the test.
    void TearDown() override { Content::setDirectory({}); }

    // Puts a minimal note file under the given resource path. The text is pasted in without
    // escaping, so it must not contain quotes or backslashes.
    void note(const std::string& path, const std::string& text) {
        dir.write("resources/" + path + ".json", R"({"type": "testNote", "text": ")" + text + "\"}");
    }
    // Reads through every pointer, so the list must not contain null.
    static std::vector<std::string> texts(const std::vector<std::shared_ptr<TestNote>>& v) {
        std::vector<std::string> out;
        for (auto& n : v) out.push_back(n->text);
        return out;
    }

    TempFolder dir;
    Game game;
};

TEST_F(ResourcesTest, LoadingAgainGivesTheSameObject) {
    note("Notes/first", "hello");
    auto a = Resources::load<TestNote>("Notes/first");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text, "hello");
    // The path is kept as asked for, without folder prefix or extension, and the name is its last
    // part.
    EXPECT_EQ(a->path, "Notes/first");
    EXPECT_EQ(a->name, "first");
    EXPECT_EQ(a->file, dir / "resources/Notes/first.json");
    // The edit exists only in memory, so seeing it after another load proves that the file was not
    // read again.
    a->text = "changed";
    EXPECT_EQ(Resources::load<TestNote>("Notes/first"), a);
    EXPECT_EQ(Resources::load<TestNote>("Notes/first")->text, "changed");
}

TEST_F(ResourcesTest, NothingAtThePathGivesNullWithoutAnError) {
    // A file that exists but holds a template is, for a load of a note, the same as nothing there.
    dir.write("resources/Proiettili/shot1.json", R"({"type": "template", "object": {}})");
    // Besides a plain missing file, the list has a folder, an empty path, a path that climbs out
    // of the folder and an absolute one. All must give null quietly.
    for (const char* path : {"Notes/absent", "Proiettili/shot1", "Proiettili", "", "../resources/x", "/abs"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::load<TestNote>(path), nullptr);
    }
    EXPECT_EQ(Resources::loadTemplate("Notes/absent"), nullptr);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
}

TEST_F(ResourcesTest, BadResourceFilesNameTheFile) {
    // error is a part of the expected message, while errors is the exact number of lines the load
    // may log.
    struct Case {
        const char* file;
        const char* text;
        const char* error;
        std::size_t errors;
    };
    const Case cases[] = {
        {"Bad/malformed", R"({"type": "testNote",)", "Content error in resources/Bad/malformed.json: malformed JSON", 1},
        {"Bad/untyped", R"({"text": "x"})", "Content error in resources/Bad/untyped.json: a resource file must be", 1},
        {"Bad/unknown", R"({"type": "hologram"})", R"(Content error in resources/Bad/unknown.json: unknown resource type "hologram")", 1},
        {"Bad/throws", R"({"type": "testNote", "explode": true})", "Content error in resources/Bad/throws.json: loader failed on purpose", 1},
        {"Bad/dangling", R"({"type": "testNote", "next": "Bad/nowhere"})", R"(Content error in resources/Bad/dangling.json: no note "Bad/nowhere")", 1},
        // The loader adds its own line about the missing note.
        {"Bad/self", R"({"type": "testNote", "next": "Bad/self"})", "Content error in resources/Bad/self.json: the resource refers back to itself", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Counts are per case, so entries of the case before must go.
        Log::clear();
        dir.write(std::string("resources/") + c.file + ".json", c.text);
        (void)Resources::load<TestNote>(c.file);
        EXPECT_EQ(Log::count(LogLevel::Error), c.errors);
        EXPECT_TRUE(Log::contains(c.error)) << Log::entries().front().message;
    }
}

TEST_F(ResourcesTest, LoadAllTakesTheTypeUnderTheFolderSortedBytewise) {
    // The text of each note is its path after the first slash, so "Sword Sprite/sub/c" holds
    // "sub/c" and the texts show the load order directly.
    for (const char* p : {"Sword Sprite/b", "Sword Sprite/a", "Sword Sprite/a b", "Sword Sprite/B",
                          "Sword Sprite/sub/c", "Sword Sprite/sub x", "Sword Sprite/\xc3\xa9", "Other/z"})
        note(p, std::string(p).substr(std::string(p).find('/') + 1));
    // A template and a file that is not JSON share the folder and must be passed over without a
    // message.
    dir.write("resources/Sword Sprite/tpl.json", R"({"type": "template", "object": {}})");
    dir.write("resources/Sword Sprite/readme.txt", "not a resource");
    // Relative paths "B" < "a" < "a b" < "b" < "sub x" < "sub/c" < "é" as bytes.
    std::vector<std::string> want{"B", "a", "a b", "b", "sub x", "sub/c", "\xc3\xa9"};
    EXPECT_EQ(texts(Resources::loadAll<TestNote>("Sword Sprite")), want);
    // A trailing slash on the folder makes no difference.
    EXPECT_EQ(texts(Resources::loadAll<TestNote>("Sword Sprite/")), want);
    EXPECT_EQ(texts(Resources::loadAll<TestNote>("Sword Sprite/sub")), (std::vector<std::string>{"sub/c"}));
    // The empty path stands for the whole resource folder: seven notes under Sword Sprite and one
    // under Other.
    EXPECT_EQ(Resources::loadAll<TestNote>("").size(), 8u);
    EXPECT_TRUE(Resources::loadAll<TestNote>("Nothing here").empty());
    // A path leading out of the resource folder finds nothing, and like the missing folder it logs
    // nothing.
    EXPECT_TRUE(Resources::loadAll<TestNote>("../..").empty());
    // The folder's members are the same objects as single loads.
    EXPECT_EQ(Resources::loadAll<TestNote>("Sword Sprite")[1], Resources::load<TestNote>("Sword Sprite/a"));
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
}

TEST_F(ResourcesTest, UnloadUnusedKeepsWhatAFieldHolds) {
    note("held", "held");
    note("loose", "loose");
    dir.write("resources/chain.json", R"({"type": "testNote", "text": "chain", "next": "chained"})");
    note("chained", "chained");

    auto* holder = game.createObject("holder")->addComponent<NoteHolder>();
    holder->note = Resources::load<TestNote>("held");
    // Weak pointers watch the notes without holding them. The temporary pointer is gone after this
    // statement, so the cache alone keeps the note alive until the unload.
    std::weak_ptr<TestNote> loose = Resources::load<TestNote>("loose");
    // The chain note is held by the cache alone, and the chained one by the cache and by that
    // note.
    std::weak_ptr<TestNote> chained = Resources::load<TestNote>("chain")->next;
    ASSERT_FALSE(loose.expired());
    ASSERT_FALSE(chained.expired());

    // One call has to drop both: chained becomes unused only once chain is gone, so a single pass
    // over the cache in the wrong order would leave it behind.
    Resources::unloadUnused();
    EXPECT_TRUE(loose.expired());
    EXPECT_TRUE(chained.expired());  // dropped once the note that held it went
    // A resource still in use stays in the cache, so the load returns the very object the field
    // holds.
    EXPECT_EQ(Resources::load<TestNote>("held"), holder->note);
    EXPECT_EQ(Resources::load<TestNote>("loose")->text, "loose");  // loads again as a new object
}

TEST_F(ResourcesTest, ResourceFieldsNameResourcePaths) {
    note("AMMO SPRITE/gun1", "gun1");
    note("AMMO SPRITE/gun2", "gun2");
    auto roots = Content::buildScene(game, Json::parse(R"({"objects": [{"name": "H", "components": [
        {"class": "NoteHolder", "fields": {"note": "AMMO SPRITE/gun1", "notes": ["AMMO SPRITE/gun2", "AMMO SPRITE/gun1"]}},
        {"class": "NoteHolder", "fields": {"note": "AMMO SPRITE/nope"}},
        {"class": "NoteHolder", "fields": {"note": 12}}]}]})"),
                                     "scenes/R.json");
    auto holders = roots.at(0)->getComponents<NoteHolder>();
    ASSERT_EQ(holders.size(), 3u);
    // The field and a direct load go through the same cache and give one object. The components
    // come back in the order of the file.
    EXPECT_EQ(holders[0]->note, Resources::load<TestNote>("AMMO SPRITE/gun1"));
    // The list keeps the order written in the scene and is not sorted, unlike a load of a folder.
    EXPECT_EQ(texts(holders[0]->notes), (std::vector<std::string>{"gun2", "gun1"}));
    EXPECT_EQ(holders[1]->note, nullptr);
    // One error for the path with no resource and one for the number. Neither stops the scene from
    // being built, as all three components are there.
    EXPECT_EQ(Log::count(LogLevel::Error), 2u);
    EXPECT_TRUE(Log::contains(R"(field "note": no TestNote resource "AMMO SPRITE/nope")"));
    EXPECT_TRUE(Log::contains(R"(field "note": expected a resource path, not 12)"));
}

TEST_F(ResourcesTest, CacheBelongsToItsGame) {
    note("n", "first folder");
    auto first = Resources::load<TestNote>("n");
    // A second folder holds another file at the same path, so the text tells which cache or folder
    // answered.
    TempFolder other;
    other.write("resources/n.json", R"({"type": "testNote", "text": "second folder"})");
    Content::setDirectory(other.path());
    {
        // While this inner game lives it is the current one. Its cache starts empty, so the note
        // is read from the second folder.
        Game second;
        EXPECT_EQ(Resources::load<TestNote>("n")->text, "second folder");
    }
    // With the inner game gone the outer game's cache is in use again. It returns its old object
    // even though the content directory still points to the second folder.
    EXPECT_EQ(Resources::load<TestNote>("n"), first);
}

// ---------------------------------------------------------------- templates

TEST_F(ResourcesTest, TemplatesAreLiveObjectsOutsideAnyScene) {
    dir.write("resources/Proiettili/shot1.json", R"({"type": "template", "object": {
        "tag": "Player", "transform": {"position": [1, 2, 0]},
        "components": [{"class": "NoteHolder", "fields": {"link": "shot1/muzzle", "self": "shot1"}}],
        "children": [{"name": "muzzle"}]}})");
    // The object in the file has no name, so it takes the last part of the path, which is also how
    // the references inside it find it.
    SceneObject* t = Resources::loadTemplate("Proiettili/shot1");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(Log::entries().empty()) << Log::entries().front().message;
    EXPECT_EQ(t->name(), "shot1");
    // The template is a real object with working components, but it is inactive and a search by
    // name does not find it.
    EXPECT_TRUE(t->isTemplate());
    EXPECT_FALSE(t->activeInHierarchy());
    EXPECT_EQ(SceneObject::find("shot1"), nullptr);
    EXPECT_EQ(Resources::loadTemplate("Proiettili/shot1"), t);
    auto* h = t->getComponent<NoteHolder>();
    // The path in the file starts at the template's own name and resolves inside the template,
    // although find cannot see it.
    EXPECT_EQ(h->link.get(), t->findChild("muzzle"));
    EXPECT_EQ(h->self.get(), t);

    SceneObject* copy = SceneObject::instantiate(*t);
    EXPECT_EQ(copy->name(), "shot1(Clone)");
    // A reference inside the copied tree is moved over to the copy. Left alone, it would still
    // point at the template's muzzle.
    EXPECT_EQ(copy->getComponent<NoteHolder>()->link.get(), copy->findChild("muzzle"));
    EXPECT_FLOAT_EQ(copy->position().y, 2);
}

TEST_F(ResourcesTest, TemplatesMayReferToEachOtherAndScenesReferToTemplates) {
    // A and B name each other, so a template must be available to others before its own references
    // are filled in. Otherwise loading either one would never finish or would leave a link empty.
    dir.write("resources/A.json", R"({"type": "template", "object": {"name": "A",
        "components": [{"class": "NoteHolder", "fields": {"link": {"template": "B"}}}]}})");
    dir.write("resources/B.json", R"({"type": "template", "object": {"name": "B",
        "components": [{"class": "NoteHolder", "fields": {"link": {"template": "A"}}}]}})");
    auto roots = Content::buildScene(game, Json::parse(R"({"objects": [{"name": "S", "components": [
        {"class": "NoteHolder", "fields": {"link": {"template": "A"}}},
        {"class": "NoteHolder", "fields": {"link": {"template": "Missing"}}}]}]})"),
                                     "scenes/S.json");
    SceneObject* a = Resources::loadTemplate("A");
    SceneObject* b = Resources::loadTemplate("B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getComponent<NoteHolder>()->link.get(), b);
    EXPECT_EQ(b->getComponent<NoteHolder>()->link.get(), a);
    auto holders = roots.at(0)->getComponents<NoteHolder>();
    // The scene's link is to the cached template itself, not to a copy of it.
    EXPECT_EQ(holders[0]->link.get(), a);
    // The circle between A and B is no fault. The one error belongs to the missing template named
    // by the scene.
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::contains(R"(object "S": component NoteHolder: field "link": broken reference {"template":"Missing"})"));
}

TEST_F(ResourcesTest, LoadAllTemplatesInFolderOrder) {
    // Written in reverse order, so the ascending result below comes from sorting and not from the
    // order of creation.
    for (const char* name : {"ProiettiliEsplosioni/exp10", "ProiettiliEsplosioni/exp02", "ProiettiliEsplosioni/exp01"})
        dir.write(std::string("resources/") + name + ".json", R"({"type": "template", "object": {}})");
    // A resource of another type in the same folder is left out of the result, which stays at
    // three.
    note("ProiettiliEsplosioni/notATemplate", "x");
    auto all = Resources::loadAllTemplates("ProiettiliEsplosioni");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "exp01");
    EXPECT_EQ(all[1]->name(), "exp02");
    EXPECT_EQ(all[2]->name(), "exp10");
    // Templates loaded by folder and by path are the same objects.
    EXPECT_EQ(all[1], Resources::loadTemplate("ProiettiliEsplosioni/exp02"));
}

TEST_F(ResourcesTest, BadTemplateContentStillGivesTheTemplate) {
    // Three faults in one file: an unknown member, an unknown class and a link to a missing child.
    // All are reported, and the template is still made with the parts that are valid.
    dir.write("resources/T.json", R"({"type": "template", "extra": 1, "object": {
        "components": [{"class": "Nope"}, {"class": "NoteHolder", "fields": {"link": "T/none"}}]}})");
    dir.write("resources/Empty.json", R"({"type": "template"})");
    SceneObject* t = Resources::loadTemplate("T");
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->getComponent<NoteHolder>(), nullptr);
    EXPECT_EQ(Log::count(LogLevel::Error), 3u);
    EXPECT_TRUE(Log::contains(R"(Content error in resources/T.json: unknown member "extra")"));
    EXPECT_TRUE(Log::contains(R"(Content error in resources/T.json: object "T": unknown component class "Nope")"));
    EXPECT_TRUE(Log::contains(R"(object "T": component NoteHolder: field "link": broken reference "T/none")"));
    // Without this, the entries of T would still be in the log when the message for Empty is
    // looked up.
    Log::clear();
    // Without an object there is nothing to build, so unlike the faults above this one gives null.
    EXPECT_EQ(Resources::loadTemplate("Empty"), nullptr);
    EXPECT_TRUE(Log::contains(R"(Content error in resources/Empty.json: a template needs an "object" entry)"));
}

TEST_F(ResourcesTest, DestroyedTemplateLoadsAgain) {
    dir.write("resources/T.json", R"({"type": "template", "object": {}})");
    SceneObject* t = Resources::loadTemplate("T");
    // The reference notices when its object is destroyed, whereas the raw pointer t must not be
    // used after the next line.
    Ref<SceneObject> old(t);
    game.destroyImmediate(t);
    // The cache must not return the destroyed object, so the file is loaded anew.
    SceneObject* again = Resources::loadTemplate("T");
    ASSERT_NE(again, nullptr);
    // The old reference stays empty and does not pass over to the new template, though both come
    // from the same path.
    EXPECT_FALSE(old);
    EXPECT_TRUE(again->isPresent());
}
