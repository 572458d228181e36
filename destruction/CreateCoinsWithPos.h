#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

// A breakable holder of coins (a crate): when broken it makes a coin at each
// marker, once, and shatters a fragment copy of its picture.
class CreateCoinsWithPos : public engine::Component {
public:
    static constexpr const char* kCoinWhite = "CoinsYellow";
    static constexpr const char* kCoinBlue = "CoinARGENTO";
    static constexpr const char* kCoinRed = "CoinPLATINO";

    engine::Ref<engine::SceneObject> expYellow;    // extra burst, optional (scene)
    bool isAutoExplosion = false;                  // breaks on contact (scene)
    engine::Ref<engine::SceneObject> exploderObj;  // fragment template, optional (scene)
    std::vector<engine::Ref<engine::SceneObject>> listaPosizioni;  // coin markers (scene)
    std::string sonoroAnimazioneDeath;                             // break sound, optional (scene)

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void istanziaMoneteAfterCassaDistrutta();
    void InstanceCoins(engine::SceneObject* posizione);
    void azionaExploder();
    void playSonoroCassaExploder();

private:
    engine::Ref<engine::SceneObject> explosionExploder, explosionExploder2, fakeCassa;
    bool isCoinsCreate = false;
};
