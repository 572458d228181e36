#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

// Makes a fresh crate, with a puff of smoke, delayCreation seconds after each request.
class CassaGenerator : public engine::Component {
public:
    engine::Ref<engine::SceneObject> fumoCassaCreazione;  // smoke template (scene)
    std::string baseUrlCassa = "Cassa";                   // (scene)
    std::string CassaGiusta = "CassaGiusta";              // (scene)
    engine::Ref<engine::SceneObject> posizioneCassa;      // the mark (scene)
    float delayCreation = 5;                              // seconds (scene)

    // One more crate per call; calls do not merge.
    void instanziaCassa();
    void CreazioneCassa();
};
