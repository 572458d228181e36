/*
 * Passes its own disabling on to the rope control, unless `rope` was cleared.
 */
#include "world/MyRopeAttachGuard.h"

#include "world/MyRopeControl.h"

void MyRopeAttachGuard::onDisable() {
    if (MyRopeControl* r = rope.get()) r->lasciaCatenaCheVaVia();
}

ENGINE_REGISTER_COMPONENT(MyRopeAttachGuard, r) { r.field("rope", &MyRopeAttachGuard::rope); }
