// The rows of a waypoint search shown under its box while the pilot types.
// A combo box's own drop-down takes the keyboard once it opens, so the rest
// of a typed word would go to the list instead of the box. This list leaves
// every key but the list's own (Up, Down, Return, Escape) to the box, and is
// as wide as its longest row, within the screen, so that a long name is read
// whole. A row picked from it reaches `chosen` with its index, as the box's
// own drop-down (still there behind its arrow) does.
#pragma once

#include <QComboBox>
#include <QObject>
#include <QStringList>
#include <functional>

class QCompleter;
class QStringListModel;

namespace glidex {

class SearchList : public QObject {
  Q_OBJECT

 public:
  // box: an editable combo box; the list belongs to it.
  SearchList(QComboBox* box, std::function<void(int)> chosen);

  // Shows `rows` under the box; no rows, or a hidden box, hide the list.
  void Show(const QStringList& rows);
  void Hide();
  bool Visible() const;
  // The list's widget, for tests.
  QWidget* Popup() const;

 private:
  QComboBox* box_;
  QStringListModel* model_;
  QCompleter* completer_;
};

}  // namespace glidex
