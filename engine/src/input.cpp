/*
 * Turns timed input events into the per-frame state of keys, mouse buttons, touches and axes that
 * game code queries. A timeline, built by calls or read from JSON, is fed event by event into the
 * module's time-ordered queue. An input poll applies the due events, then moves the axes towards
 * what the held keys ask for. Queries read that state from the current game's module, so a fed
 * event shows only once a poll has applied it. Keys and mouse buttons share one table of ids, and
 * a key or finger changes at most once a frame, so a quick press is still seen.
 */
#include "engine/input.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <unordered_map>

#include "engine/game.h"
#include "engine/text.h"

namespace engine {

namespace {

constexpr int kLastMouseButton = 6;

// Every key name, in lower case; a key's id is its place in the list.
const std::vector<std::string>& keyNames() {
    // Built once and not changed after: ids index this list, and both the lookup table and the key
    // cache point into its strings.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> k{"space", "return", "enter", "escape", "tab", "backspace", "delete",
                                   "insert", "home", "end", "page up", "page down", "up", "down",
                                   "left", "right", "left shift", "right shift", "left ctrl",
                                   "right ctrl", "left alt", "right alt", "left cmd", "right cmd",
                                   "caps lock", "-", "=", "[", "]", ";", "'", ",", ".", "/", "\\",
                                   "`", "[+]", "[-]", "[*]", "[/]", "[.]"};
        for (char c = 'a'; c <= 'z'; ++c) k.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c) {
            k.emplace_back(1, c);
            k.push_back("[" + std::string(1, c) + "]");
        }
        for (int i = 1; i <= 15; ++i) k.push_back("f" + std::to_string(i));
        // Mouse buttons lie in a row, in order, which mouseKey relies on. After the 41 names
        // above, 26 letters, 20 digit names and 15 function keys, "mouse 0" has id 102 and "mouse
        // 2" has 104.
        for (int i = 0; i <= kLastMouseButton; ++i) k.push_back("mouse " + std::to_string(i));
        return k;
    }();
    return names;
}

// -1 for a name that is no key.
int findKey(std::string_view name) {
    static const std::unordered_map<std::string_view, int> ids = [] {
        std::unordered_map<std::string_view, int> m;
        const auto& names = keyNames();
        for (std::size_t i = 0; i < names.size(); ++i) m.emplace(names[i], static_cast<int>(i));
        return m;
    }();
    // The table holds lower-case names, so the query is lowered first: "Space" finds "space".
    auto it = ids.find(toLowerAscii(name));
    return it == ids.end() ? -1 : it->second;
}

int checkedKeyId(std::string_view name) {
    int id = findKey(name);
    if (id < 0) throw std::invalid_argument("Input Key named: " + std::string(name) + " is unknown");
    return id;
}

// Gives the listed spelling of a key, so "Left Ctrl" becomes "left ctrl"; throws for a name that
// is no key.
std::string checkedKey(std::string_view name) { return keyNames()[static_cast<std::size_t>(checkedKeyId(name))]; }

// Game code asks for keys by literal names, many times a frame: the id of a
// name is kept by where its text lies, and taken when the text there is still
// that key's name, so that a query is a compare of a few letters and an
// array read. A name probes a few slots from the one its address picks.
struct CachedKey {
    const char* text = nullptr;
    std::size_t size = 0;
    // Points into keyNames(), whose strings stay put; null marks a slot that was never filled.
    const std::string* name = nullptr;
    int id = -1;
};
constexpr std::size_t kCacheSlots = 256, kCacheProbes = 4;
// The extra three slots let a probe that starts at the last home slot, 255, run on to 258 without
// wrapping round.
CachedKey g_keyCache[kCacheSlots + kCacheProbes - 1];

