/*
 * Exit, Help and Preferences pass straight to the dispatcher or its host. After an accepted
 * Preferences dialog, the position and scale texts are shown or hidden by the settings for the
 * view on screen. E6bModeFor maps the five E6B commands to their calculator modes.
 */
#include "shell/utility_commands.h"

#include "shell/dispatcher.h"

namespace glidex {
namespace utility_commands {

void EndProgram(Dispatcher& d, CommandId) { d.EndProgram(); }

void Help(Dispatcher& d, CommandId) { d.Host().ShowHelp(); }

void Preferences(Dispatcher& d, CommandId command) {
  ShellHost& host = d.Host();
  // A declined dialog leaves the children as they were.
  if (!host.RunDialog(command)) return;
  const Settings& s = d.Context().session.settings;
  switch (d.State().view) {
    case View::kInstrument:
      host.ShowChild(ChildWindow::kPositionText, s.showLatLongInInstruments);
      host.ShowChild(ChildWindow::kScaleText, s.showScaleInInstruments);
      break;
    case View::kMap:
      host.ShowChild(ChildWindow::kPositionText, s.showLatLongInMap);
      host.ShowChild(ChildWindow::kScaleText, s.showScaleInMap);
      break;
    // Other views keep their child windows unchanged.
    default:
      break;
  }
}

}  // namespace utility_commands

std::optional<E6bMode> E6bModeFor(CommandId command) {
  switch (command) {
    case CommandId::kXwind: return E6bMode::kCrosswind;
    case CommandId::kHolding: return E6bMode::kHolding;
    case CommandId::kDensityAlt: return E6bMode::kPressureDensity;
    case CommandId::kLogbook: return E6bMode::kLogbook;
    case CommandId::kTrueAltitude: return E6bMode::kTrueAltitude;
    default: return std::nullopt;
  }
}

}  // namespace glidex
