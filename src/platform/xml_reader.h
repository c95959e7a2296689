// A small pull reader for the XML of exchange files (waypoints, routes and
// tracks): start tags with their attributes, end tags and text, with the
// line each starts on. It reads well-formed files and never faults on
// others: a broken construct ends the reading with its line and reason.
// Processing instructions, comments and declarations are skipped; CDATA is
// text; the five named entities and numeric character references are
// decoded. Names lose any namespace prefix ("gpx:wpt" reads as "wpt").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glidex {

struct XmlEvent {
  enum class Kind { kStart, kEnd, kText, kDone, kError };
  Kind kind = Kind::kDone;
  int line = 1;                 // where the construct starts, 1-based
  std::string name;             // tag name (kStart, kEnd)
  std::vector<std::pair<std::string, std::string>> attributes;  // kStart, decoded
  bool selfClosing = false;     // kStart written as <a/>: no kEnd follows
  std::string text;             // kText (decoded), kError (the reason)

  // The value of attribute `name`, or nullptr.
  const std::string* Attribute(std::string_view name) const;
};

class XmlReader {
 public:
  explicit XmlReader(std::string_view text);
  // The next event; kDone at the end, kError once on broken input (then kDone).
  XmlEvent Next();

 private:
  XmlEvent Error(int line, std::string reason);
  bool Skip(std::string_view until, int line, XmlEvent* error);

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  bool done_ = false;
};

// `text` with & < > " and ' written as entities, for text and attributes.
std::string XmlEscape(std::string_view text);

}  // namespace glidex
