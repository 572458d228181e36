/*
 * Writes and reads a tree of records in the .NET binary serialisation format, limited to Int32,
 * string, string array and nested class members. The writer works breadth first: a class record
 * holds references, and the arrays and records they name wait in a queue to follow it. The reader
 * works in two passes, first sorting the stream into tables keyed by object id, then building the
 * tree from the root, so a reference may point forward. Callers build a record with the add
 * functions and query it with the get functions, which check name and type. Failures in either
 * direction are thrown as BinaryFormatError.
 */
#include "engine/binary_format.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// Record kinds (RecordTypeEnumeration).
enum RecordType : std::uint8_t {
    kSerializationHeader = 0,
    // Borrows the layout of an earlier object and carries only an id, that object's id and the
    // values.
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    // Accepted by the reader only; the writer uses kArraySingleString for its string arrays.
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    // The count of this run is one byte; kObjectNullMultiple has a four-byte count.
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySingleString = 17,
};

// Member kinds (BinaryTypeEnumeration).
enum BinaryType : std::uint8_t {
    kTypePrimitive = 0,
    kTypeString = 1,
    kTypeSystemClass = 3,
    kTypeClass = 4,
    kTypeStringArray = 6,
};

constexpr std::uint8_t kPrimitiveInt32 = 8;  // PrimitiveTypeEnumeration
constexpr std::uint8_t kBinaryArraySingle = 0;  // BinaryArrayTypeEnumeration

// Bounds that keep a hostile file from costing more than a real one could.
constexpr int kMaxDepth = 32;                       // nested records
// A null run covers many entries in a few bytes, so the input size does not bound the arrays; this
// total does.
constexpr std::size_t kMaxArrayElements = 1u << 20;  // all arrays of one stream
// One string record can be referenced many times and each reference yields a copy, so the copies
// are added up.
constexpr std::size_t kMaxStringBytes = 1u << 26;    // all strings handed out, copies included

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

[[noreturn]] void fail(const std::string& what) { throw BinaryFormatError("binary format: " + what); }

// ---------------------------------------------------------------- writer

bool sameLayout(const BinaryRecord& a, const BinaryRecord& b) {
    // Values play no part, but the order of the members does, because values are later written by
    // position alone.
    if (a.systemClass != b.systemClass || a.className != b.className || a.members.size() != b.members.size())
        return false;
    for (std::size_t i = 0; i < a.members.size(); ++i) {
        const BinaryMember& x = a.members[i];
        const BinaryMember& y = b.members[i];
        if (x.name != y.name || x.type != y.type) return false;
        if (x.type == BinaryMemberType::Object &&
            (x.objectClassName != y.objectClassName || x.objectSystemClass != y.objectSystemClass))
            return false;
    }
    return true;
}

// Good for one run: ids, known strings and layouts build up in the fields, and run moves the
// output away. It keeps pointers into the record tree, which must stay alive and unchanged until
// run returns.
class Writer {
public:
    explicit Writer(std::string_view library) : library_(library) {}

    std::vector<std::uint8_t> run(const BinaryRecord& root) {
        // The root takes id 1 before any library or string does, since the header has to name it
        // first.
        const std::int32_t rootId = takeId();
        byte(kSerializationHeader);
        int32(rootId);
        int32(-1);  // no header object
        int32(1);   // format version 1.0
        int32(0);
        pending_.push_back({rootId, &root, nullptr});
        // Nested objects follow in the order their references were written.
        while (!pending_.empty()) {
            // Copied out before the pop, because writing the object may append further entries to
            // the queue.
            Pending p = pending_.front();
            pending_.pop_front();
            if (p.record)
                writeClass(p.id, *p.record);
            else
                writeArray(p.id, *p.array);
        }
        byte(kMessageEnd);
        return std::move(out_);
    }

private:
    // Exactly one of the two pointers is set, and run uses that to choose between a class and an
    // array.
    struct Pending {
        std::int32_t id;
        const BinaryRecord* record;
        const BinaryStringArray* array;
    };
    struct Layout {
        const BinaryRecord* record;
        std::int32_t id;
    };

