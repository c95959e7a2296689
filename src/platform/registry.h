// The program's own registry: keys named by backslash-separated paths such as
// "Software\\Corvane\\Vyra" (letter case ignored), each holding named, typed
// values kept as raw bytes. Everything lives in one SQLite file,
// "<device root>/Registry.db".
//
// An open key is one transaction: every value set through it becomes visible
// to others, and durable, only when Close() commits. A key that is destroyed
// without Close() (or a process that dies while a key is open) leaves the file
// as it was before the key was opened, including the key itself if it was just
// created.
//
// A Registry.db that is not ours (another program's database, a damaged file,
// anything that is not an SQLite database) is never written, moved or deleted:
// opening a key in it simply fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/device_root.h"
#include "platform/messages.h"
#include "platform/sqlite.h"

namespace glidex {

// Value types, numbered as the handheld's registry numbered them.
enum class RegistryType : uint32_t {
  kString = 1,  // UTF-8 text, stored without a terminator
  kNumber = 4,  // unsigned 32-bit number, little-endian; may be stored shorter
};

struct RegistryValue {
  RegistryType type = RegistryType::kString;
  std::string bytes;  // the stored bytes, exactly as written
};

// The registry file of one device root. Lives as long as the program uses the
// registry, so that an unreadable file is reported only once.
class Registry {
 public:
  // Identifies the file as ours ("GlRG").
  static constexpr uint32_t kApplicationId = 0x476C5247;
  static constexpr std::string_view kFileName = "Registry.db";

  // `root`: the device root; the file is "Registry.db" directly below it
  // (found in any letter case). Nothing is opened or created here.
  explicit Registry(const DeviceRoot& root);

  const std::filesystem::path& File() const { return file_; }

  // True once an open found the file unreadable (not ours, or damaged).
  bool Unreadable() const { return unreadable_; }

  // When an open has found the file unreadable and this has not been shown
  // yet, shows through `messages` (an error, no caption) that the file was
  // left as it is and built-in settings are used. Returns true when shown.
  bool ReportUnreadable(Messages& messages);

 private:
  friend class RegistryKey;

  std::filesystem::path file_;
  bool unreadable_ = false;
  bool reported_ = false;
};

// One open key. Not copyable; open it with CreateOrOpen, end it with Close.
class RegistryKey {
 public:
  RegistryKey() = default;
  // Drops every change made since CreateOrOpen when Close() was not called.
  ~RegistryKey();
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens the key `path` of `registry`, creating it (with no values) when it
  // does not exist; the file and its folder are created when missing.
  // `path`: backslash-separated key names, e.g. "Software\\Corvane\\Vyra";
  //   letter case is ignored (ASCII letters); must not be empty, nor begin or
  //   end with a backslash, nor hold two backslashes in a row.
  // `created`: receives true when the key was made by this call, false when it
  //   already existed; may be null. Unchanged on failure.
  // Returns false when the path is malformed, the file cannot be opened or
  // locked, or the file is unreadable (then registry.Unreadable() is true and
  // the file is untouched). A key already open in this object is first
  // abandoned as by the destructor.
  bool CreateOrOpen(Registry& registry, std::string_view path, bool* created);

  bool IsOpen() const { return open_; }

  // Reads the value `name` (letter case ignored) into `value`.
  // `maxBytes`: the caller's room in bytes (any size); the read fails when the
  //   stored data is longer.
  // Returns false when the key is not open, the value is missing or longer
  // than `maxBytes`, or the file cannot be read; `value` is then unchanged.
  bool Query(std::string_view name, size_t maxBytes, RegistryValue* value) const;

  // Reads a string value `name` into `text`.
  // `maxChars`: the most characters (Unicode code points, terminator not
  //   counted) the caller holds; the read fails when the stored text is longer.
  // Fails also when the value is not of the string type; `text` is then
  // unchanged. Stored text ends at its first zero byte, if any.
  bool QueryString(std::string_view name, size_t maxChars, std::string* text) const;

  // Reads a number value `name` into `number`. A value stored in fewer than
  // four bytes is read into a zeroed number, its bytes the low ones. Fails
  // when the value is missing, not of the number type or longer than four
  // bytes; `number` is then unchanged.
  bool QueryNumber(std::string_view name, uint32_t* number) const;

  // Stores value `name` (letter case ignored; the spelling given is kept) as
  // `type` with the raw `bytes` (any length), replacing any value of that
  // name. Returns false when the key is not open or the write fails.
  bool Set(std::string_view name, RegistryType type, std::string_view bytes);

  // Stores `text` as a string value; the text ends at its first zero byte.
  bool SetString(std::string_view name, std::string_view text);

  // Stores `number` (0 to 2^32 - 1) as a four-byte number value.
  bool SetNumber(std::string_view name, uint32_t number);

  // Stores `byte` (0 to 255) as a number value one byte long.
  bool SetByte(std::string_view name, uint8_t byte);

  // Commits every change made since CreateOrOpen and closes the key. Returns
  // false when the key was not open or the commit failed; the file then keeps
  // the state it had before the key was opened. The key is closed either way.
  bool Close();

 private:
  void Abandon();

  SqliteDb db_;
  int64_t keyId_ = 0;
  bool open_ = false;
};

}  // namespace glidex
