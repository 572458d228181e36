// Objects, components and fields from content entries (format in content.h).
#include <exception>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "content_loader.h"
#include "engine/field_json.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_object.h"

namespace engine {

namespace content_detail {

void reportError(const std::string& fileLabel, const std::string& what) {
    Log::error("Content error in " + fileLabel + ": " + what);
}

namespace {

// Deeper nesting than this is certainly a broken file, and would only grow the stack.
constexpr int kMaxDepth = 200;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Turns JSON entries into live objects in separate passes. Call build() for each root entry, then
// setFields() once, then activate() for scenes; templates stop after setFields(). The split lets a
// field refer to an object that appears later in the file, and keeps scene objects inactive until
// their fields are set. As the FieldContext it also resolves the references that field setters
// meet. It keeps pointers into the JSON between the passes, so the document must stay alive and
// unchanged until setFields() returns.
class Builder : public FieldContext {
public:
    Builder(Game& g, std::string file, bool templates) : game_(g), file_(std::move(file)), templates_(templates) {}

    // Phase 1: objects and components, no fields yet. Scene roots are made
    // inactive; their own flag is applied by activate().
    SceneObject* build(const Json& e, SceneObject* parent, const std::string& parentPath, std::size_t index,
                       const std::string& defaultName, int depth) {
        // Names the entry in messages until its own name is known, counting from 1: index 2 below
        // "A/B" reads as entry #3 under "A/B".
        std::string where = parentPath.empty() ? "entry #" + std::to_string(index + 1)
                                               : "entry #" + std::to_string(index + 1) + " under " + inQuotes(parentPath);
        if (!e.is_object()) {
            error(where + ": an object entry must be a JSON object");
            return nullptr;
        }
        // Roots have depth 0, so depths 0 to 200 are built. An entry beyond that is dropped with
        // everything below it, while its siblings are still built.
        if (depth > kMaxDepth) {
            error(where + ": objects nested more than " + std::to_string(kMaxDepth) + " deep are ignored");
            return nullptr;
        }
        std::string name = defaultName;
        if (auto it = e.find("name"); it != e.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else error(where + ": \"name\" must be a text");
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string obj = "object " + inQuotes(path);

        // From here on the object exists, so a bad member is reported and skipped and the object
        // keeps its default for it.
        SceneObject* o = templates_ ? game_.createTemplate(name, parent) : game_.createObject(name, parent);
        bool active = true;
        // Only roots are recorded; byPath() reaches the other objects by walking down from them.
        if (!parent) roots_.push_back(o);

        for (const auto& [key, v] : e.items()) {
            if (key == "name" || key == "children" || key == "components") continue;
            if (key == "tag") {
                if (!v.is_string()) error(obj + ": \"tag\" must be a text");
                else if (!game_.settings().isTagDeclared(v.get<std::string>()))
                    error(obj + ": tag " + inQuotes(v.get<std::string>()) + " is not declared");
                else o->setTag(v.get<std::string>());
            } else if (key == "layer") {
                int layer = -1;
                if (v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() < 32)
                    layer = static_cast<int>(v.get<long long>());
                else if (v.is_string()) layer = game_.settings().layerFromName(v.get<std::string>());
                if (layer < 0) error(obj + ": unknown layer " + v.dump());
                else o->setLayer(layer);
            } else if (key == "active") {
                if (!v.is_boolean()) error(obj + ": \"active\" must be true or false");
                else active = v.get<bool>();
            } else if (key == "transform") {
                readTransform(*o, v, obj);
            } else {
                error(obj + ": unknown member " + inQuotes(key));
            }
        }
        if (!parent && !templates_) {
            o->setActive(false);
            // Grows in step with roots_ in scene mode, which lets activate() match each root with
            // its flag by index.
            rootActive_.push_back(active);
        } else {
            o->setActive(active);
        }

        if (auto it = e.find("components"); it != e.end()) {
            if (!it->is_array()) error(obj + ": \"components\" must be a list");
            else
                for (const auto& c : *it) addComponent(*o, c, obj);
        }
        if (auto it = e.find("children"); it != e.end()) {
            if (!it->is_array()) error(obj + ": \"children\" must be a list");
            else
                for (std::size_t i = 0; i < it->size(); ++i) build((*it)[i], o, path, i, "GameObject", depth + 1);
        }
        return o;
    }

    // Phase 2: every object of the file exists, so references resolve in any order.
    void setFields() {
        // Runs in the order in which components were added: those of an object come before those
        // of its children.
        for (const auto& p : pending_) {
            Component* c = p.component;
            const ClassInfo& info = c->classInfo();
            for (const auto& [key, v] : p.fields->items()) {
                std::string where = p.where + ": component " + info.name + ": field " + inQuotes(key);
                const FieldInfo* f = info.field(key);
                if (!f) {
                    error(where + ": no such field");
                    continue;
                }
                // Caught for each field, so one bad value or reference is logged and the
                // component's other fields are still set.
                try {
                    f->set(*c, v, *this);
                } catch (const std::exception& ex) {
                    error(where + ": " + ex.what());
                }
            }
        }
        // The entries point into the caller's JSON and must not outlive this pass.
        pending_.clear();
    }

    // Phase 3, scenes only: roots take their own active flags in file order.
    void activate() {
        // Activation can run component code that destroys objects, so the roots are held through
        // Ref and tested again afterwards. With roots A, B, C and flags true, false, true, A and C
        // are activated together; if that destroys B, roots_ ends as A, C. The flags are not
        // trimmed to match, so this must run only once.
        std::vector<Ref<SceneObject>> roots(roots_.begin(), roots_.end());
        std::vector<SceneObject*> on;
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (SceneObject* r = roots[i].get(); r && rootActive_[i]) on.push_back(r);
        Game::current().activateTogether(on);
        roots_.clear();
        for (auto& r : roots)
            if (r) roots_.push_back(r.get());
    }

    const std::vector<SceneObject*>& roots() const { return roots_; }

    // A text is a path among the objects of this file; an object with the single member "template"
    // names a template resource. Other forms throw, and the caller that is setting the field logs
    // the message. A path that matches nothing gives null rather than an exception.
    SceneObject* resolveObject(const Json& ref) const override {
        if (ref.is_string()) return byPath(ref.get<std::string>());
        // The contains() test must come first, because operator[] on a constant Json requires the
        // key to exist.
        if (ref.is_object() && ref.size() == 1 && ref.contains("template") && ref["template"].is_string())
            return Resources::loadTemplate(ref["template"].get<std::string>());
        throw FieldError("expected an object path or {\"template\": path}, not " + ref.dump());
    }

    std::shared_ptr<void> resolveResource(std::type_index type, const Json& ref) const override {
        if (!ref.is_string()) throw FieldError("expected a resource path, not " + ref.dump());
        return Resources::loadAs(type, ref.get<std::string>());
    }

private:
    struct Pending {
        Component* component;
        // Points into the document passed to build() and is not owned.
        const Json* fields;
        std::string where;
    };

    void error(const std::string& what) const { reportError(file_, what); }

    void readTransform(SceneObject& o, const Json& t, const std::string& obj) {
        if (!t.is_object()) {
            error(obj + ": \"transform\" must be a JSON object");
            return;
        }
        // Each member is converted into a local value and applied only when that succeeds. A bad
        // rotation therefore leaves the object's rotation alone and does not stop position or
        // scale from being read.
        for (const auto& [key, v] : t.items()) {
            try {
                if (key == "position") {
                    Vector3 p;
                    fieldFromJson(p, v, *this);
                    o.setLocalPosition(p);
                } else if (key == "rotation") {
                    Quaternion q;
                    fieldFromJson(q, v, *this);
                    o.setLocalRotation(q);
                } else if (key == "scale") {
                    Vector3 s;
                    fieldFromJson(s, v, *this);
                    o.setLocalScale(s);
                } else {
                    error(obj + ": transform: unknown member " + inQuotes(key));
                }
            } catch (const std::exception& ex) {
                error(obj + ": transform: " + inQuotes(key) + ": " + ex.what());
            }
        }
    }

    void addComponent(SceneObject& o, const Json& c, const std::string& obj) {
        if (!c.is_object()) {
            error(obj + ": a component entry must be a JSON object");
            return;
        }
        auto cls = c.find("class");
        // Without a class name nothing can be created, so the whole entry is skipped. Later
        // mistakes in the entry cost only the member concerned.
        if (cls == c.end() || !cls->is_string()) {
            error(obj + ": a component entry needs a \"class\" text");
            return;
        }
        const std::string className = cls->get<std::string>();
        const ClassInfo* info = ClassRegistry::instance().find(className);
        // A class that is registered without a create function is reported like an unknown one.
        if (!info || !info->create) {
            error(obj + ": unknown component class " + inQuotes(className));
            return;
        }
        // Stays null when the entry has no usable fields; the component is still made, with its
        // defaults.
        const Json* fields = nullptr;
        bool enabled = true;
        for (const auto& [key, v] : c.items()) {
            if (key == "class") continue;
            if (key == "enabled") {
                if (!v.is_boolean()) error(obj + ": component " + className + ": \"enabled\" must be true or false");
                else enabled = v.get<bool>();
            } else if (key == "fields") {
                if (!v.is_object()) error(obj + ": component " + className + ": \"fields\" must be a JSON object");
                else fields = &v;
            } else {
                error(obj + ": component " + className + ": unknown member " + inQuotes(key));
            }
        }
        // The object is inactive (or a template): no call-back runs yet.
        Component* made = o.addComponent(className);
        if (!made) return;
        if (!enabled) made->setEnabled(false);
        // Fields wait for setFields(), because the objects they refer to may not have been built
        // yet.
        if (fields) pending_.push_back({made, fields, obj});
    }

    // Finds an object by its path from a root; a leading slash is optional. "/A/B/C" picks a root
    // named "A" and asks it for "B/C". Root names may repeat: if the first "A" has no such child,
    // the search moves on to the next "A". A path without a slash returns the first existing root
    // of that name.
    SceneObject* byPath(std::string_view path) const {
        if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (SceneObject* r : roots_) {
            if (!exists(r) || r->name() != first) continue;
            if (slash == std::string_view::npos) return r;
            if (SceneObject* c = r->findChild(path.substr(slash + 1))) return c;
        }
        return nullptr;
    }

    Game& game_;
    std::string file_;
    bool templates_;
    std::vector<SceneObject*> roots_;
    std::vector<bool> rootActive_;
    std::vector<Pending> pending_;
};

}  // namespace

// Path references inside a template are looked up from its own root, so they start with the root's
// name. Returns null if the entry is not a JSON object, in which case the call-back does not run.
SceneObject* buildTemplate(Game& game, const Json& entry, const std::string& defaultName, const std::string& fileLabel,
                           const std::function<void(SceneObject*)>& created) {
    Builder b(game, fileLabel, true);
    SceneObject* root = b.build(entry, nullptr, "", 0, defaultName, 0);
    if (!root) return nullptr;
    if (created) created(root);
    b.setFields();
    return root;
}

}  // namespace content_detail

// Returns the roots that still exist after activation, in file order. The list is empty when there
// is no usable "objects" list; unknown members are logged without stopping the build.
std::vector<SceneObject*> Content::buildScene(Game& game, const Json& scene, const std::string& fileLabel) {
    using content_detail::reportError;
    if (!scene.is_object()) {
        reportError(fileLabel, "a scene must be a JSON object with \"objects\"");
        return {};
    }
    const Json* objects = nullptr;
    for (const auto& [key, v] : scene.items()) {
        if (key == "objects") {
            if (v.is_array()) objects = &v;
            else reportError(fileLabel, "\"objects\" must be a list");
        } else {
            reportError(fileLabel, "unknown member \"" + key + "\"");
        }
    }
    if (!objects) return {};
    content_detail::Builder b(game, fileLabel, false);
    // A rejected entry leaves no slot in the roots, but the index passed on still gives its
    // position in the file for messages.
    for (std::size_t i = 0; i < objects->size(); ++i) b.build((*objects)[i], nullptr, "", i, "GameObject", 0);
    b.setFields();
    b.activate();
    return b.roots();
}

}  // namespace engine
