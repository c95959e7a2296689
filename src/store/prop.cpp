#include "store/prop.h"

#include <cstring>

namespace glidex {
namespace {

void PutU(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool GetU(std::string_view& in, int bytes, uint64_t* v) {
  if (in.size() < static_cast<size_t>(bytes)) return false;
  *v = 0;
  for (int i = 0; i < bytes; ++i) *v |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  in.remove_prefix(static_cast<size_t>(bytes));
  return true;
}

template <typename T>
bool GetTyped(const PropList& props, PropId id, T* out) {
  const Prop* p = FindProp(props, id);
  if (!p) return false;
  const T* v = std::get_if<T>(&p->value);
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
    default: return false;
  }
}

const Prop* FindProp(const PropList& props, PropId id) {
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
  uint64_t count;
  if (!GetU(in, 2, &count)) return std::nullopt;
  PropList props;
  props.reserve(count);
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t id, v;
    if (!GetU(in, 4, &id)) return std::nullopt;
    Prop p;
    p.id = static_cast<PropId>(id);
    switch (PropTypeOf(p.id)) {
      case PropType::kInt16:
        if (!GetU(in, 2, &v)) return std::nullopt;
        p.value = static_cast<int16_t>(static_cast<uint16_t>(v));
        break;
      case PropType::kInt32:
        if (!GetU(in, 4, &v)) return std::nullopt;
        p.value = static_cast<int32_t>(static_cast<uint32_t>(v));
        break;
      case PropType::kDouble: {
        if (!GetU(in, 8, &v)) return std::nullopt;
        double d;
        std::memcpy(&d, &v, 8);
        p.value = d;
        break;
      }
      case PropType::kBool:
        if (!GetU(in, 1, &v)) return std::nullopt;
        p.value = v != 0;
        break;
      case PropType::kText:
        if (!GetU(in, 4, &v) || in.size() < v) return std::nullopt;
        p.value = std::string(in.substr(0, v));
        in.remove_prefix(v);
        break;
      default:
        return std::nullopt;
    }
    props.push_back(std::move(p));
  }
  return props;
}

}  // namespace glidex
