/*
 * Turns a level row into JSON text and back, and derives its star flags from its points. Both
 * directions walk one field list, so a member left out of it is neither saved nor restored.
 */
#include "shell/LevelModel.h"

#include <cstdint>

#include "engine/json_record.h"

namespace {

// One list of the stored members, shared by the writer and the reader, in the
// save format's order.
template <class Record, class Visit>
void eachStoredField(Record& m, Visit&& v) {
    // The key strings belong to the save format: after a rename, a value saved under the old key
    // is no longer found and the member keeps its default.
    v("complete", m.complete);
    v("levelNameScene", m.levelNameScene);
    v("poinUserLevel", m.poinUserLevel);
    v("maxPointUserInThisLevel", m.maxPointUserInThisLevel);
    v("level_number", m.level_number);
    v("level_max_point", m.level_max_point);
    v("star1", m.star1);
    v("star2", m.star2);
    v("star3", m.star3);
    v("star1Check", m.star1Check);
    v("star2Check", m.star2Check);
    v("star3Check", m.star3Check);
    v("bonusStar1", m.bonusStar1);
    v("isBonusStar1", m.isBonusStar1);
    v("bonusStar2", m.bonusStar2);
    v("isBonusStar2", m.isBonusStar2);
    v("bonusStar3", m.bonusStar3);
    v("isBonusStar3", m.isBonusStar3);
}

}  // namespace

std::string LevelModel::SaveToString() const {
    engine::JsonObjectText text(512);  // a level's text is about 330 bytes
    eachStoredField(*this, [&text](const char* key, const auto& field) { text.member(key, field); });
    return text.take();
}

std::shared_ptr<LevelModel> LevelModel::loadFromString(std::string_view modello) {
    return engine::readJsonRecord<LevelModel>(modello,
        [](auto& m, engine::JsonFieldReader& r) { eachStoredField(m, r); });
}

void LevelModel::setStar() {
    const int u = poinUserLevel;
    const int t = maxPointUserInThisLevel;
    // Integer division rounds down before the doubling: a maximum of 100 gives 33 and 66, so 40
    // points earn one star, 70 two and 100 three.
    const int third = t / 3;
    const int twoThirds = 2 * third;
    // Cleared first, so a locked level keeps no star from an earlier call.
    star1 = star2 = star3 = false;
    if (!complete) return;
    if (u >= t) {
        star1 = star2 = star3 = true;
    } else if (twoThirds < u) {
        star1 = star2 = true;
    } else if (third < u && u < twoThirds) {
        star1 = true;
    }
}
