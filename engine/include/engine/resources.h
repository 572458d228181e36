#pragma once
// Resources loaded by path from the content folder: sprites, clips,
// materials, animation controllers and the like (each a Resource subclass
// whose module registers a loader for its content "type"), and object
// templates. Loading a path again returns the same object.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/registry.h"

namespace engine {

class SceneObject;

class Resource {
public:
    virtual ~Resource() = default;
    // Path relative to the resource root, without extension ("Proiettili/shot1").
    std::string path;
    // Last part of the path ("shot1").
    std::string name;
};

// What a loader gets besides the JSON of the resource.
struct ResourceLoadContext {
    std::string path;                 // resource path being loaded
    std::filesystem::path file;       // the JSON file it came from
    std::filesystem::path contentDir; // root of the content folder (for image and sound files)
    // Reports a content error naming the file; loading goes on.
    std::function<void(const std::string&)> error;
    // Another resource, for resources that name others (a sprite's texture, ...).
    std::function<std::shared_ptr<Resource>(std::type_index, const std::string& path)> resolve;
};

// Gets the resource file's whole JSON object ("type" member included); returns
// null after reporting through ctx.error, or throws, when the data is bad.
// The engine fills in path and name.
using ResourceLoader = std::function<std::shared_ptr<Resource>(const Json& data, const ResourceLoadContext& ctx)>;

// Loaders by content type name ("sprite", "audioClip", "material", ...).
class ResourceTypes {
public:
    static void add(const std::string& typeName, std::type_index type, ResourceLoader loader);
    struct Entry {
        std::string typeName;
        std::type_index type;
        ResourceLoader loader;
    };
    static const Entry* byName(std::string_view typeName);
    static const Entry* byType(std::type_index type);
};

#define ENGINE_REGISTER_RESOURCE(Type, typeName, loaderFn) \
    [[maybe_unused]] static const bool engineResource_##Type = (::engine::ResourceTypes::add(typeName, typeid(Type), loaderFn), true)

class Resources {
public:
    // Null (no log) when there is no resource of that type at the path.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(loadAs(typeid(T), path));
    }
    // Every resource of the type under the folder, subfolders included,
    // sorted byte-wise by path relative to the folder.
    template <class T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& r : loadAllAs(typeid(T), folder))
            if (auto t = std::dynamic_pointer_cast<T>(r)) out.push_back(std::move(t));
        return out;
    }
    static std::shared_ptr<Resource> loadAs(std::type_index type, std::string_view path);
    static std::vector<std::shared_ptr<Resource>> loadAllAs(std::type_index type, std::string_view folder);

    // Object templates ("Proiettili/shot1"): live objects outside any scene.
    static SceneObject* loadTemplate(std::string_view path);
    static std::vector<SceneObject*> loadAllTemplates(std::string_view folder);

    // Drops cached resources that nothing else holds.
    static void unloadUnused();
};

// Resource fields of components: content names them by path.
namespace detail {
struct ResourceOps {
    const Resource* (*get)(const void* value);
    void (*reset)(void* value);
    // False when the resource is not of the field's type.
    bool (*assign)(void* value, const std::shared_ptr<Resource>& r);
    std::type_index type;
};
FieldCodec resourceCodec(const ResourceOps& ops);
}  // namespace detail

namespace detail {
// The codec of a field holding a T: a shared pointer, or a slot that is one
// and is written through its own assignment.
template <class Slot, class T>
const FieldCodec& resourceSlotCodec() {
    static const FieldCodec c = resourceCodec(
        {[](const void* v) -> const Resource* { return static_cast<const Slot*>(v)->get(); },
         [](void* v) { static_cast<Slot*>(v)->reset(); },
         [](void* v, const std::shared_ptr<Resource>& r) {
             auto t = std::dynamic_pointer_cast<T>(r);
             if (!t) return false;
             *static_cast<Slot*>(v) = std::move(t);
             return true;
         },
         typeid(T)});
    return c;
}
}  // namespace detail

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
    static constexpr FieldKind kind = FieldKind::Other;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec() { return detail::resourceSlotCodec<std::shared_ptr<T>, T>(); }
};

}  // namespace engine
