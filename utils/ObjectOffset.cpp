/*
 * Registers the three offsets as fields under their own names.
 */
#include "utils/ObjectOffset.h"

ENGINE_REGISTER_COMPONENT(ObjectOffset, r) {
    r.field("x_offset", &ObjectOffset::x_offset);
    r.field("y_offset", &ObjectOffset::y_offset);
    r.field("z_offset", &ObjectOffset::z_offset);
}
