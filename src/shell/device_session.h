// The device as the program works on it: its root folder, the settings, the
// object store and the active aircraft's values. Holds the start-up steps that
// prepare them, shared by the window and the command-line tool.
#pragma once

#include <filesystem>

#include "aircraft/fuel_plan.h"
#include "planning/plan_context.h"
#include "platform/device_root.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "shell/settings.h"
#include "store/aircraft_records.h"
#include "store/volume.h"

namespace glidex {

struct DeviceSession {
  explicit DeviceSession(const std::filesystem::path& rootFolder)
      : root(rootFolder), registry(root) {}

  DeviceRoot root;
  Registry registry;
  Settings settings;
  Volume store;
  ActiveAircraft active;
  // The trip fuel and total the fuel plan last published (the weight and
  // balance reads them).
  FuelPlanPublished fuelPlan;
  // Set by LoadSettingsAndData when the object store had no "Maps" yet: the
  // device's first start, when the default charts are installed.
  bool firstStart = false;

  // The plan operations' view of the current plan and aircraft.
  PlanContext PlanCtx(Messages& messages) {
    return PlanContext{store, messages, settings.cuPlanName, settings.acReg, active};
  }
};

// First-run settings and their load, then the object store and its default
// data (noting a first start in session.firstStart). False when the object
// store cannot be opened.
bool LoadSettingsAndData(DeviceSession& session, Messages& messages);

// When no plan is named, names "Plan1", creates its database (or takes the
// existing one of that name) and makes it the current plan.
void EnsurePlanNamed(DeviceSession& session, Messages& messages);

}  // namespace glidex
