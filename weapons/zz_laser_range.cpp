/*
 * Registers the marker's one field and one operation by name.
 */
#include "weapons/zz_laser_range.h"

ENGINE_REGISTER_COMPONENT(zz_laser_range, r) {
    r.field("laserRange", &zz_laser_range::laserRange);
    r.method("setLaserRange", &zz_laser_range::setLaserRange);
}
