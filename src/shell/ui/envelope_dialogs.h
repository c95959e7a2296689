// The envelope dialogs of an aircraft: "Graph construction..." (the scale of
// its envelope graph), "Envelope coordinates" (its points, with the graph
// drawn above them) and "Coordinates" (one point).
#pragma once

#include <QWidget>

#include "platform/messages.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

// Runs "Graph construction..." for the aircraft being set up. OK and
// "Envelope" write the scale into `setup` and save the whole record under its
// unchanged registration; "X" writes nothing. Returns whether it saved.
bool RunGraphSetupDialog(QWidget* parent, Volume& store, Messages& messages, AircraftRecord* setup);

}  // namespace glidex
