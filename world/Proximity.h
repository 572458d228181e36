#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// The level's proximity switcher: the objects carrying one tag at start are
// switched on and off by the main camera's position every 0.4 s of game
// time, each by its DistanceController window or, in vertex mode, by its
// path piece's LateralCollisionPerfect window. The list is fixed at start.
class Proximity : public engine::Component {
public:
    bool isDistanceTerreainVertex = false;  // editor
    std::string taggo;                      // editor
    std::vector<engine::Ref<engine::SceneObject>> listaOggettiDistanceControla;
    std::vector<engine::Ref<engine::SceneObject>> listaOggettiDistanceControl;
    engine::Ref<engine::SceneObject> player;  // the main camera's object

    void start() override;

    void riempiLista();
    void rimuoviEmpty();
    void iniziaControlloConRitardo();
    void ProximityCheck();

    bool isInRange(const engine::SceneObject* entry) const;
    bool isIn_distanceLeft(const engine::SceneObject* entry) const;
    bool isIn_distanceRight(const engine::SceneObject* entry) const;
    bool isIn_distanceUp(const engine::SceneObject* entry) const;
    bool isIn_distanceDown(const engine::SceneObject* entry) const;

    bool isGameobjectContainsLateralCollision(const engine::SceneObject* entry) const;
    bool isInRangeLeftVertex(const engine::SceneObject* entry) const;
    bool isInRangeRightVertex(const engine::SceneObject* entry) const;
    bool isIn_distanceUpLCP(const engine::SceneObject* entry) const;
    bool isIn_distanceDownLCP(const engine::SceneObject* entry) const;

    static void activeEnemy(engine::SceneObject* entry, bool forceActive);
    static void activeEnemyByDistanceVertex(engine::SceneObject* entry, bool forceActive) { activeEnemy(entry, forceActive); }
    static void SetActiveRecursively(engine::SceneObject* rootObject, bool active);

private:
    engine::Routine doCheck();
    std::string lastFailure_;
};
