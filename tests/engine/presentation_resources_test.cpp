// The content shapes of the presentation resources, read by their loaders
// directly: the resources they name are made in code.
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/texture.h"

using namespace engine;

namespace {

// Fixture that runs a registered loader straight from JSON text, without a content folder.
// Messages the loader reports land in errors, and the references it follows are looked up in
// known, so a test must put a resource there before loading one that names it. The context's
// callbacks capture this fixture and are good only while it lives.
class LoaderTest : public ::testing::Test {
protected:
    LoaderTest() {
        ctx.path = "Test/thing";
        ctx.error = [this](const std::string& e) { errors.push_back(e); };
        // The requested type is ignored here, so the caller has to store an object of the type the
        // loader expects under that path. An unknown path gives null, which is how the tests stage
        // a missing resource.
        ctx.resolve = [this](std::type_index, const std::string& path) -> std::shared_ptr<Resource> {
            auto it = known.find(path);
            return it == known.end() ? nullptr : it->second;
        };
    }
    // Finds the loader by its JSON type name and hands back the result as T. The result is null
    // when there is no such loader or when the cast fails, so tests assert it before reading
    // fields where a null would crash them.
    template <class T>
    std::shared_ptr<T> load(const char* type, const char* json) {
        const ResourceTypes::Entry* e = ResourceTypes::byName(type);
        if (!e) {
            ADD_FAILURE() << "no loader for " << type;
            return nullptr;
        }
        // The registered type must be exactly T, since a base class would still pass the cast
        // below.
        EXPECT_EQ(e->type, std::type_index(typeid(T)));
        return std::dynamic_pointer_cast<T>(e->loader(Json::parse(json), ctx));
    }
    ResourceLoadContext ctx;
    std::vector<std::string> errors;
    std::map<std::string, std::shared_ptr<Resource>> known;
};

TEST_F(LoaderTest, SpritesAndTextures) {
    auto sheet = load<Texture>("texture", R"({"file": "images/sheet.png", "width": 256, "height": 128,
                                             "filterMode": "point", "wrapMode": "clamp"})");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width, 256);
    EXPECT_EQ(sheet->filterMode, FilterMode::Point);
    EXPECT_EQ(sheet->wrapMode, TextureWrapMode::Clamp);
    known["images/sheet"] = sheet;

    auto part = load<Sprite>("sprite", R"({"texture": "images/sheet", "rect": [0, 64, 64, 64],
                                          "pivot": [0.5, 0], "pixelsPerUnit": 32})");
    ASSERT_TRUE(part);
    EXPECT_EQ(part->texture, sheet);
    // 64 pixels at 32 pixels per unit make 2 units on both sides.
    EXPECT_EQ(part->size(), (Vector2{2, 2}));
    EXPECT_EQ(part->pivot, (Vector2{0.5f, 0}));
    // Without a rect the sprite covers its whole texture, here 256 x 128.
    auto whole = load<Sprite>("sprite", R"({"texture": "images/sheet"})");
    EXPECT_EQ(whole->rect, (Rect{0, 0, 256, 128}));
    // A sprite that names a file instead of a texture gets a texture made for it, and the width
    // and height given size both that texture and the rect.
    auto own = load<Sprite>("sprite", R"({"file": "images/coin.png", "width": 50, "height": 40})");
    EXPECT_EQ(own->texture->file, "images/coin.png");
    EXPECT_EQ(own->rect, (Rect{0, 0, 50, 40}));
    EXPECT_TRUE(errors.empty());

    // The results are dropped because only the reports matter: the list was empty up to here, and
    // these two loads together must add exactly three.
    load<Sprite>("sprite", R"({"texture": "images/none", "pixelsPerUnit": 0})");
    load<Texture>("texture", R"({"filterMode": "blurry"})");
    EXPECT_EQ(errors.size(), 3u);
}

