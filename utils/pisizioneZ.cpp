/*
 * Resets the object's z on every fixed step and spawns at most one effect copy per enabling;
 * content can also call azionaSparo for a further copy.
 */
#include "utils/pisizioneZ.h"

void pisizioneZ::onEnable() { azionaSparo(); }

void pisizioneZ::fixedUpdate() {
    engine::SceneObject& self = object();
    const engine::Vector3 p = self.position();
    self.setPosition({p.x, p.y, fixedZ});
}

void pisizioneZ::azionaSparo() {
    engine::SceneObject* at = posRight.get();
    engine::SceneObject* original = fireRight.get();
    // isAzionaOk blocks only the copy; fixedUpdate goes on pinning z whatever its value.
    if (!at || !isAzionaOk || !original) return;
    engine::SceneObject* copy = engine::SceneObject::instantiate(*original);
    copy->setPosition(at->position());
}

ENGINE_REGISTER_COMPONENT(pisizioneZ, r) {
    r.field("isAzionaOk", &pisizioneZ::isAzionaOk);
    r.field("fixedZ", &pisizioneZ::fixedZ);
    r.field("fireRight", &pisizioneZ::fireRight);
    r.field("posRight", &pisizioneZ::posRight);
    r.method("azionaSparo", &pisizioneZ::azionaSparo);
}
