// A boss's "creazione" clips: minions in two alternating rounds.
#include "enemies/Animazione3d.h"
#include "enemies/z_enemyFollowPlayer.h"
#include "engine/scene_object.h"
#include "utils/zStaticUtils.h"

namespace {

// Minions are created while this many or fewer earlier ones are alive.
constexpr std::size_t kMaxMinionsAliveForARound = 3;
// A minion patrols this far either side of where it is placed.
constexpr float kMinionRange = 25;

}  // namespace

void Animazione3d::isCreazioneNemiciAlternata() {
    if (counterStopCreazione >= 1)
        creazioneEffettuata = creazioneEffettuata + 1 == counterStopCreazione ? 0 : creazioneEffettuata + 1;
    if (isBoss && creazioneEffettuata == 0) {
        if (listaPosizioneNemici.empty()) return;
        if (!listaNemiciAttivi.empty()) {
            std::vector<engine::Ref<engine::SceneObject>> alive;
            for (const auto& m : listaNemiciAttivi)
                if (m) alive.push_back(m);
            if (!alive.empty()) listaNemiciAttivi = alive;
            if (alive.size() > kMaxMinionsAliveForARound) return;
        }
        // Both rounds ask the first list; the second round then creates from the second list.
        if (!listaNemici.empty()) createRound(contantoreListaNemiciCreati == 0 ? listaNemici : listaNemici2);
    }
    contantoreListaNemiciCreati = contantoreListaNemiciCreati == 0 ? 1 : 0;
}

void Animazione3d::createRound(const std::vector<engine::Ref<engine::SceneObject>>& templates) {
    for (std::size_t i = 0; i < templates.size(); ++i) {
        engine::SceneObject* t = templates[i].get();
        if (!t || i >= listaPosizioneNemici.size()) continue;
        engine::SceneObject* copy = engine::SceneObject::instantiate(*t);
        engine::SceneObject* minion = zStaticUtils::getFirstChild(copy);
        if (!minion) continue;
        if (engine::SceneObject* at = listaPosizioneNemici[i].get()) minion->setPosition(at->position());
        const float x = minion->position().x;
        if (auto* brain = minion->getComponent<z_enemyFollowPlayer>()) {
            brain->settaMin(x - kMinionRange);
            brain->settaMax(x + kMinionRange);
        }
        listaNemiciAttivi.emplace_back(minion);
        if (engine::SceneObject* fx = expCreazioneNemico.get())
            engine::SceneObject::instantiate(*fx, minion->position(), fx->rotation());
    }
}
