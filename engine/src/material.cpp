/*
 * Keeps the shared shader and property-name tables, answers property lookups with defaults, and
 * loads shaders and materials from JSON. Property names become small integer ids through
 * Shader::propertyToID, and PropertySheet looks its values up by such ids. A material takes its
 * shader from a resource path or by name, then has its JSON tables applied one after another. The
 * shader tables are shared by the whole process and are reached under one lock.
 */
#include "engine/material.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/texture.h"
#include "presentation_json.h"

namespace engine {

namespace {

// ids and names mirror each other: names[ids[n]] is n. Both must grow together under the lock.
struct ShaderTable {
    std::mutex lock;
    std::unordered_map<std::string, std::shared_ptr<Shader>> byName;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

ShaderTable& table() {
    static ShaderTable t;
    return t;
}

// Gives null both when the property is absent and when it holds another type, so the getters treat
// the two cases alike.
template <class T>
const T* valueIn(const PropertySheet::Value* v) {
    return v ? std::get_if<T>(v) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- shader

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.lock);
    auto& slot = t.byName[std::string(name)];
    // An unknown name gets a new shader that stays in the table, so the result is never null and
    // later calls with that name share it.
    if (!slot) {
        slot = std::make_shared<Shader>();
        slot->shaderName = std::string(name);
        slot->name = presentation_json::lastPart(slot->shaderName);
    }
    return slot;
}

// Replaces any shader already filed under the name. Holders of the earlier pointer keep that one;
// only later lookups see the new shader.
void Shader::registerShader(const std::shared_ptr<Shader>& s) {
    if (!s || s->shaderName.empty()) return;
    auto& t = table();
    std::lock_guard<std::mutex> g(t.lock);
    t.byName[s->shaderName] = s;
}

int Shader::propertyToID(std::string_view name) {
    auto& t = table();
    std::lock_guard<std::mutex> g(t.lock);
    // The next id is the current number of names: the first name gets 0, the second 1, and asking
    // for the first again still gives 0.
    auto [it, added] = t.ids.try_emplace(std::string(name), static_cast<int>(t.names.size()));
    if (added) t.names.emplace_back(name);
    return it->second;
}

const std::string& Shader::propertyName(int id) {
    static const std::string unknown;
    auto& t = table();
    std::lock_guard<std::mutex> g(t.lock);
    if (id < 0 || id >= static_cast<int>(t.names.size())) return unknown;
    return t.names[static_cast<std::size_t>(id)];
}

// ---------------------------------------------------------------- properties

float PropertySheet::getFloat(int id) const {
    const float* v = valueIn<float>(find(values_, id));
    return v ? *v : 0.0f;
}
// White is the neutral tint, so a property that was never set leaves a multiplied colour
// unchanged.
Color PropertySheet::getColor(int id) const {
    const Color* v = valueIn<Color>(find(values_, id));
    return v ? *v : Color::white();
}
// A property stored as a colour can also be read as a vector, r to x through a to w. The reverse
// does not hold: getColor on a stored vector gives white.
Vector4 PropertySheet::getVector(int id) const {
    const Value* v = find(values_, id);
    if (const Color* c = valueIn<Color>(v)) return {c->r, c->g, c->b, c->a};
    const Vector4* w = valueIn<Vector4>(v);
    return w ? *w : Vector4{};
}
std::shared_ptr<Texture> PropertySheet::getTexture(int id) const {
    const std::shared_ptr<Texture>* v = valueIn<std::shared_ptr<Texture>>(find(values_, id));
    return v ? *v : nullptr;
}
Vector2 PropertySheet::getTextureOffset(int id) const {
    const Vector2* v = find(offsets_, id);
    return v ? *v : Vector2{};
}
Vector2 PropertySheet::getTextureScale(int id) const {
    const Vector2* v = find(scales_, id);
    // The neutral scale is one, not zero, which would collapse the texture coordinates.
    return v ? *v : Vector2{1, 1};
}

// ---------------------------------------------------------------- material

int Material::renderQueue() const {
    // The material's own queue wins, then the shader's; 2000 applies when there is neither.
    if (renderQueue_) return *renderQueue_;
    return shader ? shader->renderQueue : 2000;
}

// The main colour and main texture are ordinary properties under fixed names, so setting "_Color"
// by name changes color() as well.
Color Material::color() const { return getColor("_Color"); }
void Material::setColor(Color c) { NamedProperties<Material>::setColor("_Color", c); }
std::shared_ptr<Texture> Material::mainTexture() const { return getTexture("_MainTex"); }
void Material::setMainTexture(std::shared_ptr<Texture> t) { setTexture("_MainTex", std::move(t)); }

namespace {

// "shader":
//   {"name": "Custom/GrayScale", "renderQueue": 3000}
// "name" defaults to the resource path. Loaded shaders are also found by name.
std::shared_ptr<Resource> loadShader(const Json& j, const ResourceLoadContext& ctx) {
    auto s = std::make_shared<Shader>();
    s->shaderName = j.value("name", ctx.path);
    s->renderQueue = presentation_json::member(j, "renderQueue", 2000, ctx);
    Shader::registerShader(s);
    return s;
}

// "material":
//   {"shader": "ShaderGray/shader_gray3" (a shader resource) or "shaderName": "Unlit/WaterShader",
//    "renderQueue": -9, "color": [r, g, b, a],
//    "floats": {"_ReflDistort": 0.1}, "colors": {"_WaterTint": [1, 1, 1, 1]},
//    "vectors": {"_RampUV": [0, 1, 0, 1]}, "textures": {"_MainTex": "images/water"},
//    "textureOffsets": {"_MainTex": [0, 0]}, "textureScales": {"_MainTex": [1, 1]}}
// Every key is optional (the shader defaults to "Standard"); colours may also be HTML texts.
std::shared_ptr<Resource> loadMaterial(const Json& j, const ResourceLoadContext& ctx) {
    auto m = std::make_shared<Material>();
    if (j.contains("shader")) {
        std::string path = j.at("shader").get<std::string>();
        // The cast gives null when the path leads to a resource of another type, which is then
        // reported as not found.
        if (ctx.resolve) m->shader = std::dynamic_pointer_cast<Shader>(ctx.resolve(typeid(Shader), path));
        if (!m->shader) ctx.error("material shader \"" + path + "\" not found");
    }
    // Reached with no shader when the "shader" key is absent or, if ctx.error returns, when its
    // path failed.
    if (!m->shader) m->shader = Shader::find(j.value("shaderName", std::string("Standard")));
    // Set only when the key is present; otherwise the material goes on following its shader's
    // queue.
    if (j.contains("renderQueue")) m->setRenderQueue(presentation_json::member(j, "renderQueue", 2000, ctx));
    // Applied before the "colors" table, so a "_Color" entry there overrides this one.
    if (j.contains("color")) m->setColor(presentation_json::color(j.at("color")));
    // Each table is held by name: items() does not keep a temporary alive.
    auto table = [&j](const char* key) { return j.contains(key) ? j.at(key) : Json::object(); };
    Json floats = table("floats"), colors = table("colors"), vectors = table("vectors");
    Json textures = table("textures"), offsets = table("textureOffsets"), scales = table("textureScales");
    for (auto& [k, v] : floats.items()) m->setFloat(k, presentation_json::fitting<float>(v));
    for (auto& [k, v] : colors.items()) m->setColor(k, presentation_json::color(v));
    for (auto& [k, v] : vectors.items()) m->setVector(k, presentation_json::vector4(v));
    for (auto& [k, v] : textures.items()) {
        // A value that is not a string makes the library throw here.
        std::string path = v.get<std::string>();
        auto t = ctx.resolve ? std::dynamic_pointer_cast<Texture>(ctx.resolve(typeid(Texture), path)) : nullptr;
        if (!t) ctx.error("material texture \"" + path + "\" not found");
        m->setTexture(k, t);
    }
    for (auto& [k, v] : offsets.items()) m->setTextureOffset(k, presentation_json::vector2(v));
    for (auto& [k, v] : scales.items()) m->setTextureScale(k, presentation_json::vector2(v));
    return m;
}

}  // namespace

ENGINE_REGISTER_RESOURCE(Shader, "shader", loadShader);
ENGINE_REGISTER_RESOURCE(Material, "material", loadMaterial);

}  // namespace engine
