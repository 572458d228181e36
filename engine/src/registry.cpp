/*
 * Keeps descriptions of classes, whose fields and methods are found by name, and reads, writes and
 * remaps component fields through them. A description starts empty for its type and is filled by
 * its build function, which the first lookup by name triggers for the types known by then. A field
 * finds its value inside a component and hands the address to a codec, a set of functions for one
 * kind of value; a list codec calls the codec of its elements. JSON that does not fit is refused
 * with a FieldError. A table from originals to copies and a holder for JSON values complete it.
 */
#include "engine/registry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/field_json.h"
#include "engine/json_value.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/component.h"
#include "engine/scene_object.h"

namespace engine {

std::string demangleTypeName(const char* mangled) {
    int status = 0;
    char* d = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : mangled;
    // The demangled text is allocated with malloc and already copied into out; freeing null after
    // a failure does nothing.
    std::free(d);
    // Drop namespaces: content names classes by their bare name.
    auto pos = out.rfind("::");
    // "engine::Door" becomes "Door". Template names stay whole, since the last "::" may lie inside
    // the arguments: "a::Box<b::Item>" would be cut to "Item>".
    if (pos != std::string::npos && out.find('<') == std::string::npos) out = out.substr(pos + 2);
    return out;
}

// The cases follow the order of the alternatives in Arg, so reordering those means renumbering
// these.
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

// Binary search, which relies on addMethod keeping the list sorted by name.
const MethodInfo* ClassInfo::method(std::string_view n) const {
    auto it = std::lower_bound(methods.begin(), methods.end(), n,
                               [](const MethodInfo& m, std::string_view k) { return m.name < k; });
    return it != methods.end() && it->name == n ? &*it : nullptr;
}

// A field of a known name is replaced in its old place, so the order of the fields does not
// change. Pointers from field() may dangle after an append.
void ClassInfo::addField(FieldInfo f) {
    for (auto& e : fields)
        if (e.name == f.name) {
            e = std::move(f);
            return;
        }
    fields.push_back(std::move(f));
}

// Inserts at the sorted position that method() depends on; a method of the same name is replaced.
void ClassInfo::addMethod(MethodInfo m) {
    auto it = std::lower_bound(methods.begin(), methods.end(), m.name,
                               [](const MethodInfo& a, const std::string& k) { return a.name < k; });
    if (it != methods.end() && it->name == m.name) *it = std::move(m);
    else methods.insert(it, std::move(m));
}

// Fields and methods differ here. A base field replaces one of the same name, so a class's own
// field wins only when added after this call. A method already present is kept, whichever came
// first.
void ClassInfo::inheritFrom(const ClassInfo& base) {
    for (const auto& f : base.fields) addField(f);
    for (const auto& m : base.methods)
        if (!method(m.name)) addMethod(m);
}

// Pairs in the order added, the latest of a key winning. Most copies are a
// handful of objects and components, searched whole; a big tree is sorted
// once, at its first search.
struct RemapTable::Map {
    // Up to this many pairs, find() scans the list and needs no sorting.
    static constexpr std::size_t kSearchedWhole = 32;
    std::vector<std::pair<const EngineObject*, EngineObject*>> entries;
    bool sorted = true;
};

RemapTable::RemapTable() : map_(std::make_unique<Map>()) { map_->entries.reserve(8); }
// Defaulted here, after Map is defined, because unique_ptr needs the complete type to delete it.
RemapTable::~RemapTable() = default;

void RemapTable::add(const EngineObject* original, EngineObject* copy) {
    map_->entries.emplace_back(original, copy);
    map_->sorted = false;
}

// Returns the copy made for an original, or null when there is none. The short scan runs backwards
// so that the latest pair of a key is met first. The sorting changes the list behind a const
// method, so two threads must not make the first search of a big table together.
EngineObject* RemapTable::find(const EngineObject* o) const {
    auto& list = map_->entries;
    if (list.size() <= Map::kSearchedWhole) {
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (it->first == o) return it->second;
        return nullptr;
    }
    // std::less orders unrelated pointers consistently, which the plain < operator does not
    // promise.
    auto byKey = [](const auto& a, const auto& b) { return std::less<const EngineObject*>()(a.first, b.first); };
    if (!map_->sorted) {
        // Stable: of one key's pairs the latest added stays last.
        std::stable_sort(list.begin(), list.end(), byKey);
        map_->sorted = true;
    }
    // Finds the first pair past the key, so the one before it is the latest added for that key.
    // With keys A, B, B and a search for B it points at the end, and the pair before that is the
    // second B.
    auto it = std::upper_bound(list.begin(), list.end(), std::pair<const EngineObject*, EngineObject*>{o, nullptr}, byKey);
    if (it == list.begin() || std::prev(it)->first != o) return nullptr;
    return std::prev(it)->second;
}

// byType owns the descriptions and byName only points at them. Each is allocated on its own, so
// its address stays valid while the maps grow.
struct ClassRegistry::Tables {
    std::map<std::type_index, std::unique_ptr<ClassInfo>> byType;
    std::unordered_map<std::string, ClassInfo*> byName;
};

ClassRegistry::ClassRegistry() : tables_(std::make_unique<Tables>()) {}
ClassRegistry::~ClassRegistry() = default;

// Built on first use, so it is ready for calls made while other static objects are still being set
// up.
ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry r;
    return r;
}

