// Runs `glidexctl navdb` as a user would: import a waypoint list, list it,
// search it, and get told what was wrong with a broken file.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace glidex {
namespace {

namespace fs = std::filesystem;

using CtlRun = test::CommandResult;

// Counts newline characters, so a last line without a trailing newline is not counted.
int CountLines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

class NavdbCommandTest : public ::testing::Test {
 protected:
  // Runs glidexctl with the device root in the temporary folder; `args` are
  // shell words.
  CtlRun Run(const std::string& args) {
    // The root is wrapped in single quotes so that a temporary path with spaces stays one shell
    // word.
    return test::RunGlidexctl("--root '" + Root().string() + "' " + args);
  }
  // The device root is a subfolder, which leaves the temporary folder itself free for input files
  // kept outside it.
  fs::path Root() const { return tmp.Path() / "device"; }
  // Writes the file in binary mode so newlines reach the importer unchanged, and returns the path
  // already quoted for appending to the arguments.
  std::string Csv(const std::string& name, const std::string& text) {
    const fs::path file = tmp.Path() / name;
    std::ofstream(file, std::ios::binary) << text;
    return "'" + file.string() + "'";
  }
  fs::path VolumeFile(const std::string& name) {
    // This is where the device keeps a navigation database of the given name; the tests check for
    // it to see whether a file was created.
    return Root() / "My Documents" / "Vyra" / (name + ".CDB");
  }

  test::TempDir tmp;
};

// Nine columns; every data row must have this many fields.
constexpr const char* kHeader = "name,ident,lat_deg,lon_deg,type,elevation_ft,freq1,runway1,remarks\n";

TEST_F(NavdbCommandTest, ImportsAListThenListsAndSearchesIt) {
  // The quoted remarks field of the first row contains a comma, which must not split the field.
  const std::string file = Csv("uk.csv", std::string(kHeader) +
      "SHOREHAM,EGKA,50.835602,-0.297222,1,7,123.150,02/20,\"Shoreham Airport, Brighton\"\n"
      "SHOREHAM NDB,SHM,50.83,-0.29,4,,332,,\n"
      "Midhurst VOR/DME,mid,51.05,-0.63,2,,114.00,,\n");
  CtlRun import = Run("navdb import Uk " + file);
  EXPECT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.out, "Imported 3 waypoints into Uk (3 added, 0 updated), skipped 0 rows\n");
  EXPECT_EQ(import.err, "");
  EXPECT_TRUE(fs::is_regular_file(VolumeFile("Uk")));

  CtlRun list = Run("navdb list Uk");
  EXPECT_EQ(list.status, 0) << list.err;
  // The list is sorted by name, and names and idents come out in capitals ("mid" becomes MID),
  // separated by two spaces.
  EXPECT_EQ(list.out, "MIDHURST VOR/DME  MID\nSHOREHAM  EGKA\nSHOREHAM NDB  SHM\n");

  // A name search is a case-insensitive prefix match: "sho" finds both Shoreham rows but not
  // Midhurst.
  CtlRun byName = Run("navdb search Uk sho");
  EXPECT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out, "SHOREHAM\nSHOREHAM NDB\n");
  // An ident search needs at least two characters. A shorter one prints nothing and explains on
  // stderr.
  CtlRun byIdent = Run("navdb search Uk S --ident");
  EXPECT_EQ(byIdent.out, "");
  EXPECT_NE(byIdent.err.find("2 characters"), std::string::npos);
  // The ident prefix SH matches SHM only, not EGKA, which merely contains those letters later.
  byIdent = Run("navdb search Uk SH --ident");
  EXPECT_EQ(byIdent.out, "SHM\n");
  EXPECT_EQ(Run("navdb search Uk EGK --ident").out, "EGKA\n");
  EXPECT_EQ(Run("navdb search Uk EGKA --ident").out, "EGKA\n") << "the key equal to the text is listed";

  // It becomes the database the device opens.
  CtlRun use = Run("navdb use Uk");
  EXPECT_EQ(use.status, 0) << use.err;
  // After use, init names Uk as the database the device opens.
  EXPECT_NE(Run("init").out.find("navigation database Uk\n"), std::string::npos);

  // A second import adds to the database.
  import = Run("navdb import uk " + Csv("more.csv", std::string(kHeader) + "LASHAM,EGHL,51.1872,-1.0335,1,618,,,\n"));
  EXPECT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(CountLines(Run("navdb list Uk").out), 4);

  // Importing the first list again updates its waypoints instead of adding
  // copies; --replace empties the database first.
  import = Run("navdb import Uk " + file);
  // Rows already present are counted as updated, so the total stays at four.
  EXPECT_EQ(import.out, "Imported 3 waypoints into Uk (0 added, 3 updated), skipped 0 rows\n");
  EXPECT_EQ(CountLines(Run("navdb list Uk").out), 4);
  import = Run("navdb import Uk " + file + " --replace");
  EXPECT_EQ(import.status, 0) << import.err;
  // With --replace, the removal count is printed before the import line.
  EXPECT_EQ(import.out,
            "Removed 4 waypoints from Uk\n"
            "Imported 3 waypoints into Uk (3 added, 0 updated), skipped 0 rows\n");
  EXPECT_EQ(CountLines(Run("navdb list Uk").out), 3);
}

