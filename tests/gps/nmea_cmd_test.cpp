// Runs `glidexctl nmea` on small files and checks its rows and exit statuses.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace glidex {
namespace {

using CtlRun = test::CommandResult;

// Every test run goes through this helper, which passes the argument string to test::RunGlidexctl
// and returns the exit status, standard output and standard error.
CtlRun Glidexctl(const test::TempDir&, const std::string& args) { return test::RunGlidexctl(args); }

TEST(NmeaCommandTest, PrintsOneRowPerAcceptedRmcLine) {
  test::TempDir tmp;
  const auto log = tmp.Path() / "flight.log";
  std::ofstream(log, std::ios::binary)
      << "# header line\n"
         "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
         "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
         "$GPRM\r\n"
         "$GNRMC,123520,V,4807.100,N,01131.000,E,022.4,084.4,230394,003.1,W*63\r\n"
         "$GPRMC,123521,A,3351.600,S,15112.000,E,5.0,1.0,230394,003.1,E*60\n"
         "$GPRMC,123521,A,9500.000,N,19000.000,E,5.0,1.0,230394,003.1,E*7D\n"   // off the globe: dropped
         "$GPRMC,123521,A,3351.700,S,15112.000,E,5.0,1.0,230394,003.1,E*00\r\n"  // wrong checksum
         "$GPRMC,123522,A,0000.000,N,00000.000,E,0,0,230394,,*17";  // no line feed
  CtlRun run = Glidexctl(tmp, "nmea '" + log.string() + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  // Dropped sentences leave the exit status at 0. Each one is reported on standard error with its
  // 1-based line number, and the text is the same for both causes.
  EXPECT_EQ(run.err,
            "line 7: sentence dropped (wrong checksum or a position off the globe)\n"
            "line 8: sentence dropped (wrong checksum or a position off the globe)\n");
  EXPECT_EQ(run.out,
            "3\t48.11730000\t11.51666667\t22.400000\t84.400000\t3.100000\t87.500000\t0\t"
            "  N48\u00B007.038 E011\u00B031.000 \n"
            "5\t48.11730000\t11.51666667\t22.400000\t84.400000\t3.100000\t87.500000\t1\t"
            "  N48\u00B007.038 E011\u00B031.000 \n"
            "6\t-33.86000000\t151.20000000\t5.000000\t1.000000\t-3.100000\t357.900000\t0\t"
            "  S33\u00B051.600 E151\u00B012.000 \n");
}

TEST(NmeaCommandTest, Failures) {
  test::TempDir tmp;
  // A missing file exits with 1, names the file on standard error and prints nothing to standard
  // output.
  CtlRun missing = Glidexctl(tmp, "nmea '" + (tmp.Path() / "absent.log").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("absent.log"), std::string::npos) << missing.err;
  EXPECT_EQ(missing.out, "");

  CtlRun directory = Glidexctl(tmp, "nmea '" + tmp.Path().string() + "'");
  EXPECT_EQ(directory.status, 1);
  EXPECT_NE(directory.err.find("cannot"), std::string::npos) << directory.err;

  // Giving no file, or two files, is a usage error with status 2.
  for (const char* args : {"nmea", "nmea a b"}) {
    CtlRun usage = Glidexctl(tmp, args);
    EXPECT_EQ(usage.status, 2) << args;
    EXPECT_NE(usage.err.find("usage: glidexctl nmea FILE"), std::string::npos) << usage.err;
  }
}

}  // namespace
}  // namespace glidex
