#pragma once

#include <string>

// The movement clip a 3D enemy returns to after an attack.
struct AnimRif {
    std::string nome;
    float speed = 0;
};