TEST_F(NavdbCommandTest, ReportsEveryBadRowAndImportsTheRest) {
  const std::string file = Csv("broken.csv", std::string(kHeader) +
      "GOOD ONE,G1,50,0,1,,,,\n"
      "NORTH POLE PLUS,NP,91,0,1,,,,\n"
      "SHORT,S\n"
      "QUOTE,Q,50,0,1,,,,\"no end\n"
      "TYPELESS,T,50,0,0,,,,\n"
      "GOOD TWO,G2,-33.9,151.2,1,,,,\n");
  CtlRun run = Run("navdb import Mixed " + file);
  // Bad rows do not fail the command; the exit status stays 0 and the good rows are imported.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Imported 2 waypoints into Mixed (2 added, 0 updated), skipped 4 rows\n");
  std::istringstream err(run.err);
  std::vector<std::string> lines;
  for (std::string line; std::getline(err, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << run.err;
  const char* expectedStarts[] = {"broken.csv:3: latitude 91 is out of range",
                                  "broken.csv:4: 2 columns instead of 9",
                                  "broken.csv:5: a quoted field is not closed",
                                  "broken.csv:6: type \"0\" is not a whole number from 1 to 9"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find(expectedStarts[i]), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("row skipped"), std::string::npos) << lines[i];
  }
  EXPECT_EQ(Run("navdb list Mixed").out, "GOOD ONE  G1\nGOOD TWO  G2\n");
}

TEST_F(NavdbCommandTest, FailuresExitWithOneAndUsageWithTwo) {
  CtlRun missing = Run("navdb import Uk '" + (tmp.Path() / "absent.csv").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
  // A failed read leaves no database file behind.
  EXPECT_FALSE(fs::exists(VolumeFile("Uk")));

  // A folder given as the input file also fails with status 1.
  CtlRun folder = Run("navdb import Uk '" + tmp.Path().string() + "'");
  EXPECT_EQ(folder.status, 1);

  // A file without the header line is rejected as a whole, and no database is created.
  CtlRun noHeader = Run("navdb import Uk " + Csv("nohead.csv", "SHOREHAM,EGKA,50.8,-0.3,1,,,,\n"));
  EXPECT_EQ(noHeader.status, 1);
  EXPECT_NE(noHeader.err.find("header"), std::string::npos) << noHeader.err;
  EXPECT_FALSE(fs::exists(VolumeFile("Uk")));

  // The database name becomes a file name, so a slash is refused.
  CtlRun badName = Run("navdb import 'a/b' " + Csv("ok.csv", kHeader));
  EXPECT_EQ(badName.status, 1);
  EXPECT_NE(badName.err.find("cannot contain"), std::string::npos) << badName.err;

  // Listing or searching a database that is not there creates no file.
  for (const char* args : {"navdb list Nowhere", "navdb search Nowhere AB"}) {
    CtlRun run = Run(args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_NE(run.err.find("no navigation database Nowhere"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(VolumeFile("Nowhere")));

  // Only a file that holds a navigation database can become the current one.
  fs::create_directories(VolumeFile("Junk").parent_path());
  // The file has the right name and place but no database inside.
  std::ofstream(VolumeFile("Junk")) << "not a database";
  CtlRun junk = Run("navdb use Junk");
  EXPECT_EQ(junk.status, 1);
  EXPECT_EQ(Run("navdb use Absent").status, 1);
  // Both failed use commands leave the device with no current database.
  EXPECT_NE(Run("init").out.find("navigation database (none)\n"), std::string::npos);

  for (const char* args : {"navdb", "navdb import Uk", "navdb list", "navdb search Uk",
                           "navdb search Uk AB --name", "navdb drop Uk"}) {
    CtlRun run = Run(args);
    EXPECT_EQ(run.status, 2) << args;
    EXPECT_NE(run.err.find("usage: glidexctl [--root DIR] navdb import NAME FILE.csv"),
              std::string::npos)
        << run.err;
  }
}

TEST_F(NavdbCommandTest, ImportsTheDemoWaypoints) {
  const fs::path shared = test::SharedDataDir();
  // The test is skipped when SharedDataDir returns an empty path.
  if (shared.empty()) GTEST_SKIP() << "no shared demo data folder beside the source tree";
  const fs::path csv = shared / "demo" / "navdb" / "demo_waypoints.csv";
  CtlRun run = Run("navdb import Demo '" + csv.string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Imported 101 waypoints into Demo (101 added, 0 updated), skipped 0 rows\n");
  EXPECT_EQ(run.err, "");

  CtlRun list = Run("navdb list Demo");
  EXPECT_EQ(CountLines(list.out), 101);
  // The leading newline makes each match a whole list line rather than the end of a longer one.
  EXPECT_NE(list.out.find("\nLONDON HEATHROW  EGLL\n"), std::string::npos);
  EXPECT_NE(list.out.find("\nXINTA INTERSECTION (INVENTED)  XINTA\n"), std::string::npos);

  // The search results come back in alphabetical order.
  EXPECT_EQ(Run("navdb search Demo london").out,
            "LONDON BIGGIN HILL\nLONDON CITY\nLONDON GATWICK\nLONDON HEATHROW\nLONDON LUTON\n"
            "LONDON STANSTED\nLONDON VOR/DME\n");
  EXPECT_EQ(Run("navdb search Demo XR --ident").out, "XRPA\nXRPB\nXRPC\nXRPD\n");
}

}  // namespace
}  // namespace glidex
