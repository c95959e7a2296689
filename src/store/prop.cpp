/*
 * Looks up, type-checks, encodes and decodes property lists. Typed lookups succeed only when the
 * property exists and its value holds the requested type. The encoding is little-endian: a 2-byte
 * count, then for each property a 4-byte id and a value whose width follows the held type. Text is
 * prefixed by a 4-byte length. Decoding rebuilds each value by the type carried in its id.
 */
#include "store/prop.h"

#include <algorithm>
#include <cstring>

namespace glidex {
namespace {

void PutU(std::string& out, uint64_t v, int bytes) {
  // Lowest byte first: 0x0102 with two bytes appends 0x02 and then 0x01.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

template <typename T>
bool GetTyped(const PropList& props, PropId id, T* out) {
  const Prop* p = FindProp(props, id);
  if (!p) return false;
  const T* v = std::get_if<T>(&p->value);
  // A property of another type counts as absent, and out is then left as it was.
  if (!v) return false;
  *out = *v;
  return true;
}

}  // namespace

bool Prop::Consistent() const {
  switch (PropTypeOf(id)) {
    case PropType::kInt16: return std::holds_alternative<int16_t>(value);
    case PropType::kInt32: return std::holds_alternative<int32_t>(value);
    case PropType::kDouble: return std::holds_alternative<double>(value);
    case PropType::kBool: return std::holds_alternative<bool>(value);
    case PropType::kText: return std::holds_alternative<std::string>(value);
    // An id whose type is none of the five counts as inconsistent, whatever value it holds.
    default: return false;
  }
}

const Prop* FindProp(const PropList& props, PropId id) {
  // When ids repeat, the first match wins.
  for (const auto& p : props)
    if (p.id == id) return &p;
  return nullptr;
}

bool GetProp(const PropList& props, PropId id, int16_t* out) { return GetTyped(props, id, out); }
bool GetProp(const PropList& props, PropId id, int32_t* out) { return GetTyped(props, id, out); }
bool GetProp(const PropList& props, PropId id, double* out) { return GetTyped(props, id, out); }
bool GetProp(const PropList& props, PropId id, bool* out) { return GetTyped(props, id, out); }
bool GetProp(const PropList& props, PropId id, std::string* out) { return GetTyped(props, id, out); }

std::string EncodeProps(const PropList& props) {
  std::string out;
  out.reserve(16 * props.size() + 4);
  PutU(out, props.size(), 2);
  for (const auto& p : props) {
    PutU(out, p.id, 4);
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int16_t>) {
            PutU(out, static_cast<uint16_t>(v), 2);
          } else if constexpr (std::is_same_v<T, int32_t>) {
            PutU(out, static_cast<uint32_t>(v), 4);
          } else if constexpr (std::is_same_v<T, double>) {
            uint64_t bits;
            // The double's bit pattern is copied unchanged, so NaN and signed zero are written as
            // they are.
            std::memcpy(&bits, &v, 8);
            PutU(out, bits, 8);
          } else if constexpr (std::is_same_v<T, bool>) {
            PutU(out, v ? 1 : 0, 1);
          } else {
            PutU(out, v.size(), 4);
            out.append(v);
          }
        },
        p.value);
  }
  return out;
}

std::optional<PropList> DecodeProps(std::string_view in) {
  PropList props;
  if (in.size() >= 2) {
    // Every property takes at least five bytes: never reserve more than the
    // bytes can hold, whatever a damaged count says.
    const size_t count = static_cast<unsigned char>(in[0]) | static_cast<unsigned char>(in[1]) << 8;
    props.reserve(std::min(count, (in.size() - 2) / 5));
  }
  const bool whole = WalkProps(in, [&props](const PropView& v) {
    switch (PropTypeOf(v.id)) {
      case PropType::kInt16: props.push_back(Prop::I2(v.id, static_cast<int16_t>(v.integer))); break;
      case PropType::kInt32: props.push_back(Prop::I4(v.id, static_cast<int32_t>(v.integer))); break;
      case PropType::kDouble: props.push_back(Prop::R8(v.id, v.real)); break;
      case PropType::kBool: props.push_back(Prop::Bool(v.id, v.integer != 0)); break;
      // Any type not listed above, kText included, is decoded as text.
      default: props.push_back(Prop::Text(v.id, v.text)); break;
    }
  });
  // A list that WalkProps could not read to the end is discarded entirely rather than returned in
  // part.
  if (!whole) return std::nullopt;
  return props;
}

}  // namespace glidex
