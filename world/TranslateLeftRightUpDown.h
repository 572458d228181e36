#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

// A translating platform: it rests until started, then after delay_start
// slides one leg in its direction (along its own axes) and stops, ready to go
// the other way at its next start. Every leg's end is measured from the rest
// position.
class TranslateLeftRightUpDown : public engine::Component {
public:
    static constexpr int move_left = 1, move_up = 2, move_right = 3, move_down = 4;

    int case_move = 1;  // direction of the next leg; other values never move (scene)
    float spostamento = 200;  // leg length in world units (scene)
    std::vector<float> listaScostamenti;  // optional leg lengths used in turn (scene)
    float speed = 2;  // world units per second (scene)
    float delay_start = 0;  // seconds from a start to the motion (scene)
    float initialPositionX = 0, initialPositionY = 0;  // the rest position, taken at creation
    bool stopLeft = true, stopUp = true, stopDown = true, stopRight = true;
    float scostamento = 0;  // rest-based coordinate where the current leg ends
    int counterSpostamentiPositivi = 0;

    void awake() override;
    void fixedUpdate() override;

    void startTransalte();
    void startLeft() { stopLeft = false; }
    void startUp() { stopUp = false; }
    void startRight() { stopRight = false; }
    void startDow() { stopDown = false; }
    void reverse();
    void reverseMultiple();
    void calcolaScostamentoAddizionale(bool isX, float spostamentoADDMin);
    void calcolaScostamentoDifferenziale(bool isX, float spostamentoADDMin);

    // How far along its own axis (right for x, up for y) the platform stands
    // from rest, added to the rest coordinate: the world coordinate for an
    // unturned platform.
    float travelledCoordinate(bool isX) const;

private:
    engine::Vector3 rest_;
    void advanceList(bool additive);
};
