#pragma once
// Buttons and event triggers: listeners bound in content by method name
// (with an optional argument) and listeners added in code.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui.h"

namespace engine {

// A listener bound in content: calls `method` with `argument` on the target
// object's components that registered it (only those of class `component`
// when that is set). A missing target does nothing.
struct PersistentCall {
    Ref<SceneObject> target;
    std::string component;
    std::string method;
    Arg argument;

    // False when nothing was called; a target without a receiver is logged.
    bool invoke() const;
};

// Content: {"target": <object reference>, "component": "CharacterMove", "method": "fireDown",
//           "arg": 3 | 0.5 | "text" | true, "object": <object reference as argument>}
template <>
struct FieldTraits<PersistentCall> {
    static constexpr FieldKind kind = FieldKind::Other;
    static constexpr bool mayReference = true;
    static Json get(const PersistentCall& v);
    static void set(PersistentCall& v, const Json& j, const FieldContext& ctx);
    static void remap(PersistentCall& v, const RemapTable& t);
    static const FieldCodec& codec();
};

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerClickHandler {
public:
    Button() = default;
    // A copy has the content listeners, not those added in code.
    Button(const Button& o);

    bool interactable = true;
    std::vector<PersistentCall> onClick;

    // Code listeners run after the content ones; the id removes one.
    int addListener(std::function<void()> f);
    void removeListener(int id);
    void removeAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    // What a press and release on it does: every listener, in order; nothing
    // while it is not interactable or its object is not active.
    void click();
    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return highlighted_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent& e) override;
    void onDisable() override;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 0;
    bool pressed_ = false, highlighted_ = false;
};

enum class EventTriggerType { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerClickHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::vector<PersistentCall> calls;
        std::vector<std::function<void(const PointerEvent&)>> callbacks;
    };

    EventTrigger() = default;
    // A copy has the content calls, not the call-backs added in code.
    EventTrigger(const EventTrigger& o);

    std::vector<Entry> triggers;

    // A new entry at the end.
    Entry& addEntry(EventTriggerType type);
    // A new entry that runs f.
    void addListener(EventTriggerType type, std::function<void(const PointerEvent&)> f);
    // Runs every entry of that type, in order.
    void fire(EventTriggerType type, const PointerEvent& e = {});

    void onPointerDown(const PointerEvent& e) override { fire(EventTriggerType::PointerDown, e); }
    void onPointerUp(const PointerEvent& e) override { fire(EventTriggerType::PointerUp, e); }
    void onPointerEnter(const PointerEvent& e) override { fire(EventTriggerType::PointerEnter, e); }
    void onPointerExit(const PointerEvent& e) override { fire(EventTriggerType::PointerExit, e); }
    void onPointerClick(const PointerEvent& e) override { fire(EventTriggerType::PointerClick, e); }
};

// Content: {"eventID": "pointerDown" | "pointerUp" | "pointerEnter" | "pointerExit" | "pointerClick"
//           (or its number), "calls": [<persistent call>, ...]}
template <>
struct FieldTraits<EventTrigger::Entry> {
    static constexpr FieldKind kind = FieldKind::Other;
    static constexpr bool mayReference = true;
    static Json get(const EventTrigger::Entry& v);
    static void set(EventTrigger::Entry& v, const Json& j, const FieldContext& ctx);
    static void remap(EventTrigger::Entry& v, const RemapTable& t);
    static const FieldCodec& codec();
};

}  // namespace engine
