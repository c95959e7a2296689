// The four charts the default map records name, installed into the device's
// folder at its first start so that MAP always has a chart to draw.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "platform/device_root.h"
#include "platform/messages.h"

namespace glidex {

// The bitmaps of the default "Maps" records, in "\\My Documents\\Vyra\\".
inline constexpr std::array<std::string_view, 4> kDefaultChartNames = {"World1", "Europe", "Usa",
                                                                       "Miami"};

// Copies NAME.bmp and its calibration file NAME.ndx of each default chart
// from `from` into "\\My Documents\\Vyra\\" of `root`, leaving every file the
// device already has. Each file is written beside its place and renamed
// into it, so a failed copy leaves no half chart. A folder `from` that is
// absent is reported once ("Default charts not installed: FOLDER not
// found"); a file missing from it or a failed copy is reported ("Default
// chart FILE not installed: REASON (SOURCE)"), and the others go on; all
// without caption.
//   root: the device.
//   messages: where failures go.
//   from: the program's folder of default charts.
// Returns the number of files copied.
int InstallDefaultCharts(const DeviceRoot& root, Messages& messages,
                         const std::filesystem::path& from);

}  // namespace glidex
