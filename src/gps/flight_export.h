// The recorded flight (the RMC lines of the GPS recording) as a track for
// other programs: a GPX track and an IGC file of B records. Each fix goes
// through the same line assembly, acceptance rule and RMC parser as the
// receiver; its time and date come from the sentence's fields 1 and 9.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glidex {

struct TrackFix {
  uint64_t line = 0;         // the line of the recording
  double latitude = 0;       // position units, north positive
  double longitude = 0;      // position units, east positive
  double groundSpeed = 0;    // knots
  double trueTrack = 0;      // degrees true
  int year = 0, month = 0, day = 0;   // UTC date (year 2000 to 2099)
  int hour = 0, minute = 0, second = 0;  // UTC time, whole seconds
};

struct TrackProblem {
  uint64_t line = 0;
  std::string reason;
};

struct RecordedTrack {
  std::vector<TrackFix> fixes;          // status "A" fixes, in file order
  std::vector<TrackProblem> problems;   // RMC lines refused, in file order
  size_t withoutFix = 0;                // RMC lines of status "V" (no fix), left out
};

// Reads the bytes of a recording. An RMC line is refused (and reported) when
// the parser drops it (a wrong checksum, a position off the globe), when it
// has no position, or when its time (hhmmss) or date (ddmmyy) is not a
// valid one; lines that are not RMC are passed over.
void ReadRecordedTrack(std::string_view bytes, RecordedTrack* out);

// A GPX 1.1 file with one track segment of the fixes: lat and lon with 7
// decimals and <time> in UTC.
std::string TrackToGpx(std::string_view name, const std::vector<TrackFix>& fixes);

// The IGC B record of a fix, 35 characters: "B", HHMMSS, DDMMmmm and N/S,
// DDDMMmmm and E/W (minutes in thousandths, rounded), "V" (the recording
// holds no altitude: a two-dimensional fix) and two altitudes of 00000.
std::string IgcBRecord(const TrackFix& fix);

// An IGC file of the fixes: an A record, the H records (date of the first
// fix, datum WGS84, the recorder type) and a B record per fix, each line
// ended by CR LF. Not signed: it carries no G record.
std::string TrackToIgc(const std::vector<TrackFix>& fixes);

}  // namespace glidex
