#pragma once

#include "engine/component.h"

// Content marker on the parent of block pieces; its removal call does nothing.
class woodsPadreDestroy : public engine::Component {
public:
    void destroyAllChild() {}
};
