// The calibration file: field splitting, line assembly, the last line
// winning, bounded reading of malformed files, the file path rule, and the
// demo charts' files against the default map records.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>

#include "maps/calibration_file.h"
#include "maps/field_lines.h"
#include "store/db_access.h"
#include "store/default_data.h"
#include "support/test_support.h"

namespace glidex {
namespace {

const std::string S = "\xB8";  // the field separator

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A line as the desktop program writes it for the example chart.
const std::string kChartLine = "chart.bmp" + S + "800.000000" + S + "900.000000" + S +
                               "100.000000" + S + "40.000000" + S + "700.000000" + S + "-0.500000" +
                               S + "-1.500000" + S + "51.500000" + S + "51.000000" + S +
                               "50.950758" + S + "51.503788" + S + "-1.581250" + S + "-0.418750";

std::array<double, 13> Values(const MapGeoref& g) {
  return {g.pixelsPerDegLon, g.neX,   g.swX,        g.neY,        g.swY,       g.neLon,    g.swLon,
          g.neLat,           g.swLat, g.southLimit, g.northLimit, g.westLimit, g.eastLimit};
}

void ExpectChart(const MapGeoref& g) {
  EXPECT_EQ(g.pixelsPerDegLon, 800.0);
  EXPECT_EQ(g.neX, 900.0);
  EXPECT_EQ(g.swX, 100.0);
  EXPECT_EQ(g.neY, 40.0);
  EXPECT_EQ(g.swY, 700.0);
  EXPECT_EQ(g.neLon, -0.5);
  EXPECT_EQ(g.swLon, -1.5);
  EXPECT_EQ(g.neLat, 51.5);
  EXPECT_EQ(g.swLat, 51.0);
  EXPECT_EQ(g.southLimit, 50.950758);
  EXPECT_EQ(g.northLimit, 51.503788);
  EXPECT_EQ(g.westLimit, -1.58125);
  EXPECT_EQ(g.eastLimit, -0.41875);
}

TEST(GetFieldTest, SplitsOnTheSeparatorByte) {
  struct Case {
    std::string line;
    int n;
    bool found;
    std::string field;
  } cases[] = {
      {"a" + S + "b", 0, true, "a"},
      {"a" + S + "b", 1, true, "b"},
      {"a" + S + "b", 2, false, "unchanged"},
      {"a" + S + S + "b", 1, true, ""},
      {"a" + S + S + "b", 2, true, "b"},
      {"", 0, true, ""},
      {S, 1, true, ""},
      {"a" + S + "b", -1, false, "unchanged"},
      {std::string("a\0", 2) + S + "b", 1, false, "unchanged"},  // a zero byte ends the line
  };
  for (const auto& c : cases) {
    std::string out = "unchanged";
    EXPECT_EQ(GetField(c.line, c.n, &out), c.found) << c.n;
    EXPECT_EQ(out, c.field) << c.n;
  }
}

TEST(GetFieldTest, CutsFieldsLongerThan51BytesAndSaysSo) {
  std::string longField(60, '7');
  std::string out;
  bool cut = false;
  ASSERT_TRUE(GetField("x" + S + longField + S + "y", 1, &out, &cut));
  EXPECT_TRUE(cut);
  EXPECT_EQ(out, std::string(51, '7'));
  ASSERT_TRUE(GetField("x" + S + std::string(51, '7'), 1, &out, &cut));
  EXPECT_FALSE(cut);
  EXPECT_EQ(out.size(), 51u);
}

TEST(CalibrationFilePathTest, ReplacesTheLastThreeCharacters) {
  EXPECT_EQ(CalibrationFilePath("\\Storage Card\\chart.bmp"), "\\Storage Card\\chart.ndx");
  EXPECT_EQ(CalibrationFilePath("\\My Documents\\Vyra\\Europe.BMP"),
            "\\My Documents\\Vyra\\Europe.ndx");
  EXPECT_EQ(CalibrationFilePath("map.jpeg"), "map.jndx");
  EXPECT_EQ(CalibrationFilePath("Karte_\xC3\xBC\xC3\xA4\xC3\xB6"),
            "Karte_ndx");  // characters, not bytes
  EXPECT_EQ(CalibrationFilePath("abc"), "ndx");
  EXPECT_EQ(CalibrationFilePath("ab"), "");
  EXPECT_EQ(CalibrationFilePath(""), "");
}

class ReadCalibrationFileTest : public ::testing::Test {
 protected:
  // Reads `bytes` as a calibration file into a calibration preset to a
  // recognisable value.
  CalibrationRead Read(const std::string& bytes) {
    WriteBytes(file, bytes);
    georef = MapGeoref{};
    georef.neX = 4242;
    return ReadCalibrationFile(messages, file, &georef);
  }

