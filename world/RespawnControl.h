#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {
class SceneObject;
}
class CharacterMove;

// The level's respawn points "RespawnPoint1" to "RespawnPoint8", gathered on
// the scene object "RespawnControl" when the level starts. The death panel
// and the checkpoint restart ask it for the point to restart from: the
// nearest of those the hero has reached (the point's x not beyond his).
class RespawnControl : public engine::Component {
public:
    static constexpr int kPunti = 8;

    // The points in the order 1 to 8, missing ones as none: always eight
    // entries after start.
    std::vector<engine::Ref<engine::SceneObject>> listaObj;
    // The distances of the last query, aligned with listaObj; -1 marks a
    // point that does not count.
    std::vector<float> listaDistanze;
    // The checkpoint restart panel "PanelRestartPosition"; may be missing.
    engine::Ref<engine::SceneObject> panelRestartPosition;
    engine::Ref<CharacterMove> player;
    // The points, looked up by name at start; one set in the scene is kept.
    engine::Ref<engine::SceneObject> respawn1;
    engine::Ref<engine::SceneObject> respawn2;
    engine::Ref<engine::SceneObject> respawn3;
    engine::Ref<engine::SceneObject> respawn4;
    engine::Ref<engine::SceneObject> respawn5;
    engine::Ref<engine::SceneObject> respawn6;
    engine::Ref<engine::SceneObject> respawn7;
    engine::Ref<engine::SceneObject> respawn8;

    void start() override;

    // The panel and the eight points by name.
    void getPuntiDiRespawn();
    // Straight-line distance from the point to the hero; -1 for a missing
    // point or one still ahead of him (a hero level with it has reached it).
    float distanceFromPoint(const engine::SceneObject* posizioneRespawn) const;
    float distanceFromPoint(const engine::SceneObject* posizioneRespawn, engine::Vector3 heroAt) const;
    // The point to restart from, or none; refills listaDistanze.
    engine::SceneObject* getPosizionePiuVicina();
    // The same choice for a hero at that place (a dead hero's body is moved away).
    engine::SceneObject* getPosizionePiuVicina(engine::Vector3 heroAt);
    // Index of the smallest counting distance (the lower index of equals), or -1.
    int getPosizionePiuVicinaObj() const;
    // Shows the checkpoint restart panel when there is one; true in every case.
    bool isShowPanelRespawn();

private:
    // The eight point fields in order 1 to 8.
    std::vector<engine::Ref<engine::SceneObject>*> punti();
    engine::SceneObject* scegli(engine::Vector3 heroAt);
};
