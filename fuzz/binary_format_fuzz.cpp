// Any input either loads or fails with BinaryFormatError; what loads writes
// back to a stream that loads to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/binary_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::BinaryRecord record;
    try {
        record = engine::readBinaryRecord(std::span<const std::uint8_t>(data, size));
    } catch (const engine::BinaryFormatError&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = engine::writeBinaryRecord(record, "Fuzz, Version=1.0.0.0");
    const engine::BinaryRecord again = engine::readBinaryRecord(written);  // must not throw
    if (engine::writeBinaryRecord(again, "Fuzz, Version=1.0.0.0") != written) std::abort();

    // The getters on every member name: values or BinaryFormatError, nothing else.
    for (const engine::BinaryMember& m : record.members) {
        try { (void)record.getInt(m.name); } catch (const engine::BinaryFormatError&) {}
        try { (void)record.getString(m.name); } catch (const engine::BinaryFormatError&) {}
        try { (void)record.getStringList(m.name); } catch (const engine::BinaryFormatError&) {}
    }
    return 0;
}