  test::TempDir tmp;
  std::filesystem::path file = tmp.Path() / "chart.ndx";
  test::RecordingMessages messages;
  MapGeoref georef;
};

TEST_F(ReadCalibrationFileTest, ReadsEveryValueExactlyWithOrWithoutCarriageReturn) {
  for (const char* ending : {"\n", "\r\n"}) {
    ASSERT_EQ(Read(kChartLine + ending), CalibrationRead::kRead) << ending;
    ExpectChart(georef);
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReadCalibrationFileTest, TheLastCompleteLineWins) {
  std::string first = "old.bmp" + S + "1" + S + "2" + S + "3" + S + "4" + S + "5" + S + "6" + S +
                      "7" + S + "8" + S + "9" + S + "10" + S + "11" + S + "12" + S + "13\n";
  ASSERT_EQ(Read(first + kChartLine + "\n"), CalibrationRead::kRead);
  ExpectChart(georef);
  // A final line without its line feed is not read.
  ASSERT_EQ(Read(kChartLine + "\n" + first.substr(0, first.size() - 1)), CalibrationRead::kRead);
  ExpectChart(georef);
  // Lines that are not calibrations do not undo an earlier one.
  ASSERT_EQ(Read(kChartLine + "\n\n\r\nnot a calibration\n"), CalibrationRead::kRead);
  ExpectChart(georef);
}

TEST_F(ReadCalibrationFileTest, FilesWithoutACalibrationLineChangeNothing) {
  const std::string thirteenFields = kChartLine.substr(0, kChartLine.rfind('\xB8'));
  const std::string longValue = "chart.bmp" + S + std::string(45, ' ') + "800.000000" +
                                kChartLine.substr(kChartLine.find('\xB8', 10));
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"no line feed at all", kChartLine},
      {"a field missing", thirteenFields + "\n"},
      {"a value field over 51 bytes", longValue + "\n"},
      {"a line over 512 bytes", kChartLine + S + std::string(600, '9') + "\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.bytes), CalibrationRead::kNoLine) << c.what;
    EXPECT_EQ(georef.neX, 4242) << c.what;
    EXPECT_EQ(georef.pixelsPerDegLon, 1.0) << c.what;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReadCalibrationFileTest, BoundedInputAroundTheLimits) {
  // A long file name is never interpreted; a 511-byte line is read and the
  // same line one byte longer is not.
  std::string line = std::string(40, 'n') + kChartLine.substr(kChartLine.find('\xB8'));
  line.insert(0, 511 - line.size(), 'n');
  ASSERT_EQ(line.size(), 511u);
  EXPECT_EQ(Read(line + "\r\n"), CalibrationRead::kRead);
  ExpectChart(georef);
  EXPECT_EQ(Read("n" + line + "\n"), CalibrationRead::kNoLine);
  // Fields with text after the number and fields with no number read as atof does.
  std::string odd = kChartLine;
  odd.replace(odd.find("900.000000"), 10, "  900.5abc");
  odd.replace(odd.find("100.000000"), 10, "abc");
  ASSERT_EQ(Read(odd + "\n"), CalibrationRead::kRead);
  EXPECT_EQ(georef.neX, 900.5);
  EXPECT_EQ(georef.swX, 0.0);
}

TEST_F(ReadCalibrationFileTest, AMissingFileIsReportedWithTheSystemReason) {
  georef.neX = 7;
  EXPECT_EQ(ReadCalibrationFile(messages, tmp.Path() / "absent.ndx", &georef),
            CalibrationRead::kCannotOpen);
  EXPECT_EQ(georef.neX, 7);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MsgKind::Error);
  EXPECT_EQ(messages.shown[0].caption, "");
  EXPECT_EQ(messages.shown[0].text,
            "Could not open Chartpin txt file. Error: No such file or directory");
  // A folder is not a file.
  messages.Clear();
  EXPECT_EQ(ReadCalibrationFile(messages, tmp.Path(), &georef), CalibrationRead::kCannotOpen);
  EXPECT_EQ(messages.Texts(),
            std::vector<std::string>{"Could not open Chartpin txt file. Error: Is a directory"});
}

TEST(FormatCalibrationLineTest, WritesThirteenPercentFFieldsAndOneLineFeed) {
  MapGeoref g{800, 900,           100,           40,       700,     -0.5, -1.5, 51.5,
              51,  50.9507575757, 51.5037878787, -1.58125, -0.41875};
  EXPECT_EQ(FormatCalibrationLine("chart.bmp", g), kChartLine + "\n");
  g.pixelsPerDegLon = 9999999999.0;
  EXPECT_EQ(FormatCalibrationLine("x", g).substr(0, 20), "x" + S + "9999999999.000000" + S);
}

// The demo charts' calibration files give the default records' values to the
// precision those are printed with (a unit of their last decimal, and no
// finer than the file's six decimals).
TEST(DemoCalibrationFilesTest, MatchTheDefaultMapRecords) {
  const auto data = test::SharedDataDir();
  if (data.empty()) GTEST_SKIP() << "shared data folder absent";
  struct DefaultMap {
    const char* name;
    const char* values[13];
  } maps[] = {
      {"World1",
       {"2.3958333", "719", "144", "72", "360", "120", "-120", "60", "-60", "-75.416", "75.416",
        "-165.495", "165.078"}},
      {"Europe",
       {"16.966", "695", "186", "170", "508", "30", "0", "60", "40", "31.89", "67.98", "-8.89",
        "30.015"}},
      {"Usa",
       {"14.4", "719", "71", "72", "288", "-75", "-120", "45", "30", "25", "47.57", "-122.5",
        "-67.638"}},
      {"Miami",
       {"1264.4", "929", "43", "63", "388", "-80.239066666667", "-80.939766666667", "26", "25.764",
        "25.513476923077", "26.020332307692", "-80.946093528969", "-80.191615199398"}},
  };
  // The seeded records hold exactly these numbers.
  test::TempDir tmp;
  test::RecordingMessages messages;
  Volume store;
  ASSERT_TRUE(MountObjectStore(DeviceRoot(tmp.Path()), messages, &store));
  ActiveAircraft active;
  EnsureDefaultData(store, messages, "G-CESS", &active);
  Database db = OpenStoreDatabase(store, messages, kMapsName, kMapPathProp, nullptr);

  for (const auto& m : maps) {
    MapGeoref fromFile, seeded;
    ASSERT_EQ(ReadCalibrationFile(messages, data / "demo" / "maps" / (std::string(m.name) + ".ndx"),
                                  &fromFile),
              CalibrationRead::kRead)
        << m.name;
    ASSERT_NE(FindMapGeoref(db, std::string("\\My Documents\\Vyra\\") + m.name + ".bmp", &seeded),
              0u);
    const auto file = Values(fromFile);
    const auto record = Values(seeded);
    for (int i = 0; i < 13; ++i) {
      std::string text = m.values[i];
      EXPECT_EQ(record[i], std::stod(text)) << m.name << " field " << i + 1;
      // Europe's east limit is the one value no whole bitmap width reproduces:
      // the 730-pixel chart's column 695 lies at exactly 30.
      if (std::string(m.name) == "Europe" && i == 12) {
        EXPECT_EQ(file[i], 30.0);
        continue;
      }
      size_t point = text.find('.');
      int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
      double tolerance = std::max(std::pow(10.0, -decimals), 1e-6) + 1e-9;
      EXPECT_NEAR(file[i], record[i], tolerance) << m.name << " field " << i + 1;
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace glidex
