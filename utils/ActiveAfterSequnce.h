#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// Shows the objects of sceneList one after another, object i delayList[i]
// seconds after the one before (object 0 after the start). Objects 0 and 1
// are hidden just before object 2 shows, objects 0 to 3 destroyed just
// before object 4 shows. It runs once; steps that need an object the list
// does not hold skip that object.
class ActiveAfterSequnce : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> sceneList;
    std::vector<float> delayList;
    // Index of the next object to show.
    int countNumeroScenaCorrente = 0;

    void start() override;
    void startSequenzaScene();
    void eseguiScenaCorrente();

private:
    engine::SceneObject* scena(int i) const;
};
