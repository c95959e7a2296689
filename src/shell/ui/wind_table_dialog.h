// The "Wind Table" dialog: the wind rows as list lines under their column
// heads, "Add", "Edit" and "Delete" on a working copy (WindTableEdit), "OK"
// writing it back in one transaction and "X" leaving the table as it was;
// and its "Add/Edit Wind data" dialog with the four fields of a row.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>

#include "planning/wind_table_edit.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

// "Add/Edit Wind data": empty for a new row, filled from `initial` to edit
// one. OK reads the fields (WindRowFromFields); a refused field is reported
// through `messages`, gets the focus, and the dialog stays open.
class WindDataDialog : public QDialog {
  Q_OBJECT
 public:
  WindDataDialog(const WindRow* initial, Messages& messages, QWidget* parent = nullptr);

  // The row read at OK.
  const WindRow& Row() const { return row_; }
  QLineEdit* Field(size_t index) const { return fields_[index]; }
  QPushButton* OkButton() const { return ok_; }

  void accept() override;

 private:
  Messages& messages_;
  WindRow row_;
  std::array<QLineEdit*, kWindFieldCount> fields_{};
  QPushButton* ok_;
};

class WindTableDialog : public QDialog {
  Q_OBJECT
 public:
  // `table`: the rows, loaded; `store`: where OK writes them;
  // `showTitle`: the main window's title strip (it reads "Add/Edit Wind
  // data" while that dialog is open, then "Wind Table" again).
  WindTableDialog(WindTableEdit table, Volume& store, Messages& messages,
                  std::function<void(const char*)> showTitle, QWidget* parent = nullptr);

  QListWidget* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* OkButton() const { return ok_; }
  const WindTableEdit& Table() const { return table_; }

  // Runs "Add/Edit Wind data" (`initial` null for Add) and gives the row it
  // ended with, none when it was closed with "X". Tests replace it.
  std::function<std::optional<WindRow>(const WindRow* initial)> askRow;

  // OK: the table is written; the dialog stays open when that fails.
  void accept() override;

 private:
  void Fill(int select);
  void AddRow();
  void EditRow();
  void DeleteRow();
  int Selected() const;

  WindTableEdit table_;
  Volume& store_;
  Messages& messages_;
  std::function<void(const char*)> showTitle_;
  QListWidget* list_;
  QPushButton* add_;
  QPushButton* edit_;
  QPushButton* delete_;
  QPushButton* ok_;
};

}  // namespace glidex