// Looks a literal up by address in the cache and falls back to the full search, storing what that
// finds.
int keyId(std::string_view name) {
    auto at = reinterpret_cast<std::uintptr_t>(name.data());
    // The top 8 bits of the 64-bit product give a home slot from 0 to 255.
    CachedKey* slots = g_keyCache + ((at * 0x9E3779B97F4A7C15ull) >> 56);
    for (std::size_t i = 0; i < kCacheProbes; ++i) {
        const CachedKey& c = slots[i];
        // The same address and length are not enough: a buffer may have been refilled with another
        // key's name, so its letters are compared too.
        if (c.text == name.data() && c.size == name.size() && c.name && equalsIgnoreCaseAscii(name, *c.name)) return c.id;
    }
    // Throws for an unknown name before a slot is written, so the cache holds real keys only.
    int id = checkedKeyId(name);
    // The first slot that is free or taken by the same text, else the last one.
    std::size_t i = 0;
    while (i + 1 < kCacheProbes && slots[i].text && slots[i].text != name.data()) ++i;
    // When all the probed slots belong to other texts, the last one is overwritten; the text that
    // loses it is merely searched for again.
    slots[i] = {name.data(), name.size(), &keyNames()[static_cast<std::size_t>(id)], id};
    return id;
}

// Maps a button number to its key id by offset from "mouse 0". Numbers outside 0 to 6 give -1,
// which the state queries take as a key that is not held.
int mouseKey(int button) {
    static const int first = findKey("mouse 0");
    return button >= 0 && button <= kLastMouseButton ? first + button : -1;
}

// Sensitivity is the speed, in units a second, at which the value follows held keys, and gravity
// the speed at which it returns to 0. With snap, a value on the opposite side jumps to 0 before it
// moves.
struct AxisConfig {
    std::vector<int> negative, positive;  // key ids
    float sensitivity = 3, gravity = 3;
    bool snap = true;
};

struct Config {
    std::map<std::string, std::vector<int>> buttons;  // key ids
    std::map<std::string, AxisConfig> axes;
};

// Takes one name or a list of names: "space" and ["space"] give the same ids. An unknown name
// throws, so a config that was parsed holds valid ids only.
std::vector<int> keyList(const Json& j, const std::string& what) {
    std::vector<int> out;
    if (j.is_string()) {
        out.push_back(checkedKeyId(j.get<std::string>()));
        return out;
    }
    if (!j.is_array()) throw std::invalid_argument("input settings: " + what + " must list key names");
    for (const Json& k : j) out.push_back(checkedKeyId(k.get<std::string>()));
    return out;
}

std::vector<int> keyList(std::initializer_list<std::string_view> names) {
    std::vector<int> out;
    for (std::string_view n : names) out.push_back(checkedKeyId(n));
    return out;
}

// Defaults first; the project's "buttons" and "axes" add to them or replace them by name:
//   {"buttons": {"Fire1": ["left ctrl", "mouse 0"]},
//    "axes": {"Horizontal": {"negative": ["left", "a"], "positive": ["right", "d"],
//                            "sensitivity": 3, "gravity": 3, "snap": true}}}
Config parseConfig(const Json& j) {
    Config c;
    c.buttons = {{"Fire1", keyList({"left ctrl", "mouse 0"})}, {"Fire2", keyList({"left alt", "mouse 1"})},
                 {"Fire3", keyList({"left shift", "mouse 2"})}, {"Jump", keyList({"space"})},
                 {"Submit", keyList({"return", "enter"})},      {"Cancel", keyList({"escape"})}};
    c.axes["Horizontal"] = {keyList({"left", "a"}), keyList({"right", "d"})};
    c.axes["Vertical"] = {keyList({"down", "s"}), keyList({"up", "w"})};
    // Settings that are not an object, such as null, leave the defaults alone.
    if (!j.is_object()) return c;
    if (j.contains("buttons"))
        for (auto& [name, keys] : j.at("buttons").items()) c.buttons[name] = keyList(keys, "button " + name);
    if (j.contains("axes"))
        for (auto& [name, a] : j.at("axes").items()) {
            // A project's axis replaces the default of that name as a whole. A "Horizontal" that
            // gives only "positive" has no negative keys, and its missing numbers come from the
            // fallbacks here, not from the entry it replaces.
            AxisConfig ax;
            if (a.contains("negative")) ax.negative = keyList(a.at("negative"), "axis " + name);
            if (a.contains("positive")) ax.positive = keyList(a.at("positive"), "axis " + name);
            ax.sensitivity = a.value("sensitivity", 3.0f);
            ax.gravity = a.value("gravity", 3.0f);
            ax.snap = a.value("snap", true);
            c.axes[name] = std::move(ax);
        }
    return c;
}

