// Registering a chart from the georeferencing files other programs write
// beside a bitmap, producing the same MapGeoref as a calibration file:
//  - a world file (.bpw, .pgw, .jgw, .tfw): six numbers, one a line: degrees
//    of longitude per pixel, two rotation terms, degrees of latitude per
//    pixel (negative), and the longitude and latitude of the CENTRE of the
//    top-left pixel; north-up only (rotation terms 0);
//  - a .map file of another moving-map program: its "PointNN,xy,X,Y,in,deg,
//    LATD,LATM,N,LOND,LONM,E" reference points (two or more) and the image
//    size from its "IWH" line, datum WGS 84, north-up.
// And the pixel size of a BMP, PNG or JPEG chart, read from its header.
//
// Pixel coordinates are continuous as in map_georef.h: pixel column i covers
// [i, i + 1), so the centre of the top-left pixel is (0.5, 0.5).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/map_record.h"

namespace glidex {

// The longest world or .map file read, bytes.
inline constexpr size_t kMaxGeorefFileBytes = 64 * 1024;

// Width and height of the picture in `file` (BMP, PNG or JPEG, told by its
// first bytes). False, with the reason, for another format or a broken
// header.
bool ReadImageSize(const std::filesystem::path& file, int* width, int* height, std::string* why);

// The calibration of a chart of `width` x `height` pixels from the text of
// its world file: the north-east reference point at the top-right corner
// (width, 0), the south-west one at the bottom-left corner (0, height), the
// limits and scale derived as a calibration file's are. False, with the
// reason, for a file that is not six finite numbers, a rotated one ("the
// world file is rotated"), one that is not north-up, or a bad size.
bool GeorefFromWorldFile(std::string_view text, int width, int height, MapGeoref* georef,
                         std::string* why);

// The calibration of a chart from the text of its .map file: longitude and
// latitude fitted to the pixel column and row of the reference points
// (least squares; a point's X and Y name a pixel, whose centre is used), the
// reference points then placed at the image's corners as for a world file.
// `width`/`height` are used when the file has no IWH line (0: required).
// False, with the reason, for fewer than two usable points, points that
// share a column or row, a datum other than WGS 84, or points that do not
// lie on a north-up chart (a point more than 2 pixels, or 0.5 % of the
// image, from the fit).
bool GeorefFromMapFile(std::string_view text, int width, int height, MapGeoref* georef,
                       std::string* why);

// The files, beside bitmap `bitmapPath` (a device path), that may register
// it, in the order they are tried: the world file of its own extension
// ("chart.bmp": "chart.bpw", "chart.png": "chart.pgw", "chart.jpg" or
// ".jpeg": "chart.jgw", "chart.tif": "chart.tfw"), then "chart.map".
std::vector<std::string> GeorefFileCandidates(std::string_view bitmapPath);

}  // namespace glidex
