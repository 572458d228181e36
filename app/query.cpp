/*
 * Reads one value out of the running game from a text such as "Root/Door:Transform.position".
 * runQuery splits the text, finds the object, then reads either a property of the object itself or
 * a registered field of one of its components. A failure at any step comes back as a message in
 * the result, which formatQuery prints in place of the value.
 */
#include "query.h"

#include <cstdio>

#include "engine/field_json.h"
#include "engine/game.h"

using namespace engine;

namespace {
// Active objects first, through the engine's look-up; then any loaded object
// (inactive ones included) whose path from its root matches.
SceneObject* findByPath(const std::string& path) {
    if (SceneObject* o = SceneObject::find(path)) return o;
    for (SceneObject* o : Game::current().allObjects()) {
        if (o->isTemplate()) continue;
        std::string p = o->name();
        for (SceneObject* a = o->parent(); a; a = a->parent()) p = a->name() + "/" + p;
        // A path with a slash must match from the root down, but a bare name matches at any depth:
        // "Hand" finds "Root/Arm/Hand", "Arm/Hand" does not. The first match in allObjects() order
        // wins.
        if (p == path || (path.find('/') == std::string::npos && o->name() == path)) return o;
    }
    return nullptr;
}
}  // namespace

QueryResult runQuery(const std::string& query) {
    QueryResult r;
    r.query = query;
    // The last colon and the first dot after it split the text, so object names may hold both:
    // "Level:1/Door.left:Transform.tag" gives "Level:1/Door.left", "Transform" and "tag".
    auto colon = query.rfind(':');
    auto dot = colon == std::string::npos ? std::string::npos : query.find('.', colon);
    if (colon == std::string::npos || dot == std::string::npos) {
        r.error = "expected OBJECT/PATH:Component.field";
        return r;
    }
    std::string path = query.substr(0, colon);
    std::string cls = query.substr(colon + 1, dot - colon - 1);
    std::string field = query.substr(dot + 1);
    SceneObject* o = findByPath(path);
    if (!o) {
        r.error = "no object '" + path + "'";
        return r;
    }
    // Both names read the object itself and return before the component look-up below.
    if (cls == "SceneObject" || cls == "Transform") {
        Json v;
        if (field == "position") v = fieldToJson(o->position());
        else if (field == "localPosition") v = fieldToJson(o->localPosition());
        else if (field == "eulerAngles") v = fieldToJson(o->eulerAngles());
        else if (field == "localScale") v = fieldToJson(o->localScale());
        else if (field == "active") v = o->activeInHierarchy();
        else if (field == "activeSelf") v = o->activeSelf();
        else if (field == "tag") v = o->tag();
        else if (field == "layer") v = o->layer();
        else {
            r.error = "no field '" + field + "' on " + cls;
            return r;
        }
        r.ok = true;
        r.value = v;
        return r;
    }
    Component* c = o->getComponent(cls);
    if (!c) {
        r.error = "'" + path + "' has no component " + cls;
        return r;
    }
    const FieldInfo* f = c->classInfo().field(field);
    if (!f) {
        r.error = cls + " has no registered field '" + field + "'";
        return r;
    }
    r.ok = true;
    r.value = f->get(*c);
    return r;
}

namespace {
// Texts from content may hold bytes that are not UTF-8; they must not make a report throw.
std::string dumped(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace

std::string formatValue(const Json& v) {
    // Six significant digits hide the noise of a float widened to double: 0.1f prints as 0.1, not
    // 0.10000000149. Whole-number types skip this and print in full.
    if (v.is_number_float()) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", v.get<double>());
        return buf;
    }
    if (v.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + formatValue(v[i]);
        return out + "]";
    }
    if (v.is_object()) {
        std::string out = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            out += (first ? "" : ", ") + dumped(Json(it.key())) + ": " + formatValue(it.value());
            first = false;
        }
        return out + "}";
    }
    // Texts keep their JSON quotes, so the text "5" can be told from the number 5.
    return dumped(v);
}

std::string formatQuery(const QueryResult& r) {
    return r.ok ? r.query + " = " + formatValue(r.value) : r.query + ": " + r.error;
}
