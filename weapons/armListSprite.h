#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/texture.h"

// The weapon pictures by weapon id: the weapon-button pictures and the
// ammunition icons, loaded from the resource folders once, at the first
// getInstance, and kept for the whole run.
class armListSprite {
public:
    struct Sprite2Name {
        int nome = 0;                                        // weapon id
        std::shared_ptr<engine::Sprite> sprite_Corrispettivo;  // null when the resource is absent
    };

    std::vector<Sprite2Name> listaButtonSprite;
    std::vector<Sprite2Name> listaBulletSpriteMenu;

    inline static const std::string _uzi = "uzi_sprite";
    inline static const std::string _uzi_bullet = "uzi";
    inline static const std::string _pistol_laser = "pistol laser";
    inline static const std::string _pistol_laser_bullet = "pistol laser";
    inline static const std::string _mahcine_gun_laser = "mahcine gun laser";
    inline static const std::string _mahcine_gun_laser_bullet = "mahcine gun laser";
    inline static const std::string _pistol_dark = "pistol dark";
    inline static const std::string _pistol_dark_bullet = "pistol dark";
    inline static const std::string _pistol_explosion = "pistol explosion";
    inline static const std::string _pistol_explosion_bullet = "pistol explosion";
    inline static const std::string _launcher_granade = "launcher granade";
    inline static const std::string _launcher_granade_bullet = "pistol red laser";
    inline static const std::string _machine_gun_331 = "machine gun laser 331";
    inline static const std::string _machine_gun_331_bullet = "machine gun 331";
    inline static const std::string _pistol_granade = "pistol granade";
    inline static const std::string _pistol_granade_bullet = "pistol granade";
    inline static const std::string _rifle_demolition = "rifle demolition";
    inline static const std::string _rifle_demolition_bullet = "rifle demolition";
    inline static const std::string _rifle_laser = "rifle laser";
    inline static const std::string _rifle_laser_bullet = "rifle laser";
    inline static const std::string _super_rifle_laser = "super rifle laser";
    inline static const std::string _super_rifle_laser_bullet = "super rifle laser";
    inline static const std::string _bazooka = "bazooka";
    inline static const std::string _bazooka_bullet = "bazooka";
    inline static const std::string _rifle_double_laser = "rifle double laser";
    inline static const std::string _rifle_double_laser_bullet = "rifle double laser";
    inline static const std::string arma_tipo_great_sword = "great_sword_sprite";
    inline static const std::string arma_tipo_axe_normal = "axe_normal_sprite";
    inline static const std::string arma_tipo_hammer_magic = "hammer_magic_sprite";
    inline static const std::string arma_tipo_sword_dragon = "sword_dragon_sprite";
    inline static const std::string arma_tipo_samurai_sword = "samurai_sword_sprite";
    inline static const std::string arma_tipo_electric_sword_blue = "electric_sword_blue_sprite";
    inline static const std::string arma_tipo_electric_sword_red = "electric_sword_red_sprite";
    inline static const std::string arma_tipo_electric_axe_red = "electric_axe_red_sprite";
    inline static const std::string arma_tipo_electric_axe_green = "electric_axe_green_sprite";

    // Fills both tables on first use.
    static armListSprite* getInstance();

    // Weapon-button pictures: the first six, then aggiunteArmi for the rest.
    void caricaSprite();
    void aggiunteArmi(std::vector<Sprite2Name>& listaButtonSprite);
    // Ammunition icons: the first four, then aggiunteBullet for the rest.
    void caricaSpriteBullet();
    void aggiunteBullet(std::vector<Sprite2Name>& listaButtonSprite);

    // The picture of the first entry with that id (null when its resource
    // was absent); the fallback picture only when no entry has the id.
    std::shared_ptr<engine::Sprite> getSpriteByNameInt(int nameArmaInt) const;
    std::shared_ptr<engine::Sprite> getSpriteBulletByNameInt(int nameArmaInt) const;

private:
    armListSprite() = default;
    inline static armListSprite* instance = nullptr;
};
