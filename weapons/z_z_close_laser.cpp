/*
 * Registers the marker's fields and operations under their names; it has no behaviour to run.
 */
#include "weapons/z_z_close_laser.h"

ENGINE_REGISTER_COMPONENT(z_z_close_laser, r) {
    r.field("objectScriptToCloseLaser", &z_z_close_laser::objectScriptToCloseLaser);
    r.field("autofireRpeat", &z_z_close_laser::autofireRpeat);
    r.method("laserFire", &z_z_close_laser::laserFire);
    r.method("laserOff", &z_z_close_laser::laserOff);
}