// In each case one number is too large for its field. 9e18 still fits a signed 64-bit integer (up
// to about 9.22e18) but not an int, and 1e39 is a fine double but lies past the float limit of
// about 3.4e38, so a range check has to use the field's own type.
TEST_F(LoaderTest, NumbersThatDoNotFitAreReportedAndKeepTheirDefault) {
    struct Case {
        const char* name;
        const char* type;
        const char* json;
    };
    const Case cases[] = {
        {"sprite width past int", "sprite", R"({"file": "images/a.png", "width": 1e20, "height": 4})"},
        {"texture height negative past int", "texture", R"({"file": "images/a.png", "width": 4, "height": -1e20})"},
        {"pixels per unit past float", "sprite", R"({"file": "images/a.png", "width": 4, "height": 4, "pixelsPerUnit": 1e39})"},
        {"clip length past float", "audioClip", R"({"file": "sounds/a.ogg", "length": 1e300})"},
        {"clip frequency past int", "audioClip", R"({"file": "sounds/a.ogg", "frequency": 9e18})"},
        {"shader queue past int", "shader", R"({"name": "Big/Queue", "renderQueue": 1e12})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would otherwise carry reports from one case into the
        // next, breaking the count of one below.
        errors.clear();
        const ResourceTypes::Entry* e = ResourceTypes::byName(c.type);
        ASSERT_TRUE(e);
        // The loader is called directly because the result type differs from case to case. A
        // number that does not fit still has to give a resource, not null.
        auto r = e->loader(Json::parse(c.json), ctx);
        ASSERT_TRUE(r);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("out of range"), std::string::npos) << errors[0];
        // The casts pick the checks that suit the loaded type. Texture and shader cases match
        // neither and rest on the report alone.
        if (auto s = std::dynamic_pointer_cast<Sprite>(r)) {
            EXPECT_GE(s->texture->width, 0);
            EXPECT_TRUE(std::isfinite(s->pixelsPerUnit));
        }
        if (auto a = std::dynamic_pointer_cast<AudioClip>(r)) {
            EXPECT_TRUE(std::isfinite(a->length));
            // This holds for both clips: one leaves the frequency out and the other has its 9e18
            // refused, so both end with the default.
            EXPECT_EQ(a->frequency, 44100);
        }
    }
}

TEST_F(LoaderTest, ShadersAndMaterials) {
    auto gray = load<Shader>("shader", R"({"name": "Custom/Gray3", "renderQueue": 3000})");
    ASSERT_TRUE(gray);
    // Loading a shader also makes it findable by its name, as the same object.
    EXPECT_EQ(Shader::find("Custom/Gray3"), gray);
    // Materials refer to a shader by resource path, which need not resemble the shader's own name.
    known["ShaderGray/shader_gray3"] = gray;
    auto tex = std::make_shared<Texture>();
    known["images/water"] = tex;

    auto m = load<Material>("material", R"({"shader": "ShaderGray/shader_gray3", "renderQueue": -9,
        "color": [1, 0.5, 0, 0.25], "floats": {"_ReflDistort": 0.1}, "colors": {"_WaterTint": "#FF0000"},
        "vectors": {"_RampUV": [0, 1, 0, 1]}, "textures": {"_MainTex": "images/water"},
        "textureOffsets": {"_MainTex": [0.5, 0]}})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader, gray);
    // The material's own queue wins over the 3000 of its shader.
    EXPECT_EQ(m->renderQueue(), -9);
    EXPECT_EQ(m->color(), (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_FLOAT_EQ(m->getFloat("_ReflDistort"), 0.1f);
    // A colour may be written as hex text as well as a list of numbers.
    EXPECT_EQ(m->getColor("_WaterTint"), Color::red());
    EXPECT_EQ(m->getVector("_RampUV"), (Vector4{0, 1, 0, 1}));
    EXPECT_EQ(m->mainTexture(), tex);
    EXPECT_EQ(m->mainTextureOffset(), (Vector2{0.5f, 0}));

    // shaderName looks the shader up by name, with no resource path involved. As the material sets
    // no queue, the shader's 2000 shows through.
    auto byName = load<Material>("material", R"({"shaderName": "Unlit/WaterShader"})");
    EXPECT_EQ(byName->shader->shaderName, "Unlit/WaterShader");
    EXPECT_EQ(byName->renderQueue(), 2000);
    EXPECT_TRUE(errors.empty());
    // A shader path that leads nowhere is reported once, and the material falls back to Standard,
    // so its shader can still be used.
    auto broken = load<Material>("material", R"({"shader": "ShaderGray/none"})");
    EXPECT_EQ(broken->shader->shaderName, "Standard");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LoaderTest, MeshesCheckTheirTriangles) {
    auto m = load<Mesh>("mesh", R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1]], "uv": [[0, 0], [1, 0], [0, 1]],
                                   "triangles": [0, 1, 2]})");
    ASSERT_TRUE(m);
    // The third vertex is written with two numbers and is still accepted. The single error counted
    // at the end of the test must come from the second mesh.
    EXPECT_EQ(m->vertices.size(), 3u);
    EXPECT_EQ(m->triangles.size(), 3u);
    // Two indices do not make a whole triangle, and index 1 is past the single vertex, yet the
    // mesh gives one report in total.
    load<Mesh>("mesh", R"({"vertices": [[0, 0, 0]], "triangles": [0, 1]})");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(LoaderTest, ClipsAndTheirEvents) {
    auto c = load<AnimationClip>("animationClip", R"({"length": 1.5, "wrapMode": "loop", "events": [
        {"time": 0.1, "method": "a"}, {"time": 0.2, "method": "b", "int": 3},
        {"time": 0.3, "method": "c", "float": 0.5}, {"time": 0.4, "method": "d", "string": "x"},
        {"time": 0.5, "method": "sparaColpoStandard", "object": "Boss/ColpoParams1"}]})");
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->length, 1.5f);
    EXPECT_EQ(c->wrapMode, WrapMode::Loop);
    // The lines below index up to 4, so a wrong count has to end the test here.
    ASSERT_EQ(c->events.size(), 5u);
    // An event without a value holds the variant's first alternative. std::get throws if one of
    // the others was stored as the wrong type, so int, float and string values must stay distinct.
    EXPECT_EQ(c->events[0].argument.index(), 0u);
    EXPECT_EQ(std::get<int>(c->events[1].argument), 3);
    EXPECT_FLOAT_EQ(std::get<float>(c->events[2].argument), 0.5f);
    EXPECT_EQ(std::get<std::string>(c->events[3].argument), "x");
    // An object reference is kept as a path of its own, outside the argument variant.
    EXPECT_EQ(c->events[4].objectPath, "Boss/ColpoParams1");
}

