/*
 * Asks for the name of a new database and passes it to NewNavDatabase together with the caller's
 * two pointers. The dialog accepts only when that call succeeds, so it never writes the pointers
 * itself.
 */
#include "shell/ui/new_navdb_dialog.h"

#include "display/ui/full_screen_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "planning/navdb_files.h"

namespace glidex {

NewNavDbDialog::NewNavDbDialog(const DeviceRoot& root, Messages& messages, std::string* navDatabaseName,
                               bool* navArraysStale, QWidget* parent)
    : QDialog(parent),
      root_(root),
      messages_(messages),
      navDatabaseName_(navDatabaseName),
      navArraysStale_(navArraysStale) {
  PlaceOverMainWindow(this);
  setWindowTitle(kNewDbTitle);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Name of the new database", this));
  name_ = new QLineEdit(this);
  // The field stops at kMaxDatabaseName characters, so a longer name never reaches NewNavDatabase.
  name_->setMaxLength(static_cast<int>(kMaxDatabaseName));
  layout->addWidget(name_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  auto* cancel = new QPushButton("Cancel", this);
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &NewNavDbDialog::TryCreate);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NewNavDbDialog::TryCreate() {
  const std::string name = name_->text().toStdString();
  // A refused name keeps the dialog open with its text in place, for the pilot to correct.
  if (NewNavDatabase(root_, messages_, name, navDatabaseName_, navArraysStale_)) accept();
}

}  // namespace glidex
