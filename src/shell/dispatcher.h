// The main window's dispatcher: command numbers, keys and taps become
// actions on the views, the producers, the plan and the dialogs, and the
// menus are kept consistent with the producer state. Qt-free; the window
// hands everything to it and implements ShellHost.
#pragma once

#include <functional>
#include <map>

#include "navigation/nav_progress.h"
#include "gps/producer_controller.h"
#include "gps/shared_fix.h"
#include "platform/messages.h"
#include "shell/commands.h"
#include "shell/device_session.h"
#include "shell/shell_host.h"
#include "shell/shell_state.h"

namespace glidex {

// Key codes the dispatcher understands (the device's virtual keys).
namespace key {
inline constexpr int kApp1 = 0xC1;  // hardware buttons: PLAN, MAP, VYRA, HSI
inline constexpr int kApp2 = 0xC2;
inline constexpr int kApp3 = 0xC3;
inline constexpr int kApp4 = 0xC4;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kSelect = 0x29;  // sends the centre command
}  // namespace key

struct ShellContext {
  DeviceSession& session;
  Messages& messages;
  ProducerController& producers;
  NavProgress& progress;
  SharedFix& fix;
  // Cancels any direct-to leg (PLAN view, simulation start).
  std::function<void()> cancelDirectTo;
  // The direct-to leg the simulator flies, if any.
  SimDirectSource directLeg;
};

class Dispatcher {
 public:
  Dispatcher(ShellContext ctx, ShellHost& host);

  ShellState& State() { return state_; }
  const ShellState& State() const { return state_; }
  bool Enabled(CommandId command) const;
  // Whether the tool button of `command` shows pressed: the zoom buttons do
  // in the MAP view at zoom 1.0.
  bool Pressed(CommandId command) const;

  // Sets the menus and tool buttons to their initial states.
  void Start();

  // A command: a menu item, a tool button, the close command. `notify` is 1
  // for the sector list's selection change (and the accelerator table). The
  // command's handler comes from the command table (command_table.h).
  void Command(CommandId command, int notify = 0);
  void KeyUp(int keyCode);
  void StylusDown(int x, int y);
  // The stylus moved while down: in the MAP view the map follows it.
  void StylusDrag(int x, int y);

  // The end of the program: settings saved, producers stopped.
  void EndProgram();

  // The PLAN view found the plan empty (or not): the moving views and the
  // sector commands are greyed (or enabled).
  void SetPlanHasSectors(bool hasSectors);

  // What the command handlers (the *_commands.cpp files) work with: the
  // application's parts, the window, and the steps several commands share.
  ShellContext& Context() { return ctx_; }
  ShellHost& Host() { return host_; }
  // Enables or greys a menu item or tool button.
  void Enable(CommandId command, bool enabled);
  // Sends the stop command of the running producer; nothing when none runs.
  void StopProducer();
  // The PLAN view: strips hidden, direct-to cancelled, producer stopped,
  // sector list shown, scale and tool buttons greyed.
  void ShowPlan();
  // After a change of the plan: arrays stale, producer stopped, PLAN shown.
  void PlanChanged();
  // The MAP view's home point back to (120, 120), pan 0.
  void ResetHome();
  // The zoom buttons enabled by the zoom (MAP) or range (HSI, VYRA).
  void SetZoomButtons();
  void SetZoomPressed();
  // Outside the MAP, HSI and VYRA views shows `refusal` as a warning and
  // returns true.
  bool RefuseOutsideMovingViews(const char* refusal);

 private:
  ShellContext ctx_;
  ShellHost& host_;
  ShellState state_;
  std::map<CommandId, bool> enabled_;
};

// The handler of the commands that only open their dialog.
void OpenDialog(Dispatcher& d, CommandId command);

}  // namespace glidex
