/*
 * Connects pointer events to listeners of two kinds: persistent calls, which name an object, a
 * component class and a method and are looked up each time they run, and plain functions added
 * from code. Button and EventTrigger both copy what they are about to run, invoke the persistent
 * calls, then pass the functions to the game's guarded call. The FieldTraits parts turn persistent
 * calls and trigger entries into JSON and back, and remap their object references. Functions take
 * no part in that and are not carried over when a component is copied.
 */
#include "engine/button.h"

#include <algorithm>

#include "engine/field_json.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace engine {

// ---------------------------------------------------------------- persistent calls

bool PersistentCall::invoke() const {
    SceneObject* o = target.get();
    if (!o || method.empty()) return false;
    // Receivers are gathered before the first call because a called method may remove components
    // and disturb the list being walked. Each one is looked up again just before its own call.
    std::vector<Ref<Component>> receivers;
    // An empty component name accepts any class that has the method; otherwise className must
    // match exactly. Every match is called, not just the first.
    for (const auto& c : o->components())
        if (exists(c.get()) && (component.empty() || c->className() == component) && c->classInfo().method(method))
            receivers.emplace_back(c.get());
    if (receivers.empty()) {
        Log::error("Listener '" + method + "' finds no receiver on '" + o->name() + "'" +
                   (component.empty() ? std::string() : " (" + component + ")"));
        return false;
    }
    for (const auto& r : receivers)
        if (Component* c = r.get()) c->callMethod(method, argument);
    // True means a receiver was found, even if it vanished before its turn.
    return true;
}

Json FieldTraits<PersistentCall>::get(const PersistentCall& v) {
    Json j = Json::object();
    j["target"] = describeObjectRef(v.target.get());
    if (!v.component.empty()) j["component"] = v.component;
    j["method"] = v.method;
    // The numbers follow the order of the argument variant's alternatives, so reordering those
    // means changing these cases. Index 0 writes no argument key.
    switch (v.argument.index()) {
        case 1: j["arg"] = std::get<int>(v.argument); break;
        case 2: j["arg"] = std::get<float>(v.argument); break;
        case 3: j["arg"] = std::get<std::string>(v.argument); break;
        case 4: j["object"] = describeObjectRef(std::get<Ref<SceneObject>>(v.argument).get()); break;
        default: break;
    }
    return j;
}

void FieldTraits<PersistentCall>::set(PersistentCall& v, const Json& j, const FieldContext& ctx) {
    if (!j.is_object()) throw FieldError("a listener is an object with a \"method\"");
    // Filled apart from v and moved in at the end, so a throw leaves v as it was.
    PersistentCall out;
    // A missing or null target is accepted and leaves the reference empty; one that is given but
    // cannot be resolved is an error.
    if (j.contains("target") && !j.at("target").is_null()) {
        out.target = ctx.resolveObject(j.at("target"));
        if (!out.target) throw FieldError("broken listener target " + j.at("target").dump());
    }
    out.component = j.value("component", std::string());
    if (!j.contains("method") || !j.at("method").is_string()) throw FieldError("a listener needs a \"method\"");
    out.method = j.at("method").get<std::string>();
    // "arg" wins when both keys are present; even a null "arg" keeps "object" from being read.
    if (j.contains("arg")) {
        const Json& a = j.at("arg");
        // Booleans are stored as int, so true is written back as 1. The integer test must come
        // before is_number, which also accepts integers: 2 stays an int, 2.5 becomes a float.
        if (a.is_boolean()) out.argument = a.get<bool>() ? 1 : 0;
        else if (a.is_number_integer()) out.argument = a.get<int>();
        else if (a.is_number()) out.argument = a.get<float>();
        else if (a.is_string()) out.argument = a.get<std::string>();
        else if (!a.is_null()) throw FieldError("a listener argument is a number, a text or a boolean");
    } else if (j.contains("object") && !j.at("object").is_null()) {
        SceneObject* o = ctx.resolveObject(j.at("object"));
        if (!o) throw FieldError("broken listener argument " + j.at("object").dump());
        out.argument = Ref<SceneObject>(o);
    }
    v = std::move(out);
}

const FieldCodec& FieldTraits<PersistentCall>::codec() { return customFieldCodec<PersistentCall>(); }

void FieldTraits<PersistentCall>::remap(PersistentCall& v, const RemapTable& t) {
    FieldTraits<Ref<SceneObject>>::remap(v.target, t);
    if (auto* r = std::get_if<Ref<SceneObject>>(&v.argument)) FieldTraits<Ref<SceneObject>>::remap(*r, t);
}

// ---------------------------------------------------------------- button

Button::Button(const Button& o) : Component(o), interactable(o.interactable), onClick(o.onClick) {}