// A name registered twice refers to the latest description.
void ClassRegistry::registerName(const char* name, ClassInfo& info) { tables_->byName[name] = &info; }

// Creates an empty description when the type is new; it does not run the build function.
ClassInfo& ClassRegistry::infoFor(std::type_index t) {
    auto& slot = tables_->byType[t];
    if (!slot) {
        slot = std::make_unique<ClassInfo>();
        slot->type = t;
    }
    return *slot;
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
    finalize();
    auto it = tables_->byName.find(std::string(name));
    return it == tables_->byName.end() ? nullptr : it->second;
}

// The order is that of a hash map and not to be relied on. A class with two registered names is
// listed twice, and one with no registered name is left out.
std::vector<const ClassInfo*> ClassRegistry::all() {
    finalize();
    std::vector<const ClassInfo*> out;
    for (const auto& [n, info] : tables_->byName) out.push_back(info);
    return out;
}

// Does not finalize, so a type whose description has no name yet gets its demangled one.
std::string ClassRegistry::nameOf(std::type_index t) {
    auto it = tables_->byType.find(t);
    if (it != tables_->byType.end() && !it->second->name.empty()) return it->second->name;
    return demangleTypeName(t.name());
}

void ClassRegistry::finalize() {
    if (finalized_) return;
    // Set before building, so that a build function that looks up a class does not start this
    // again. Types added while the flag is set are not built here.
    finalized_ = true;
    // Gathered first, so that types added by a build function do not join the walk.
    std::vector<ClassInfo*> infos;
    for (auto& [t, info] : tables_->byType) infos.push_back(info.get());
    for (ClassInfo* info : infos) ensureBuilt(*info);
}

void ClassRegistry::ensureBuilt(ClassInfo& info) {
    if (info.built) return;
    // Marked before the build function runs, which ends the recursion if two classes ask for each
    // other. The second request then returns while the first description is still incomplete.
    info.built = true;
    if (info.buildThunk) info.buildThunk(info, info.buildBody);
}

Json FieldInfo::get(const Component& c) const {
    // access takes a changeable component, hence the cast; the codec's get receives the address as
    // const.
    return codec->get(*codec, access(const_cast<Component&>(c)));
}

void FieldInfo::set(Component& c, const Json& j, const FieldContext& ctx) const {
    codec->set(*codec, access(c), j, ctx);
}

