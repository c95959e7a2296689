/*
 * A pull reader that walks a borrowed string view with one cursor and a line counter, producing
 * one event per call to Next. Next classifies what is at the cursor: text up to the next '<', or
 * comments, CDATA, processing instructions and declarations passed through Skip, or a tag whose
 * attributes are scanned in place. Decode turns the entities in text and attribute values into
 * UTF-8. Error sets the done flag, so the call after an error yields kDone. The viewed text must
 * outlive the reader, since text_ only borrows it.
 */
#include "platform/xml_reader.h"

#include <algorithm>

namespace glidex {
namespace {

// The longest name or attribute a reader takes, bytes; longer input is an error.
constexpr size_t kMaxName = 256;

// Every byte at or above 0x80 counts, so UTF-8 names pass without decoding. The first character is
// not treated differently, so a name may begin with a digit, '-' or '.'.
bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Keeps only what follows the last colon: "a:b:c" becomes "c".
std::string LocalName(std::string_view name) {
  const size_t colon = name.rfind(':');
  return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// Decode guarantees cp is at most 0x10FFFF and is neither 0 nor a surrogate. Example: 0xE9 is
// below 0x800, so it is written as C3 A9.
void AppendUtf8(unsigned long cp, std::string* out) {
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (cp >> 18));
    *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes entities; false on an unknown or broken one.
bool Decode(std::string_view raw, std::string* out) {
  // Cleared so that a reused string holds only this decode; on failure it keeps whatever had been
  // appended.
  out->clear();
  for (size_t i = 0; i < raw.size();) {
    if (raw[i] != '&') {
      *out += raw[i++];
      continue;
    }
    const size_t semi = raw.find(';', i);
    // The entity may have at most 11 characters between '&' and ';', which fits "&#x10FFFF;". A
    // '&' with no ';' nearby, or with one only far ahead, fails.
    if (semi == std::string_view::npos || semi - i > 12) return false;
    const std::string_view e = raw.substr(i + 1, semi - i - 1);
    if (e == "amp") *out += '&';
    else if (e == "lt") *out += '<';
    else if (e == "gt") *out += '>';
    else if (e == "quot") *out += '"';
    else if (e == "apos") *out += '\'';
    else if (e.size() >= 2 && e[0] == '#') {
      // e[1] exists because size is at least 2; "&#;" has already fallen through to the failing
      // branch.
      const bool hex = e[1] == 'x' || e[1] == 'X';
      const std::string_view digits = e.substr(hex ? 2 : 1);
      if (digits.empty()) return false;
      unsigned long cp = 0;
      for (char c : digits) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) return false;
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(v);
        // Checked after every digit, so a long run of digits fails before cp can overflow.
        if (cp > 0x10FFFF) return false;
      }
      // Zero and the UTF-16 surrogate range are not characters, so "&#0;" and "&#xD800;" fail.
      if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
      AppendUtf8(cp, out);
    } else {
      return false;
    }
    i = semi + 1;
  }
  return true;
}

}  // namespace

// A linear scan of local names with exact case; duplicate attributes are both stored, so the first
// one wins.
const std::string* XmlEvent::Attribute(std::string_view n) const {
  for (const auto& [k, v] : attributes)
    if (k == n) return &v;
  return nullptr;
}

