/*
 * Loads JSON resource files by path and type and caches the results for the current Game. loadAs
 * tries the cache, finds the loader registered for the type, reads the file through readResource
 * and hands the JSON to the loader, with a context through which it can resolve further resources.
 * Templates run beside this: loadTemplate uses the same reader but builds a scene object and keeps
 * a Ref to it. A type has to be registered with ResourceTypes::add before it can be loaded. The
 * codec at the end shows a resource field as its path.
 */
#include "engine/resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "content_loader.h"
#include "engine/content.h"
#include "engine/field_json.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTemplateType = "template";

// A static inside the function is built on first use, so a registration made during static
// initialisation finds the list ready whatever the order.
std::vector<ResourceTypes::Entry>& typeEntries() {
    static std::vector<ResourceTypes::Entry> e;
    return e;
}

// Resources are keyed by type and path together. Templates are held as Refs, which can outlive
// their objects, so loadTemplate checks each one before using it.
struct CacheData {
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Resource>> resources;
    std::unordered_map<std::string, Ref<SceneObject>> templates;
    // The "type" member of each resource file read so far ("" when it has none).
    std::unordered_map<std::string, std::string> fileTypes;
    std::set<std::string> reported;
    // Keys whose loader is running right now; loadAs uses them to notice a cycle.
    std::set<std::pair<std::type_index, std::string>> loading;
};

// Each Game keeps its own resources: templates are its objects, and a new
// Game (a test, a restart) must not see another content folder's cache.
class ResourceCache : public Module {
public:
    CacheData data;
};
ENGINE_REGISTER_MODULE(ResourceCache, 0);

// Outside a Game, one cache for the whole process is used. Inside, the data belongs to the Game's
// module, so the reference must not be kept beyond that Game.
CacheData& cache() {
    if (Game* g = Game::currentOrNull()) return g->module<ResourceCache>().data;
    static CacheData outsideAnyGame;
    return outsideAnyGame;
}

std::string lastPart(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void reportOnce(CacheData& c, const std::string& path, const std::string& fileLabel, const std::string& what) {
    // insert reports true the first time a path goes in, so a path gets one report even if a later
    // problem differs.
    if (c.reported.insert(path).second) content_detail::reportError(fileLabel, what);
}

// The JSON of the resource file at the path when its type is `typeName`;
// nullopt otherwise. Missing files and other types are not errors.
std::optional<Json> readResource(CacheData& c, const std::string& path, const std::string& typeName) {
    if (path.empty() || !Content::isValidResourcePath(path)) return std::nullopt;
    // A remembered type that differs is turned away without opening the file, which saves reading
    // when a folder of mixed types is searched for one of them. A matching type still reads the
    // file again.
    if (auto known = c.fileTypes.find(path); known != c.fileTypes.end() && known->second != typeName)
        return std::nullopt;
    fs::path file = Content::resourceFile(path);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::string fileLabel = Content::label(file);
    auto j = Content::readJsonFile(file, false);
    std::string type;
    if (j && j->is_object())
        if (auto it = j->find("type"); it != j->end() && it->is_string()) type = it->get<std::string>();
    // Stored also for a malformed file or one without a type, as "". The check above then turns
    // away later requests for any named type, so the file is not parsed and reported again.
    c.fileTypes[path] = type;
    if (!j) return std::nullopt;  // malformed: readJsonFile has reported it
    if (type.empty()) {
        reportOnce(c, path, fileLabel, "a resource file must be a JSON object with a \"type\" text");
        return std::nullopt;
    }
    // This is reported even when the caller wanted another type, since a misspelt type would
    // otherwise look like an ordinary mismatch.
    if (type != kTemplateType && !ResourceTypes::byName(type))
        reportOnce(c, path, fileLabel, "unknown resource type \"" + type + "\"");
    if (type != typeName) return std::nullopt;
    return j;
}

// Resource paths under a folder, sorted byte-wise by their path relative to it.
std::vector<std::string> pathsUnder(std::string_view folder) {
    // Trailing slashes are removed so that "icons/" and "icons" give the same paths.
    std::string base(folder);
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (!Content::isValidResourcePath(base)) return {};
    fs::path dir = Content::resourcesDirectory();
    if (!base.empty()) dir /= base;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return {};
    std::vector<std::string> rel;
    // Errors go into ec and do not throw; a failed step ends the walk and keeps the paths found so
    // far.
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // For the folder "icons", the file icons/ui/ok.json becomes "ui/ok" here and "icons/ui/ok"
        // once the base is put back below.
        fs::path r = it->path().lexically_relative(dir);
        r.replace_extension();
        std::string s = r.generic_string();
        if (Content::isValidResourcePath(s) && !s.empty()) rel.push_back(std::move(s));
    }
    // std::string compares as unsigned bytes.
    std::sort(rel.begin(), rel.end());
    for (auto& r : rel) r = base.empty() ? r : base + "/" + r;
    return rel;
}

}  // namespace