class InputModule;
// The input of the runtime that asked last, found once rather than on every query.
InputModule* g_input = nullptr;

// Holds the input state of one game. Events enter through add, and inputPoll alone applies them;
// between polls the queries read a state that stands still, unless reset clears it.
class InputModule : public Module {
public:
    struct KeyState {
        bool held = false;
        // The frames of the last press and release. A key counts as just pressed or released while
        // its stamp equals the current frame, so nothing has to clear the stamps; -1 means not
        // yet.
        long long downFrame = -1, upFrame = -1;
    };
    std::vector<KeyState> keys = std::vector<KeyState>(keyNames().size());  // by key id
    std::vector<Touch> touches;
    Vector2 mouse;
    // In time order, ties in feeding order. A queue: a long timeline leaves from its front.
    std::deque<InputEvent> pending;
    std::unordered_map<std::string, float> axisValues;
    Config config;
    Json configSource;
    bool configRead = false;
    std::uint64_t sourceAssignments = 0;  // of the settings' input when configSource was taken
    // The axes of the config with their values, so that a poll looks no name up.
    struct AxisSlot {
        const AxisConfig* config;
        float* value;
    };
    std::vector<AxisSlot> axisSlots;
    bool axisSlotsBound = false;
    // The number of keys with held set. apply and reset must keep it in step with the table, since
    // the poll goes idle only when it is 0.
    int keysHeld = 0;
    // Grows whenever an event takes effect, a finger is down at a poll, or the input is reset.
    std::uint64_t changes = 0;

    ~InputModule() override {
        // The cached pointer must not outlive the module it points to.
        if (g_input == this) g_input = nullptr;
    }
    const Game* owner() const { return &game(); }
    long long frame() const { return game().frameCount(); }

    // Gives the parsed settings, parsing again only when the source differs from the copy taken
    // last. If parsing throws, neither the config nor the copy is replaced, so the next call tries
    // again and throws again.
    const Config& settings() {
        const WatchedJson& source = game().settings().input;
        // Unassigned since the last look, and never handed out writable: as it was.
        if (configRead && source.assignments() == sourceAssignments && !source.mayChangeUnseen()) return config;
        const Json& j = source;
        // The source may have been assigned an equal value, or handed out writable and left alone;
        // comparing the contents spares a new parse then.
        if (!configRead || j != configSource) {
            config = parseConfig(j);
            configSource = j;
            configRead = true;
            // The slots point at axes of the config just replaced, so they must be bound again
            // before use.
            axisSlotsBound = false;
        }
        sourceAssignments = source.assignments();
        return config;
    }

    // The values live in axisValues by name (a new config keeps those of the names it
    // shares); the slots point at them and at the config's axes.
    const std::vector<AxisSlot>& axes() {
        const Config& c = settings();
        if (!axisSlotsBound) {
            axisSlots.clear();
            // Looking a new name up in axisValues adds it with the value 0. Adding more names does
            // not move earlier values, as an unordered_map keeps its elements in place, so the
            // pointers hold.
            for (const auto& [name, ax] : c.axes) axisSlots.push_back({&ax, &axisValues[name]});
            axisSlotsBound = true;
        }
        return axisSlots;
    }

    // Clearing the values leaves the slots' pointers dangling, so both go together.
    void clearAxes() {
        axisValues.clear();
        axisSlotsBound = false;
    }

