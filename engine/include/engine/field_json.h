#pragma once
// The JSON side of registered fields, for the few units that read or write
// field values themselves (content loaders, queries) or define a field type
// of their own. Component headers include registry.h only.
//
//   template <> struct FieldTraits<Pool> {
//       static constexpr FieldKind kind = FieldKind::Other;
//       static constexpr bool mayReference = false;
//       static Json get(const Pool& v);
//       static void set(Pool& v, const Json& j, const FieldContext& ctx);
//       static const FieldCodec& codec();   // in the .cpp: return customFieldCodec<Pool>();
//   };

#include <nlohmann/json.hpp>

#include "engine/registry.h"

namespace engine {

// Content's description of a referenced object or component.
Json describeObjectRef(const EngineObject* target);

template <class F>
Json fieldToJson(const F& v) {
    const FieldCodec& c = FieldTraits<F>::codec();
    return c.get(c, &v);
}

template <class F>
void fieldFromJson(F& v, const Json& j, const FieldContext& ctx) {
    const FieldCodec& c = FieldTraits<F>::codec();
    c.set(c, &v, j, ctx);
}

template <class F>
void fieldRemap(F& v, const RemapTable& t) {
    const FieldCodec& c = FieldTraits<F>::codec();
    if (c.remap) c.remap(c, &v, t);
}

// A codec from a trait's own get, set and (when it may hold references) remap.
template <class T, class Tr = FieldTraits<T>>
const FieldCodec& customFieldCodec() {
    static const FieldCodec c = [] {
        FieldCodec f;
        f.kind = Tr::kind;
        f.mayReference = Tr::mayReference;
        f.get = [](const FieldCodec&, const void* v) -> Json { return Tr::get(*static_cast<const T*>(v)); };
        f.set = [](const FieldCodec&, void* v, const Json& j, const FieldContext& ctx) {
            Tr::set(*static_cast<T*>(v), j, ctx);
        };
        if constexpr (Tr::mayReference)
            f.remap = [](const FieldCodec&, void* v, const RemapTable& t) { Tr::remap(*static_cast<T*>(v), t); };
        return f;
    }();
    return c;
}

}  // namespace engine
