#pragma once
// Reflection: every component class registers itself once by class name, with
// the fields content may set and the methods content, animation events,
// buttons, delayed calls and messages may name.
//
//   ENGINE_REGISTER_COMPONENT(Mover, r) {
//       r.field("speed", &Mover::speed);
//       r.method("attiva", &Mover::attiva);
//   }

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Component;
class SceneObject;
using Json = nlohmann::ordered_json;

// One argument of a call by name: none, int, float, string, object, or any
// registered record (held in std::any).
using Arg = std::variant<std::monostate, int, float, std::string, Ref<SceneObject>, std::any>;

std::string argToString(const Arg& a);
// Readable C++ type name, for classes that never registered a name.
std::string demangleTypeName(const char* mangled);

// What a field setter needs from its loader: references and resources by
// their content description, and a place to report a bad value.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    virtual SceneObject* resolveObject(const Json& ref) const = 0;
    // A resource of the given type (sprite, clip, material, ...), or an empty pointer.
    virtual std::shared_ptr<void> resolveResource(std::type_index type, const Json& ref) const {
        (void)type;
        (void)ref;
        return nullptr;
    }
};

// Maps objects and components of an original tree to their copies.
class RemapTable {
public:
    std::unordered_map<const EngineObject*, EngineObject*> map;
    EngineObject* find(const EngineObject* o) const {
        auto it = map.find(o);
        return it == map.end() ? nullptr : it->second;
    }
};

class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How one field type is read for content, shown for queries and remapped in
// copies. Specialise it for new field types.
template <class T, class Enable = void>
struct FieldTraits;

enum class FieldKind { Int, Float, Bool, String, Vector2, Vector3, Quaternion, Color, Enum, ObjectRef, ComponentRef, List, Other };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Other;
    std::function<Json(const Component&)> get;
    // Throws FieldError on a value of the wrong type.
    std::function<void(Component&, const Json&, const FieldContext&)> set;
    // Null for fields that cannot hold references.
    std::function<void(Component&, const RemapTable&)> remap;
};

struct MethodInfo {
    std::string name;
    std::function<void(Component&, const Arg&)> call;
};

enum CallbackFlags : unsigned {
    kHasFixedUpdate = 1u << 0,
    kHasUpdate = 1u << 1,
    kHasLateUpdate = 1u << 2,
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;             // null when not default-constructible
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // copy for instantiate
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    unsigned callbacks = 0;
    bool registered = false;  // false for classes only seen through addComponent
    std::function<void(ClassInfo&)> build;
    bool built = false;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(const std::string& n) const;
};

template <class T>
class ClassBuilder;

class ClassRegistry {
public:
    static ClassRegistry& instance();
    // Registered by name; null when unknown.
    const ClassInfo* find(std::string_view name);
    // Info for a C++ type; made on first use for classes that never registered.
    template <class T>
    ClassInfo& of();
    std::vector<const ClassInfo*> all();
    // Registered name of a dynamic type, or its readable C++ name.
    std::string nameOf(std::type_index t);

    // Used by ENGINE_REGISTER_COMPONENT.
    template <class T>
    static bool add(const char* name, void (*body)(ClassBuilder<T>&));
    // Runs the registration bodies; idempotent.
    void finalize();
    void ensureBuilt(ClassInfo& info);

private:
    ClassInfo& infoFor(std::type_index t);
    std::map<std::type_index, std::unique_ptr<ClassInfo>> byType_;
    std::unordered_map<std::string, ClassInfo*> byName_;
    bool finalized_ = false;
};

