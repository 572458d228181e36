#pragma once

#include "engine/component.h"
#include "engine/object_ref.h"

// The proximity window of one switched object: a horizontal range around it
// (230 units each side unless set) and an optional vertical one, fixed from
// its position at start. Also lets a dead enemy remove its holder.
class DistanceController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> nemicoDiRifierimento;  // the enemy this holder stands for (editor)
    engine::Ref<engine::SceneObject> enemyTurret;           // editor, unused
    engine::Ref<engine::SceneObject> animGOFade;            // fade stopped on switching off (editor)
    bool isIndistruttibile = false;                         // editor
    bool isDistanceDeeleteOFF = false;                      // editor, unused
    bool isUpperControlDistance = false;                    // editor
    float y_min_distance = 0;  // editor: reach below; from start the absolute lower edge
    float y_max_distance = 0;  // editor: reach above; from start the absolute upper edge
    float distanceOcclusing = 0;  // half width; 230 when 0 (editor)
    bool isMeshRender = false;    // editor, unused
    float x_min_distance = 0;
    float x_max_distance = 0;

    void start() override;

    bool IsUpperControlDistance() const { return isUpperControlDistance; }
    float Y_min_distance() const { return y_min_distance; }
    float Y_max_distance() const { return y_max_distance; }
    void setY_min_distance(float v) { y_min_distance = v; }
    void setY_max_distance(float v) { y_max_distance = v; }
    float xMinDistance() const { return x_min_distance; }
    float xMaxDistance() const { return x_max_distance; }

    // Destroys its own object unless indestructible (a dead enemy's holder).
    void distruggimi();
    void disableFade();
};
