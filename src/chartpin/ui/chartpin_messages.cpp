/*
 * Shows each message as a modal QMessageBox over owner_, mapping the message kind to an icon and
 * buttons. Only a question reports the user's answer; every other kind returns true once OK closes
 * it.
 */
#include "chartpin/ui/chartpin_messages.h"

#include <QMessageBox>

namespace glidex {

bool ChartpinMessages::Show(MsgKind kind, std::string_view caption, std::string_view text) {
  QMessageBox box(owner_);
  box.setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  box.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  switch (kind) {
    case MsgKind::Question:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      // Any result other than Yes counts as no.
      return box.exec() == QMessageBox::Yes;
    case MsgKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgKind::Information: box.setIcon(QMessageBox::Information); break;
    case MsgKind::Error: box.setIcon(QMessageBox::Critical); break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return true;
}

}  // namespace glidex