    void byte(std::uint8_t b) { out_.push_back(b); }

    // Low byte first. The unsigned copy keeps the shifts free of sign extension, so -1 gives four
    // bytes of 0xff.
    void int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(u >> shift));
    }

    static std::int32_t checkedCount(std::size_t n, const char* what) {
        if (n > static_cast<std::size_t>(kInt32Max)) fail(std::string(what) + " too large to write");
        return static_cast<std::int32_t>(n);
    }

    // LengthPrefixedString: byte length in 7-bit groups, low group first.
    void text(std::string_view s) {
        // A length of 300 becomes 0xac 0x02: the low seven bits, 44, with the continuation bit
        // set, then 2. The loop runs at least once, so an empty string still writes a length byte
        // of 0.
        auto n = static_cast<std::uint32_t>(checkedCount(s.size(), "string"));
        do {
            std::uint8_t b = n & 0x7f;
            n >>= 7;
            if (n) b |= 0x80;
            byte(b);
        } while (n);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes the library record on first use, with 0 meaning that none is written yet. The bytes
    // go straight to the output, so the first call has to come before a class record begins, not
    // in the middle of one.
    std::int32_t libraryId() {
        if (libraryId_ == 0) {
            libraryId_ = takeId();
            byte(kBinaryLibrary);
            int32(libraryId_);
            text(library_);
        }
        return libraryId_;
    }

    // Describes the class in full the first time its layout occurs, then writes the values in
    // member order. Strings are written in place, while arrays and nested records become
    // references whose objects the queue delivers later.
    void writeClass(std::int32_t id, const BinaryRecord& r) {
        // A system class can need the library as well, when one of its members is declared with a
        // class that is not a system class.
        bool needsLibrary = !r.systemClass;
        for (const BinaryMember& m : r.members)
            needsLibrary |= m.type == BinaryMemberType::Object && !m.objectSystemClass;
        if (needsLibrary) libraryId();

        // A class already described is referenced by the id of its first object.
        auto known = std::find_if(layouts_.begin(), layouts_.end(),
                                  [&](const Layout& l) { return sameLayout(*l.record, r); });
        if (known != layouts_.end()) {
            byte(kClassWithId);
            int32(id);
            int32(known->id);
        } else {
            // Later records with the same layout cite this object's id instead of repeating the
            // description.
            layouts_.push_back({&r, id});
            byte(r.systemClass ? kSystemClassWithMembersAndTypes : kClassWithMembersAndTypes);
            int32(id);
            text(r.className);
            int32(checkedCount(r.members.size(), "member count"));
            // The format groups names, then kinds, then the extra detail of each kind, so the
            // members are walked three times; merging these loops would change the layout of the
            // stream.
            for (const BinaryMember& m : r.members) text(m.name);
            for (const BinaryMember& m : r.members) byte(binaryType(m));
            for (const BinaryMember& m : r.members) {
                if (m.type == BinaryMemberType::Int32) {
                    byte(kPrimitiveInt32);
                } else if (m.type == BinaryMemberType::Object) {
                    text(m.objectClassName);
                    // libraryId_ is set by now, because such a member made needsLibrary true
                    // above.
                    if (!m.objectSystemClass) int32(libraryId_);
                }
            }
            if (!r.systemClass) int32(libraryId_);
        }

        for (const BinaryMember& m : r.members) {
            switch (m.type) {
            case BinaryMemberType::Int32:
                int32(m.intValue);
                break;
            case BinaryMemberType::String:
                // Class members carry one null record per null, never a run.
                if (m.stringValue)
                    stringValue(*m.stringValue);
                else
                    byte(kObjectNull);
                break;
            case BinaryMemberType::StringArray:
                if (m.arrayValue)
                    reference({0, nullptr, &*m.arrayValue});
                else
                    byte(kObjectNull);
                break;
            case BinaryMemberType::Object:
                if (m.objectValue)
                    reference({0, m.objectValue.get(), nullptr});
                else
                    byte(kObjectNull);
                break;
            }
        }
    }

    static std::uint8_t binaryType(const BinaryMember& m) {
        switch (m.type) {
        case BinaryMemberType::Int32: return kTypePrimitive;
        case BinaryMemberType::String: return kTypeString;
        case BinaryMemberType::StringArray: return kTypeStringArray;
        case BinaryMemberType::Object: return m.objectSystemClass ? kTypeSystemClass : kTypeClass;
        }
        return kTypePrimitive;
    }

    // Ids as the reference serialiser hands them out: every look-up of an
    // object takes the next number, also one that finds the object already
    // written (that number is then never used), except a look-up of the object
    // looked up just before. Equal strings count as one object.
    std::int32_t takeId() {
        // Another object taking an id ends a series of equal strings, so the next look-up of that
        // string uses up a number again.
        previousString_ = nullptr;
        return nextId_++;
    }

    // The id is taken when the reference is written; the object comes later.
    void reference(Pending p) {
        // Records shared between members are not merged: each reference takes its own id and
        // queues its own copy. The reader relies on this, as it refuses a second reference to one
        // record.
        p.id = takeId();
        byte(kMemberReference);
        int32(p.id);
        pending_.push_back(p);
    }

    void stringValue(const std::string& s) {
        // With the next id at 5, the strings a, b, a, a go as follows: a takes 5, b takes 6, the
        // third look-up uses up 7 but refers to 5, and the fourth takes no number and refers to 5.
        auto [it, isNew] = stringIds_.try_emplace(s, 0);
        if (previousString_ != &it->first) {
            const std::int32_t id = takeId();
            // A new key cannot be the previous one, so a new string does get its id here before it
            // is written below.
            if (isNew) it->second = id;
            previousString_ = &it->first;
        }
        if (!isNew) {
            byte(kMemberReference);
            int32(it->second);
            return;
        }
        byte(kBinaryObjectString);
        int32(it->second);
        text(s);
    }

    // Nulls are counted until the next string or the end and then written together: a, null, null,
    // b becomes a string, a run of 2 and a string.
    void writeArray(std::int32_t id, const BinaryStringArray& items) {
        byte(kArraySingleString);
        int32(id);
        int32(checkedCount(items.size(), "array length"));
        std::size_t nulls = 0;
        for (const auto& item : items) {
            if (!item) {
                ++nulls;
                continue;
            }
            flushNulls(nulls);
            stringValue(*item);
        }
        // Nulls at the end have no string after them that would flush them.
        flushNulls(nulls);
    }

    // Array entries: consecutive nulls share one record.
    void flushNulls(std::size_t& n) {
        if (n == 1) {
            byte(kObjectNull);
        } else if (n > 1 && n < 256) {
            // One byte holds counts up to 255; from 256 on the four-byte form is needed.
            byte(kObjectNullMultiple256);
            byte(static_cast<std::uint8_t>(n));
        } else if (n >= 256) {
            byte(kObjectNullMultiple);
            int32(checkedCount(n, "null run"));
        }
        // n is the caller's counter, so this reset starts the next run at 0.
        n = 0;
    }

    std::string_view library_;
    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = 1;
    std::int32_t libraryId_ = 0;
    // Maps each distinct string to the id under which it was first written.
    std::unordered_map<std::string, std::int32_t> stringIds_;
    const std::string* previousString_ = nullptr;  // a key of stringIds_, whose nodes never move
    std::vector<Layout> layouts_;
    std::deque<Pending> pending_;
};

