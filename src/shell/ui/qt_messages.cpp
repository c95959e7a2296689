/*
 * Shows a message as a modal box over the main window, or through ConsoleMessages when headless.
 * Show returns the Yes/No answer for a question and true for every other kind once the box is
 * closed.
 */
#include "shell/ui/qt_messages.h"

#include <QMessageBox>

#include "display/ui/full_screen_dialog.h"

namespace glidex {

bool QtMessages::Show(MsgKind kind, std::string_view caption, std::string_view text) {
  if (headless_) return ConsoleMessages(false).Show(kind, caption, text);
  QMessageBox box(owner_);
  PlaceOverMainWindow(&box);
  box.setWindowTitle(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
  QString body = QString::fromUtf8(text.data(), static_cast<int>(text.size()));
  // Windows line ends become single newlines in the box text.
  body.replace("\r\n", "\n");
  box.setText(body);
  switch (kind) {
    case MsgKind::Question:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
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