    void add(InputEvent e) {
        // The search stops past events of the same time, so an equal one goes in behind those fed
        // earlier.
        auto at = std::upper_bound(pending.begin(), pending.end(), e.time,
                                   [](double t, const InputEvent& x) { return t < x.time; });
        pending.insert(at, std::move(e));
        // The poll may have gone idle with an empty queue; without this the new event would not be
        // applied.
        setHookIdle(kHookInputPoll, false);
    }

    // Ids below 0 are keys that do not exist: never held.
    bool held(int k) const { return k >= 0 && keys[static_cast<std::size_t>(k)].held; }
    bool downNow(int k) const { return k >= 0 && keys[static_cast<std::size_t>(k)].downFrame == frame(); }
    bool upNow(int k) const { return k >= 0 && keys[static_cast<std::size_t>(k)].upFrame == frame(); }

    // False when the key or finger has changed already this frame: the event waits a frame.
    bool apply(const InputEvent& e, long long frame, std::set<int>& keysChanged, std::set<int>& fingersChanged) {
        switch (e.kind) {
            case InputEvent::Kind::MouseMove: mouse = e.position; return true;
            case InputEvent::Kind::Key:
            case InputEvent::Kind::MouseButton: {
                int k = e.kind == InputEvent::Kind::Key ? findKey(e.key) : mouseKey(e.id);
                // Only a change that took effect is noted. With a press and a release due in one
                // poll, the press is applied and the release waits for the next frame, so game
                // code sees both.
                if (keysChanged.count(k)) return false;
                if (e.kind == InputEvent::Kind::MouseButton) mouse = e.position;
                if (k < 0) return true;  // a mouse button past the last one there is
                KeyState& s = keys[static_cast<std::size_t>(k)];
                // A press of a key already held, or a release of one already up, is used up
                // without a new stamp and without blocking the key for this frame.
                if (s.held == e.down) return true;
                s.held = e.down;
                keysHeld += e.down ? 1 : -1;
                (e.down ? s.downFrame : s.upFrame) = frame;
                keysChanged.insert(k);
                return true;
            }
            case InputEvent::Kind::Touch: {
                if (fingersChanged.count(e.id)) return false;
                auto it = std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
                if (e.phase == TouchPhase::Began) {
                    // A finger that begins again while still listed starts afresh at the end of
                    // the list, so an id appears once at most.
                    if (it != touches.end()) touches.erase(it);
                    Touch t;
                    t.fingerId = e.id;
                    t.position = e.position;
                    t.phase = TouchPhase::Began;
                    touches.push_back(t);
                } else {
                    if (it == touches.end()) return true;  // a finger that never went down
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    it->phase = e.phase;
                }
                fingersChanged.insert(e.id);
                return true;
            }
        }
        return true;
    }

    // The order matters: last frame's touches are aged first, then due events are applied on top,
    // and the axes move last so that they follow keys pressed in this very poll.
    void inputPoll() override {
        long long frame = game().frameCount();
        double now = game().realtimeSinceStartup();
        if (!touches.empty()) {
            noteChange();
            // An ended or cancelled touch stays listed for the frame in which it ended and leaves
            // at the next poll.
            std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
            for (Touch& t : touches) {
                // A finger with no event this frame is stationary with no movement; an event
                // applied below overwrites both.
                t.phase = TouchPhase::Stationary;
                t.deltaPosition = {};
            }
        }
        if (!pending.empty()) applyDue(frame, now);

        float dt = game().unscaledDeltaTime();
        // With no events waiting, no finger down and every axis at rest, later polls
        // change nothing until an event is fed.
        bool still = pending.empty() && touches.empty();
        for (const AxisSlot& slot : axes()) {
            const AxisConfig& ax = *slot.config;
            float raw = axisRaw(ax);
            float& v = *slot.value;
            if (raw != 0) {
                // With snap, a value of -0.4 meeting a raw value of 1 goes to 0 first, then up by
                // one step.
                if (ax.snap && v * raw < 0) v = 0;
                // At sensitivity 3 and a frame of 0.02 s the step is 0.06, so an axis takes 17
                // frames from 0 to 1.
                v = mathf::moveTowards(v, raw, ax.sensitivity * dt);
            } else {
                v = mathf::moveTowards(v, 0, ax.gravity * dt);
            }
            // Gravity below 0 could push a resting value away from 0 at a later poll, so such an
            // axis keeps the poll running.
            still = still && raw == 0 && v == 0 && ax.gravity >= 0;
        }
        // With no key held, even new axis settings would find a raw value of 0, so the poll can
        // sleep until add wakes it.
        if (still && keysHeld == 0) setHookIdle(kHookInputPoll, true);
    }

