#include "display/ui/full_screen_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "display/screen_layout.h"

namespace glidex {

QVBoxLayout* FullScreenDialogLayout(QDialog* dialog) {
  dialog->setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(dialog);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* close = new QPushButton("X", dialog);
  close->setFixedWidth(30);
  top->addWidget(close);
  layout->addLayout(top);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
  return layout;
}

}  // namespace glidex
