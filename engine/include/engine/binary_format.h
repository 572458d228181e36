#pragma once
// The .NET remoting binary format (MS-NRBF) for plain records: a writer that
// lays bytes out as the platform's binary serialiser does, and a strict reader
// that loads files written by any build.
//
// A record is plain data: a class name and ordered members of four kinds
// (32-bit int, string, string array, nested record). The reader never creates
// anything by a class name found in the file; callers check `className`.
//
// Errors: the reader, the typed getters and (for sizes beyond the format) the
// writer throw BinaryFormatError, and nothing else on bad input.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class BinaryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The class the platform records for a generic list of strings.
inline constexpr std::string_view kStringListClassName =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

enum class BinaryMemberType { Int32, String, StringArray, Object };

// A string array; an absent entry is a null entry.
using BinaryStringArray = std::vector<std::optional<std::string>>;

struct BinaryRecord;

struct BinaryMember {
    std::string name;
    BinaryMemberType type = BinaryMemberType::Int32;

    // The value: only the field of `type` is used.
    std::int32_t intValue = 0;
    std::optional<std::string> stringValue;           // String; nullopt is null
    std::optional<BinaryStringArray> arrayValue;      // StringArray; nullopt is null
    std::shared_ptr<const BinaryRecord> objectValue;  // Object; empty is null

    // Object members: the declared class, recorded even when the value is null.
    std::string objectClassName;
    bool objectSystemClass = false;
};

struct BinaryRecord {
    std::string className;
    // A class of the platform's core library (no library record); otherwise the
    // class belongs to the library named when writing.
    bool systemClass = false;
    std::vector<BinaryMember> members;

    BinaryRecord() = default;
    explicit BinaryRecord(std::string className_, bool systemClass_ = false)
        : className(std::move(className_)), systemClass(systemClass_) {}

    // Builders: each appends one member, in call order.
    BinaryRecord& addInt(std::string name, std::int32_t value);
    BinaryRecord& addString(std::string name, std::optional<std::string> value);
    // A generic list of strings holding exactly `items` (capacity = count,
    // change counter 0), as the platform serialises `List<string>`.
    BinaryRecord& addStringList(std::string name, const std::vector<std::string>& items);

    // Throws BinaryFormatError unless the record is of that class: readers
    // check the root's class before reading any member.
    void requireClass(std::string_view name) const;

    // The first member of that name, or nullptr.
    const BinaryMember* findMember(std::string_view name) const;

    // Typed getters: throw BinaryFormatError when the member is missing or of
    // another type.
    std::int32_t getInt(std::string_view name) const;
    std::optional<std::string> getString(std::string_view name) const;  // null -> nullopt
    // A generic list of strings: its first `_size` items; nullopt for a null list.
    // Throws as well when the list's own members are missing or inconsistent.
    std::optional<BinaryStringArray> getStringList(std::string_view name) const;
};

// Member visitors for records that list their members once and walk that
// list both ways: visit(name, field) for int and string fields.
struct BinaryMemberWriter {
    BinaryRecord& record;
    void operator()(std::string name, std::int32_t value) const { record.addInt(std::move(name), value); }
    void operator()(std::string name, const std::optional<std::string>& value) const {
        record.addString(std::move(name), value);
    }
};

// Throws as the typed getters do.
struct BinaryMemberReader {
    const BinaryRecord& record;
    void operator()(std::string_view name, std::int32_t& field) const { field = record.getInt(name); }
    void operator()(std::string_view name, std::optional<std::string>& field) const { field = record.getString(name); }
};

// The whole stream: header, library, root (object id 1) and the objects it
// references, in the serialiser's order, then the end record. Every class not
// marked as a system class is recorded as belonging to `libraryName`.
// Equal strings are written once and referenced afterwards.
std::vector<std::uint8_t> writeBinaryRecord(const BinaryRecord& root, std::string_view libraryName);

// Reads one stream whose root is a class record. Accepts any library name and
// object ids, references in place of inline strings and nested records;
// rejects record kinds and member types outside the model, dangling or
// repeated ids, a nested record or array referenced twice, trailing bytes,
// and any length or count that the remaining bytes cannot hold. A stream may
// nest records 32 deep, hold 2^20 array entries and hand out 64 MiB of string
// text (copies of a shared string included); beyond that it is rejected.
BinaryRecord readBinaryRecord(std::span<const std::uint8_t> bytes);

}  // namespace engine
