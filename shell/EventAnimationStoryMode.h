#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

namespace engine {
class AudioClip;
}

// The story intro's scene driver ("fumetto1"): shows a story panel or a black
// frame by name and plays the intro's sounds and music, bound to the story
// animation's events or to buttons. Showing a panel marks the intro as seen,
// which makes the menu offer "Btn_Continue" from then on.
class EventAnimationStoryMode : public engine::Component {
public:
    inline static const std::string musicaFumetto = "musica_fumetto";
    // The intro music starts this long after it is asked for.
    static constexpr float kMusicDelay = 6.2f;

    engine::Ref<engine::SceneObject> blackFadeIn2;
    engine::Ref<engine::SceneObject> currentSceneBlack;
    std::vector<engine::Ref<engine::SceneObject>> listaScene;
    std::vector<engine::Ref<engine::SceneObject>> listaSceneBlack;
    std::shared_ptr<engine::AudioClip> sfx_musica;
    std::string nomeMusica;

    // Shows the panels named `scene`, hides the others and the last black frame.
    void startScene(const std::string& scene);
    void blackSceneFadeIn();
    void blackSceneFadeOut(const std::string& nameBlack);
    // "musica_fumetto" waits 6.2 s (startAfter); any other clip plays at once.
    void playSound(const std::string& nome);
    void startAfter();
    void caricaSonoro();
};
