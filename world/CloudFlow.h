#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class Camera;
}

enum class eCloudFlowBehavior : int {
    SwitchLeftRight = 0,  // neighbouring clouds drift in alternate directions
    FlowTheSameWay = 1,   // all clouds drift the same way
};

// What CloudFlow keeps for each of its clouds.
struct Cloud {
    float m_MoveSpeed = 0;  // local units per second; above 0 drifts right
    engine::Ref<engine::SceneObject> m_Cloud;          // the cloud that leads
    engine::Ref<engine::SceneObject> m_CloudFollower;  // its trailing copy (large-cloud loop only)
    engine::Vector3 m_OriginalLocalPos;
};

// Drifts its child clouds sideways at random speeds and brings each back
// in on the other side once it has left the screen. Cloud positions are
// local and compared with the world x of the screen edges, so the parent
// is expected at the world origin, unscaled.
class CloudFlow : public engine::Component {
public:
    bool m_EnableLargeCloudLoop = false;  // editor: wrap by swapping with a trailing copy
    eCloudFlowBehavior m_Behavior = eCloudFlowBehavior::FlowTheSameWay;  // editor
    float m_MinSpeed = 0.05f;             // editor
    float m_MaxSpeed = 0.3f;              // editor
    engine::Ref<engine::Camera> m_Camera;  // editor; found when not set
    engine::Vector3 LeftMostOfScreen;
    engine::Vector3 RightMostOfScreen;

    void start() override;
    void update() override;

    void FindTheOrthographicCamera();
    const std::vector<Cloud>& getCloudList() const { return m_CloudList; }

private:
    std::vector<Cloud> m_CloudList;
    void moveCloud(Cloud& c, float dt);
};