XmlReader::XmlReader(std::string_view text) : text_(text) {
  // Skips a UTF-8 byte order mark.
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

// Setting done_ stops the loop in Next, so the next call returns kDone; text carries the reason.
XmlEvent XmlReader::Error(int line, std::string reason) {
  done_ = true;
  XmlEvent e;
  e.kind = XmlEvent::Kind::kError;
  e.line = line;
  e.text = std::move(reason);
  return e;
}

// Moves past `until`, counting lines; false (with `error`) when it is missing.
bool XmlReader::Skip(std::string_view until, int line, XmlEvent* error) {
  // The search starts at pos_, which the caller has already moved past the opening marker, so
  // "<!-->" is not read as an empty comment.
  const size_t end = text_.find(until, pos_);
  if (end == std::string_view::npos) {
    *error = Error(line, "\"" + std::string(until) + "\" missing before the end of the file");
    return false;
  }
  // Counted before pos_ moves; the closing markers used hold no newline, so counting up to end is
  // enough.
  line_ += static_cast<int>(std::count(text_.begin() + pos_, text_.begin() + end, '\n'));
  pos_ = end + until.size();
  return true;
}

XmlEvent XmlReader::Next() {
  XmlEvent e;
  while (!done_) {
    // The end of the text leaves the loop and yields kDone.
    if (pos_ >= text_.size()) break;
    // Captured before anything is consumed, so each event reports the line where its construct
    // starts.
    const int line = line_;
    if (text_[pos_] != '<') {
      // Whitespace between tags also comes back as a text event; text runs to the next '<' or to
      // the end of the file.
      size_t end = text_.find('<', pos_);
      if (end == std::string_view::npos) end = text_.size();
      const std::string_view raw = text_.substr(pos_, end - pos_);
      line_ += static_cast<int>(std::count(raw.begin(), raw.end(), '\n'));
      pos_ = end;
      e.kind = XmlEvent::Kind::kText;
      e.line = line;
      if (!Decode(raw, &e.text)) return Error(line, "a broken entity (&...;) in the text");
      return e;
    }
    const std::string_view rest = text_.substr(pos_);
    if (rest.starts_with("<!--")) {
      pos_ += 4;
      if (!Skip("-->", line, &e)) return e;
      continue;
    }
    if (rest.starts_with("<![CDATA[")) {
      pos_ += 9;
      const size_t start = pos_;
      if (!Skip("]]>", line, &e)) return e;
      e.kind = XmlEvent::Kind::kText;
      e.line = line;
      // Skip has moved pos_ past "]]>", so the content ends 3 bytes before it. It is taken raw,
      // without entity decoding.
      e.text = std::string(text_.substr(start, pos_ - 3 - start));
      return e;
    }
    if (rest.starts_with("<?")) {
      pos_ += 2;
      if (!Skip("?>", line, &e)) return e;
      continue;
    }
    // Any other "<!" construct, such as a DOCTYPE, is skipped to the first '>'.
    if (rest.starts_with("<!")) {
      pos_ += 2;
      if (!Skip(">", line, &e)) return e;
      continue;
    }
    // A start or end tag.
    size_t i = pos_ + 1;
    const bool end = i < text_.size() && text_[i] == '/';
    if (end) ++i;
    const size_t nameStart = i;
    while (i < text_.size() && NameChar(text_[i])) ++i;
    // An empty name, as in "<>" or "< a", or one longer than kMaxName, is an error.
    if (i == nameStart || i - nameStart > kMaxName) return Error(line, "a tag without a proper name");
    e.name = LocalName(text_.substr(nameStart, i - nameStart));
    e.line = line;
    while (true) {
      while (i < text_.size() && Space(text_[i])) {
        // Newlines inside the tag advance line_, while the event keeps the line of the '<'.
        if (text_[i] == '\n') ++line_;
        ++i;
      }
      if (i >= text_.size()) return Error(line, "a tag not closed before the end of the file");
      if (text_[i] == '>') {
        ++i;
        break;
      }
      // "/>" closes only a start tag; in an end tag the '/' reaches the error below.
      if (!end && text_[i] == '/' && i + 1 < text_.size() && text_[i + 1] == '>') {
        e.selfClosing = true;
        i += 2;
        break;
      }
      // After an end tag's name only whitespace and '>' are accepted.
      if (end) return Error(line, "text inside the end tag </" + e.name + ">");
      const size_t an = i;
      while (i < text_.size() && NameChar(text_[i])) ++i;
      if (i == an || i - an > kMaxName) return Error(line, "a broken attribute in <" + e.name + ">");
      std::string attr = LocalName(text_.substr(an, i - an));
      while (i < text_.size() && Space(text_[i])) ++i;
      if (i >= text_.size() || text_[i] != '=') return Error(line, "attribute " + attr + " has no value");
      ++i;
      while (i < text_.size() && Space(text_[i])) ++i;
      if (i >= text_.size() || (text_[i] != '"' && text_[i] != '\''))
        return Error(line, "attribute " + attr + " is not quoted");
      const char q = text_[i++];
      // The value runs to the next matching quote, so the other quote may appear inside, as in
      // a='say "hi"'.
      const size_t close = text_.find(q, i);
      if (close == std::string_view::npos) return Error(line, "attribute " + attr + " is not closed");
      const std::string_view raw = text_.substr(i, close - i);
      if (raw.find('<') != std::string_view::npos)
        return Error(line, "attribute " + attr + " holds a \"<\"");
      line_ += static_cast<int>(std::count(raw.begin(), raw.end(), '\n'));
      std::string value;
      if (!Decode(raw, &value)) return Error(line, "a broken entity in attribute " + attr);
      // Attributes are kept in document order, and duplicates are not merged.
      e.attributes.emplace_back(std::move(attr), std::move(value));
      i = close + 1;
    }
    // pos_ moves only when the whole tag has been read; on an error done_ ends the reading
    // instead.
    pos_ = i;
    e.kind = end ? XmlEvent::Kind::kEnd : XmlEvent::Kind::kStart;
    return e;
  }
  done_ = true;
  e.kind = XmlEvent::Kind::kDone;
  e.line = line_;
  return e;
}

// Escapes all five characters, so the output fits text and both single- and double-quoted
// attributes. Control bytes other than tab, newline and carriage return become spaces, and all
// other bytes, UTF-8 included, pass unchanged.
std::string XmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters other than tab and line breaks are not XML.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
          out += ' ';
        else
          out += c;
    }
  }
  return out;
}

}  // namespace glidex
