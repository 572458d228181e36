#pragma once
// Shaders, materials and per-renderer property blocks. A shader is known by
// its name; a drawer maps the names it knows to its own effects. Properties
// are addressed by name or by the id Shader::propertyToID gives for a name.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"

namespace engine {

class Texture;

class Shader : public Resource {
public:
    std::string shaderName;  // "Sprites/Default", "Unlit/WaterShader", ...
    int renderQueue = 2000;  // the queue of materials that set none

    // The shader of that name: one loaded or made before, else a new one
    // known by name only (drawers fall back to their default look).
    static std::shared_ptr<Shader> find(std::string_view name);
    // The same id for the same name, process-wide.
    static int propertyToID(std::string_view name);
    static const std::string& propertyName(int id);
    // Makes a shader findable by its shaderName.
    static void registerShader(const std::shared_ptr<Shader>& s);
};

// Named values of a material or a property block. A sheet holds a handful of
// values that renderers copy in and out every frame: kept in small vectors
// sorted by id, a copy of a sheet with the same ids overwrites them in place
// and allocates nothing.
class PropertySheet {
public:
    using Value = std::variant<float, Color, Vector4, std::shared_ptr<Texture>>;

    PropertySheet() = default;
    PropertySheet(const PropertySheet&) = default;
    PropertySheet(PropertySheet&&) noexcept = default;
    PropertySheet& operator=(PropertySheet&&) noexcept = default;
    // Lists empty on both sides (most sheets set no texture offset or scale) cost nothing.
    PropertySheet& operator=(const PropertySheet& o) {
        if (this != &o) {
            assignList(values_, o.values_);
            assignList(offsets_, o.offsets_);
            assignList(scales_, o.scales_);
        }
        return *this;
    }

    void setFloat(int id, float v) { slot(values_, id) = v; }
    void setColor(int id, Color v) { slot(values_, id) = v; }
    void setVector(int id, Vector4 v) { slot(values_, id) = v; }
    void setTexture(int id, std::shared_ptr<Texture> t) { slot(values_, id) = std::move(t); }
    void setTextureOffset(int id, Vector2 v) { slot(offsets_, id) = v; }
    void setTextureScale(int id, Vector2 v) { slot(scales_, id) = v; }

    // Defaults: 0, white, zero, none, zero offset, scale 1.
    float getFloat(int id) const;
    Color getColor(int id) const;
    Vector4 getVector(int id) const;
    std::shared_ptr<Texture> getTexture(int id) const;
    Vector2 getTextureOffset(int id) const;
    Vector2 getTextureScale(int id) const;
    bool has(int id) const { return find(values_, id) || find(offsets_, id) || find(scales_, id); }
    bool empty() const { return values_.empty() && offsets_.empty() && scales_.empty(); }
    void clear() {
        values_.clear();
        offsets_.clear();
        scales_.clear();
    }
    // The values by id, in increasing id order.
    const std::vector<std::pair<int, Value>>& values() const { return values_; }

private:
    template <class V>
    static void assignList(std::vector<std::pair<int, V>>& to, const std::vector<std::pair<int, V>>& from) {
        if (!to.empty() || !from.empty()) to = from;
    }
    // The first entry whose id is not below `id`: a sheet holds a handful, so a plain walk.
    template <class V>
    static std::size_t at(const std::vector<std::pair<int, V>>& list, int id) {
        std::size_t i = 0;
        while (i < list.size() && list[i].first < id) ++i;
        return i;
    }
    template <class V>
    static V& slot(std::vector<std::pair<int, V>>& list, int id) {
        std::size_t i = at(list, id);
        if (i == list.size() || list[i].first != id) list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), {id, V{}});
        return list[i].second;
    }
    template <class V>
    static const V* find(const std::vector<std::pair<int, V>>& list, int id) {
        std::size_t i = at(list, id);
        return i == list.size() || list[i].first != id ? nullptr : &list[i].second;
    }

    std::vector<std::pair<int, Value>> values_;
    std::vector<std::pair<int, Vector2>> offsets_, scales_;
};

