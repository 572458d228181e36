// Parsing never throws; what parses dumps to a text that parses to the same dump.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json_record.h"

// Runs two checks on one input: its first bytes become a float for the writer, then the whole
// input goes to the parser, so nothing is used up in between.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shorter inputs skip the float; an empty one still reaches the parser.
    if (size >= sizeof(float)) {
        float f;
        // Copying bytes admits any bit pattern, NaN and infinity included.
        std::memcpy(&f, data, sizeof f);
        engine::Json j;
        j["f"] = engine::jsonFloat(f);
        (void)engine::jsonDump(j);
    }

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = engine::parseJsonRecord(text);
    if (!record) return 0;
    const std::string dumped = engine::jsonDump(*record);
    auto again = engine::parseJsonRecord(dumped);
    // The abort is what makes the fuzzer record a failure; returning would pass.
    if (!again || engine::jsonDump(*again) != dumped) std::abort();

    for (const auto& [key, value] : record->items()) {
        (void)value;
        std::int32_t i = 0;
        float f = 0;
        bool b = false;
        std::string s;
        std::vector<std::int32_t> v;
        // One key is read as five types, so reads also meet values of another type.
        engine::jsonRead(*record, key, i);
        engine::jsonRead(*record, key, f);
        engine::jsonRead(*record, key, b);
        engine::jsonRead(*record, key, s);
        engine::jsonRead(*record, key, v);
        if (const engine::Json* inner = engine::jsonFind(*record, key)) engine::jsonRead(*inner, "x", f);
    }
    return 0;
}
