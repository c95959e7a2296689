// Records of the property store: unordered sets of typed properties, each
// keyed by a 32-bit identifier whose high 16 bits are the property number and
// low 16 bits the type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// Serialised form stored in the volume files (little-endian, self-describing).
std::string EncodeProps(const PropList& props);
// Returns nullopt for damaged data.
std::optional<PropList> DecodeProps(std::string_view bytes);

}  // namespace glidex
