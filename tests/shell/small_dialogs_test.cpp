/*
 * These tests check the plain helpers behind the small shell dialogs: the memory load read from
 * meminfo text, the GPS port and speed lists and how a stored name maps back to a list index, the
 * texts shown for a GPS fix, and the stopwatch. Each test feeds fixed inputs and compares the
 * result.
 */
#include "shell/small_dialogs.h"

#include <gtest/gtest.h>

namespace glidex {
namespace {

TEST(MemoryLoad, FromMeminfo) {
  struct Case {
    const char* text;
    std::optional<int> load;
  } cases[] = {
      {"MemTotal:  1000 kB\nMemFree: 10 kB\nMemAvailable:  250 kB\n", 75},
      {"MemTotal:  1000 kB\nMemAvailable:  260 kB\n", 74},
      {"MemTotal:  1000 kB\nMemAvailable:  1000 kB\n", 0},
      {"MemTotal:  1000 kB\n", std::nullopt},
      {"MemAvailable: 5 kB\nMemTotal: 0 kB\n", std::nullopt},
      {"XMemTotal: 100 kB\nMemAvailable: 5 kB\n", std::nullopt},
  };
  // Load is the used share of MemTotal as a whole percent: 1000 total and 250 available gives 75.
  // A missing MemAvailable, a zero total or a prefixed key gives no value.
  for (const auto& c : cases) EXPECT_EQ(MemoryLoadFromMeminfo(c.text), c.load) << c.text;
}

TEST(GpsSetupLists, FixedEntriesThenDevicesAndSelections) {
  auto entries = GpsPortEntries({"/dev/ttyUSB0"});
  ASSERT_EQ(entries.size(), 13u);  // ten fixed, one device, two network sources
  EXPECT_EQ(entries[9].shown, "Navman");
  // Entry 9 shows "Navman" but is found by "NavM", so selection matches the stored name, not the
  // shown text.
  EXPECT_EQ(PortSelection(entries, "NavM"), 9);
  EXPECT_EQ(PortSelection(entries, "COM3:"), 2);
  EXPECT_EQ(PortSelection(entries, "/dev/ttyUSB0"), 10);
  EXPECT_EQ(PortSelection(entries, "COM10:"), -1);
  EXPECT_EQ(entries[11].shown, "gpsd (this computer)");
  EXPECT_EQ(PortSelection(entries, "gpsd:localhost:2947"), 11);
  // An address that no fixed entry stores selects the last entry, the network address.
  EXPECT_EQ(PortSelection(entries, "tcp:192.168.1.5:10110"), 12);  // "Network address"
  EXPECT_EQ(PortSelection(entries, "gpsd:pi.local:2947"), 12);
  EXPECT_EQ(PortSelection(entries, ""), -1) << "the address entry stores no name of its own";
  // 57600 sits at index 5 of the speed list; a speed not in the list gives -1.
  EXPECT_EQ(SpeedSelection(57600), 5);
  EXPECT_EQ(SpeedSelection(19200), -1);
}

TEST(GpsSetupLists, NetworkAddressTakesOnlyAWellFormedName) {
  const auto entries = GpsPortEntries({});
  const PortEntry& network = entries.back();
  struct Case {
    const char* field;
    std::optional<std::string> stored;
  } cases[] = {
      {"tcp:192.168.1.5:10110", "tcp:192.168.1.5:10110"},
      {"  gpsd:pi.local  ", "gpsd:pi.local"},
      {"gpsd", "gpsd"},
      {"", std::nullopt},
      {"192.168.1.5:10110", std::nullopt},  // which protocol?
      {"tcp:host:70000", std::nullopt},
      {"/dev/ttyUSB0", std::nullopt},
  };
  // The trimmed field is stored only when it starts with a protocol and any port is in range. A
  // bare address, a device path, an empty field or port 70000 give nothing.
  for (const auto& c : cases) EXPECT_EQ(ChosenPortName(network, c.field), c.stored) << c.field;
  // Any other entry stores its own name whatever the field holds.
  EXPECT_EQ(ChosenPortName(entries[2], "tcp:x:1"), "COM3:");
  EXPECT_EQ(ChosenPortName(entries[10], ""), "gpsd:localhost:2947");
}

TEST(GpsDataTexts, RoundAsFormatted) {
  GpsFix fix;
  fix.groundSpeed = 99.6;
  fix.magTrack = 5.4;
  // 99.6 rounds to 100, and 5.4 rounds to 5, padded to three digits.
  EXPECT_EQ(GroundSpeedText(fix), "100 Kts");
  EXPECT_EQ(MagTrackText(fix), "005\u00B0m");
}

TEST(GpsDataTexts, DashesUntilTheNewSourcesFirstSentence) {
  GpsFix fix;
  fix.groundSpeed = 99.6;
  fix.magTrack = 5.4;
  fix.positionText = "  N48°07.038 E011°31.000 ";
  EXPECT_EQ(PositionDataText(fix), fix.positionText);
  fix.awaitingSource = true;  // the last source's values, not live ones
  EXPECT_EQ(GroundSpeedText(fix), kGpsDataDashes);
  EXPECT_EQ(MagTrackText(fix), kGpsDataDashes);
  EXPECT_EQ(PositionDataText(fix), kGpsDataDashes);
}

TEST(GpsDataTexts, RefusedSentencesOnlyOnceThereAreAny) {
  GpsFix fix;
  // With no refused sentences the text is empty; counts up to the full uint32 range are printed.
  EXPECT_EQ(DroppedSentencesText(fix), "");
  const struct {
    uint32_t dropped;
    const char* text;
  } cases[] = {
      {1, "Bad GPS sentences ignored: 1"},
      {4294967295u, "Bad GPS sentences ignored: 4294967295"},
  };
  for (const auto& c : cases) {
    fix.droppedSentences = c.dropped;
    EXPECT_EQ(DroppedSentencesText(fix), c.text);
    fix.awaitingSource = true;  // still said while the new source has sent nothing good
    EXPECT_EQ(DroppedSentencesText(fix), c.text);
  }
}

TEST(Stopwatch, CarriesSecondsIntoMinutesAndHours) {
  Stopwatch w;
  for (int i = 0; i < 60; ++i) w.Tick();
  EXPECT_EQ(w.Text(), "00:01:00");
  // Ticks add one second each, so another 59 minutes carry the clock into the first hour.
  for (int i = 0; i < 59 * 60; ++i) w.Tick();
  EXPECT_EQ(w.Text(), "01:00:00");
  w.Reset();
  EXPECT_EQ(w.Text(), "00:00:00");
}

}  // namespace
}  // namespace glidex
