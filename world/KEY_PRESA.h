#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class CharacterMove;

// A key piece the hero collects by touch, or (isScriptControl) a lock that
// removes what it guards once he holds the whole key. The hero's key slot
// shows what was touched last.
class KEY_PRESA : public engine::Component {
public:
    static inline const std::string kKeyEmpty = "empty";

    bool isChiaveTotalePresa = false;  // this piece completed the set
    bool isScriptControl = false;      // a lock (scene)
    engine::Ref<engine::SceneObject> trasparente;  // its sprite is the empty slot (scene)
    std::vector<engine::Ref<engine::SceneObject>> oggettiDaDistruggere;  // what the lock removes (scene)
    engine::Ref<CharacterMove> player;
    engine::Ref<engine::SceneObject> chiaveCorrente;  // its name is this piece's name (scene)
    engine::Ref<engine::SceneObject> key_total;       // the whole key (scene)
    // The pieces of the set; "empty" marks a free slot. (scene)
    std::string key_1 = kKeyEmpty;
    std::string key_2 = kKeyEmpty;
    std::string key_3 = kKeyEmpty;

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

    void apri();
    void verificaChiaveTotalePresa();
    // The pieces the set needs: its names other than "empty".
    int pezziNecessari() const;
};
