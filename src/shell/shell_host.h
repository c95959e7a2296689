// What the command dispatcher needs of the window it drives. The Qt main
// window implements it; tests implement it to record what happened.
#pragma once

#include <string_view>

#include "shell/commands.h"

namespace glidex {

enum class ChildWindow { kPositionText, kScaleText, kTopStrip, kBottomStrip, kSectorList };

class ShellHost {
 public:
  virtual ~ShellHost() = default;

  virtual void SetTitle(std::string_view title) = 0;
  // Repaints the whole client area (`erase`: clear it first).
  virtual void Repaint(bool erase) = 0;
  // Repaints the PLAN view's header and list, (0, 15)-(240, 160).
  virtual void RepaintSectorArea() = 0;
  virtual void ShowChild(ChildWindow child, bool shown) = 0;
  // Logical pixels.
  virtual void MoveChild(ChildWindow child, int x, int y, int width, int height) = 0;
  // A menu item or tool button becomes enabled or greyed.
  virtual void SetCommandEnabled(CommandId command, bool enabled) = 0;
  // A tool button shows pressed or released.
  virtual void SetToolPressed(CommandId command, bool pressed) { (void)command, (void)pressed; }
  // The sector list's current selection (0-based; -1 when none).
  virtual int SectorListSelection() = 0;
  // Runs the dialog that belongs to `command`; true when it ended with OK.
  // A command whose dialog does not exist yet returns false at once.
  virtual bool RunDialog(CommandId command) = 0;
  // Runs the "Initialising VYRA arrays - please wait" dialog.
  virtual void LoadNavArrays() = 0;
  // Opens the manual in the desktop's viewer.
  virtual void ShowHelp() = 0;
  // Ends the program (after the dispatcher's own end-of-program steps).
  virtual void CloseWindow() = 0;
  // A view has just been chosen (its state is set, before the repaint).
  virtual void ViewEntered() {}
};

}  // namespace glidex
