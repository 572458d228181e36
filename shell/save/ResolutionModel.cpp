/*
 * Converts the chosen screen size to and from a binary record. Both directions run through
 * eachResolutionMember, so a member added there is written and read under the same name.
 */
#include "shell/save/ResolutionModel.h"

namespace {

constexpr const char* kResolutionModelClass = "ResolutionModel";

template <class Self, class Visit>
void eachResolutionMember(Self& s, Visit&& visit) {
    visit("resolution_width", s.resolution_width);
    visit("resolution_height", s.resolution_height);
}

}  // namespace

engine::BinaryRecord ResolutionModel::toBinaryRecord() const {
    engine::BinaryRecord r(kResolutionModelClass);
    eachResolutionMember(*this, engine::BinaryMemberWriter{r});
    return r;
}

ResolutionModel ResolutionModel::fromBinaryRecord(const engine::BinaryRecord& record) {
    record.requireClass(kResolutionModelClass);
    ResolutionModel m;
    eachResolutionMember(m, engine::BinaryMemberReader{record});
    return m;
}
