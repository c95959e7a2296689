/*
 * Each number field is read by ReadNumberField: it trims the text, checks its shape, then checks
 * that the value is finite and in range. A whole field takes a sign and digits only; a decimal
 * field must be read to its last character. Any failure goes through Refuse, which warns with the
 * field's label and limits. The dialog checks list their fields and stop at the first refusal, so
 * the pilot sees one warning at a time. AddAircraftFromEntries checks the registration and taxi
 * fuel before it opens the "Aircraft" database, so a refusal writes nothing.
 */
#include "aircraft/aircraft_entry_checks.h"

#include <algorithm>
#include <cmath>

#include "platform/text.h"
#include "store/aircraft_records.h"
#include "store/db_access.h"

namespace glidex {
namespace {

// Blank means a space or any character from tab through carriage return.
bool IsBlankChar(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlankChar(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankChar(s.back())) s.remove_suffix(1);
  return s;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number: an optional sign, then digits only.
bool IsWholeNumberText(std::string_view s) {
  // A lone sign leaves an empty view, which AllDigits refuses, so "+" or "-" alone is not a
  // number.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  return AllDigits(s);
}

bool Refuse(Messages& messages, const NumberField& f) {
  // %.10g prints the limits without trailing zeros, so kMaxWeight shows as 9999999 and not
  // 9999999.000000.
  messages.Warning(Printf("%s must be a %snumber from %.10g to %.10g", f.label, f.whole ? "whole " : "", f.min, f.max));
  return false;
}

bool Check(Messages& messages, const NumberField& f, const std::string& text) {
  // Only the verdict is wanted here; the value is read again when the entries are applied.
  double unused = 0;
  return ReadNumberField(messages, f, text, &unused);
}

}  // namespace

bool ReadNumberField(Messages& messages, const NumberField& f, std::string_view text, double* value) {
  const std::string_view t = Trimmed(text);
  double v = 0;
  if (f.whole) {
    // Longer digit strings than any range here are refused before reading.
    if (!IsWholeNumberText(t) || t.size() > 12) return Refuse(messages, f);
    v = ReadLeadingDouble(t);
  } else {
    size_t used = 0;
    v = ReadLeadingDouble(t, &used);
    // used counts the characters read. 0 refuses empty or non-numeric text, and a shortfall
    // refuses trailing text: "2,400" stops after "2", so used is 1 of 5.
    if (used == 0 || used != t.size()) return Refuse(messages, f);
  }
  // NaN compares false with both bounds and would pass the range test, so isfinite is tested
  // first.
  if (!std::isfinite(v) || v < f.min || v > f.max) return Refuse(messages, f);
  *value = v == 0 ? 0.0 : v;  // no "-0"
  return true;
}

bool CheckAircraftEntries(Messages& messages, const AircraftEntries& e) {
  // Taxi fuel is a decimal field, from 0 to kMaxTaxiFuel.
  return Check(messages, {"Start/Taxi", 0, kMaxTaxiFuel, false}, e.taxiFuel);
}

bool CheckPerformanceEntries(Messages& messages, const PerformanceEntries& e) {
  const struct {
    NumberField field;
    const std::string& text;
  } fields[] = {
      {{"Climb true airspeed (kt)", 0, kMaxAircraftTas, true}, e.climbTas},
      {{"Climb consumption", 0, kMaxAircraftConsumption, false}, e.climbFuel},
      {{"Cruise true airspeed (kt)", 0, kMaxAircraftTas, true}, e.cruiseTas},
      {{"Cruise consumption", 0, kMaxAircraftConsumption, false}, e.cruiseFuel},
      {{"Descent true airspeed (kt)", 0, kMaxAircraftTas, true}, e.descentTas},
      {{"Descent consumption", 0, kMaxAircraftConsumption, false}, e.descentFuel},
  };
  // Fields are checked in the dialog's order, and the first refusal returns.
  for (const auto& f : fields)
    if (!Check(messages, f.field, f.text)) return false;
  return true;
}

bool CheckWtBalEntries(Messages& messages, const WtBalEntries& e) {
  const struct {
    NumberField field;
    const std::string& text;
  } fields[] = {
      {{"Ramp", 0, kMaxWeight, true}, e.ramp},
      {{"Take off", 0, kMaxWeight, true}, e.takeOff},
      {{"Landing", 0, kMaxWeight, true}, e.landing},
      {{"Zero fuel", 0, kMaxWeight, true}, e.zeroFuel},
  };
  for (const auto& f : fields)
    if (!Check(messages, f.field, f.text)) return false;
  return true;
}

bool CheckStationArm(Messages& messages, const StationEntries& e) {
  // The arm's range is symmetric about the datum.
  return Check(messages, {"Arm", -kMaxArm, kMaxArm, false}, e.arm);
}

bool AddAircraftFromEntries(Volume& store, Messages& messages, const AircraftEntries& entries) {
  const std::string& reg = entries.registration;
  // Trimmed also catches a registration made only of blanks.
  if (Trimmed(reg).empty()) {
    messages.Warning("Please enter a registration");
    return false;
  }
  // The limit counts UTF-8 characters, not bytes.
  if (Utf8Length(reg) > kMaxRegistrationChars) {
    messages.Warning(Printf("A registration has at most %zu characters", kMaxRegistrationChars));
    return false;
  }
  if (!CheckAircraftEntries(messages, entries)) return false;
  Database db = OpenStoreDatabase(store, messages, "Aircraft", kAircraftRegProp, nullptr);
  if (!db.Valid()) return false;
  AircraftRecord record;
  // A nonzero result means a record under this registration is already stored.
  if (ReadAircraftByReg(db, reg, &record) != 0) {
    messages.Warning("Registration " + reg + " is already in use");
    return false;
  }
  // Reset so that every figure not set below starts at 0, whatever the lookup left in the record.
  record = AircraftRecord{};
  record.registration = reg;
  record.type = entries.type;
  // The check at 464 accepted the whole text, so the leading number is the entire entry.
  record.taxiFuel = ReadLeadingDouble(entries.taxiFuel);
  record.fuelType = entries.fuelType;
  record.fuelUnits = entries.fuelUnits;
  record.wbUnits = 1;
  return WriteAircraft(db, messages, record) != 0;
}

}  // namespace glidex
