#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

// On the scorpion king's animated model: the clips' events fire the boss's
// shots, each from the muzzle named after the clip that is playing. Every
// shot is a plain copy, never a pooled one.
class KingScorpionAnimController : public engine::Component {
public:
    // Muzzles: a muzzle's lower-case name contains the lower-case name of the
    // clip that fires from it; second and third muzzles begin with "2" or "3".
    std::vector<engine::Ref<engine::SceneObject>> listaPosizioniColpi;
    std::vector<engine::Ref<engine::SceneObject>> snd_lista_colpi_preload_sound;
    // The boss: its brain and its Animazione3d tell the clip that plays.
    engine::Ref<engine::SceneObject> enemyCorrente;

    static constexpr float kMuzzleEffectZ = -7;

    void start() override;

    // ---- animation-event entry points (a shot-definition object each)
    void sparaColpoStandard(const engine::Ref<engine::SceneObject>& colpoDaSaparare);
    void sparaColpoStandard_Pos2(const engine::Ref<engine::SceneObject>& colpoDaSaparare);
    void sparaColpoStandard_Pos3(const engine::Ref<engine::SceneObject>& colpoDaSaparare);
    void colpoSpecialLSR(const engine::Ref<engine::SceneObject>& colpoDaSaparare);

    void preloadSoundAllColpi();
    void playSonoroInBaseAlColpo(const engine::Ref<engine::SceneObject>& colpo);
    // The first muzzle, in list order, whose lower-case name contains the lower-case clip name.
    engine::SceneObject* getPosizioneColpoCorrente(const std::string& nomeAnimazione) const;
    // The same among the muzzles whose lower-case name begins with firstChar.
    engine::SceneObject* getPosizioneColpoCorrenteBySelector(const std::string& nomeAnimazione, char firstChar) const;
    // Hands a multi-shot copy its firer and aims it again by the boss's facing.
    bool isMultipleFire(engine::SceneObject& bullet, engine::Vector3 direction);

private:
    int selColpo2 = 0;  // advanced by the second-muzzle event; nothing reads it
    // firstChar 0: the muzzle by clip name only.
    void fireStandard(const engine::Ref<engine::SceneObject>& colpoDaSaparare, char firstChar);
    // The boss's playing clip; false (and an error) when the boss lacks its brain or controller.
    bool currentClip(std::string& clip) const;
};