void FieldInfo::remap(Component& c, const RemapTable& t) const {
    // A codec without a remap function leaves the value as it was copied.
    if (codec->remap) codec->remap(*codec, access(c), t);
}

namespace {

// A number that does not fit the field is refused, not wrapped or made
// infinite: the field keeps what it had and the loader names it.
template <class T>
T checkedFloat(const Json& j) {
    if (!j.is_number()) throw FieldError("expected a number");
    double d = j.get<double>();
    // For float, 1e39 is refused here, since it would exceed the largest float.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        throw FieldError("number " + j.dump() + " out of range");
    return static_cast<T>(d);
}

template <class T>
T checkedInteger(const Json& j) {
    // true and false are taken as 1 and 0, also for a number field.
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    if (!j.is_number_integer()) throw FieldError("expected a whole number");
    // Unsigned values are compared as unsigned, because those above the long long maximum would
    // not survive the signed path. For unsigned char, 300 exceeds 255 and is refused.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
            throw FieldError("number " + j.dump() + " out of range");
        return static_cast<T>(u);
    }
    auto n = j.get<long long>();
    // The upper limit is compared as unsigned because that of unsigned long long does not fit long
    // long. The n > 0 test keeps negative numbers out of that comparison, where -1 would turn into
    // a huge value.
    if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max())))
        throw FieldError("number " + j.dump() + " out of range");
    return static_cast<T>(n);
}

float number(const Json& j, std::size_t i) {
    if (!j.is_array() || i >= j.size() || !j[i].is_number()) throw FieldError("expected a list of numbers");
    return checkedFloat<float>(j[i]);
}

// An absent member counts as zero, so {"x": 3} reads as (3, 0).
float member(const Json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? 0.0f : checkedFloat<float>(*it);
}

// Vectors, quaternions and colours become lists in the order readValue takes them back; other
// types convert to JSON directly.
template <class T>
Json getValue(const FieldCodec&, const void* v) {
    const T& x = *static_cast<const T*>(v);
    if constexpr (std::is_same_v<T, Vector2>) return Json::array({x.x, x.y});
    else if constexpr (std::is_same_v<T, Vector3>) return Json::array({x.x, x.y, x.z});
    else if constexpr (std::is_same_v<T, Quaternion>) return Json::array({x.x, x.y, x.z, x.w});
    else if constexpr (std::is_same_v<T, Color>) return Json::array({x.r, x.g, x.b, x.a});
    else return x;
}

// Turns JSON into a T or throws FieldError, so a caller gets a whole value or none. Some types
// take more than one form, such as a list or an object for vectors.
template <class T>
T readValue(const Json& j) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean()) return j.get<bool>();
        // Any whole number but zero is true; the two reads cover the unsigned and the signed
        // storage.
        if (j.is_number_integer()) return j.is_number_unsigned() ? j.get<unsigned long long>() != 0 : j.get<long long>() != 0;
        throw FieldError("expected a boolean");
    } else if constexpr (std::is_integral_v<T>) {
        return checkedInteger<T>(j);
    } else if constexpr (std::is_floating_point_v<T>) {
        return checkedFloat<T>(j);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) return {};
        if (j.is_string()) return j.get<std::string>();
        throw FieldError("expected a text");
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (j.is_object()) return {member(j, "x"), member(j, "y")};
        if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y]");
        return {number(j, 0), number(j, 1)};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (j.is_object()) return {member(j, "x"), member(j, "y"), member(j, "z")};
        // Two numbers are enough, and z is then 0: [4, 5] reads as (4, 5, 0).
        if (!j.is_array() || (j.size() != 3 && j.size() != 2)) throw FieldError("expected [x, y, z]");
        return {number(j, 0), number(j, 1), j.size() == 3 ? number(j, 2) : 0.0f};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        if (j.is_object() && j.contains("euler")) {
            const Json& e = j["euler"];
            return Quaternion::euler(number(e, 0), number(e, 1), number(e, 2));
        }
        if (!j.is_array() || j.size() != 4) throw FieldError("expected [x, y, z, w] or {\"euler\": [x, y, z]}");
        // Four listed numbers need not have unit length, so the result is normalized.
        return Quaternion{number(j, 0), number(j, 1), number(j, 2), number(j, 3)}.normalized();
    } else {
        if (j.is_string()) {
            auto c = Color::parseHtml(j.get<std::string>());
            if (!c) throw FieldError("unknown colour " + j.dump());
            return *c;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b, a]");
        // Without a fourth number the colour is opaque.
        return {number(j, 0), number(j, 1), number(j, 2), j.size() == 4 ? number(j, 3) : 1.0f};
    }
}

