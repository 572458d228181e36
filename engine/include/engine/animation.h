#pragma once
// Animation clips with their events, and the older clip player that plays
// clips by name with a speed and a wrap mode per clip. Clips carry only
// timing here (length and events); a drawer or content may add curves later.
//
// An event at time t fires once each time the clip's time crosses t: at the
// start when a clip starts from its beginning, at the end of a clip that
// does not loop, and again on every loop. It calls the method on every
// component of the player's object that registered the name, with the
// event's argument. No events while the time does not advance.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/resources.h"

namespace engine {

struct AnimationEvent {
    float time = 0;  // seconds into the clip
    std::string method;
    Arg argument;    // none, int, float, text or an object
    // A template passed as the object argument, by resource path; resolved when the event fires.
    std::string objectPath;
};

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationClip : public Resource {
public:
    float length = 1;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    std::vector<AnimationEvent> events;
};

// One clip's playback in a clip player.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    double time = 0;  // seconds; grows past the length while it loops
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's, else once
    bool enabled = false;                   // playing
    float length() const { return clip ? clip->length : 0; }
    float normalizedTime() const;
    WrapMode effectiveWrapMode() const;

private:
    friend class Animation;
    bool fromStart = false;
};

class Animation : public Component {
public:
    Animation() = default;
    Animation(const Animation& o);

    std::shared_ptr<AnimationClip> clip;  // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;        // plays the default clip when enabled

    // Plays the clip of that name and stops the others; a clip already
    // playing goes on where it is. False (and a warning) for an unknown name.
    bool play(const std::string& name);
    bool play();
    void stop();
    void stop(const std::string& name);
    bool isPlaying() const;
    bool isPlaying(const std::string& name) const;
    // The playback of the clip of that name, null when there is none.
    AnimationState* state(const std::string& name);
    AnimationState* operator[](const std::string& name) { return state(name); }
    void addClip(std::shared_ptr<AnimationClip> c, const std::string& name);
    int clipCount() const;

    WrapMode wrapMode() const { return wrapMode_; }
    // Sets the wrap mode of the player and of every clip's playback.
    void setWrapMode(WrapMode m);

    // Advances every playing clip by dt seconds (scaled by each clip's speed).
    void advance(float dt);

    void awake() override;
    void onEnable() override;

private:
    void buildStates();
    std::map<std::string, AnimationState> states_;
    std::vector<std::string> order_;
    WrapMode wrapMode_ = WrapMode::Default;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
