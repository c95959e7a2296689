// The recorded flight as GPX and IGC: which recorded lines make fixes (bad
// ones reported on their lines), the IGC B record's exact fields, the GPX
// track's XML, and `glidexctl flight export` as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gps/flight_export.h"
#include "support/test_support.h"

namespace glidex {
namespace {

// Builds a fix from decimal degrees on one fixed day; every expected IGC and GPX string below is
// written against that day, so changing these fields changes the date header and the GPX times.
TrackFix At(double latDeg, double lonDeg, int h = 10, int m = 15, int s = 0) {
  TrackFix f;
  // Degrees times 6000 gives hundredths of an arc minute, the unit TrackFix positions use: 50.5
  // becomes 303000, which the B record writes as 50 degrees 30.000 minutes, 5030000N.
  f.latitude = latDeg * 6000, f.longitude = lonDeg * 6000;
  f.year = 2026, f.month = 12, f.day = 13;
  f.hour = h, f.minute = m, f.second = s;
  return f;
}

// Each B record is B, hhmmss, DDMMmmm with N or S, DDDMMmmm with E or W, the flag V and ten zeros
// for the two altitudes. In the first case 0.835602 degrees is 50.136 minutes, giving 5050136N,
// and a negative longitude picks W.
TEST(IgcBRecordTest, FieldWidthsHemispheresAndRounding) {
  struct Case {
    TrackFix fix;
    const char* want;
  };
  const Case cases[] = {
      {At(50.835602, -0.297222), "B1015005050136N00017833WV0000000000"},
      {At(-33.9461, 151.1772, 23, 59, 59), "B2359593356766S15110632EV0000000000"},
      {At(0, 0, 0, 0, 0), "B0000000000000N00000000EV0000000000"},
      // 51 degrees 59.99996 minutes rounds up into the next degree.
      {At(51 + 59.99996 / 60, 9 + 59.9996 / 60), "B1015005200000N01000000EV0000000000"},
      {At(90, 180), "B1015009000000N18000000EV0000000000"},
      {At(-90, -180), "B1015009000000S18000000WV0000000000"},
  };
  for (const Case& c : cases) {
    const std::string b = IgcBRecord(c.fix);
    EXPECT_EQ(b, c.want);
    // Every case, the poles and the date line included, must fill exactly 35 characters.
    EXPECT_EQ(b.size(), 35u);
  }
}

// A recording as the receiver writes it: CR LF lines, other sentences
// between the RMC ones, and a few broken ones.
const char* const kRecording =
    "$GPRMC,101500,A,5050.1234,N,00017.8333,W,095.0,270.0,131226,001.0,W*77\r\n"   // 1
    "$GPGGA,101500,5050.1234,N,00017.8333,W,1,05,1.5,100.0,M,47.0,M,,*00\r\n"      // 2 not RMC
    "$GPRMC,101501,A,5050.1234,N,00017.8500,W,095.0,270.0,131226,001.0,W*00\r\n"   // 3 checksum
    "$GPRMC,101502,V,,,,,,,131226,,\r\n"                                            // 4 no fix
    "$GPRMC,106002,A,5050.1234,N,00017.8600,W,095.0,270.0,131226,001.0,W\r\n"      // 5 time
    "$GPRMC,101503,A,5050.1234,N,00017.8700,W,095.0,270.0,290225,001.0,W\r\n"      // 6 date
    "$GPRMC,101504,A,,,,,095.0,270.0,131226,001.0,W\r\n"                           // 7 no position
    "$GPRMC,101505,A,9150.1234,N,00017.8800,W,095.0,270.0,131226,001.0,W\r\n"      // 8 off the globe
    "$GPRMC,101506,A,5050.1234,N,00017.9000,W,095.0,270.0,131226,001.0,W";         // 9 no line feed

TEST(RecordedTrackTest, GoodFixesAndEachBadLine) {
  RecordedTrack track;
  ReadRecordedTrack(kRecording, &track);
  ASSERT_EQ(track.fixes.size(), 2u);
  EXPECT_EQ(track.fixes[0].line, 1u);
  EXPECT_EQ(track.fixes[1].line, 9u);
  // Minutes are rounded to thousandths: 50.1234 is written 50123 and 17.8333 is written 17833.
  EXPECT_EQ(IgcBRecord(track.fixes[0]), "B1015005050123N00017833WV0000000000");
  EXPECT_EQ(IgcBRecord(track.fixes[1]), "B1015065050123N00017900WV0000000000");
  EXPECT_EQ(track.withoutFix, 1u);
  std::vector<std::string> problems;
  for (const TrackProblem& p : track.problems) problems.push_back(std::to_string(p.line) + ":" + p.reason);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "3:wrong checksum or a position off the globe",
                          "5:the time \"106002\" is not hhmmss", "6:the date \"290225\" is not ddmmyy",
                          "7:no position", "8:wrong checksum or a position off the globe"}));
}