// ---------------------------------------------------------------- reader

struct MemberLayout {
    std::string name;
    BinaryMemberType type;
    std::string objectClassName;
    bool objectSystemClass = false;
};

// One layout may serve many objects, which refer to it by its index in layouts_.
struct ClassLayout {
    std::string className;
    bool systemClass = false;
    std::vector<MemberLayout> members;
};

// A member or array entry before references are resolved.
struct Slot {
    enum class Kind : std::uint8_t { Null, Int, Ref } kind = Kind::Null;
    std::int32_t value = 0;  // the int, or the referenced object id
};

// values runs parallel to the members of the layout, one slot per member, and is filled once the
// whole record is parsed. used marks a record already built into the result.
struct ClassObject {
    std::size_t layout;
    std::vector<Slot> values;
    bool used = false;
};

struct ArrayObject {
    std::vector<Slot> items;
    bool used = false;
};

// index leads into strings_, classes_ or arrays_, depending on kind.
struct ObjectEntry {
    enum class Kind : std::uint8_t { String, Class, Array } kind;
    std::size_t index;
};

// Parsing stores slots and indices only; resolving starts after the end record, when all ids are
// known. The input is touched only by byte, int32 and text, which check the remaining length
// before reading. An instance is good for one run, since position, tables and totals are not
// reset.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> in) : in_(in) {}

    BinaryRecord run() {
        if (byte() != kSerializationHeader) fail("missing stream header");
        const std::int32_t rootId = int32();
        // The value is ignored, but it has to be read to reach the version numbers.
        int32();  // header object id: no header objects are read
        const std::int32_t major = int32();
        const std::int32_t minor = int32();
        if (major != 1 || minor != 0) fail("unsupported format version");

        for (;;) {
            const std::uint8_t type = byte();
            if (type == kMessageEnd) break;
            if (type == kBinaryLibrary)
                library();
            else
                objectRecord(type, 0);
        }
        if (pos_ != in_.size()) fail("bytes after the end record");
        return resolveClass(rootId, 0, "root");
    }