    // What the other pollers read of the input may have changed: they get a look.
    void noteChange() {
        ++changes;
        wakeHook(kHookInputPoll);
    }

    void applyDue(long long frame, double now) {
        noteChange();
        // A long timeline waits mostly for its next event: no search then.
        if (pending.front().time > now + 1e-9) return;
        std::set<int> keysChanged;
        std::set<int> fingersChanged;
        // Events are kept in time order: only those due are looked at; one that
        // must wait a frame stays ahead of the later ones, in its place.
        auto due = std::partition_point(pending.begin(), pending.end(),
                                        [now](const InputEvent& e) { return !(e.time > now + 1e-9); });
        // Events that must wait are moved to the front of the due range and the rest of it is
        // erased. With A down, A up and B down due, A up moves to the first place and the other
        // two slots go.
        auto kept = pending.begin();
        for (auto it = pending.begin(); it != due; ++it)
            if (!apply(*it, frame, keysChanged, fingersChanged)) {
                if (kept != it) *kept = std::move(*it);
                ++kept;
            }
        pending.erase(kept, due);
    }

    // Several held keys on one side count once, and both sides together cancel out, so the result
    // is -1, 0 or 1.
    float axisRaw(const AxisConfig& ax) const {
        float r = 0;
        for (int k : ax.positive)
            if (held(k)) {
                r += 1;
                break;
            }
        for (int k : ax.negative)
            if (held(k)) {
                r -= 1;
                break;
            }
        return r;
    }
};
ENGINE_REGISTER_MODULE(InputModule, 100);

InputModule& input() {
    Game& g = Game::current();
    // Another game may have become current since the last query, so the cached module is checked
    // against it.
    if (!g_input || g_input->owner() != &g) g_input = &g.module<InputModule>();
    return *g_input;
}

// The reference points into the config and holds until settings are parsed again. The callers'
// loops read only key states while they use it, which does not parse.
const std::vector<int>& buttonKeys(std::string_view name) {
    const Config& c = input().settings();
    auto it = c.buttons.find(std::string(name));
    if (it == c.buttons.end()) throw std::invalid_argument("Input Button " + std::string(name) + " is not setup.");
    return it->second;
}

const AxisConfig& axisConfig(std::string_view name) {
    const Config& c = input().settings();
    auto it = c.axes.find(std::string(name));
    if (it == c.axes.end()) throw std::invalid_argument("Input Axis " + std::string(name) + " is not setup.");
    return it->second;
}

TouchPhase phaseFrom(const std::string& p) {
    if (p == "began") return TouchPhase::Began;
    if (p == "moved") return TouchPhase::Moved;
    if (p == "stationary") return TouchPhase::Stationary;
    if (p == "ended") return TouchPhase::Ended;
    if (p == "canceled") return TouchPhase::Canceled;
    throw std::invalid_argument("unknown touch phase \"" + p + "\"");
}

}  // namespace

// ---------------------------------------------------------------- timeline

InputTimeline& InputTimeline::key(double time, std::string name, bool down) {
    InputEvent e;
    e.time = time;
    e.kind = InputEvent::Kind::Key;
    e.key = checkedKey(name);
    e.down = down;
    events.push_back(std::move(e));
    return *this;
}

// The press is added first, so an unknown name throws before either event is in the timeline.
InputTimeline& InputTimeline::keyPress(double time, std::string name, double duration) {
    key(time, name, true);
    return key(time + duration, std::move(name), false);
}

