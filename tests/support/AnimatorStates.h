#pragma once
// Animation states made in code: one second long each, looping unless named
// among the ones that play once.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animator.h"

inline void addStates(engine::AnimatorController& c, const std::vector<std::string>& names,
                      const std::set<std::string>& once = {}) {
    for (const std::string& name : names) {
        engine::AnimatorState s;
        s.name = name;
        s.length = 1;
        s.loop = !once.contains(name);
        c.states.push_back(s);
    }
}

inline std::shared_ptr<engine::AnimatorController> controllerWithStates(const std::vector<std::string>& names,
                                                                        const std::set<std::string>& once = {}) {
    auto c = std::make_shared<engine::AnimatorController>();
    addStates(*c, names, once);
    return c;
}
