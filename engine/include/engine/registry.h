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
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Component;
class SceneObject;
class Collider2D;
struct Collision2D;
class Collider;
struct Collision;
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
    RemapTable();
    ~RemapTable();
    RemapTable(const RemapTable&) = delete;
    RemapTable& operator=(const RemapTable&) = delete;
    void add(const EngineObject* original, EngineObject* copy);
    // The copy of o, or null when o is not in the copied tree.
    EngineObject* find(const EngineObject* o) const;

private:
    struct Map;
    std::unique_ptr<Map> map_;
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

// How the values of one field type are read from content, shown for queries
// and remapped in copies. The JSON side lives in the engine's sources, so that
// a component header never pulls in the JSON library; `ops` carries what only
// the field's own C++ type can do (enum casts, list access, reference checks).
struct FieldCodec {
    FieldKind kind = FieldKind::Other;
    bool mayReference = false;
    Json (*get)(const FieldCodec& self, const void* value) = nullptr;
    // Throws FieldError on a value of the wrong type or out of range; the value is then unchanged.
    void (*set)(const FieldCodec& self, void* value, const Json& j, const FieldContext& ctx) = nullptr;
    // Null for types that cannot hold references.
    void (*remap)(const FieldCodec& self, void* value, const RemapTable& t) = nullptr;
    const void* ops = nullptr;
    const FieldCodec* element = nullptr;  // lists
};

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Other;
    const FieldCodec* codec = nullptr;
    // The field inside a component of the registering class: a thunk and the
    // member pointer it reads, kept as bytes so no std::function is needed.
    void* (*accessThunk)(const FieldInfo& self, Component& c) = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};
    void* access(Component& c) const { return accessThunk(*this, c); }

    Json get(const Component& c) const;
    // Throws FieldError on a value of the wrong type.
    void set(Component& c, const Json& j, const FieldContext& ctx) const;
    bool mayReference() const { return codec && codec->remap; }
    void remap(Component& c, const RemapTable& t) const;
};

struct MethodInfo {
    std::string name;
    // A thunk and the member function pointer it calls, kept as bytes.
    void (*invoke)(const MethodInfo& self, Component& c, const Arg& a) = nullptr;
    alignas(void*) unsigned char target[2 * sizeof(void*)] = {};
    void call(Component& c, const Arg& a) const { invoke(*this, c, a); }
};

enum CallbackFlags : unsigned {
    kHasFixedUpdate = 1u << 0,
    kHasUpdate = 1u << 1,
    kHasLateUpdate = 1u << 2,
    // Contact call-backs: six of each dimension, triggers then collisions,
    // enter, stay, exit; contactCallbackFlag() names one.
    kHasTriggerEnter2D = 1u << 3,
    kHasTriggerStay2D = 1u << 4,
    kHasTriggerExit2D = 1u << 5,
    kHasCollisionEnter2D = 1u << 6,
    kHasCollisionStay2D = 1u << 7,
    kHasCollisionExit2D = 1u << 8,
    kHasTriggerEnter = 1u << 9,
    kHasTriggerStay = 1u << 10,
    kHasTriggerExit = 1u << 11,
    kHasCollisionEnter = 1u << 12,
    kHasCollisionStay = 1u << 13,
    kHasCollisionExit = 1u << 14,
};

// The flag of one contact call-back: phase 0 enter, 1 stay, 2 exit.
constexpr unsigned contactCallbackFlag(bool threeD, bool trigger, int phase) {
    return kHasTriggerEnter2D << ((threeD ? 6 : 0) + (trigger ? 0 : 3) + phase);
}

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<Component> (*create)() = nullptr;  // null when not default-constructible
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;  // copy for instantiate
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;  // sorted by name
    unsigned callbacks = 0;
    bool registered = false;  // false for classes only seen through addComponent
    // Runs the registration body (kept as a plain function pointer) on this info.
    void (*buildThunk)(ClassInfo& info, void (*body)()) = nullptr;
    void (*buildBody)() = nullptr;
    bool built = false;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
    // A field or method of the same name is replaced.
    void addField(FieldInfo f);
    void addMethod(MethodInfo m);
    // Takes the base's fields (replacing same-named ones) and the methods this class lacks.
    void inheritFrom(const ClassInfo& base);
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

    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