InputTimeline& InputTimeline::touch(double time, int finger, TouchPhase phase, Vector2 position) {
    InputEvent e;
    e.time = time;
    e.kind = InputEvent::Kind::Touch;
    e.id = finger;
    e.phase = phase;
    e.position = position;
    events.push_back(e);
    return *this;
}

InputTimeline& InputTimeline::tap(double time, int finger, Vector2 position, double duration) {
    touch(time, finger, TouchPhase::Began, position);
    return touch(time + duration, finger, TouchPhase::Ended, position);
}

InputTimeline& InputTimeline::mouseButton(double time, int button, bool down, Vector2 position) {
    InputEvent e;
    e.time = time;
    e.kind = InputEvent::Kind::MouseButton;
    e.id = button;
    e.down = down;
    e.position = position;
    events.push_back(e);
    return *this;
}

InputTimeline& InputTimeline::mouseMove(double time, Vector2 position) {
    InputEvent e;
    e.time = time;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = position;
    events.push_back(e);
    return *this;
}

// Reads one entry at a time; the first of "key", "touch", "mouse" and "mouseMove" that is present
// decides its kind. Without an action or phase, an entry is a press, tap or click, which adds a
// down and an up event "duration" seconds apart.
InputTimeline InputTimeline::fromJson(const Json& j) {
    if (!j.is_array()) throw std::invalid_argument("an input timeline is a list of events");
    InputTimeline t;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        try {
            if (!e.is_object() || !e.contains("time") || !e.at("time").is_number())
                throw std::invalid_argument("needs a \"time\" in seconds");
            double time = e.at("time").get<double>();
            double duration = e.value("duration", 0.1);
            Vector2 pos{e.value("x", 0.0f), e.value("y", 0.0f)};
            if (e.contains("key")) {
                std::string action = e.value("action", std::string("press"));
                std::string name = e.at("key").get<std::string>();
                if (action == "down") t.key(time, name, true);
                else if (action == "up") t.key(time, name, false);
                else if (action == "press") t.keyPress(time, name, duration);
                else throw std::invalid_argument("unknown key action \"" + action + "\"");
            } else if (e.contains("touch")) {
                int finger = e.at("touch").get<int>();
                std::string phase = e.value("phase", std::string("tap"));
                if (phase == "tap") t.tap(time, finger, pos, duration);
                else t.touch(time, finger, phaseFrom(phase), pos);
            } else if (e.contains("mouse")) {
                int button = e.at("mouse").get<int>();
                std::string action = e.value("action", std::string("click"));
                if (action == "down") t.mouseButton(time, button, true, pos);
                else if (action == "up") t.mouseButton(time, button, false, pos);
                else if (action == "click") {
                    t.mouseButton(time, button, true, pos);
                    t.mouseButton(time + duration, button, false, pos);
                } else throw std::invalid_argument("unknown mouse action \"" + action + "\"");
            } else if (e.contains("mouseMove")) {
                t.mouseMove(time, pos);
            } else {
                throw std::invalid_argument("needs \"key\", \"touch\", \"mouse\" or \"mouseMove\"");
            }
        } catch (const std::exception& ex) {
            // JSON type errors arrive here too, so a bad entry is reported as invalid_argument
            // with its place in the list, counted from 0.
            throw std::invalid_argument("input event " + std::to_string(i) + ": " + ex.what());
        }
    }
    return t;
}

// ---------------------------------------------------------------- queries

bool Input::isKnownKey(std::string_view name) { return findKey(name) >= 0; }

bool Input::getKey(std::string_view name) {
    int k = keyId(name);
    return input().held(k);
}
bool Input::getKeyDown(std::string_view name) {
    int k = keyId(name);
    return input().downNow(k);
}
bool Input::getKeyUp(std::string_view name) {
    int k = keyId(name);
    return input().upNow(k);
}

