#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A multi-shot effect: its bullet and explosion templates.
class MultiEnemyBullet : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> l_bullet;
    std::vector<engine::Ref<engine::SceneObject>> l_exp;
};
