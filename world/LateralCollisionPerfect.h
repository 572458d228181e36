#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

class CharacterMove;

// A path-built terrain piece switched on and off by the main camera's x: at
// start its path's horizontal extent becomes a window in world units, with an
// optional vertical band. The level's proximity switcher reads the window, or
// in self-managed mode the piece's own MeshDistance tracker does. The window
// is fixed at start, even if the piece moves later.
class LateralCollisionPerfect : public engine::Component {
public:
    bool isPlayerDistanceLeva = false;                  // editor, unused
    engine::Ref<engine::SceneObject> CenterDistanceUP;  // centre of the band; the piece when missing (editor)
    bool isAutoGestione = false;                        // self-managed (editor)
    float x_distance = 50;
    float y_distance = 0;  // half height of the band; 0 or less: no band (editor)
    bool isDistanceDelete = true;
    engine::Ref<engine::SceneObject> terrainInstance2;
    engine::Ref<CharacterMove> player;
    float minXVertice = 0;
    float maxVertice = 0;
    float offsetLeft = 0, offsetRight = 0, offsetBottom = 0;  // editor, unused
    float scostamentoInY = 0;                                 // editor
    std::string tipologiaTerreno = "MaterialPP";
    std::string roccia_gialla = "RocciaGialla";
    float yDisntance_min = 0;
    float yDisntance_max = 0;
    engine::Vector2 pointMaxRight;
    engine::Vector2 pointMaxLeft;
    engine::Ref<engine::SceneObject> padre;

    void start() override;

    float Y_Distance() const { return y_distance; }
    float Y_Distance_MIN() const { return yDisntance_min; }
    float Y_Distance_MAX() const { return yDisntance_max; }
    // The switcher's window: one more margin each side than the stored edges.
    float getMin_V_Float() const { return minXVertice - x_distance; }
    float getMax_V_Float() const { return maxVertice + x_distance; }

    void createTerrain();
    void settaOnOffDistance();
    void meshDistanza();
    void setOffset();
    // A collision copy of the piece (not part of the set-up).
    void old();
};
