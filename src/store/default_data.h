// First-start content of the object store: six example aircraft with their
// stations and envelopes, the default maps and a wind table. Each database is
// filled only when it has just been created, so existing data is never
// overwritten.
#pragma once

#include <string_view>

#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

// Creates any missing database of "Aircraft", "Stations", "Envelopes",
// "Maps" and "WindTable" and seeds it. Also sets `active` for aircraft
// `acReg`: the defaults on a first start, else read from the stored record.
// Each database's seeding is one transaction.
void EnsureDefaultData(Volume& store, Messages& messages, std::string_view acReg,
                       ActiveAircraft* active);

}  // namespace glidex
