#pragma once
// The player's input as the frame sees it: keys by name (down, held and up
// this frame), named buttons and axes from the project settings, touches
// and the mouse. Positions are pixels of the logical screen (Screen) from its
// bottom-left corner.
//
// Everything arrives as timed events (an input timeline) that tests,
// scripted headless runs and the window feed; the input poll at the start of
// a frame applies the events due by then (real seconds since start-up). A key,
// mouse button or finger changes at most once a frame, so a press and a
// release due in the same frame are seen on two frames.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/json_value.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

struct InputEvent {
    enum class Kind { Key, Touch, MouseButton, MouseMove };
    double time = 0;  // real seconds since start-up
    Kind kind = Kind::Key;
    std::string key;   // Key: the key name
    int id = 0;        // Touch: finger; MouseButton: 0 left, 1 right, 2 middle
    bool down = true;  // Key, MouseButton
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;  // Touch, MouseButton, MouseMove
};

class InputTimeline {
public:
    InputTimeline& key(double time, std::string name, bool down);
    // Down at `time`, up `duration` seconds later.
    InputTimeline& keyPress(double time, std::string name, double duration);
    InputTimeline& touch(double time, int finger, TouchPhase phase, Vector2 position);
    // Began at `time`, ended `duration` seconds later at the same place.
    InputTimeline& tap(double time, int finger, Vector2 position, double duration);
    InputTimeline& mouseButton(double time, int button, bool down, Vector2 position);
    InputTimeline& mouseMove(double time, Vector2 position);

    // A list of events:
    //   {"time": 1.0, "key": "space", "action": "down" | "up" | "press", "duration": 0.2}
    //   {"time": 1.0, "touch": 0, "phase": "began" | "moved" | "stationary" | "ended" | "canceled"
    //    | "tap", "x": 120, "y": 40, "duration": 0.1}
    //   {"time": 1.0, "mouse": 0, "action": "down" | "up" | "click", "x": 120, "y": 40, "duration": 0.1}
    //   {"time": 1.0, "mouseMove": true, "x": 120, "y": 40}
    // "duration" (seconds, default 0.1) goes with press, tap and click.
    // Throws std::invalid_argument naming the bad entry.
    static InputTimeline fromJson(const Json& j);

    std::vector<InputEvent> events;
};

class Input {
public:
    // --- keys: "space", "right", "left", "up", "down", letters, digits, "return",
    // "escape", "left shift", "mouse 0", ...; an unknown name throws std::invalid_argument ---
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);
    static bool anyKey();

    // --- buttons and axes of the project settings ("Fire1", "Jump", "Horizontal", ...);
    // an unknown name throws std::invalid_argument ---
    static bool getButton(std::string_view name);
    static bool getButtonDown(std::string_view name);
    static bool getButtonUp(std::string_view name);
    // -1..1, moving toward the keys' value at the axis' sensitivity and back at its gravity.
    static float getAxis(std::string_view name);
    // -1, 0 or 1 from the keys held now.
    static float getAxisRaw(std::string_view name);

    // --- touches, in the order they began ---
    static int touchCount();
    // Throws std::out_of_range past the last touch.
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    // --- mouse ---
    static Vector3 mousePosition();
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);

    // --- feeding: events are applied at the next input poll that is due for them ---
    static void feed(const InputTimeline& t);
    static void feed(InputEvent e);
    // Events stamped with the current real time, seen at the next frame.
    static void pressKey(std::string_view name);
    static void releaseKey(std::string_view name);
    static void touch(int finger, TouchPhase phase, Vector2 position);
    static void mouseButton(int button, bool down, Vector2 position);
    static void mouseMove(Vector2 position);
    // Events not yet applied.
    static std::size_t pendingEvents();
    // Grows whenever input may have changed: an event took effect, a finger was down at a
    // poll, or a reset. While it stays the same, touches and the mouse are as they were.
    static std::uint64_t changeCount();
    // Forgets every key, touch, button and pending event.
    static void reset();

    static bool isKnownKey(std::string_view name);
};

}  // namespace engine