TEST_F(LoaderTest, ControllersWithStatesParametersAndTransitions) {
    // This clip is the source of the values that the run state does not spell out itself.
    auto run = std::make_shared<AnimationClip>();
    run->name = "run_red";
    run->length = 0.8f;
    run->wrapMode = WrapMode::Loop;
    run->events = {AnimationEvent{0.4f, "step", {}, {}}};
    known["Anim/run_red"] = run;
    auto c = load<AnimatorController>("animatorController", R"({
        "defaultState": "idle",
        "parameters": [{"name": "PointerEnter", "type": "trigger"}, {"name": "isDisplayed", "type": "bool",
                        "default": true}, {"name": "speed", "type": "float", "default": 1.5}],
        "states": [{"name": "idle", "length": 2, "loop": true},
                   {"name": "run", "motion": "Anim/run_red", "speed": 2},
                   {"name": "jump_lumb", "length": 0.6, "clip": "jump", "events": [{"time": 0.6, "method": "land"}]}],
        "transitions": [{"from": "any", "to": "jump_lumb", "conditions": [{"parameter": "speed", "mode": "greater",
                          "threshold": 3}]},
                        {"from": "jump_lumb", "to": "idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]})");
    ASSERT_TRUE(c);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(c->defaultState, "idle");
    ASSERT_EQ(c->states.size(), 3u);
    // A state with a motion takes clip name, length, looping and events from that clip. Its speed
    // is kept apart and does not shorten the length: 0.8 stays 0.8 at speed 2.
    const AnimatorState& r = c->states[1];
    EXPECT_EQ(r.clipName, "run_red");
    EXPECT_FLOAT_EQ(r.length, 0.8f);
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.speed, 2);
    EXPECT_EQ(r.events.size(), 1u);
    // Without a motion the clip name comes from "clip", and failing that from the state's own
    // name, as idle shows.
    EXPECT_EQ(c->states[2].clipName, "jump");
    EXPECT_EQ(c->states[0].clipName, "idle");
    EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Trigger);
    // Defaults are stored as numbers whatever the parameter's type, so a bool true becomes 1.
    EXPECT_FLOAT_EQ(c->parameters[1].defaultValue, 1);
    ASSERT_EQ(c->transitions.size(), 2u);
    // "any" is stored as an empty source state.
    EXPECT_TRUE(c->transitions[0].from.empty());
    EXPECT_EQ(c->transitions[0].conditions[0].mode, AnimatorCondition::Mode::Greater);
    EXPECT_TRUE(c->transitions[1].hasExitTime);

    // The default state, the motion and the transition's target do not exist, and one length is
    // zero. Four reports from one load mean that loading goes on past the first fault.
    load<AnimatorController>("animatorController", R"({"defaultState": "none",
        "states": [{"name": "a", "length": 0}, {"name": "b", "motion": "Anim/missing"}],
        "transitions": [{"to": "c"}]})");
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(LoaderTest, AudioClips) {
    auto a = load<AudioClip>("audioClip", R"({"file": "sounds/jump.ogg", "length": 0.8})");
    ASSERT_TRUE(a);
    // Length and sample count are derived from each other. With the default frequency, 0.8 s x
    // 44100 gives 35280 samples.
    EXPECT_EQ(a->samples(), 35280);
    auto b = load<AudioClip>("audioClip", R"({"samples": 22050, "frequency": 22050, "channels": 1})");
    // The other way round, 22050 samples at 22050 per second last 1 second.
    EXPECT_FLOAT_EQ(b->length, 1);
    EXPECT_EQ(b->channels, 1);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
