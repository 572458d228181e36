#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// Moves its object along a list of points with a pause at each. From chosen
// points on it switches a laser (or shot object) on and off in a timed loop,
// starts a partner follower, or explodes and removes a parent object.
// Speeds are distances per physics step; pauses and laser times are game time.
class followPointWithStopDelay : public engine::Component {
public:
    bool laser_is_intermittenza = false;  // not used
    float laser_timeIntermittenza = 3;    // seconds off between bursts
    float laser_tempoRiaccensione = 2;    // seconds on in each burst
    int openLaserCount = 0;   // point index that starts the partner
    int OnLaserCount = 0;     // point index that starts the laser loop
    int offLaserCount = 0;    // point index whose pause end switches the laser off
    int esplosioneCount = 10; // point index whose pause end explodes; 0 never
    engine::Ref<engine::SceneObject> AzionaLaserOpen;  // partner carrying a follower
    engine::Ref<engine::SceneObject> laserObjectOrColpo;
    engine::Ref<engine::SceneObject> esplosione;
    engine::Ref<engine::SceneObject> PadreDaDistruggere;
    // One-way: the point events run and the follower stops at its second-to-last point.
    bool isOnlyAndata = true;
    int countPoints = 0;  // 2: stopped for good
    int counterEnter = 0;  // not used
    engine::Ref<CharacterMove> player;  // not used
    std::vector<engine::Ref<engine::SceneObject>> followPath;
    std::vector<float> speedList;  // per target index
    std::vector<float> pauseList;  // per target index, seconds
    engine::Ref<engine::SceneObject> target;
    int currentTarget = 0;
    bool isAndata = true;
    // False in the editor: waits until a partner's azionaLaserOpen.
    bool isAzioneRun = true;
    bool isPauseMove = false;
    bool Laser_is_start_loop = false;

    static constexpr const char* kEndPauseCall = "disablePauseMove";
    static constexpr const char* kLaserOffCall = "Laser_spegni";
    static constexpr const char* kLaserOnCall = "Laser_accendi_e_invoca_spegni";
    static constexpr const char* kParentCall = "distruggiPadre";
    static constexpr float kParentDelay = 0.1f;

    void awake() override;
    void fixedUpdate() override;

    void isInPausa();
    void disablePauseMove();
    void getFollowTarget();
    void azionaLaserOpen();
    void sparaLaser();
    void laserOff();
    void iniziaLoopLaser();
    void Laser_accendi_e_invoca_spegni();
    void Laser_spegni();
    void distruzione();
    void distruggiPadre();
    float getConceptualSpeed() const;
    engine::Vector2 getForceCorrispective() const;

private:
    float speedAt(int i) const;
    float pauseAt(int i) const;
};