private:
    std::size_t remaining() const { return in_.size() - pos_; }

    void need(std::size_t n) const {
        // Compares with what is left instead of adding n to pos_, a sum that could wrap for a
        // large n.
        if (n > remaining()) fail("truncated at byte " + std::to_string(pos_));
    }

    std::uint8_t byte() {
        need(1);
        return in_[pos_++];
    }

    std::int32_t int32() {
        need(4);
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in_[pos_++]) << (8 * i);
        return static_cast<std::int32_t>(u);
    }

    // A count of items that each take at least one byte of what is left.
    std::size_t count(const char* what) {
        const std::int32_t n = int32();
        if (n < 0) fail(std::string("negative ") + what);
        if (static_cast<std::size_t>(n) > remaining()) fail(std::string(what) + " exceeds the stream");
        return static_cast<std::size_t>(n);
    }

    std::string text() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = byte();
            // Four groups give 28 bits and the fifth may add 3, which makes 31 bits, the range of
            // a non-negative Int32. The mask also covers the continuation bit, so a sixth length
            // byte is never read.
            if (i == 4 && (b & 0xf8)) fail("string length out of range");
            length |= static_cast<std::uint32_t>(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Tested before the string is allocated, so a huge length in a short stream fails without
        // claiming the memory.
        need(length);
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), length);
        pos_ += length;
        return s;
    }

    void library() {
        const std::int32_t id = int32();
        std::string name = text();
        if (!libraries_.emplace(id, std::move(name)).second) fail("duplicate library id " + std::to_string(id));
    }

    // The library has to be declared earlier in the stream than the class that uses it. Only its
    // presence is checked; the name does not reach the resulting record.
    void knownLibrary(std::int32_t id) const {
        if (!libraries_.count(id)) fail("unknown library id " + std::to_string(id));
    }

    // Strings, classes and arrays share one set of ids, so a clash between kinds is refused too.
    // Library ids are kept in a table of their own.
    void registerObject(std::int32_t id, ObjectEntry entry) {
        if (id == 0) fail("object id 0");
        if (!objects_.emplace(id, entry).second) fail("duplicate object id " + std::to_string(id));
    }

    // One object record of any supported kind; returns its id.
    std::int32_t objectRecord(std::uint8_t type, int depth) {
        // Bounds the recursion through classValues and stringArray: depth 32 still passes and 33
        // fails.
        if (depth > kMaxDepth) fail("records nested too deeply");
        switch (type) {
        case kClassWithId: return classWithId(depth);
        case kSystemClassWithMembersAndTypes: return classWithMembers(true, depth);
        case kClassWithMembersAndTypes: return classWithMembers(false, depth);
        case kBinaryObjectString: {
            const std::int32_t id = int32();
            strings_.push_back(text());
            registerObject(id, {ObjectEntry::Kind::String, strings_.size() - 1});
            return id;
        }
        case kArraySingleString: {
            const std::int32_t id = int32();
            const std::int32_t length = int32();
            return stringArray(id, length, depth);
        }
        case kBinaryArray: {
            const std::int32_t id = int32();
            // This general form spells out the shape, rank and item type that kArraySingleString
            // implies. Once they match a plain list of strings, both forms continue in
            // stringArray.
            if (byte() != kBinaryArraySingle) fail("only single-dimensional arrays are supported");
            if (int32() != 1) fail("array rank other than 1");
            const std::int32_t length = int32();
            if (byte() != kTypeString) fail("only string arrays are supported");
            return stringArray(id, length, depth);
        }
        default:
            // The kind byte has already been consumed, so its own position is one back.
            fail("unexpected record type " + std::to_string(type) + " at byte " + std::to_string(pos_ - 1));
        }
    }

    std::int32_t classWithId(int depth) {
        const std::int32_t id = int32();
        const std::int32_t metadataId = int32();
        // Only objects that brought a full description are in this table, so citing the id of
        // another ClassWithId record fails.
        auto it = layoutOfObject_.find(metadataId);
        if (it == layoutOfObject_.end()) fail("class metadata id " + std::to_string(metadataId) + " not found");
        return classValues(id, it->second, depth);
    }

    // Reads the groups in the order writeClass puts them: names, kinds, the detail of each kind,
    // the library id of a class that is not a system class, then the values.
    std::int32_t classWithMembers(bool systemClass, int depth) {
        const std::int32_t id = int32();
        ClassLayout layout;
        layout.className = text();
        layout.systemClass = systemClass;
        const std::size_t n = count("member count");
        // The count is no larger than the bytes left, but an entry takes far more memory than one
        // byte. The reservation therefore starts small and grows as names are really read.
        layout.members.reserve(std::min<std::size_t>(n, 256));
        // The type given here is overwritten below, once the kinds have been read.
        for (std::size_t i = 0; i < n; ++i) layout.members.push_back({text(), BinaryMemberType::Int32, {}, false});
        need(n);
        std::vector<std::uint8_t> types(n);
        for (std::uint8_t& t : types) t = byte();
        for (std::size_t i = 0; i < n; ++i) {
            MemberLayout& m = layout.members[i];
            switch (types[i]) {
            case kTypePrimitive:
                if (byte() != kPrimitiveInt32) fail("member '" + m.name + "': unsupported primitive type");
                m.type = BinaryMemberType::Int32;
                break;
            case kTypeString:
                m.type = BinaryMemberType::String;
                break;
            case kTypeStringArray:
                m.type = BinaryMemberType::StringArray;
                break;
            case kTypeSystemClass:
                m.type = BinaryMemberType::Object;
                m.objectClassName = text();
                m.objectSystemClass = true;
                break;
            case kTypeClass:
                m.type = BinaryMemberType::Object;
                m.objectClassName = text();
                knownLibrary(int32());
                break;
            default:
                fail("member '" + m.name + "': unsupported member type " + std::to_string(types[i]));
            }
        }
        if (!systemClass) knownLibrary(int32());
        layouts_.push_back(std::move(layout));
        const std::size_t layoutIndex = layouts_.size() - 1;
        // Registered before the values so that a later ClassWithId may use it.
        layoutOfObject_.emplace(id, layoutIndex);
        return classValues(id, layoutIndex, depth);
    }

    std::int32_t classValues(std::int32_t id, std::size_t layoutIndex, int depth) {
        // The entry is registered before its members are parsed, so a nested record with the same
        // id counts as a duplicate. Its index is kept rather than a reference, because nested
        // records may grow classes_ and move its elements.
        classes_.push_back({layoutIndex, {}, false});
        const std::size_t index = classes_.size() - 1;
        registerObject(id, {ObjectEntry::Kind::Class, index});
        // Stable while nested records add layouts (a deque keeps references).
        const std::vector<MemberLayout>& members = layouts_[layoutIndex].members;
        std::vector<Slot> values;
        values.reserve(members.size());
        for (const MemberLayout& m : members) {
            if (m.type == BinaryMemberType::Int32) {
                // An Int32 value stands in the stream without a kind byte, unlike the other
                // members.
                values.push_back({Slot::Kind::Int, int32()});
                continue;
            }
            std::uint8_t type = byte();
            // Library records may stand in front of a nested record; they are taken in here and do
            // not count as the member's value.
            while (type == kBinaryLibrary) {
                library();
                type = byte();
            }
            if (type == kObjectNull)
                values.push_back({Slot::Kind::Null, 0});
            else if (type == kMemberReference)
                values.push_back({Slot::Kind::Ref, int32()});
            else if (type == kObjectNullMultiple256 || type == kObjectNullMultiple)
                fail("member '" + m.name + "': null run outside an array");
            else
                values.push_back({Slot::Kind::Ref, objectRecord(type, depth + 1)});
        }
        classes_[index].values = std::move(values);
        return id;
    }

    std::int32_t stringArray(std::int32_t id, std::int32_t length, int depth) {
        if (length < 0) fail("negative array length");
        const auto n = static_cast<std::size_t>(length);
        // arrayElements_ never exceeds the limit, so the subtraction cannot wrap. The length is
        // charged before any item is read.
        if (n > kMaxArrayElements - arrayElements_) fail("arrays too large");
        arrayElements_ += n;
        arrays_.push_back({});
        const std::size_t index = arrays_.size() - 1;
        registerObject(id, {ObjectEntry::Kind::Array, index});

        std::vector<Slot> items;
        // Reserves no more slots than bytes left, since a claimed length may be far larger than
        // the stream. Null runs can still grow the vector beyond that, up to n.
        items.reserve(std::min(n, remaining()));
        while (items.size() < n) {
            const std::uint8_t type = byte();
            std::size_t nulls = 0;
            // The cases that add an item, and the library case, go straight back to the loop; only
            // null records leave the switch and reach the run check below.
            switch (type) {
            case kBinaryLibrary:
                library();
                continue;
            case kObjectNull:
                nulls = 1;
                break;
            case kObjectNullMultiple256:
                nulls = byte();
                break;
            case kObjectNullMultiple: {
                const std::int32_t c = int32();
                if (c <= 0) fail("null run count not positive");
                nulls = static_cast<std::size_t>(c);
                break;
            }
            case kMemberReference:
                items.push_back({Slot::Kind::Ref, int32()});
                continue;
            default:
                items.push_back({Slot::Kind::Ref, objectRecord(type, depth + 1)});
                continue;
            }
            if (nulls > n - items.size()) fail("null run past the end of an array");
            // The new slots are default ones, whose kind is Null.
            items.resize(items.size() + nulls);
        }
        arrays_[index].items = std::move(items);
        return id;
    }

    // ------------------------------------------------------------ resolving

    const ObjectEntry& entry(std::int32_t id, const std::string& where) const {
        auto it = objects_.find(id);
        if (it == objects_.end()) fail(where + ": reference to missing object " + std::to_string(id));
        return it->second;
    }

    std::string resolveString(std::int32_t id, const std::string& where) {
        // Strings have no used flag, because the writer refers back to equal strings; the byte
        // total limits the copies instead.
        const ObjectEntry& e = entry(id, where);
        if (e.kind != ObjectEntry::Kind::String) fail(where + ": expected a string");
        const std::string& s = strings_[e.index];
        if (s.size() > kMaxStringBytes - stringBytes_) fail("strings too large");
        stringBytes_ += s.size();
        return s;
    }

    BinaryStringArray resolveArray(std::int32_t id, const std::string& where) {
        const ObjectEntry& e = entry(id, where);
        if (e.kind != ObjectEntry::Kind::Array) fail(where + ": expected a string array");
        ArrayObject& a = arrays_[e.index];
        // Each array is built at most once, so the items copied out stay within the element total
        // counted while parsing.
        if (a.used) fail(where + ": array referenced twice");
        a.used = true;
        BinaryStringArray out;
        out.reserve(a.items.size());
        for (const Slot& s : a.items) {
            if (s.kind == Slot::Kind::Null)
                out.emplace_back();
            else
                out.emplace_back(resolveString(s.value, where + " item"));
        }
        return out;
    }

    BinaryRecord resolveClass(std::int32_t id, int depth, const std::string& where) {
        // References can chain records that lie side by side in the stream, so the depth checked
        // while parsing does not bound this recursion and it is counted anew.
        if (depth > kMaxDepth) fail("records nested too deeply");
        const ObjectEntry& e = entry(id, where);
        if (e.kind != ObjectEntry::Kind::Class) fail(where + ": expected a class record");
        ClassObject& c = classes_[e.index];
        if (c.used) fail(where + ": record referenced twice");
        // Set before the members are resolved, so a record that leads back to itself fails on the
        // second visit instead of recursing.
        c.used = true;
        const ClassLayout& layout = layouts_[c.layout];

        BinaryRecord r(layout.className, layout.systemClass);
        r.members.reserve(layout.members.size());
        for (std::size_t i = 0; i < layout.members.size(); ++i) {
            const MemberLayout& ml = layout.members[i];
            const Slot& s = c.values[i];
            const std::string memberWhere = "member '" + ml.name + "'";
            BinaryMember m;
            m.name = ml.name;
            m.type = ml.type;
            switch (ml.type) {
            case BinaryMemberType::Int32:
                // classValues stores an Int slot for every Int32 member, so the kind needs no test
                // here.
                m.intValue = s.value;
                break;
            case BinaryMemberType::String:
                // A Null slot leaves the optional empty, which is how the result shows a null
                // string; arrays and objects below work the same way.
                if (s.kind == Slot::Kind::Ref) m.stringValue = resolveString(s.value, memberWhere);
                break;
            case BinaryMemberType::StringArray:
                if (s.kind == Slot::Kind::Ref) m.arrayValue = resolveArray(s.value, memberWhere);
                break;
            case BinaryMemberType::Object:
                m.objectClassName = ml.objectClassName;
                m.objectSystemClass = ml.objectSystemClass;
                if (s.kind == Slot::Kind::Ref)
                    m.objectValue = std::make_shared<const BinaryRecord>(resolveClass(s.value, depth + 1, memberWhere));
                break;
            }
            r.members.push_back(std::move(m));
        }
        return r;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::deque<ClassLayout> layouts_;
    std::unordered_map<std::int32_t, std::size_t> layoutOfObject_;
    std::unordered_map<std::int32_t, ObjectEntry> objects_;
    std::vector<std::string> strings_;
    std::vector<ClassObject> classes_;
    std::vector<ArrayObject> arrays_;
    std::size_t arrayElements_ = 0;
    std::size_t stringBytes_ = 0;
};