bool Input::anyKey() {
    for (const auto& s : input().keys)
        if (s.held) return true;
    return false;
}

bool Input::getButton(std::string_view name) {
    for (int k : buttonKeys(name))
        if (input().held(k)) return true;
    return false;
}

// A button goes down when its first key does and up when its last key does.
bool Input::getButtonDown(std::string_view name) {
    bool wentDown = false;
    for (int k : buttonKeys(name)) {
        // A key pressed this frame counts as a press; one held from before means the button was
        // down already. With left ctrl held, pressing mouse 0 does not press "Fire1" again.
        if (input().downNow(k)) wentDown = true;
        else if (input().held(k)) return false;
    }
    return wentDown;
}

bool Input::getButtonUp(std::string_view name) {
    bool wentUp = false;
    for (int k : buttonKeys(name)) {
        // While another of its keys is held, the button is still down, whichever key was released.
        if (input().held(k)) return false;
        if (input().upNow(k)) wentUp = true;
    }
    return wentUp;
}

float Input::getAxis(std::string_view name) {
    // Called for its check alone: a name that is not in the settings throws, even if an older
    // config left a value for it.
    axisConfig(name);
    auto& v = input().axisValues;
    auto it = v.find(std::string(name));
    // An axis that no poll has moved yet has no value and reads as 0.
    return it == v.end() ? 0.0f : it->second;
}

float Input::getAxisRaw(std::string_view name) { return input().axisRaw(axisConfig(name)); }

int Input::touchCount() { return static_cast<int>(input().touches.size()); }

// The index is a place in the list, not a finger id, and places shift as fingers leave.
Touch Input::getTouch(int index) {
    const auto& t = input().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) throw std::out_of_range("Index out of bounds.");
    return t[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() { return input().touches; }

Vector3 Input::mousePosition() {
    Vector2 m = input().mouse;
    return {m.x, m.y, 0};
}

bool Input::getMouseButton(int button) { return input().held(mouseKey(button)); }
bool Input::getMouseButtonDown(int button) { return input().downNow(mouseKey(button)); }
bool Input::getMouseButtonUp(int button) { return input().upNow(mouseKey(button)); }

// ---------------------------------------------------------------- feeding

void Input::feed(const InputTimeline& t) {
    // Events are queued one by one, so if one throws, those before it stay queued.
    for (const InputEvent& e : t.events) feed(e);
}

void Input::feed(InputEvent e) {
    // An event may have been filled in by hand rather than by a timeline, so its name is checked
    // here before it is queued.
    if (e.kind == InputEvent::Kind::Key) e.key = checkedKey(e.key);
    input().add(std::move(e));
}

namespace {
// Stamped with the present time, an event is due at the next poll; a query made straight after
// feeding does not see it yet.
double nowReal() { return Game::current().realtimeSinceStartup(); }
}  // namespace

void Input::pressKey(std::string_view name) { feed(InputTimeline().key(nowReal(), std::string(name), true)); }
void Input::releaseKey(std::string_view name) { feed(InputTimeline().key(nowReal(), std::string(name), false)); }
void Input::touch(int finger, TouchPhase phase, Vector2 position) {
    feed(InputTimeline().touch(nowReal(), finger, phase, position));
}
void Input::mouseButton(int button, bool down, Vector2 position) {
    feed(InputTimeline().mouseButton(nowReal(), button, down, position));
}
void Input::mouseMove(Vector2 position) { feed(InputTimeline().mouseMove(nowReal(), position)); }

std::size_t Input::pendingEvents() { return input().pending.size(); }

std::uint64_t Input::changeCount() { return input().changes; }

void Input::reset() {
    auto& m = input();
    // The table keeps its size, since queries index it by key id without checking the upper end.
    m.keys.assign(m.keys.size(), {});
    m.keysHeld = 0;
    m.noteChange();
    m.touches.clear();
    // Events fed but not yet applied are dropped as well; the parsed settings stay.
    m.pending.clear();
    m.clearAxes();
    m.mouse = {};
}

}  // namespace engine