// ---------------------------------------------------------------- loader types

void ResourceTypes::add(const std::string& typeName, std::type_index type, ResourceLoader loader) {
    auto& e = typeEntries();
    // Adding a known name replaces its entry in place, so the last registration wins.
    for (auto& x : e)
        if (x.typeName == typeName) {
            x.type = type;
            x.loader = std::move(loader);
            return;
        }
    e.push_back({typeName, type, std::move(loader)});
}

// The pointer leads into the entry vector, so a later add may invalidate it.
const ResourceTypes::Entry* ResourceTypes::byName(std::string_view typeName) {
    for (const auto& x : typeEntries())
        if (x.typeName == typeName) return &x;
    return nullptr;
}

const ResourceTypes::Entry* ResourceTypes::byType(std::type_index type) {
    for (const auto& x : typeEntries())
        if (x.type == type) return &x;
    return nullptr;
}

// ---------------------------------------------------------------- resources

std::shared_ptr<Resource> Resources::loadAs(std::type_index type, std::string_view pathView) {
    CacheData& c = cache();
    std::string path(pathView);
    auto key = std::make_pair(type, path);
    // Only successful loads are stored, so a path that gave null is tried again on the next call.
    if (auto it = c.resources.find(key); it != c.resources.end()) return it->second;
    const ResourceTypes::Entry* entry = ResourceTypes::byType(type);
    if (!entry || !entry->loader) return nullptr;
    auto j = readResource(c, path, entry->typeName);
    if (!j) return nullptr;

    fs::path file = Content::resourceFile(path);
    std::string fileLabel = Content::label(file);
    // A resource enters the cache after its loader returns, so a cycle comes back to this point.
    // If A resolves B and B resolves A, the second request for A is reported and gets null, where
    // it would otherwise recurse without end.
    if (c.loading.count(key)) {
        content_detail::reportError(fileLabel, "the resource refers back to itself");
        return nullptr;
    }
    ResourceLoadContext ctx;
    ctx.path = path;
    ctx.file = file;
    ctx.contentDir = Content::directory();
    ctx.error = [fileLabel](const std::string& what) { content_detail::reportError(fileLabel, what); };
    ctx.resolve = [](std::type_index t, const std::string& p) { return Resources::loadAs(t, p); };

    std::shared_ptr<Resource> r;
    c.loading.insert(key);
    // An exception from the loader becomes a report, and the erase below still runs. A key left in
    // loading would make the next load of this resource look like a cycle.
    try {
        r = entry->loader(*j, ctx);
    } catch (const std::exception& e) {
        content_detail::reportError(fileLabel, e.what());
    }
    c.loading.erase(key);
    if (!r) return nullptr;
    // Set after the loader, so these replace whatever it put there. "icons/ui/ok" gets the name
    // "ok", and the path is what resourceCodec writes out.
    r->path = path;
    r->name = lastPart(path);
    c.resources[key] = r;
    return r;
}