// Throws when the member is absent or of another type, so callers can read the matching value
// field directly. The reference leads into r and holds only while r's members stay in place.
const BinaryMember& requireMember(const BinaryRecord& r, std::string_view name, BinaryMemberType type) {
    const BinaryMember* m = r.findMember(name);
    if (!m) fail(r.className + " has no member '" + std::string(name) + "'");
    if (m->type != type) fail(r.className + "." + std::string(name) + " is of another type");
    return *m;
}

}  // namespace

BinaryRecord& BinaryRecord::addInt(std::string name, std::int32_t value) {
    BinaryMember m;
    m.name = std::move(name);
    m.type = BinaryMemberType::Int32;
    m.intValue = value;
    members.push_back(std::move(m));
    return *this;
}

BinaryRecord& BinaryRecord::addString(std::string name, std::optional<std::string> value) {
    BinaryMember m;
    m.name = std::move(name);
    m.type = BinaryMemberType::String;
    m.stringValue = std::move(value);
    members.push_back(std::move(m));
    return *this;
}

// Wraps the items in a nested system class record shaped like a .NET List: the array, the count
// and a version of 0. Two strings give _items with 2 entries and _size 2, with no spare capacity.
BinaryRecord& BinaryRecord::addStringList(std::string name, const std::vector<std::string>& items) {
    auto list = std::make_shared<BinaryRecord>(std::string(kStringListClassName), true);
    BinaryMember array;
    array.name = "_items";
    array.type = BinaryMemberType::StringArray;
    array.arrayValue = BinaryStringArray(items.begin(), items.end());
    list->members.push_back(std::move(array));
    if (items.size() > static_cast<std::size_t>(kInt32Max)) fail("list too large");
    list->addInt("_size", static_cast<std::int32_t>(items.size()));
    list->addInt("_version", 0);

    BinaryMember m;
    m.name = std::move(name);
    m.type = BinaryMemberType::Object;
    m.objectClassName = std::string(kStringListClassName);
    m.objectSystemClass = true;
    m.objectValue = std::move(list);
    members.push_back(std::move(m));
    return *this;
}

