#pragma once
// A spring water built in code beside the zone hero: the water object, the
// object whose renderer gives its width, and the column template.

#include <string>

#include "engine/game.h"
#include "engine/mesh.h"
#include "engine/renderer.h"
#include "world/Water.h"

#include "ZoneScene.h"

namespace watertest {

using engine::SceneObject;
using engine::Vector3;

class WaterScene : public zonetest::ZoneScene {
protected:
    // Seconds of game time: the hero's level runs at its own time scale.
    void gameWait(float seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end - 1e-6) game.step(kStep);
    }
    // A water whose left edge is at x = left and whose top is at y = 0 (+ ondaSize), started.
    Water* water(float width, float left = 0, float y = 0) {
        SceneObject* sizer = game.createObject("misura_acqua");
        auto* line = sizer->addComponent<engine::LineRenderer>();
        line->setPositions({{left, y, 0}, {left + width, y, 0}});
        line->setWidth(0, 0);
        SceneObject* column = game.createTemplate("colonna_acqua");
        column->addComponent<engine::MeshFilter>();
        column->addComponent<engine::MeshRenderer>();
        SceneObject* o = game.createObject("acqua");
        o->setPosition({left, y, 0});
        auto* w = o->addComponent<Water>();
        w->sizeWater = sizer;
        w->watermesh = column;
        game.step(kStep);
        return w;
    }
};

}  // namespace watertest