private:
    ClassRegistry();
    ~ClassRegistry();
    ClassInfo& infoFor(std::type_index t);
    void registerName(const char* name, ClassInfo& info);
    struct Tables;
    std::unique_ptr<Tables> tables_;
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

// Component storage (component.cpp): memory for a component of the given kind.
void* allocateComponent(std::size_t size, const void* kind);
void releaseComponent(void* p, std::size_t size) noexcept;

// A new component of type T, placed with the others of its type.
template <class T, class... A>
T* newComponent(A&&... args) {
    if constexpr (alignof(T) > 16) {
        return new T(std::forward<A>(args)...);
    } else {
        void* p = allocateComponent(sizeof(T), &typeid(T));
        try {
            return ::new (p) T(std::forward<A>(args)...);
        } catch (...) {
            releaseComponent(p, sizeof(T));
            throw;
        }
    }
}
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
        f.codec = &Tr::codec();
        using M = F T::*;
        static_assert(sizeof(M) <= sizeof(f.member));
        __builtin_memcpy(f.member, &member, sizeof(M));
        f.accessThunk = [](const FieldInfo& self, Component& c) -> void* {
            M m;
            __builtin_memcpy(&m, self.member, sizeof(M));
            return &(static_cast<T&>(c).*m);
        };
        info_.addField(std::move(f));
        return *this;
    }

    template <class R, class... P>
    ClassBuilder& method(const char* name, R (T::*fn)(P...)) {
        return addMethod<T, R (T::*)(P...), P...>(name, fn);
    }

    template <class R, class... P>
    ClassBuilder& method(const char* name, R (T::*fn)(P...) const) {
        return addMethod<const T, R (T::*)(P...) const, P...>(name, fn);
    }

    // Takes over the fields and methods a base class registered.
    template <class Base>
    ClassBuilder& inherits() {
        static_assert(std::is_base_of_v<Base, T>);
        ClassInfo& b = ClassRegistry::instance().of<Base>();
        ClassRegistry::instance().ensureBuilt(b);
        info_.inheritFrom(b);
        return *this;
    }

private:
    template <class Self, class Fn, class... P>
    ClassBuilder& addMethod(const char* name, Fn fn) {
        static_assert(sizeof...(P) <= 1, "methods callable by name take at most one argument");
        static_assert(sizeof(Fn) <= sizeof(MethodInfo::target));
        MethodInfo m;
        m.name = name;
        __builtin_memcpy(m.target, &fn, sizeof(Fn));
        m.invoke = [](const MethodInfo& self, Component& c, const Arg& a) {
            Fn f;
            __builtin_memcpy(&f, self.target, sizeof(Fn));
            Self& obj = static_cast<Self&>(c);
            if constexpr (sizeof...(P) == 0) {
                (void)a;
                (obj.*f)();
            } else {
                (obj.*f)(detail::fromArg<P...>(a));
            }
        };
        info_.addMethod(std::move(m));
        return *this;
    }
    ClassInfo& info_;
};

// ---- field traits ----
// Each trait gives the field kind, whether values may hold references, and
// codec(). The built-in codecs are made in the engine's sources; a new field
// type specialises FieldTraits with a codec() defined in its source file
// (engine/field_json.h helps there).

