// Records of the property store: unordered sets of typed properties, each
// keyed by a 32-bit identifier whose high 16 bits are the property number and
// low 16 bits the type.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace glidex {

// The type of a property's value: the low 16 bits of its identifier, as
// stored in every record.
enum class PropType : uint16_t {
  kInt16 = 2,   // signed 16-bit integer
  kInt32 = 3,   // signed 32-bit integer
  kDouble = 5,  // double
  kBool = 11,   // boolean
  kText = 31,   // text (UTF-8 here)
};

using PropId = uint32_t;
using Oid = uint32_t;  // object identifier of a record or a database; 0 = none

constexpr PropId MakePropId(uint16_t number, PropType type) {
  return (static_cast<uint32_t>(number) << 16) | static_cast<uint16_t>(type);
}
// The type of property `id`; an unknown type number stays as it is.
constexpr PropType PropTypeOf(PropId id) { return static_cast<PropType>(id & 0xFFFF); }
constexpr bool IsKnownPropType(PropType t) {
  return t == PropType::kInt16 || t == PropType::kInt32 || t == PropType::kDouble ||
         t == PropType::kBool || t == PropType::kText;
}

struct Prop {
  using Value = std::variant<int16_t, int32_t, double, bool, std::string>;
  PropId id = 0;
  Value value;

  static Prop I2(PropId id, int16_t v) { return {id, v}; }
  static Prop I4(PropId id, int32_t v) { return {id, v}; }
  static Prop R8(PropId id, double v) { return {id, v}; }
  static Prop Bool(PropId id, bool v) { return {id, v}; }
  static Prop Text(PropId id, std::string_view v) { return {id, std::string(v)}; }

  // True when the value's alternative matches the type in the identifier.
  bool Consistent() const;
};

using PropList = std::vector<Prop>;

// The property with identifier `id`, or null.
const Prop* FindProp(const PropList& props, PropId id);

// Typed readers: copy the value of property `id` into `out` when present with
// the matching type, and leave `out` untouched otherwise (as the record readers
// do for absent properties). Return whether they copied.
bool GetProp(const PropList& props, PropId id, int16_t* out);
bool GetProp(const PropList& props, PropId id, int32_t* out);
bool GetProp(const PropList& props, PropId id, double* out);
bool GetProp(const PropList& props, PropId id, bool* out);
bool GetProp(const PropList& props, PropId id, std::string* out);

// Serialised form stored in the volume files (little-endian, self-describing):
// a 16-bit count, then each property's 32-bit identifier and its value: 2, 4,
// 8 or 1 bytes for the number types, a 32-bit length and the bytes for text.
std::string EncodeProps(const PropList& props);
// Returns nullopt for damaged data.
std::optional<PropList> DecodeProps(std::string_view bytes);

// One property as stored, read without copying: `integer` holds a kInt16,
// kInt32 or kBool value (0 or 1), `real` a kDouble, `text` a kText (pointing
// into the serialised bytes, so valid only as long as they are).
struct PropView {
  PropId id = 0;
  int64_t integer = 0;
  double real = 0;
  std::string_view text;
};

// Reads serialised properties one at a time, calling visit(const PropView&)
// for each in stored order; for a reader that needs a few properties of many
// records and would waste its time building each record's PropList. A visit
// that returns bool may return false to stop there: the walk then ends, true
// (the properties read were sound). Otherwise returns false for damaged data,
// exactly where DecodeProps returns nullopt; the properties visited before
// the damage was found are then to be ignored.
template <typename Visit>
bool WalkProps(std::string_view in, Visit&& visit);

namespace prop_detail {
inline bool TakeU(std::string_view& in, size_t bytes, uint64_t* v) {
  if (in.size() < bytes) return false;
  *v = 0;
  for (size_t i = 0; i < bytes; ++i) *v |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(bytes);
  return true;
}
}  // namespace prop_detail

template <typename Visit>
bool WalkProps(std::string_view in, Visit&& visit) {
  using prop_detail::TakeU;
  uint64_t count;
  if (!TakeU(in, 2, &count)) return false;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t id, v;
    if (!TakeU(in, 4, &id)) return false;
    PropView p;
    p.id = static_cast<PropId>(id);
    switch (PropTypeOf(p.id)) {
      case PropType::kInt16:
        if (!TakeU(in, 2, &v)) return false;
        p.integer = static_cast<int16_t>(static_cast<uint16_t>(v));
        break;
      case PropType::kInt32:
        if (!TakeU(in, 4, &v)) return false;
        p.integer = static_cast<int32_t>(static_cast<uint32_t>(v));
        break;
      case PropType::kDouble: {
        if (!TakeU(in, 8, &v)) return false;
        static_assert(sizeof(double) == sizeof(uint64_t));
        std::memcpy(&p.real, &v, 8);
        break;
      }
      case PropType::kBool:
        if (!TakeU(in, 1, &v)) return false;
        p.integer = v != 0;
        break;
      case PropType::kText:
        if (!TakeU(in, 4, &v) || in.size() < v) return false;
        p.text = in.substr(0, v);
        in.remove_prefix(v);
        break;
      default:
        return false;
    }
    if constexpr (std::is_same_v<decltype(visit(static_cast<const PropView&>(p))), bool>) {
      if (!visit(static_cast<const PropView&>(p))) return true;
    } else {
      visit(static_cast<const PropView&>(p));
    }
  }
  return true;
}

}  // namespace glidex
