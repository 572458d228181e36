#include "shell/save/ResolutionModel.h"

namespace {
constexpr const char* kResolutionModelClass = "ResolutionModel";
}

engine::BinaryRecord ResolutionModel::toBinaryRecord() const {
    engine::BinaryRecord r(kResolutionModelClass);
    r.addInt("resolution_width", resolution_width).addInt("resolution_height", resolution_height);
    return r;
}

ResolutionModel ResolutionModel::fromBinaryRecord(const engine::BinaryRecord& record) {
    if (record.className != kResolutionModelClass)
        throw engine::BinaryFormatError("the root record is a " + record.className + ", not a ResolutionModel");
    ResolutionModel m;
    m.resolution_width = record.getInt("resolution_width");
    m.resolution_height = record.getInt("resolution_height");
    return m;
}
