#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// The swimming volume: the hero's 3D shape entering it starts swimming with a
// splash; leaving it ends swimming with an exit jump, a sound and an oxygen
// refill. A closed window of 0.08 s after each exit keeps the exit jump from
// being swallowed by the volume it leaves.
class WaterEnterExit : public engine::Component {
public:
    engine::Ref<CharacterMove> player;
    bool isEnterWater = false;  // not used
    // Picks the next exit sound.
    int counterUscite = 0;
    std::string sound_entrata_in_acqua = "snd_entrata_in_acqua";
    std::string sound_uscita_in_acqua = "snd_uscita_in_acqua";
    std::string sound_uscita_in_acqua_2 = "snd_uscita_in_acqua_2";
    // Cleared at every entry; nothing reads it.
    bool is_delayControlExit = true;
    // Set for 0.08 s after an exit: entry and stay are ignored.
    bool delay_exit = false;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void onTriggerExit2D(engine::Collider2D& other) override;

    void delayExit() { delay_exit = false; }
    // The swipe button hidden with auto-swipe on and a blade in hand, shown otherwise.
    void setVisibleButtonAutoswipe();
    void isEneable() {}

private:
    // The hero, when he may start swimming now.
    CharacterMove* heroAllowedIn(engine::Collider& other) const;
    void closeExitWindow();
    void playExitSound();
};
