/*
 * Exposes only the four edge setters by name; the getters are left to C++ callers.
 */
#include "utils/TouchElement.h"

ENGINE_REGISTER_COMPONENT(TouchElement, r) {
    r.method("setLeft", &TouchElement::setLeft);
    r.method("setRight", &TouchElement::setRight);
    r.method("setUp", &TouchElement::setUp);
    r.method("setDown", &TouchElement::setDown);
}