void BinaryRecord::requireClass(std::string_view name) const {
    if (className != name)
        throw BinaryFormatError("the root record is a " + className + ", not a " + std::string(name));
}

// The first match wins when a name occurs twice; the add functions do not look for duplicates.
// Adding a member can invalidate the returned pointer.
const BinaryMember* BinaryRecord::findMember(std::string_view name) const {
    for (const BinaryMember& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

std::int32_t BinaryRecord::getInt(std::string_view name) const {
    return requireMember(*this, name, BinaryMemberType::Int32).intValue;
}

// An empty result means that the member is there but null; a missing member throws instead.
std::optional<std::string> BinaryRecord::getString(std::string_view name) const {
    return requireMember(*this, name, BinaryMemberType::String).stringValue;
}

// A null list gives nullopt, which differs from an empty list. The array may be longer than the
// list, as a .NET List grows ahead of its use: with 4 entries and _size 3, the first 3 are
// returned.
std::optional<BinaryStringArray> BinaryRecord::getStringList(std::string_view name) const {
    const BinaryMember& m = requireMember(*this, name, BinaryMemberType::Object);
    if (!m.objectValue) return std::nullopt;
    const BinaryRecord& list = *m.objectValue;
    const std::optional<BinaryStringArray>& items = requireMember(list, "_items", BinaryMemberType::StringArray).arrayValue;
    const std::int32_t size = list.getInt("_size");
    // A null array counts as capacity 0, so only _size 0 gets past the check, and the result is
    // then an empty list.
    const std::size_t capacity = items ? items->size() : 0;
    if (size < 0 || static_cast<std::size_t>(size) > capacity)
        fail(className + "." + std::string(name) + ": list size outside its items");
    if (!items) return BinaryStringArray{};
    return BinaryStringArray(items->begin(), items->begin() + size);
}

// Each call uses a fresh Writer, so ids start at 1 again and nothing carries over between streams.
std::vector<std::uint8_t> writeBinaryRecord(const BinaryRecord& root, std::string_view libraryName) {
    return Writer(libraryName).run(root);
}

// The bytes are needed only during the call, since the returned record holds its own copies.
BinaryRecord readBinaryRecord(std::span<const std::uint8_t> bytes) { return Reader(bytes).run(); }

}  // namespace engine
