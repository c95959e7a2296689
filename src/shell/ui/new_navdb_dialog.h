// "New": the name of a new, empty navigation database. OK creates it in the
// device's Vyra folder and makes it current (NewNavDatabase); a name that is
// refused (its reason shown through Messages) keeps the dialog open for
// another. Used by the start-up picker and the database menu.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <string>

#include "platform/device_root.h"
#include "platform/messages.h"

namespace glidex {

inline constexpr const char* kNewDbTitle = "New database";

class NewNavDbDialog : public QDialog {
  Q_OBJECT
 public:
  //   root: the device; messages: refusals and failures.
  //   navDatabaseName, navArraysStale: receive the new database as current, only on
  //     success.
  NewNavDbDialog(const DeviceRoot& root, Messages& messages, std::string* navDatabaseName,
                 bool* navArraysStale, QWidget* parent = nullptr);

  QLineEdit* NameField() const { return name_; }
  // OK: creates the database named in the field; accepts on success.
  void TryCreate();

 private:
  const DeviceRoot& root_;
  Messages& messages_;
  std::string* navDatabaseName_;
  bool* navArraysStale_;
  QLineEdit* name_;
};

}  // namespace glidex
