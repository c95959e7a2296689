// glidexctl calibrate: the calibration file of a chart from its two
// reference points and its size, written to standard output byte for byte.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chartpin/calibration_core.h"
#include "shell/ctl/ctl.h"

namespace glidex::ctl {
namespace {

constexpr const char* kCalibrateUsage =
    "calibrate --ne X,Y,LAT,LON --sw X,Y,LAT,LON --size W,H NAME";

// Splits "a,b,c" and parses each part as a number; false unless exactly
// `count` numbers.
bool ParseList(const std::string& text, size_t count, std::vector<double>* out) {
  out->clear();
  size_t start = 0;
  // Each pass parses the text up to the next comma, so "10,20,51.5,-1.2" yields four numbers, and
  // "10,20" yields two and fails a count of 4.
  while (true) {
    size_t comma = text.find(',', start);
    double v = 0;
    // With no comma left, npos as the length takes the rest of the text.
    if (!ParseNumber(text.substr(start, comma == std::string::npos ? comma : comma - start), &v))
      return false;
    out->push_back(v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out->size() == count;
}

// The four numbers are taken in the order X, Y, LAT, LON, as the usage line gives them.
bool ParsePoint(const std::string& text, CalibrationPoint* p) {
  std::vector<double> v;
  if (!ParseList(text, 4, &v)) return false;
  *p = CalibrationPoint{v[0], v[1], v[2], v[3]};
  return true;
}

// Splits at the first comma, so "640,480" gives 640 by 480; a second comma stays in the height
// text and is left to ParseInt.
bool ParseSize(const std::string& text, int32_t* width, int32_t* height) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  long w = 0, h = 0;
  if (!ParseInt(text.substr(0, comma), &w) || !ParseInt(text.substr(comma + 1), &h)) return false;
  // Each side must be positive and fit in int32_t, because long can be wider.
  if (w <= 0 || h <= 0 || w > INT32_MAX || h > INT32_MAX) return false;
  *width = static_cast<int32_t>(w);
  *height = static_cast<int32_t>(h);
  return true;
}

}  // namespace

int CmdCalibrate(Context&, const Args& args) {
  CalibrationPoint ne, sw;
  int32_t width = 0, height = 0;
  bool haveNe = false, haveSw = false, haveSize = false;
  std::string name;
  bool haveName = false;
  // Each option is taken at most once. A repeated option, or one with no value after it, falls to
  // the name branch, fails its "--" test and gets the usage text; so does a second name.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool hasValue = i + 1 < args.size();
    if (a == "--ne" && hasValue && !haveNe) {
      if (!ParsePoint(args[++i], &ne)) return Usage(kCalibrateUsage);
      haveNe = true;
    } else if (a == "--sw" && hasValue && !haveSw) {
      if (!ParsePoint(args[++i], &sw)) return Usage(kCalibrateUsage);
      haveSw = true;
    } else if (a == "--size" && hasValue && !haveSize) {
      if (!ParseSize(args[++i], &width, &height)) return Usage(kCalibrateUsage);
      haveSize = true;
    } else if (!haveName && !a.empty() && a.rfind("--", 0) != 0) {
      name = a;
      haveName = true;
    } else {
      return Usage(kCalibrateUsage);
    }
  }
  // All three options and the name are required.
  if (!haveNe || !haveSw || !haveSize || !haveName) return Usage(kCalibrateUsage);

  Calibration calibration;
  // On failure, the status is described on stderr and nothing is written to standard output.
  CalibrationStatus status = BuildCalibration(ne, sw, width, height, name, &calibration);
  if (status != CalibrationStatus::kOk) {
    std::fprintf(stderr, "glidexctl calibrate: %s\n", CalibrationStatusText(status).c_str());
    return kFailed;
  }
  const std::string& bytes = calibration.fileBytes;
  // The bytes go out unchanged. The flush is checked too, so an error held in the stream buffer is
  // reported here rather than lost at exit.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    std::perror("glidexctl calibrate: standard output");
    return kFailed;
  }
  return kOk;
}

}  // namespace glidex::ctl
