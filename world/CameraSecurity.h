#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A security-camera display over a section's guards: shows, as one digit,
// how many listed enemies still exist, and switches its green camera on when
// none is left. Recounts 0.1 s after it starts and after each request.
class CameraSecurity : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> listaNemici;  // editor
    bool isOkPuoiPassare = false;                               // editor, unused
    float minimalGreen = 0;                                     // editor, unused
    int numberEnemy = 0;                                        // editor
    engine::Ref<engine::SceneObject> cameraGreen;               // editor
    engine::Ref<engine::SceneObject> sprite_number_0, sprite_number_1, sprite_number_2, sprite_number_3,
        sprite_number_4, sprite_number_5, sprite_number_6, sprite_number_7, sprite_number_8, sprite_number_9;

    void start() override;

    // Asks for a recount 0.1 s from now (a dying guard calls it).
    void contaNumeroNemici();
    void invcaConta();
    void settaNumbero(int numberStart);
    void decrementaNumberCamera();
};
