/*
 * Plays a timed slideshow in which two methods call each other through invoke. startSequenzaScene
 * clears old objects, and eseguiScenaCorrente shows the current one, advances the shared counter
 * and schedules the next step. With delays 1, 2 and 3, objects 0, 1 and 2 show at about 1, 3 and 6
 * seconds.
 */
#include "utils/ActiveAfterSequnce.h"

#include "engine/scene_object.h"

engine::SceneObject* ActiveAfterSequnce::scena(int i) const {
    if (i < 0 || i >= static_cast<int>(sceneList.size())) return nullptr;
    return sceneList[static_cast<std::size_t>(i)].get();
}

void ActiveAfterSequnce::start() { startSequenzaScene(); }

void ActiveAfterSequnce::startSequenzaScene() {
    const int c = countNumeroScenaCorrente;
    const int n = static_cast<int>(delayList.size());
    if (c == 2)
        for (int i : {1, 0})
            if (engine::SceneObject* o = scena(i)) o->setActive(false);
    if (c == 4)
        for (int i : {3, 2, 1, 0})
            if (engine::SceneObject* o = scena(i)) engine::SceneObject::destroy(o);
    // A counter preset above the number of delays stops here.
    if (n < c) return;
    if (c == 0) {
        // An empty delay list has nothing to show.
        if (n > 0) invoke("eseguiScenaCorrente", delayList[0]);
    } else {
        eseguiScenaCorrente();
    }
}

void ActiveAfterSequnce::eseguiScenaCorrente() {
    if (engine::SceneObject* o = scena(countNumeroScenaCorrente)) o->setActive(true);
    // Advanced before the next delay is read, so that delay belongs to the coming object; a
    // missing object still counts as a step.
    ++countNumeroScenaCorrente;
    const int n = static_cast<int>(delayList.size());
    if (countNumeroScenaCorrente < n)
        invoke("startSequenzaScene", delayList[static_cast<std::size_t>(countNumeroScenaCorrente)]);
}

ENGINE_REGISTER_COMPONENT(ActiveAfterSequnce, r) {
    r.field("sceneList", &ActiveAfterSequnce::sceneList);
    r.field("delayList", &ActiveAfterSequnce::delayList);
    r.field("countNumeroScenaCorrente", &ActiveAfterSequnce::countNumeroScenaCorrente);
    r.method("startSequenzaScene", &ActiveAfterSequnce::startSequenzaScene);
    r.method("eseguiScenaCorrente", &ActiveAfterSequnce::eseguiScenaCorrente);
}
