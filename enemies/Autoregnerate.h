#pragma once

#include <cstddef>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A boss's minion spawner: a wave of one minion per spawn point, each given a
// patrol range around its spawn and a speed, and a slow check that spawns a
// new wave once all are dead, for as long as the boss exists. The boss
// barrier and the boss's damage component ask it whether any minion lives.
class Autoregnerate : public engine::Component {
public:
    static constexpr const char* kLanciaCall = "lanciaControlli";
    static constexpr const char* kInitCall = "iniziliazzaControlli";
    static constexpr const char* kCheckCall = "checkEnemyEmptyAndCreate";

    // While it exists the cycle goes on; once it is gone the next check ends it. (scene)
    engine::Ref<engine::SceneObject> boss;
    // Half-width of each minion's patrol range around its spawn x.
    float offsetDistance = 10;
    // Seconds of every step of the cycle.
    float tempoDiRiparenzaCreazione = 10;
    // Walking speed per spawn point; a point without one keeps the template's. (scene)
    std::vector<float> listaSpeedNemici;
    // Minion templates (a wrapper whose first child is the enemy); only entry 0
    // is spawned. None: the minions count as dead. (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaNemici;
    std::vector<engine::Ref<engine::SceneObject>> listaPosizioni;  // spawn points (scene)
    // The wrappers of the current wave; a wrapper whose first child is gone holds a dead minion.
    std::vector<engine::Ref<engine::SceneObject>> listaNemiciIstanziati;

    // A wave when none is alive, then the check timer.
    void lanciaControlli();
    // True when there are no templates or no minion of the current wave is alive (also before any wave).
    bool isEnemyDistrutti() const;
    // The same test; when all are dead it also empties the wave's list.
    bool isAllEnemyDestroy();
    void settaDistanzaDaPercorrere(const engine::Ref<engine::SceneObject>& go, float offset, float speed);
    void iniziliazzaControlli();
    void checkEnemyEmptyAndCreate();
    void popolaNemici();

private:
    float speedFor(std::size_t i, engine::SceneObject& copy) const;
};