namespace detail {
template <class T, class = void>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
Arg toArg(T&& v);

template <class P>
std::decay_t<P> fromArg(const Arg& a);
}  // namespace detail

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class F>
    ClassBuilder& field(const char* name, F T::*member) {
        using Tr = FieldTraits<F>;
        FieldInfo f;
        f.name = name;
        f.kind = Tr::kind;
        f.get = [member](const Component& c) { return Tr::get(static_cast<const T&>(c).*member); };
        f.set = [member](Component& c, const Json& j, const FieldContext& ctx) {
            Tr::set(static_cast<T&>(c).*member, j, ctx);
        };
        if constexpr (Tr::mayReference) {
            f.remap = [member](Component& c, const RemapTable& t) { Tr::remap(static_cast<T&>(c).*member, t); };
        }
        replaceOrAdd(std::move(f));
        return *this;
    }

    template <class R, class... P>
    ClassBuilder& method(const char* name, R (T::*fn)(P...)) {
        static_assert(sizeof...(P) <= 1, "methods callable by name take at most one argument");
        MethodInfo m;
        m.name = name;
        m.call = [fn](Component& c, const Arg& a) {
            T& self = static_cast<T&>(c);
            if constexpr (sizeof...(P) == 0) {
                (void)a;
                (self.*fn)();
            } else {
                (self.*fn)(detail::fromArg<P...>(a));
            }
        };
        info_.methods[name] = std::move(m);
        return *this;
    }

    template <class R, class... P>
    ClassBuilder& method(const char* name, R (T::*fn)(P...) const) {
        static_assert(sizeof...(P) <= 1, "methods callable by name take at most one argument");
        MethodInfo m;
        m.name = name;
        m.call = [fn](Component& c, const Arg& a) {
            const T& self = static_cast<const T&>(c);
            if constexpr (sizeof...(P) == 0) {
                (void)a;
                (self.*fn)();
            } else {
                (self.*fn)(detail::fromArg<P...>(a));
            }
        };
        info_.methods[name] = std::move(m);
        return *this;
    }

    // Takes over the fields and methods a base class registered.
    template <class Base>
    ClassBuilder& inherits() {
        static_assert(std::is_base_of_v<Base, T>);
        ClassInfo& b = ClassRegistry::instance().of<Base>();
        ClassRegistry::instance().ensureBuilt(b);
        for (const auto& f : b.fields) replaceOrAdd(f);
        for (const auto& [n, m] : b.methods)
            if (!info_.methods.count(n)) info_.methods[n] = m;
        return *this;
    }

private:
    void replaceOrAdd(FieldInfo f) {
        for (auto& e : info_.fields)
            if (e.name == f.name) {
                e = std::move(f);
                return;
            }
        info_.fields.push_back(std::move(f));
    }
    ClassInfo& info_;
};

// ---- field traits ----

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static constexpr bool mayReference = false;
    static Json get(const T& v) { return v; }
    static void set(T& v, const Json& j, const FieldContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number_integer()) v = j.get<long long>() != 0;
        else throw FieldError("expected a boolean");
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static constexpr bool mayReference = false;
    static Json get(const T& v) { return v; }
    static void set(T& v, const Json& j, const FieldContext&) {
        if (j.is_number_integer()) v = static_cast<T>(j.get<long long>());
        else if (j.is_boolean()) v = j.get<bool>() ? 1 : 0;
        else throw FieldError("expected a whole number");
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Float;
    static constexpr bool mayReference = false;
    static Json get(const T& v) { return v; }
    static void set(T& v, const Json& j, const FieldContext&) {
        if (!j.is_number()) throw FieldError("expected a number");
        v = j.get<T>();
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static constexpr bool mayReference = false;
    static Json get(const T& v) { return static_cast<long long>(v); }
    static void set(T& v, const Json& j, const FieldContext&) {
        if (!j.is_number_integer()) throw FieldError("expected an enumeration number");
        v = static_cast<T>(j.get<long long>());
    }
};

template <>
struct FieldTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
    static constexpr bool mayReference = false;
    static Json get(const std::string& v) { return v; }
    static void set(std::string& v, const Json& j, const FieldContext&) {
        if (j.is_null()) v.clear();
        else if (j.is_string()) v = j.get<std::string>();
        else throw FieldError("expected a text");
    }
};

template <>
struct FieldTraits<Vector2> {
    static constexpr FieldKind kind = FieldKind::Vector2;
    static constexpr bool mayReference = false;
    static Json get(const Vector2& v) { return Json::array({v.x, v.y}); }
    static void set(Vector2& v, const Json& j, const FieldContext&);
};

template <>
struct FieldTraits<Vector3> {
    static constexpr FieldKind kind = FieldKind::Vector3;
    static constexpr bool mayReference = false;
    static Json get(const Vector3& v) { return Json::array({v.x, v.y, v.z}); }
    static void set(Vector3& v, const Json& j, const FieldContext&);
};

