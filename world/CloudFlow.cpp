/*
 * Moves child clouds along x and recycles them past the screen edges. start records the children
 * with signed speeds and starting positions, and makes followers when the large-cloud loop is on;
 * update then runs moveCloud for the active ones, provided a camera is held. With the loop on, a
 * cloud and its follower swap roles at the edge; otherwise the cloud jumps to the opposite side
 * with a new speed and height. The edges are looked up at start, and again in update only while
 * the camera reference is empty.
 */
#include "world/CloudFlow.h"

#include "engine/camera.h"
#include "engine/game.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_object.h"
#include "world/OrthographicScreenEdges.h"

using engine::SceneObject;
using engine::Vector3;

void CloudFlow::FindTheOrthographicCamera() { findOrthographicScreenEdges(m_Camera, LeftMostOfScreen, RightMostOfScreen); }

void CloudFlow::start() {
    // The children present now; the followers made below get no records.
    const std::vector<SceneObject*> clouds = object().children();
    m_CloudList.assign(clouds.size(), Cloud{});
    // A roll of 1 sends the first cloud right; anything else sends it left.
    int dir = engine::Random::range(0, 2);
    const bool sameWay = m_Behavior == eCloudFlowBehavior::FlowTheSameWay;
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        Cloud& c = m_CloudList[i];
        c.m_MoveSpeed = engine::Random::range(m_MinSpeed, m_MaxSpeed);
        // dir carries the direction for the next cloud. Starting from 1, three clouds go right,
        // left, right when alternating, or all right when flowing the same way.
        if (dir == 1) {
            dir = sameWay ? 1 : 0;
        } else {
            c.m_MoveSpeed = -c.m_MoveSpeed;
            dir = sameWay ? 0 : 1;
        }
        c.m_Cloud = clouds[i];
        if (m_EnableLargeCloudLoop) c.m_CloudFollower = SceneObject::instantiate(*clouds[i]);
        c.m_OriginalLocalPos = clouds[i]->localPosition();
    }
    // Sharing the parent puts the follower in the cloud's local space, where moveCloud places it.
    if (m_EnableLargeCloudLoop)
        for (Cloud& c : m_CloudList)
            if (SceneObject* follower = c.m_CloudFollower.get()) follower->setParent(gameObject());
    FindTheOrthographicCamera();
}

void CloudFlow::update() {
    if (!m_Camera) {
        FindTheOrthographicCamera();
        if (!m_Camera) {
            engine::Log::warning("There is no Orthographic camera in the scene.");
            return;
        }
    }
    const float dt = engine::Time::deltaTime();
    for (Cloud& c : m_CloudList) {
        SceneObject* cloud = c.m_Cloud.get();
        if (!cloud || !cloud->activeInHierarchy()) continue;
        moveCloud(c, dt);
    }
}

void CloudFlow::moveCloud(Cloud& c, float dt) {
    SceneObject& cloud = *c.m_Cloud;
    auto* look = cloud.getComponent<engine::Renderer>();
    const auto b = look ? look->worldBounds() : std::nullopt;
    // Without bounds there is no width to wrap by, so the cloud stays where it is.
    if (!b) return;
    const float w = b->size().x;
    const float h = b->size().y;
    Vector3 p = cloud.localPosition();
    p.x += c.m_MoveSpeed * dt;
    cloud.setLocalPosition(p);
    SceneObject* follower = c.m_CloudFollower.get();
    if (c.m_MoveSpeed > 0) {
        if (follower) follower->setLocalPosition({p.x - w, p.y, p.z});
        // Half a width past the edge takes a centred cloud out of view: with the edge at 10 and a
        // width of 4, it wraps beyond x 12.
        if (p.x > RightMostOfScreen.x + w * 0.5f) {
            if (m_EnableLargeCloudLoop) {
                // The follower, one width behind, becomes the leader; the next update puts the old
                // leader behind it.
                std::swap(c.m_Cloud, c.m_CloudFollower);
            } else {
                c.m_MoveSpeed = engine::Random::range(m_MinSpeed, m_MaxSpeed);
                const float half = 0.5f * m_Camera->orthographicSize;
                // An orthographic size of 10 gives heights from -5 to 5.
                cloud.setLocalPosition({LeftMostOfScreen.x - w, engine::Random::range(-half, half), b->center.z});
            }
        }
    } else {
        if (follower) follower->setLocalPosition({p.x + w, p.y, p.z});
        if (p.x < LeftMostOfScreen.x - w * 0.5f) {
            if (m_EnableLargeCloudLoop) {
                std::swap(c.m_Cloud, c.m_CloudFollower);
            } else {
                // Negated so that the cloud keeps drifting left.
                c.m_MoveSpeed = -engine::Random::range(m_MinSpeed, m_MaxSpeed);
                const float y = c.m_OriginalLocalPos.y;
                // The height is drawn around the recorded start, so it can't wander over many
                // passes: a start at 3 and a cloud height of 2 give 1 to 5.
                cloud.setLocalPosition({RightMostOfScreen.x + w, engine::Random::range(y - h, y + h), b->center.z});
            }
        }
    }
}

ENGINE_REGISTER_COMPONENT(CloudFlow, r) {
    r.field("m_EnableLargeCloudLoop", &CloudFlow::m_EnableLargeCloudLoop);
    r.field("m_Behavior", &CloudFlow::m_Behavior);
    r.field("m_MinSpeed", &CloudFlow::m_MinSpeed);
    r.field("m_MaxSpeed", &CloudFlow::m_MaxSpeed);
    r.field("m_Camera", &CloudFlow::m_Camera);
    r.field("LeftMostOfScreen", &CloudFlow::LeftMostOfScreen);
    r.field("RightMostOfScreen", &CloudFlow::RightMostOfScreen);
}
