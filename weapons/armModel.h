#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Sprite;
}

// One weapon: identity, shop data, ammunition, damage, slot, picture and
// sound names. The catalogue owns the records; the equipped-weapon state
// points at the same objects, so spending ammunition changes the record.
//
// Stored as one JSON text inside the main save file. The member order of
// that text is the declaration order below and is part of the file format.
// Strings the builder leaves unset are empty, and are written as "".
class armModel {
public:
    using Coins = std::array<int, 3>;  // white, blue, red

    int count_super_colpo_spada = -1;
    int laser_time = -1;  // -1: the enemy's default
    bool isColpoSpecialeON = false;
    int powerBullet_magic = 0;
    int xBulletReloaded = 0;
    int bullet_current_visualizzation = 0;
    Coins bullet_price{0, 0, 0};
    int video_corrispettivi_colpi = 0;
    int minChapter = 0;
    bool isComprata = false;

    // Values of selected_arm; not stored.
    static constexpr int selected_arm1Fire = 1;
    static constexpr int selected_arm2Fire = 2;
    static constexpr int selected_armSpada = 3;
    static constexpr int selected_notSelected = -1;

    int selected_arm = -1;
    std::string nome_arma_menu;
    int bulletReloaded = -1;  // -1: the weapon does not count its bullets
    int name1 = 0;
    int maxCountFire = -1;
    int power_bullet = 0;
    int power_shield = 0;
    int video_monete_corrispettive = 0;
    int video_current_visualizzazioni = 0;
    std::string spriteName;
    std::string name_sound_super_2;
    std::string name_sound_super;
    std::string name_sound_sword_super;
    std::string name_sound;
    std::string name_sound2;
    std::string name_sound3;
    std::string name_sound_explosion;
    std::string name_sound_explosion2;
    Coins price{0, 0, 0};

    // Compact JSON text of the 29 stored members in declaration order.
    std::string SaveToString() const;
    // A new record from a JSON text; null for an empty or unreadable text.
    // Never throws.
    static std::shared_ptr<armModel> loadFromString(std::string_view modello);

    // The picture at the resource path spriteName, or null.
    std::shared_ptr<engine::Sprite> getSprite() const;

    bool operator==(const armModel&) const = default;

    // Properties: read with no argument, write with one.
    int Count_super_colpo_spada() const { return count_super_colpo_spada; }
    void Count_super_colpo_spada(int v) { count_super_colpo_spada = v; }
    int Laser_time() const { return laser_time; }
    void Laser_time(int v) { laser_time = v; }
    bool IsColpoSpecialeON() const { return isColpoSpecialeON; }
    void IsColpoSpecialeON(bool v) { isColpoSpecialeON = v; }
    int PowerBullet_magic() const { return powerBullet_magic; }
    void PowerBullet_magic(int v) { powerBullet_magic = v; }
    int XBulletReloaded() const { return xBulletReloaded; }
    void XBulletReloaded(int v) { xBulletReloaded = v; }
    int Bullet_current_visualizzation() const { return bullet_current_visualizzation; }
    void Bullet_current_visualizzation(int v) { bullet_current_visualizzation = v; }
    const Coins& Bullet_price() const { return bullet_price; }
    void Bullet_price(const Coins& v) { bullet_price = v; }
    int Video_corrispettivi_colpi() const { return video_corrispettivi_colpi; }
    void Video_corrispettivi_colpi(int v) { video_corrispettivi_colpi = v; }
    int MinChapter() const { return minChapter; }
    void MinChapter(int v) { minChapter = v; }
    bool IsComprata() const { return isComprata; }
    void IsComprata(bool v) { isComprata = v; }
    int Selected_arm() const { return selected_arm; }
    void Selected_arm(int v) { selected_arm = v; }
    const std::string& Nome_arma_menu() const { return nome_arma_menu; }
    void Nome_arma_menu(std::string v) { nome_arma_menu = std::move(v); }
    int BulletReloaded() const { return bulletReloaded; }
    void BulletReloaded(int v) { bulletReloaded = v; }
    int Name1() const { return name1; }
    void Name1(int v) { name1 = v; }
    int MaxCountFire() const { return maxCountFire; }
    void MaxCountFire(int v) { maxCountFire = v; }
    int Power_bullet() const { return power_bullet; }
    void Power_bullet(int v) { power_bullet = v; }
    int Power_shield() const { return power_shield; }
    void Power_shield(int v) { power_shield = v; }
    int Video_monete_corrispettive() const { return video_monete_corrispettive; }
    void Video_monete_corrispettive(int v) { video_monete_corrispettive = v; }
    int Video_current_visualizzazioni() const { return video_current_visualizzazioni; }
    void Video_current_visualizzazioni(int v) { video_current_visualizzazioni = v; }
    const std::string& SpriteName() const { return spriteName; }
    void SpriteName(std::string v) { spriteName = std::move(v); }
    const std::string& Name_sound_super_2() const { return name_sound_super_2; }
    void Name_sound_super_2(std::string v) { name_sound_super_2 = std::move(v); }
    const std::string& Name_sound_super() const { return name_sound_super; }
    void Name_sound_super(std::string v) { name_sound_super = std::move(v); }
    const std::string& Name_sound_sword_super() const { return name_sound_sword_super; }
    void Name_sound_sword_super(std::string v) { name_sound_sword_super = std::move(v); }
    const std::string& Name_sound() const { return name_sound; }
    void Name_sound(std::string v) { name_sound = std::move(v); }
    const std::string& Name_sound2() const { return name_sound2; }
    void Name_sound2(std::string v) { name_sound2 = std::move(v); }
    const std::string& Name_sound3() const { return name_sound3; }
    void Name_sound3(std::string v) { name_sound3 = std::move(v); }
    const std::string& Name_sound_explosion() const { return name_sound_explosion; }
    void Name_sound_explosion(std::string v) { name_sound_explosion = std::move(v); }
    const std::string& Name_sound_explosion2() const { return name_sound_explosion2; }
    void Name_sound_explosion2(std::string v) { name_sound_explosion2 = std::move(v); }
    const Coins& Price() const { return price; }
};