std::vector<std::shared_ptr<Resource>> Resources::loadAllAs(std::type_index type, std::string_view folder) {
    std::vector<std::shared_ptr<Resource>> out;
    if (!ResourceTypes::byType(type)) return out;
    for (const auto& p : pathsUnder(folder))
        if (auto r = loadAs(type, p)) out.push_back(std::move(r));
    return out;
}

SceneObject* Resources::loadTemplate(std::string_view pathView) {
    Game* g = Game::currentOrNull();
    if (!g) return nullptr;
    CacheData& c = cache();
    std::string path(pathView);
    if (auto it = c.templates.find(path); it != c.templates.end()) {
        // The object may have been destroyed since it was cached; the dead entry is then removed
        // and the template is built again from its file.
        if (SceneObject* o = it->second.get()) return o;
        c.templates.erase(it);
    }
    auto j = readResource(c, path, kTemplateType);
    if (!j) return nullptr;
    std::string fileLabel = Content::label(Content::resourceFile(path));
    auto obj = j->find("object");
    if (obj == j->end() || !obj->is_object()) {
        content_detail::reportError(fileLabel, "a template needs an \"object\" entry");
        return nullptr;
    }
    // Unknown members are reported but do not stop the template from being built.
    for (const auto& [key, v] : j->items())
        if (key != "type" && key != "object") content_detail::reportError(fileLabel, "unknown member \"" + key + "\"");
    // The root is cached by the callback and not from the return value, so buildTemplate decides
    // when the path becomes known.
    return content_detail::buildTemplate(*g, *obj, lastPart(path), fileLabel,
                                         [&](SceneObject* root) { c.templates[path] = Ref<SceneObject>(root); });
}

std::vector<SceneObject*> Resources::loadAllTemplates(std::string_view folder) {
    std::vector<SceneObject*> out;
    if (!Game::currentOrNull()) return out;
    for (const auto& p : pathsUnder(folder))
        if (SceneObject* o = loadTemplate(p)) out.push_back(o);
    return out;
}

// Drops resources only; templates and the remembered file types stay.
void Resources::unloadUnused() {
    CacheData& c = cache();
    // Dropping one resource may leave another (that it held) unused in turn.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = c.resources.begin(); it != c.resources.end();) {
            // A count of 1 means that the cache is the sole owner. A texture held by an unused
            // material has a count of 2; it falls to 1 when the material goes, and the texture is
            // dropped in this pass or the next. Resources that hold each other stay above 1 and
            // are kept.
            if (it->second.use_count() == 1) {
                it = c.resources.erase(it);
                dropped = true;
            } else {
                ++it;
            }
        }
    }
}

namespace detail {
FieldCodec resourceCodec(const ResourceOps& ops) {
    FieldCodec f;
    // The functions below capture nothing and reach the operations through self.ops, so this copy
    // must outlive the call.
    f.ops = new ResourceOps(ops);  // one per resource type, for the whole run
    f.get = [](const FieldCodec& self, const void* v) -> Json {
        const Resource* r = static_cast<const ResourceOps*>(self.ops)->get(v);
        return r ? Json(r->path) : Json(nullptr);
    };
    f.set = [](const FieldCodec& self, void* v, const Json& j, const FieldContext& ctx) {
        const auto& o = *static_cast<const ResourceOps*>(self.ops);
        if (j.is_null()) {
            o.reset(v);
            return;
        }
        // The cast is unchecked: the resolver has to return a Resource for o.type.
        auto r = std::static_pointer_cast<Resource>(ctx.resolveResource(o.type, j));
        if (!o.assign(v, r)) throw FieldError("no " + demangleTypeName(o.type.name()) + " resource " + j.dump());
    };
    return f;
}
}  // namespace detail

}  // namespace engine