template <>
struct FieldTraits<Quaternion> {
    static constexpr FieldKind kind = FieldKind::Quaternion;
    static constexpr bool mayReference = false;
    static Json get(const Quaternion& v) { return Json::array({v.x, v.y, v.z, v.w}); }
    // Four numbers x, y, z, w, or {"euler": [x, y, z]}.
    static void set(Quaternion& v, const Json& j, const FieldContext&);
};

template <>
struct FieldTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
    static constexpr bool mayReference = false;
    static Json get(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
    // [r, g, b] or [r, g, b, a] in 0..1, or an HTML colour text.
    static void set(Color& v, const Json& j, const FieldContext&);
};

Json describeObjectRef(const EngineObject* target);
Component* findComponentOfType(SceneObject& o, std::type_index t, const std::function<bool(Component*)>& isT);

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = std::is_same_v<T, SceneObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static constexpr bool mayReference = true;
    static Json get(const Ref<T>& v) { return describeObjectRef(v.get()); }
    static void set(Ref<T>& v, const Json& j, const FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        SceneObject* o = ctx.resolveObject(j);
        if (!o) throw FieldError("broken reference " + j.dump());
        if constexpr (std::is_same_v<T, SceneObject>) {
            v = o;
        } else {
            Component* c = findComponentOfType(*o, typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
            if (!c) throw FieldError("referenced object has no " + std::string(typeid(T).name()));
            v = dynamic_cast<T*>(c);
        }
    }
    static void remap(Ref<T>& v, const RemapTable& t) {
        if (!v.raw()) return;
        if (EngineObject* n = t.find(v.raw())) v = static_cast<T*>(n);
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr bool mayReference = FieldTraits<E>::mayReference;
    static Json get(const std::vector<E>& v) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldTraits<E>::get(e));
        return a;
    }
    static void set(std::vector<E>& v, const Json& j, const FieldContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list");
        std::vector<E> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) FieldTraits<E>::set(out[i], j[i], ctx);
        v = std::move(out);
    }
    static void remap(std::vector<E>& v, const RemapTable& t) {
        if constexpr (mayReference)
            for (auto& e : v) FieldTraits<E>::remap(e, t);
    }
};

// ---- argument conversion ----

namespace detail {
template <class P>
std::decay_t<P> fromArg(const Arg& a) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
        if (auto* f = std::get_if<float>(&a)) return *f != 0;
        return false;
    } else if constexpr (std::is_integral_v<D>) {
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
        return D{};
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return std::string{};
    } else if constexpr (std::is_same_v<D, Ref<SceneObject>>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&a)) return *r;
        return Ref<SceneObject>{};
    } else if constexpr (std::is_same_v<D, SceneObject*>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&a)) return r->get();
        return nullptr;
    } else {
        if (auto* any = std::get_if<std::any>(&a)) {
            if (auto* v = std::any_cast<D>(any)) return *v;
        }
        throw std::invalid_argument("argument of the wrong kind");
    }
}
}  // namespace detail

// ---- registry templates ----

template <class T>
ClassInfo& ClassRegistry::of() {
    ClassInfo& info = infoFor(typeid(T));
    if (!info.clone) {
        info.type = typeid(T);
        if (info.name.empty()) info.name = demangleTypeName(typeid(T).name());
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            info.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        else
            info.clone = [](const Component&) -> std::unique_ptr<Component> { return nullptr; };
        // A class overrides a call-back when the member's declaring class is not Component.
        unsigned flags = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) flags |= kHasFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) flags |= kHasUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) flags |= kHasLateUpdate;
        info.callbacks = flags;
    }
    return info;
}

template <class T>
bool ClassRegistry::add(const char* name, void (*body)(ClassBuilder<T>&)) {
    ClassRegistry& r = instance();
    ClassInfo& info = r.of<T>();
    info.name = name;
    info.registered = true;
    r.byName_[name] = &info;
    info.build = [body](ClassInfo& i) {
        ClassBuilder<T> b(i);
        body(b);
    };
    return true;
}

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT(Type, builder)                                                      \
    static void engineRegisterBody_##Type(::engine::ClassBuilder<Type>& builder);                   \
    [[maybe_unused]] static const bool engineRegistered_##Type =                                     \
        ::engine::ClassRegistry::add<Type>(#Type, &engineRegisterBody_##Type);                       \
    static void engineRegisterBody_##Type([[maybe_unused]] ::engine::ClassBuilder<Type>& builder)
