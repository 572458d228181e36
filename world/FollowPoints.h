#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// Goes to and fro along a path of objects, each leg at the speed of the point
// it approaches (a distance per physics step). Also a camera target started
// by a crate, and the speed source of a chain.
class FollowPoints : public engine::Component {
public:
    // One-way mode: it stops after its second arrival. (scene)
    bool isOnlyAndata = false;
    int countPoints = 0;
    engine::Ref<CharacterMove> player;  // not used (scene)
    std::vector<engine::Ref<engine::SceneObject>> followPath;  // (scene)
    // One speed per path point, world units per physics step. (scene)
    std::vector<float> speedList;
    engine::Ref<engine::SceneObject> target;
    // Picks the speed and the next point; its content value is the start point. (scene)
    int currentTarget = 0;
    bool isAndata = true;
    // Moving; a crate-started follower has it cleared in its level. (scene)
    bool isAzioneRun = true;

    void start() override;
    void fixedUpdate() override;

    bool getIsGiaAzionata() const { return isGiaAzionata; }
    void setIsGiaAzionata(bool isAzionata) { isGiaAzionata = isAzionata; }
    // The next point; at each end the point it already stands on, once.
    void getFollowTarget();
    // The push a chain carried by this follower gives: none for an odd count of hundredths.
    float getConceptualSpeed() const;
    engine::Vector2 getForceCorrispective() const;

private:
    // Already started once by a crate.
    bool isGiaAzionata = false;
    bool pointAt(int index);
};