// The name is XML-escaped, each point carries seven decimals of degrees and a UTC time built from
// the fix's date fields, and nothing follows the closing gpx tag.
TEST(TrackFilesTest, GpxAndIgcFiles) {
  const std::vector<TrackFix> fixes = {At(50.5, -1.25, 9, 0, 0), At(50.6, -1.3, 9, 0, 4)};
  const std::string gpx = TrackToGpx("Tom & \"Jerry\" <1>", fixes);
  EXPECT_NE(gpx.find("<name>Tom &amp; &quot;Jerry&quot; &lt;1&gt;</name>"), std::string::npos) << gpx;
  EXPECT_NE(gpx.find("<trkpt lat=\"50.5000000\" lon=\"-1.2500000\"><time>2026-12-13T09:00:00Z</time></trkpt>\n"
                     "      <trkpt lat=\"50.6000000\" lon=\"-1.3000000\"><time>2026-12-13T09:00:04Z</time></trkpt>\n"),
            std::string::npos) << gpx;
  const std::string end = "    </trkseg>\n  </trk>\n</gpx>\n";
  EXPECT_EQ(gpx.substr(gpx.size() - end.size()), end);
  // A name keeps to its one line: control characters, tabs and line breaks become spaces.
  EXPECT_NE(TrackToGpx("a\tb\r\nc\x01'd", fixes).find("<name>a b  c &apos;d</name>"), std::string::npos);
  // The A record and five H headers, the date one built from the fixes' day, month and two-digit
  // year, come before one B record per fix in order; every line ends in CR LF.
  const std::string igc = TrackToIgc(fixes);
  EXPECT_EQ(igc,
            "AXXXGLXGlidex flight export\r\n"
            "HFDTEDATE:131226,01\r\n"
            "HFDTMGPSDATUM:WGS84\r\n"
            "HFFTYFRTYPE:Glidex,GPS recording\r\n"
            "HFALGALTGPS:NIL\r\n"
            "HFALPALTPRESSURE:NIL\r\n"
            "B0900005030000N00115000WV0000000000\r\n"
            "B0900045036000N00118000WV0000000000\r\n");
}

// The recording sits where the command looks without --from. Its summary counts the two fixes, the
// one V line and the five reported lines, and each report goes to standard error as file:line with
// its reason.
TEST(FlightCommandTest, ExportsTheDeviceRecordingOrAnother) {
  test::TempDir tmp;
  const auto root = tmp.Path() / "device";
  std::filesystem::create_directories(root / "My Documents");
  std::ofstream(root / "My Documents" / "GpsData.txt", std::ios::binary) << kRecording;
  auto run = [&](const std::string& args) {
    return test::RunGlidexctl("--root '" + root.string() + "' " + args);
  };
  const std::string igc = (tmp.Path() / "flight.igc").string();
  test::CommandResult r = run("flight export '" + igc + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "Exported 2 fixes to " + igc + " (1 without a fix left out, 5 lines skipped)\n");
  EXPECT_NE(r.err.find("GpsData.txt:5: the time \"106002\" is not hhmmss; fix skipped\n"),
            std::string::npos) << r.err;
  EXPECT_NE(test::ReadFileBytes(igc).find("B1015065050123N00017900WV0000000000\r\n"), std::string::npos);

  const auto other = tmp.Path() / "other.txt";
  std::ofstream(other, std::ios::binary) << "$GPRMC,101502,V,,,,,,,131226,,\r\n";
  // A recording with no fix fails with status 1 and leaves no output file behind.
  r = run("flight export '" + (tmp.Path() / "t.gpx").string() + "' --from '" + other.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("holds no fix; nothing written"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "t.gpx"));
  r = run("flight export '" + (tmp.Path() / "t.gpx").string() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  // The extension chooses the format: .gpx is written, .kml is refused, and flight without a
  // subcommand is a usage error with status 2.
  EXPECT_EQ(run("flight export '" + (tmp.Path() / "t.kml").string() + "'").status, 1);
  EXPECT_EQ(run("flight").status, 2);
}

}  // namespace
}  // namespace glidex
