// glidexctl: the command-line tool for scripting and pre-flight preparation.
// Each command lives in its own file and is listed in the table of main.cpp.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace glidex::ctl {

struct Context {
  std::filesystem::path root;  // the device root (--root, $GLIDEX_ROOT or the default)
};

using Args = std::vector<std::string>;

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;

// Prints "usage: glidexctl <usage>" on stderr and returns kUsage.
int Usage(const char* usage);

// Parses a decimal number that must use the whole argument; false otherwise.
bool ParseNumber(const std::string& text, double* out);
bool ParseInt(const std::string& text, long* out);

int CmdCourse(Context& ctx, const Args& args);
int CmdWind(Context& ctx, const Args& args);
int CmdMagvar(Context&, const Args&);
int CmdNmea(Context& ctx, const Args& args);
int CmdGps(Context& ctx, const Args& args);
int CmdInit(Context& ctx, const Args& args);
int CmdPlan(Context& ctx, const Args& args);
int CmdNavdb(Context& ctx, const Args& args);
int CmdSun(Context& ctx, const Args& args);
int CmdCalibrate(Context& ctx, const Args& args);
int CmdMap(Context& ctx, const Args& args);
int CmdE6b(Context& ctx, const Args& args);
int CmdConvert(Context& ctx, const Args& args);
int CmdAirspace(Context& ctx, const Args& args);
int CmdFlight(Context& ctx, const Args& args);

}  // namespace glidex::ctl
