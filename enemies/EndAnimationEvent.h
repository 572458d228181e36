#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class EnemyFollowPlayer;
class z_enemyFollowPlayer;

// On a 3D enemy's animated model: its clips' events pause the enemy at a
// clip's start, send it back to its movement clip at the end, and play the
// roar, attack and hit sounds.
class EndAnimationEvent : public engine::Component {
public:
    bool isAnimazioneInCorso = false;  // never set
    // Its renderer must be visible for the attack and hit sounds.
    engine::Ref<engine::SceneObject> meshEnemy;
    std::string sonoroAnimazioneAttacco1;
    std::string sonoroAnimazioneAttacco2;
    std::string sonoroAnimazioneHit;
    bool isAudioColpito = false;  // not read
    std::vector<std::string> snd_listaRoarDaCaricare;
    std::vector<engine::Ref<engine::SceneObject>> snd_lista_colpi_sonoro;  // not read
    // The enemy: its Animazione3d and its z_enemyFollowPlayer or older EnemyFollowPlayer.
    engine::Ref<engine::SceneObject> eFP;
    engine::Ref<z_enemyFollowPlayer> enemtFollowPlayer;
    engine::Ref<EnemyFollowPlayer> enemyFollowSingle;

    void start() override;

    // ---- animation-event entry points
    void inizioAnimazione(const std::string& nomeAnimazione);
    void fineAnimazione(const std::string& nomeAnimazione);
    void startSonoroAnimazione();
    void startSonoroAnimazioneAttacco2();
    void startSonoroAnimazioneHIT();
    // Roars play off screen too.
    void startSonoroRoar(const std::string& nomeSonoro);
    void settaPreviousAnim();

    z_enemyFollowPlayer* getEFP();
    EnemyFollowPlayer* getEFP_Single();
    bool isVisibleByMesh() const;
    bool getIsAnimazioneInCorso() const { return isAnimazioneInCorso; }
    void preloadSonoroAnimazione();
    void preloadSoundDaCaricare();

private:
    void playIfVisible(const std::string& sound) const;
    // The brain's clip is its idle clip (false without a brain or controller).
    bool isIdlePlaying(z_enemyFollowPlayer& brain) const;
};
