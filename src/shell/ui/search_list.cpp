#include "shell/ui/search_list.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStringListModel>
#include <algorithm>

namespace glidex {

SearchList::SearchList(QComboBox* box, std::function<void(int)> chosen)
    : QObject(box), box_(box), model_(new QStringListModel(this)), completer_(new QCompleter(this)) {
  completer_->setModel(model_);
  // Every row the search found, whatever is typed: the search has filtered.
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  // Attached to the box's line edit without taking over its text: the row
  // picked is handed to `chosen`, which fills the boxes.
  completer_->setWidget(box->lineEdit());
  connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
          [chosen = std::move(chosen)](const QModelIndex& index) {
            if (index.isValid() && chosen) chosen(index.row());
          });
}

void SearchList::Show(const QStringList& rows) {
  model_->setStringList(rows);
  if (rows.isEmpty() || !box_->isVisible()) {
    Hide();
    return;
  }
  QAbstractItemView* view = completer_->popup();
  const int rowsWidth = view->sizeHintForColumn(0) + view->verticalScrollBar()->sizeHint().width() +
                        2 * view->frameWidth() + 4;
  int width = std::max(rowsWidth, box_->width());
  if (const QScreen* screen = box_->screen()) width = std::min(width, screen->availableGeometry().width());
  completer_->complete(QRect(0, 0, width, box_->lineEdit()->height()));
}

void SearchList::Hide() { completer_->popup()->hide(); }

bool SearchList::Visible() const { return completer_->popup()->isVisible(); }

QWidget* SearchList::Popup() const { return completer_->popup(); }

}  // namespace glidex
