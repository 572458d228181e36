/*
 * Converts a weapon record to and from its JSON save text. Both directions walk the same field
 * list, eachStoredField, so a key is spelled once and the writer and reader cannot drift apart.
 * The picture itself is not stored, only its resource path, from which getSprite looks it up on
 * request.
 */
#include "weapons/armModel.h"

#include <cstdint>
#include <vector>

#include "engine/json_record.h"
#include "utils/zStaticUtils.h"

namespace {

// Field visitor shared by the writer and the reader, so the member order and
// names exist once. The order is the save format's.
template <class Record, class Visit>
void eachStoredField(Record& m, Visit&& v) {
    // The record type is deduced, const when saving and mutable when loading, so these lines serve
    // both. Renaming a key or moving a line changes the save format.
    v("count_super_colpo_spada", m.count_super_colpo_spada);
    v("laser_time", m.laser_time);
    v("isColpoSpecialeON", m.isColpoSpecialeON);
    v("powerBullet_magic", m.powerBullet_magic);
    v("xBulletReloaded", m.xBulletReloaded);
    v("bullet_current_visualizzation", m.bullet_current_visualizzation);
    v("bullet_price", m.bullet_price);
    v("video_corrispettivi_colpi", m.video_corrispettivi_colpi);
    v("minChapter", m.minChapter);
    v("isComprata", m.isComprata);
    // Storing the slot number is what lets armSelect::loadStatus put the weapon back into its slot
    // after a load.
    v("selected_arm", m.selected_arm);
    v("nome_arma_menu", m.nome_arma_menu);
    v("bulletReloaded", m.bulletReloaded);
    v("name1", m.name1);
    v("maxCountFire", m.maxCountFire);
    v("power_bullet", m.power_bullet);
    v("power_shield", m.power_shield);
    v("video_monete_corrispettive", m.video_monete_corrispettive);
    v("video_current_visualizzazioni", m.video_current_visualizzazioni);
    v("spriteName", m.spriteName);
    v("name_sound_super_2", m.name_sound_super_2);
    v("name_sound_super", m.name_sound_super);
    v("name_sound_sword_super", m.name_sound_sword_super);
    v("name_sound", m.name_sound);
    v("name_sound2", m.name_sound2);
    v("name_sound3", m.name_sound3);
    v("name_sound_explosion", m.name_sound_explosion);
    v("name_sound_explosion2", m.name_sound_explosion2);
    v("price", m.price);
}

}  // namespace

std::string armModel::SaveToString() const {
    engine::JsonObjectText text(1024);  // a weapon's text is about 700 bytes
    // The generic lambda accepts the differing field types (int, bool, string and coin array) and
    // leaves their formatting to member.
    eachStoredField(*this, [&text](const char* key, const auto& field) { text.member(key, field); });
    return text.take();
}

std::shared_ptr<armModel> armModel::loadFromString(std::string_view modello) {
    // The reader is itself the visitor: it is called with each key and the field to fill.
    return engine::readJsonRecord<armModel>(modello,
        [](auto& m, engine::JsonFieldReader& r) { eachStoredField(m, r); });
}

std::shared_ptr<engine::Sprite> armModel::getSprite() const { return zStaticUtils::getSpriteFromName(spriteName); }
