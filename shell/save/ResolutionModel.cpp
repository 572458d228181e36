#include "shell/save/ResolutionModel.h"

namespace {

constexpr const char* className = "ResolutionModel";

template <class Self, class Visit>
void eachMember(Self& s, Visit&& visit) {
    visit("resolution_width", s.resolution_width);
    visit("resolution_height", s.resolution_height);
}

}  // namespace

engine::BinaryRecord ResolutionModel::toBinaryRecord() const {
    engine::BinaryRecord r(className);
    eachMember(*this, engine::BinaryMemberWriter{r});
    return r;
}

ResolutionModel ResolutionModel::fromBinaryRecord(const engine::BinaryRecord& record) {
    record.requireClass(className);
    ResolutionModel m;
    eachMember(m, engine::BinaryMemberReader{record});
    return m;
}