// The counter only goes up, so removing a listener does not free its id for the next one.
int Button::addListener(std::function<void()> f) {
    listeners_.emplace_back(++nextId_, std::move(f));
    return nextId_;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::removeAllListeners() { listeners_.clear(); }

// Direct calls pass the same checks as pointer clicks.
void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // A listener may destroy this button. The persistent calls run from a local copy, but the loop
    // below reads gameObject() through this, so it checks self before each function.
    Ref<Component> self(this);
    // Listeners may change the lists; run the ones there when the click came.
    auto content = onClick;
    auto code = listeners_;
    for (const PersistentCall& c : content) c.invoke();
    for (auto& entry : code) {
        if (!self) return;
        auto& f = entry.second;
        gameObject()->game().guarded(this, "onClick", [&] { f(); });
    }
}

// Pressing a button that is not interactable leaves it unpressed.
void Button::onPointerDown(const PointerEvent&) { pressed_ = interactable; }
void Button::onPointerUp(const PointerEvent&) { pressed_ = false; }
void Button::onPointerEnter(const PointerEvent&) { highlighted_ = true; }
void Button::onPointerExit(const PointerEvent&) { highlighted_ = false; }
void Button::onPointerClick(const PointerEvent&) { click(); }
// Without this, a button disabled while held or hovered would keep its flags until a later pointer
// event cleared them.
void Button::onDisable() { pressed_ = highlighted_ = false; }

// ---------------------------------------------------------------- event trigger

EventTrigger::EventTrigger(const EventTrigger& o) : Component(o) {
    for (const Entry& e : o.triggers) {
        Entry copy;
        copy.eventID = e.eventID;
        copy.calls = e.calls;
        triggers.push_back(std::move(copy));
    }
}

// Adds a new entry even if one of this type exists; fire runs all matching entries in list order.
EventTrigger::Entry& EventTrigger::addEntry(EventTriggerType type) {
    triggers.emplace_back();
    triggers.back().eventID = type;
    return triggers.back();
}

void EventTrigger::addListener(EventTriggerType type, std::function<void(const PointerEvent&)> f) {
    addEntry(type).callbacks.push_back(std::move(f));
}

void EventTrigger::fire(EventTriggerType type, const PointerEvent& e) {
    Ref<Component> self(this);
    // Matching entries are copied so that listeners can edit triggers while they run.
    std::vector<Entry> entries;
    for (const Entry& en : triggers)
        if (en.eventID == type) entries.push_back(en);
    for (const Entry& en : entries) {
        for (const PersistentCall& c : en.calls) c.invoke();
        for (const auto& f : en.callbacks) {
            // Leaves fire altogether, dropping the remaining entries too, once this component is
            // gone.
            if (!self) return;
            if (SceneObject* o = gameObject()) o->game().guarded(this, "event trigger", [&] { f(e); });
            else f(e);
        }
    }
}

namespace {
// Indexed by the value of EventTriggerType, and set casts the index back, so the order must match
// the enum: "pointerDown" is 2. The 5 and 4 in set must follow the length of this table.
const char* const kTriggerNames[] = {"pointerEnter", "pointerExit", "pointerDown", "pointerUp", "pointerClick"};
}

Json FieldTraits<EventTrigger::Entry>::get(const EventTrigger::Entry& v) {
    Json calls = Json::array();
    for (const auto& c : v.calls) calls.push_back(fieldToJson(c));
    return Json{{"eventID", kTriggerNames[static_cast<int>(v.eventID)]}, {"calls", calls}};
}

void FieldTraits<EventTrigger::Entry>::set(EventTrigger::Entry& v, const Json& j, const FieldContext& ctx) {
    if (!j.is_object() || !j.contains("eventID")) throw FieldError("an event trigger entry needs an \"eventID\"");
    EventTrigger::Entry out;
    const Json& id = j.at("eventID");
    // Stays -1 for an unknown name or a value of another type, so the range check below rejects
    // those together with bad numbers.
    int n = -1;
    if (id.is_number_integer()) {
        n = id.get<int>();
    } else if (id.is_string()) {
        for (int i = 0; i < 5; ++i)
            if (id.get<std::string>() == kTriggerNames[i]) n = i;
    }
    if (n < 0 || n > 4) throw FieldError("unknown event trigger type " + id.dump());
    out.eventID = static_cast<EventTriggerType>(n);
    // A missing "calls" means an empty list. One bad call throws out of the whole entry before v
    // is touched.
    for (const Json& c : j.value("calls", Json::array())) {
        PersistentCall pc;
        fieldFromJson(pc, c, ctx);
        out.calls.push_back(std::move(pc));
    }
    v = std::move(out);
}

const FieldCodec& FieldTraits<EventTrigger::Entry>::codec() { return customFieldCodec<EventTrigger::Entry>(); }

void FieldTraits<EventTrigger::Entry>::remap(EventTrigger::Entry& v, const RemapTable& t) {
    for (auto& c : v.calls) FieldTraits<PersistentCall>::remap(c, t);
}

ENGINE_REGISTER_COMPONENT(Button, r) {
    r.field("interactable", &Button::interactable);
    r.field("onClick", &Button::onClick);
}

ENGINE_REGISTER_COMPONENT(EventTrigger, r) { r.field("triggers", &EventTrigger::triggers); }

}  // namespace engine