namespace detail {
// Codecs of plain values, instantiated in the engine for the integer and
// floating types, bool, std::string, Vector2, Vector3, Quaternion and Color.
template <class T>
const FieldCodec& valueCodec();

struct EnumOps {
    long long (*get)(const void* value);
    void (*set)(void* value, long long v);
};
FieldCodec enumCodec(const EnumOps& ops);

struct RefOps {
    const EngineObject* (*target)(const void* value);
    void (*reset)(void* value);
    // Points the reference at o, or at o's component of the reference's type;
    // false when o has none.
    bool (*assign)(void* value, SceneObject& o);
    const char* typeName;
};
FieldCodec refCodec(const RefOps& ops, bool toObject);

// A list is set through a fresh copy that replaces the field only once every
// element has been read, so a bad element leaves the field as it was.
struct ListOps {
    std::size_t fixedSize;  // 0: any length
    std::size_t (*size)(const void* list);
    const void* (*at)(const void* list, std::size_t i);
    void* (*makeCopy)(const void* list, std::size_t size);
    void* (*item)(void* copy, std::size_t i);
    void (*commit)(void* list, void* copy);  // moves the copy in and frees it
    void (*discard)(void* copy);
};
FieldCodec listCodec(const ListOps& ops, const FieldCodec& element,
                     void (*remap)(const FieldCodec&, void*, const RemapTable&));

template <class L>
struct ListAccess {
    static std::size_t size(const void* l) { return static_cast<const L*>(l)->size(); }
    static const void* at(const void* l, std::size_t i) { return &(*static_cast<const L*>(l))[i]; }
    static void* item(void* c, std::size_t i) { return &(*static_cast<L*>(c))[i]; }
    static void commit(void* l, void* c) {
        *static_cast<L*>(l) = std::move(*static_cast<L*>(c));
        delete static_cast<L*>(c);
    }
    static void discard(void* c) { delete static_cast<L*>(c); }
};
}  // namespace detail

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
    static constexpr FieldKind kind = std::is_same_v<T, bool>           ? FieldKind::Bool
                                      : std::is_floating_point_v<T> ? FieldKind::Float
                                                                    : FieldKind::Int;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec() { return detail::valueCodec<T>(); }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static constexpr FieldKind kind = FieldKind::Enum;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec() {
        static const FieldCodec c = detail::enumCodec(
            {[](const void* v) { return static_cast<long long>(*static_cast<const T*>(v)); },
             [](void* v, long long n) { *static_cast<T*>(v) = static_cast<T>(n); }});
        return c;
    }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> ||
                                       std::is_same_v<T, Vector3> || std::is_same_v<T, Quaternion> ||
                                       std::is_same_v<T, Color>>> {
    // A Vector3 takes [x, y] as well; a Quaternion four numbers or {"euler": [x, y, z]};
    // a Color [r, g, b], [r, g, b, a] or an HTML colour text.
    static constexpr FieldKind kind = std::is_same_v<T, std::string>  ? FieldKind::String
                                      : std::is_same_v<T, Vector2>    ? FieldKind::Vector2
                                      : std::is_same_v<T, Vector3>    ? FieldKind::Vector3
                                      : std::is_same_v<T, Quaternion> ? FieldKind::Quaternion
                                                                      : FieldKind::Color;
    static constexpr bool mayReference = false;
    static const FieldCodec& codec() { return detail::valueCodec<T>(); }
};

Component* findComponentOfType(SceneObject& o, std::type_index t, bool (*isT)(Component*));

template <class T>
struct FieldTraits<Ref<T>> {
    static constexpr FieldKind kind = std::is_same_v<T, SceneObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
    static constexpr bool mayReference = true;
    static void remap(Ref<T>& v, const RemapTable& t) {
        if (!v.raw()) return;
        if (EngineObject* n = t.find(v.raw())) v = static_cast<T*>(n);
    }
    static const FieldCodec& codec() {
        static const FieldCodec c = [] {
            FieldCodec f = detail::refCodec(
                {[](const void* v) -> const EngineObject* { return static_cast<const Ref<T>*>(v)->get(); },
                 [](void* v) { static_cast<Ref<T>*>(v)->reset(); }, &assign, typeid(T).name()},
                std::is_same_v<T, SceneObject>);
            f.remap = [](const FieldCodec&, void* v, const RemapTable& t) { remap(*static_cast<Ref<T>*>(v), t); };
            return f;
        }();
        return c;
    }

private:
    static bool assign(void* v, SceneObject& o) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            *static_cast<Ref<T>*>(v) = &o;
        } else {
            Component* c = findComponentOfType(o, typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
            if (!c) return false;
            *static_cast<Ref<T>*>(v) = dynamic_cast<T*>(c);
        }
        return true;
    }
};

