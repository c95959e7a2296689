// Importing airspace outlines written in the OpenAir text format into the
// airspace file the instrument views read.
//
// OpenAir records handled, one per line ("*" starts a comment):
//   AC class      starts an airspace        AN name   AL lower   AH upper
//   V X=point     the centre of the next arcs and circles
//   V D=+ or D=-  the direction of the next arcs (+ clockwise, the default)
//   DP point      a corner of the outline
//   DA r,a1,a2    an arc of radius r (nm) from bearing a1 to a2 (degrees true)
//   DB p1,p2      an arc about the centre from point p1 to point p2
//   DC r          a circle of radius r (nm) about the centre
// A point is "DD:MM:SS N DDD:MM:SS W" (seconds optional, the last part may
// have decimals). Label and style records (AT, AY, SP, SB, V W=, ...) are
// read and ignored.
//
// Each outline becomes a GAT at its first point, a GLINETO per further
// corner, and a GLINETO back to the first point, which closes it as OpenAir
// outlines are closed. An arc becomes a GLINETO to its start point (or the
// GAT when it opens the outline) and an ARC record about its centre; a
// circle becomes a CIRCLE record. A bad line is reported with its number
// and reason and skipped; the rest of the file is read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "airspace/airspace.h"
#include "platform/file_bytes.h"

namespace glidex {

// The longest OpenAir line read, bytes.
inline constexpr size_t kMaxOpenAirLineBytes = 1024;
// The largest radius taken for an arc or circle, nm.
inline constexpr double kMaxOpenAirRadiusNm = 1000;

// One airspace of the file, as the import report lists it.
struct OpenAirArea {
  int line = 0;          // the line of its AC record
  std::string cls;       // the AC text
  std::string name;      // the AN text ("" when absent)
  std::string lower;     // the AL text
  std::string upper;     // the AH text
  size_t records = 0;    // airspace file records made from it
};

struct OpenAirImport {
  std::vector<AirspaceRecord> records;  // in file order
  std::vector<OpenAirArea> areas;       // in file order, those without an outline included
  std::vector<LineProblem> problems;    // the lines skipped, in file order
};

// Reads the whole text of an OpenAir file. Never fails: every line that
// cannot be used goes to `problems` with its reason (a point out of range, a
// radius that is not a positive number, an arc before any "V X=", a drawing
// record before the first AC, an unknown record, a line longer than
// kMaxOpenAirLineBytes), and an airspace left without any outline is
// reported on its AC line.
void ParseOpenAir(std::string_view text, OpenAirImport* out);

// Reads a point "DD:MM[:SS] H DDD:MM[:SS] H" (H one of N S and E W; spaces
// around the letters optional) into position units. False, with the reason
// in `why`, when it is not one or lies out of range.
bool ParseOpenAirPoint(std::string_view text, int32_t* lat, int32_t* lon, std::string* why);

// The airspace file line of a record, without its line feed: its seven
// fields separated by the byte 0xB8.
std::string AirspaceFileLine(const AirspaceRecord& record);

// Writes `records` as an airspace file (one line each, ending with a line
// feed) in place of `file`, which a reader never sees half written. False,
// with the reason in `error`, when it cannot be written.
bool WriteAirspaceFile(const std::filesystem::path& file,
                       const std::vector<AirspaceRecord>& records, std::string* error);

}  // namespace glidex