// Property-name forms of the sheet's operations, shared by materials and blocks.
template <class Derived>
class NamedProperties {
public:
    void setFloat(std::string_view n, float v) { sheet().setFloat(Shader::propertyToID(n), v); }
    void setFloat(int id, float v) { sheet().setFloat(id, v); }
    void setInt(std::string_view n, int v) { setFloat(n, static_cast<float>(v)); }
    void setColor(std::string_view n, Color v) { sheet().setColor(Shader::propertyToID(n), v); }
    void setColor(int id, Color v) { sheet().setColor(id, v); }
    void setVector(std::string_view n, Vector4 v) { sheet().setVector(Shader::propertyToID(n), v); }
    void setVector(int id, Vector4 v) { sheet().setVector(id, v); }
    void setTexture(std::string_view n, std::shared_ptr<Texture> t) { sheet().setTexture(Shader::propertyToID(n), std::move(t)); }
    void setTexture(int id, std::shared_ptr<Texture> t) { sheet().setTexture(id, std::move(t)); }
    float getFloat(std::string_view n) const { return csheet().getFloat(Shader::propertyToID(n)); }
    float getFloat(int id) const { return csheet().getFloat(id); }
    int getInt(std::string_view n) const { return static_cast<int>(getFloat(n)); }
    Color getColor(std::string_view n) const { return csheet().getColor(Shader::propertyToID(n)); }
    Color getColor(int id) const { return csheet().getColor(id); }
    Vector4 getVector(std::string_view n) const { return csheet().getVector(Shader::propertyToID(n)); }
    Vector4 getVector(int id) const { return csheet().getVector(id); }
    std::shared_ptr<Texture> getTexture(std::string_view n) const { return csheet().getTexture(Shader::propertyToID(n)); }
    bool hasProperty(std::string_view n) const { return csheet().has(Shader::propertyToID(n)); }

private:
    PropertySheet& sheet() { return static_cast<Derived*>(this)->properties(); }
    const PropertySheet& csheet() const { return static_cast<const Derived*>(this)->properties(); }
};

class Material : public Resource, public NamedProperties<Material> {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {}
    // A copy is an independent material with the same shader and values.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::shared_ptr<Shader> shader;

    // Any number, negative ones included; without one set, the shader's.
    int renderQueue() const;
    void setRenderQueue(int q) { renderQueue_ = q; }
    bool hasRenderQueue() const { return renderQueue_.has_value(); }

    // "_Color" and "_MainTex".
    Color color() const;
    void setColor(Color c);
    using NamedProperties<Material>::setColor;
    std::shared_ptr<Texture> mainTexture() const;
    void setMainTexture(std::shared_ptr<Texture> t);
    Vector2 mainTextureOffset() const { return getTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vector2 o) { setTextureOffset("_MainTex", o); }
    void setTextureOffset(std::string_view n, Vector2 o) { sheet_.setTextureOffset(Shader::propertyToID(n), o); }
    Vector2 getTextureOffset(std::string_view n) const { return sheet_.getTextureOffset(Shader::propertyToID(n)); }
    void setTextureScale(std::string_view n, Vector2 s) { sheet_.setTextureScale(Shader::propertyToID(n), s); }
    Vector2 getTextureScale(std::string_view n) const { return sheet_.getTextureScale(Shader::propertyToID(n)); }

    PropertySheet& properties() { return sheet_; }
    const PropertySheet& properties() const { return sheet_; }

private:
    std::optional<int> renderQueue_;
    PropertySheet sheet_;
};

// Values one renderer draws with over its materials', without copying them.
class MaterialPropertyBlock : public NamedProperties<MaterialPropertyBlock> {
public:
    void clear() { sheet_.clear(); }
    bool isEmpty() const { return sheet_.empty(); }
    PropertySheet& properties() { return sheet_; }
    const PropertySheet& properties() const { return sheet_; }

private:
    PropertySheet sheet_;
};

}  // namespace engine
