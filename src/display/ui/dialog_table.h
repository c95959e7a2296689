// The dialogs the main window runs for commands (ShellHost::RunDialog): one
// opener per command, registered by the feature that owns the dialog (the
// shell's own dialogs in shell/ui/shell_dialogs.cpp, the chart dialogs by the
// MAP view, ...). A new dialog registers its opener in its feature's file;
// the window only looks the command up.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/commands.h"

namespace glidex {

class DialogTable {
 public:
  // Runs the dialog on the interface thread; returns whether it ended with
  // OK (what the command's handler goes on with).
  using Opener = std::function<bool()>;

  // Registers the opener of `command`. A command has one dialog: a second
  // registration is a programming fault and throws std::logic_error.
  void Register(CommandId command, Opener opener) {
    if (!opener) throw std::logic_error("empty dialog opener for command " + std::to_string(Number(command)));
    if (!openers_.emplace(command, std::move(opener)).second)
      throw std::logic_error("two dialogs registered for command " + std::to_string(Number(command)));
  }

  // Runs the dialog of `command`; false when it has none.
  bool Run(CommandId command) const {
    auto it = openers_.find(command);
    return it != openers_.end() && it->second();
  }

  bool Has(CommandId command) const { return openers_.count(command) != 0; }

  // The commands with a dialog, in ascending order of their identifiers.
  std::vector<CommandId> Commands() const {
    std::vector<CommandId> out;
    for (const auto& [command, opener] : openers_) out.push_back(command);
    return out;
  }

 private:
  std::map<CommandId, Opener> openers_;
};

}  // namespace glidex