// readValue throws before the assignment, so a refused value leaves the field as it was.
template <class T>
void setValue(const FieldCodec&, void* v, const Json& j, const FieldContext&) {
    *static_cast<T*>(v) = readValue<T>(j);
}

}  // namespace

namespace detail {

// One codec per type, built at the first call and kept for the run, so its address can be stored
// by others.
template <class T>
const FieldCodec& valueCodec() {
    static const FieldCodec c = [] {
        FieldCodec f;
        f.kind = FieldTraits<T>::kind;
        f.get = &getValue<T>;
        f.set = &setValue<T>;
        return f;
    }();
    return c;
}

// The template body is visible only in this file, so other files can link only to the types listed
// here. A new value type needs a line here and, if it is not a number, its own branch in readValue
// and getValue.
template const FieldCodec& valueCodec<bool>();
template const FieldCodec& valueCodec<char>();
template const FieldCodec& valueCodec<signed char>();
template const FieldCodec& valueCodec<unsigned char>();
template const FieldCodec& valueCodec<short>();
template const FieldCodec& valueCodec<unsigned short>();
template const FieldCodec& valueCodec<int>();
template const FieldCodec& valueCodec<unsigned>();
template const FieldCodec& valueCodec<long>();
template const FieldCodec& valueCodec<unsigned long>();
template const FieldCodec& valueCodec<long long>();
template const FieldCodec& valueCodec<unsigned long long>();
template const FieldCodec& valueCodec<float>();
template const FieldCodec& valueCodec<double>();
template const FieldCodec& valueCodec<std::string>();
template const FieldCodec& valueCodec<Vector2>();
template const FieldCodec& valueCodec<Vector3>();
template const FieldCodec& valueCodec<Quaternion>();
template const FieldCodec& valueCodec<Color>();

FieldCodec enumCodec(const EnumOps& ops) {
    FieldCodec f;
    f.kind = FieldKind::Enum;
    f.ops = new EnumOps(ops);  // one per enum type, for the whole run
    f.get = [](const FieldCodec& self, const void* v) -> Json {
        return static_cast<const EnumOps*>(self.ops)->get(v);
    };
    f.set = [](const FieldCodec& self, void* v, const Json& j, const FieldContext&) {
        if (!j.is_number_integer()) throw FieldError("expected an enumeration number");
        // Only the range of long long is checked here, not whether the number names an enumerator.
        static_cast<const EnumOps*>(self.ops)->set(v, checkedInteger<long long>(j));
    };
    return f;
}

// Reads and writes a reference to an object or one of its components. Writing null clears it;
// other JSON is resolved through the context, and a failure throws before the reference is
// assigned.
FieldCodec refCodec(const RefOps& ops, bool toObject) {
    FieldCodec f;
    f.kind = toObject ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    f.mayReference = true;
    f.ops = new RefOps(ops);
    f.get = [](const FieldCodec& self, const void* v) -> Json {
        return describeObjectRef(static_cast<const RefOps*>(self.ops)->target(v));
    };
    f.set = [](const FieldCodec& self, void* v, const Json& j, const FieldContext& ctx) {
        const auto& o = *static_cast<const RefOps*>(self.ops);
        if (j.is_null()) {
            o.reset(v);
            return;
        }
        SceneObject* target = ctx.resolveObject(j);
        if (!target) throw FieldError("broken reference " + j.dump());
        // The object was found, but assign could not take what it needs from it, such as a
        // component of the wanted type.
        if (!o.assign(v, *target)) throw FieldError(std::string("referenced object has no ") + o.typeName);
    };
    return f;
}

// Builds a list codec on top of the element's codec, whose mayReference it takes over, so a list
// of references counts as referencing too.
FieldCodec listCodec(const ListOps& ops, const FieldCodec& element,
                     void (*remap)(const FieldCodec&, void*, const RemapTable&)) {
    FieldCodec f;
    f.kind = FieldKind::List;
    f.mayReference = element.mayReference;
    f.ops = new ListOps(ops);
    // Only the address is kept, so the element codec must outlive this one.
    f.element = &element;
    f.remap = remap;
    f.get = [](const FieldCodec& self, const void* v) -> Json {
        const auto& o = *static_cast<const ListOps*>(self.ops);
        Json a = Json::array();
        for (std::size_t i = 0, n = o.size(v); i < n; ++i) a.push_back(self.element->get(*self.element, o.at(v, i)));
        return a;
    };
    f.set = [](const FieldCodec& self, void* v, const Json& j, const FieldContext& ctx) {
        const auto& o = *static_cast<const ListOps*>(self.ops);
        // A fixedSize of zero means any length; otherwise the count must match exactly, so a size
        // of 3 refuses a list of 2.
        if (o.fixedSize) {
            if (!j.is_array() || j.size() != o.fixedSize)
                throw FieldError("expected a list of " + std::to_string(o.fixedSize) + " values");
        } else if (!j.is_array()) {
            throw FieldError("expected a list");
        }
        // Elements are written into a separate copy. If one throws, the copy is discarded and the
        // field keeps its old list, not a half-written one.
        std::unique_ptr<void, void (*)(void*)> copy(o.makeCopy(v, j.size()), o.discard);
        for (std::size_t i = 0; i < j.size(); ++i) self.element->set(*self.element, o.item(copy.get(), i), j[i], ctx);
        // release() hands the copy to commit, so the guard no longer discards it.
        o.commit(v, copy.release());
    };
    return f;
}

}  // namespace detail