template <class E>
struct FieldTraits<std::vector<E>> {
    static constexpr FieldKind kind = FieldKind::List;
    static constexpr bool mayReference = FieldTraits<E>::mayReference;
    static void remap(std::vector<E>& v, const RemapTable& t) {
        if constexpr (mayReference)
            for (auto& e : v) FieldTraits<E>::remap(e, t);
    }
    static const FieldCodec& codec() {
        using A = detail::ListAccess<std::vector<E>>;
        static const FieldCodec c = detail::listCodec(
            {0, &A::size, &A::at, [](const void*, std::size_t n) -> void* { return new std::vector<E>(n); }, &A::item,
             &A::commit, &A::discard},
            FieldTraits<E>::codec(), remapFn());
        return c;
    }

private:
    static auto remapFn() -> void (*)(const FieldCodec&, void*, const RemapTable&) {
        if constexpr (mayReference)
            return [](const FieldCodec&, void* v, const RemapTable& t) { remap(*static_cast<std::vector<E>*>(v), t); };
        else
            return nullptr;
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
            info.create = [] { return std::unique_ptr<Component>(detail::newComponent<T>()); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            info.clone = [](const Component& c) {
                return std::unique_ptr<Component>(detail::newComponent<T>(static_cast<const T&>(c)));
            };
        else
            info.clone = [](const Component&) -> std::unique_ptr<Component> { return nullptr; };
        // A class overrides a call-back when the member's declaring class is not Component.
        unsigned flags = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) flags |= kHasFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) flags |= kHasUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) flags |= kHasLateUpdate;
        // Contact delivery calls only the classes that handle the event.
        using C2 = Collider2D&;
        using K2 = Collision2D&;
        using C3 = Collider&;
        using K3 = Collision&;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter2D), void (Component::*)(C2)>) flags |= kHasTriggerEnter2D;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerStay2D), void (Component::*)(C2)>) flags |= kHasTriggerStay2D;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerExit2D), void (Component::*)(C2)>) flags |= kHasTriggerExit2D;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter2D), void (Component::*)(K2)>) flags |= kHasCollisionEnter2D;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionStay2D), void (Component::*)(K2)>) flags |= kHasCollisionStay2D;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionExit2D), void (Component::*)(K2)>) flags |= kHasCollisionExit2D;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (Component::*)(C3)>) flags |= kHasTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), void (Component::*)(C3)>) flags |= kHasTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), void (Component::*)(C3)>) flags |= kHasTriggerExit;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), void (Component::*)(K3)>) flags |= kHasCollisionEnter;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionStay), void (Component::*)(K3)>) flags |= kHasCollisionStay;
        if constexpr (!std::is_same_v<decltype(&T::onCollisionExit), void (Component::*)(K3)>) flags |= kHasCollisionExit;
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
    r.registerName(name, info);
    info.buildBody = reinterpret_cast<void (*)()>(body);
    info.buildThunk = [](ClassInfo& i, void (*b)()) {
        ClassBuilder<T> builder(i);
        reinterpret_cast<void (*)(ClassBuilder<T>&)>(b)(builder);
    };
    return true;
}

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT(Type, builder)                                                      \
    static void engineRegisterBody_##Type(::engine::ClassBuilder<Type>& builder);                   \
    [[maybe_unused]] static const bool engineRegistered_##Type =                                     \
        ::engine::ClassRegistry::add<Type>(#Type, &engineRegisterBody_##Type);                       \
    static void engineRegisterBody_##Type([[maybe_unused]] ::engine::ClassBuilder<Type>& builder)
