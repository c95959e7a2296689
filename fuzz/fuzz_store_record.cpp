// A record's stored bytes, as a damaged store could hold them: decoding
// never reads outside the bytes, and what decodes encodes back to bytes that
// decode to the same properties.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/prop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace glidex;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<PropList> props = DecodeProps(bytes);
  if (!props) return 0;
  const std::string again = EncodeProps(*props);
  std::optional<PropList> back = DecodeProps(again);
  if (!back || EncodeProps(*back) != again) std::abort();
  return 0;
}