// Null gives JSON null, an object its name, and a component both names, as in {"object": "Door",
// "component": "Hinge"}. A component without an object gets an empty object name.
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

// Returns the first match in the order of the object's components, passing over those not present,
// or null when nothing matches.
Component* findComponentOfType(SceneObject& o, std::type_index, bool (*isT)(Component*)) {
    for (const auto& c : o.components())
        if (c->isPresent() && isT(c.get())) return c.get();
    return nullptr;
}

}  // namespace engine

namespace engine {

JsonValue::JsonValue() : v_(std::make_unique<Json>()) {}
JsonValue::JsonValue(const Json& j) : v_(std::make_unique<Json>(j)) {}
JsonValue::JsonValue(const JsonValue& o) : v_(std::make_unique<Json>(*o.v_)) {}
// Moves the JSON content, not the pointer, so the source still owns a value and can be copied or
// assigned later; a null pointer there would break the other members, which use it unchecked.
JsonValue::JsonValue(JsonValue&& o) noexcept : v_(std::make_unique<Json>(std::move(*o.v_))) {}
// Assigns into the Json already held, so no new holder is allocated and its address stays the
// same.
JsonValue& JsonValue::operator=(const JsonValue& o) {
    *v_ = *o.v_;
    return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& o) noexcept {
    *v_ = std::move(*o.v_);
    return *this;
}
JsonValue& JsonValue::operator=(const Json& j) {
    *v_ = j;
    return *this;
}
JsonValue& JsonValue::operator=(Json&& j) {
    *v_ = std::move(j);
    return *this;
}
JsonValue::~JsonValue() = default;

}  // namespace engine
