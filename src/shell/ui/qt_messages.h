// Messages shown as message boxes owned by the main window.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/messages.h"

namespace glidex {

class QtMessages final : public Messages {
 public:
  explicit QtMessages(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  bool Show(MsgKind kind, std::string_view caption, std::string_view text) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace glidex
