#include "engine/registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine {

std::string demangleTypeName(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    std::free(d);
    // Drop namespaces: content names classes by their bare name.
    auto pos = out.rfind("::");
    if (pos != std::string::npos && out.find('<') == std::string::npos) out = out.substr(pos + 2);
    return out;
}

std::string argToString(const Arg& a) {
    switch (a.index()) {
        case 0: return "(none)";
        case 1: return std::to_string(std::get<int>(a));
        case 2: return std::to_string(std::get<float>(a));
        case 3: return "\"" + std::get<std::string>(a) + "\"";
        case 4: {
            const auto& r = std::get<Ref<SceneObject>>(a);
            return r ? "'" + r->name() + "'" : "(missing object)";
        }
        default: return "(record)";
    }
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(const std::string& n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry r;
    return r;
}

ClassInfo& ClassRegistry::infoFor(std::type_index t) {
    auto& slot = byType_[t];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->type = t;
    }
    return *slot;
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
    finalize();
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassRegistry::all() {
    finalize();
    std::vector<const ClassInfo*> out;
    for (const auto& [n, info] : byName_) out.push_back(info);
    return out;
}

std::string ClassRegistry::nameOf(std::type_index t) {
    auto it = byType_.find(t);
    if (it != byType_.end() && !it->second->name.empty()) return it->second->name;
    return demangleTypeName(t.name());
}

void ClassRegistry::finalize() {
    if (finalized_) return;
    finalized_ = true;
    std::vector<ClassInfo*> infos;
    for (auto& [t, info] : byType_) infos.push_back(info.get());
    for (ClassInfo* info : infos) ensureBuilt(*info);
}

void ClassRegistry::ensureBuilt(ClassInfo& info) {
    if (info.built) return;
    info.built = true;
    if (info.build) info.build(info);
}

namespace {
float number(const Json& j, std::size_t i) {
    if (!j.is_array() || i >= j.size() || !j[i].is_number()) throw FieldError("expected a list of numbers");
    return j[i].get<float>();
}
}  // namespace

void FieldTraits<Vector2>::set(Vector2& v, const Json& j, const FieldContext&) {
    if (j.is_object()) {
        v = {j.value("x", 0.0f), j.value("y", 0.0f)};
        return;
    }
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
    v = {number(j, 0), number(j, 1)};
}

void FieldTraits<Vector3>::set(Vector3& v, const Json& j, const FieldContext&) {
    if (j.is_object()) {
        v = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 2)) throw FieldError("expected [x, y, z]");
    v = {number(j, 0), number(j, 1), j.size() == 3 ? number(j, 2) : 0.0f};
}

void FieldTraits<Quaternion>::set(Quaternion& v, const Json& j, const FieldContext&) {
    if (j.is_object() && j.contains("euler")) {
        const Json& e = j["euler"];
        v = Quaternion::euler(number(e, 0), number(e, 1), number(e, 2));
        return;
    }
    if (!j.is_array() || j.size() != 4) throw FieldError("expected [x, y, z, w] or {\"euler\": [x, y, z]}");
    v = Quaternion{number(j, 0), number(j, 1), number(j, 2), number(j, 3)}.normalized();
}

void FieldTraits<Color>::set(Color& v, const Json& j, const FieldContext&) {
    if (j.is_string()) {
        auto c = Color::parseHtml(j.get<std::string>());
        if (!c) throw FieldError("unknown colour " + j.dump());
        v = *c;
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b, a]");
    v = {number(j, 0), number(j, 1), number(j, 2), j.size() == 4 ? number(j, 3) : 1.0f};
}

Json describeObjectRef(const EngineObject* target) {
    if (!target) return nullptr;
    if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->name();
    if (auto* c = dynamic_cast<const Component*>(target)) {
        Json j;
        j["object"] = c->gameObject() ? c->gameObject()->name() : "";
        j["component"] = c->className();
        return j;
    }
    return "(object)";
}

Component* findComponentOfType(SceneObject& o, std::type_index, const std::function<bool(Component*)>& isT) {
    for (const auto& c : o.components())
        if (c->isPresent() && isT(c.get())) return c.get();
    return nullptr;
}

}  // namespace engine
