// The window's imports and exports: each report names what was done and
// every skipped line; failures say so and change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "airspace/airspace.h"
#include "gps/gps_recorder.h"
#include "planning/navdb_files.h"
#include "shell/exchange_files.h"
#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

class ExchangeFilesTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path file = tmp.Path() / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }
  test::TempDir tmp;
  DeviceRoot root{tmp.Path() / "device"};
  test::RecordingMessages messages;
};

TEST_F(ExchangeFilesTest, WaypointsInAndOut) {
  ExchangeReport r = ImportWaypointFile(root, messages, "Uk", Write("in.cup",
      "name,code,country,lat,lon,elev,style,rwdir,rwlen,freq,desc\n"
      "\"Lasham\",EGHL,GB,5111.233N,00101.997W,188m,5,,,,\n"
      "\"Bad\",BD,GB,9911.233N,00101.997W,188m,5,,,,\n"));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text.substr(0, r.text.find('\n')),
            "Imported 1 waypoint into Uk (1 added, 0 updated), skipped 1 row");
  EXPECT_NE(r.text.find("\nline 3: latitude \"9911.233N\""), std::string::npos) << r.text;

  const std::string out = (tmp.Path() / "out.gpx").string();
  r = ExportWaypointFile(root, messages, "Uk", out);
  EXPECT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, "Exported 1 waypoint of Uk to " + out + "\n");
  EXPECT_NE(test::ReadFileBytes(out).find("<name>EGHL</name>"), std::string::npos);

  struct Failure {
    ExchangeReport report;
    const char* start;
  };
  const Failure failures[] = {
      {ImportWaypointFile(root, messages, "Uk", (tmp.Path() / "none.csv").string()), "Cannot read"},
      {ImportWaypointFile(root, messages, "Uk", Write("bad.gpx", "<kml/>")), ""},
      {ExportWaypointFile(root, messages, "Uk", (tmp.Path() / "out.kml").string()), "The file name"},
  };
  for (const Failure& f : failures) {
    EXPECT_FALSE(f.report.ok) << f.report.text;
    EXPECT_EQ(f.report.text.rfind(f.start, 0), 0u) << f.report.text;
  }
}

TEST_F(ExchangeFilesTest, AirspaceAndFlight) {
  ExchangeReport r = ImportAirspaceFile(root, Write("air.txt",
      "AC D\nAN ZONE\nV X=51:00:00 N 001:00:00 W\nDC 5\nDC x\n"));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.text, "Imported 1 airspace (1 record), skipped 1 line\n"
                    "line 5: radius \"x\" is not a number above 0 and up to 1000 nm\n");
  const std::string installed = test::ReadFileBytes(root.Resolve(kAirspaceFile));
  EXPECT_EQ(installed.substr(0, 7), "CIRCLE\xB8");
  r = ImportAirspaceFile(root, Write("empty.txt", "* nothing\n"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(test::ReadFileBytes(root.Resolve(kAirspaceFile)), installed);

  const std::string igc = (tmp.Path() / "f.igc").string();
  r = ExportFlightFile(root, igc);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.text.rfind("Cannot read the GPS recording", 0), 0u) << r.text;
  Write("device/My Documents/GpsData.txt",
        "$GPRMC,101500,A,5050.1234,N,00017.8333,W,095.0,270.0,131226,001.0,W\r\n"
        "$GPRMC,101501,A,5050.1234,N,00017.8333,W,095.0,270.0,311326,001.0,W\r\n");
  r = ExportFlightFile(root, igc);
  EXPECT_TRUE(r.ok) << r.text;
  EXPECT_EQ(r.text, "Exported 1 fix to " + igc + ", skipped 1 line\n"
                    "line 2: the date \"311326\" is not ddmmyy\n");
  EXPECT_NE(test::ReadFileBytes(igc).find("\r\nB1015005050123N00017833WV0000000000\r\n"), std::string::npos);
}

}  // namespace
}  // namespace glidex
