// Messages for the desktop calibration program: modal message boxes over
// its window.
#pragma once

#include <QWidget>

#include "platform/messages.h"

namespace glidex {

class ChartpinMessages final : public Messages {
 public:
  explicit ChartpinMessages(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  bool Show(MsgKind kind, std::string_view caption, std::string_view text) override;

 private:
  QWidget* owner_;
};

}  // namespace glidex
