// Messages shown as message boxes owned by the main window; in the headless
// modes (pictures, tours) printed on stderr instead, questions answered No,
// so that nothing waits for a click.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/messages.h"

namespace glidex {

class QtMessages final : public Messages {
 public:
  explicit QtMessages(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void SetHeadless(bool headless) { headless_ = headless; }
  bool Show(MsgKind kind, std::string_view caption, std::string_view text) override;

 private:
  QPointer<QWidget> owner_;
  bool headless_ = false;
};

}  // namespace glidex
