#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object_ref.h"

class Animazione3d;
class z_enemyFollowPlayer;

// Sits on a walking enemy's visible mesh. While the enemy stands outside its
// own patrol range it turns walk requests into the idle clip, and it switches
// a walking enemy to idle when the mesh comes into view.
class OnMeshVisibleRender : public engine::Component {
public:
    engine::Ref<engine::SceneObject> efp;
    engine::Ref<Animazione3d> anim3d;
    engine::Ref<z_enemyFollowPlayer> enemyFollow;
    std::string idle_name_anim;
    std::vector<std::string> lista_nomiAnimAttacco_lower;
    std::string walk_anim_lower;
    bool isFirstLaunc = true;

    void awake() override;
    void start() override { configura(); }
    void onBecameVisible() override { verifica_se_idle_mode(); }

    void configura();
    // True when the walk request was turned into the idle clip.
    bool verifica_se_idle_mode(const std::string& nameAnim);
    bool verifica_se_idle_mode();
    // The argument is not consulted.
    bool is_nonE_InAttacco(const std::string& nomeAnimazione) const;

private:
    bool enemyOutsideItsRange() const;
    void playIdle();
};
