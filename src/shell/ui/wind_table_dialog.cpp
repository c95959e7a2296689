/*
 * WindDataDialog turns the four fields of one row into a WindRow through WindRowFromFields.
 * WindTableDialog shows the working copy's lines, changes the copy through askRow, and writes it
 * to the store only at OK. Every change refills the list from table_.Lines() and selects the index
 * that Add or Update returns, so the list always mirrors the working copy. ColumnHeads places each
 * head at the pixel offset of its column's first character in the list font.
 */
#include "shell/ui/wind_table_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "display/screen_layout.h"

#include "display/ui/full_screen_dialog.h"

namespace glidex {
namespace {

// The list lines are columns of characters: a fixed-pitch font small enough
// for the longest line (39 characters) to fit the window's width.
QFont ListFont() {
  QFont font("Monospace");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(9);
  return font;
}

// Where a list item's text starts inside the list's frame.
constexpr int kItemIndent = 3;

// The four column heads, each over the first character of its column (0,
// 14, 25 and 35 of a line) and wrapped onto two lines where it is wider
// than the column.
class ColumnHeads : public QWidget {
 public:
  ColumnHeads(const QFont& listFont, int indent, int width, QWidget* parent) : QWidget(parent) {
    const QFontMetrics fm(listFont);
    // Where the text of a line reaches after `chars` characters.
    auto at = [&](int chars) { return indent + fm.horizontalAdvance(QString(chars, '0')); };
    const int starts[kWindFieldCount] = {0, 14, 25, 35};
    int height = 0;
    for (size_t i = 0; i < kWindFieldCount; ++i) {
      auto* head = new QLabel(QString::fromUtf8(kWindFieldSpecs[i].label), this);
      QFont font = head->font();
      font.setPixelSize(10);
      head->setFont(font);
      head->setWordWrap(true);
      head->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
      const int x = at(starts[i]);
      // Each head ends 2 pixels before the next column starts; the last one reaches the full
      // width.
      const int right = i + 1 < kWindFieldCount ? at(starts[i + 1]) - 2 : width;
      head->setGeometry(x, 0, right - x, 0);
      heads_[i] = head;
      // The height is the tallest wrapped head. Every head is then given that height so that their
      // bottom-aligned texts line up.
      height = std::max(height, head->heightForWidth(right - x));
    }
    for (QLabel* head : heads_) head->resize(head->width(), height);
    setFixedSize(width, height);
  }

 private:
  std::array<QLabel*, kWindFieldCount> heads_{};
};

}  // namespace

WindDataDialog::WindDataDialog(const WindRow* initial, Messages& messages, QWidget* parent)
    : QDialog(parent), messages_(messages) {
  setWindowTitle(kWindDataTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  auto* form = new QFormLayout;
  // Only a sign and digits can be typed, no longer than the field holds.
  auto* validator = new QRegularExpressionValidator(QRegularExpression("[-+]?[0-9]*"), this);
  // A new row starts from default-constructed fields.
  const WindFields shown = initial ? WindFieldsOf(*initial) : WindFields{};
  for (size_t i = 0; i < kWindFieldCount; ++i) {
    const WindFieldSpec& limits = kWindFieldSpecs[i];
    auto* field = new QLineEdit(QString::fromStdString(shown[i]), this);
    field->setMaxLength(limits.maxChars);
    field->setValidator(validator);
    field->setObjectName(QString::fromUtf8(limits.label));
    form->addRow(QString::fromUtf8(limits.label), field);
    fields_[i] = field;
  }
  layout->addLayout(form);
  layout->addStretch();
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  layout->addWidget(ok_);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Row() is meant to be read after OK, when accept has written row_.
  if (initial) row_ = *initial;
}

void WindDataDialog::accept() {
  WindFields typed;
  for (size_t i = 0; i < kWindFieldCount; ++i) typed[i] = fields_[i]->text().toStdString();
  std::string problem;
  if (!WindRowFromFields(typed, &row_, &problem)) {
    messages_.Warning(problem);
    for (size_t i = 0; i < kWindFieldCount; ++i)
      if (problem.rfind(kWindFieldSpecs[i].label, 0) == 0) fields_[i]->setFocus();
    // Returning without QDialog::accept keeps the dialog open.
    return;
  }
  QDialog::accept();
}

WindTableDialog::WindTableDialog(WindTableEdit table, Volume& store, Messages& messages,
                                 std::function<void(const char*)> showTitle, QWidget* parent)
    : QDialog(parent),
      table_(std::move(table)),
      store_(store),
      messages_(messages),
      showTitle_(std::move(showTitle)) {
  setWindowTitle(kWindTableTitle);
  QVBoxLayout* layout = FullScreenDialogLayout(this);

  layout->setContentsMargins(4, 4, 4, 4);
  list_ = new QListWidget(this);
  list_->setFont(ListFont());
  // The heads' indent adds the list's frame to the item indent. The width is the client width less
  // the 4-pixel margins on both sides.
  layout->addWidget(new ColumnHeads(ListFont(), list_->frameWidth() + kItemIndent,
                                    kClientWidth - 8, this));
  layout->addWidget(list_);

  auto* buttons = new QHBoxLayout;
  add_ = new QPushButton("Add", this);
  edit_ = new QPushButton("Edit", this);
  delete_ = new QPushButton("Delete", this);
  for (QPushButton* b : {add_, edit_, delete_}) {
    // Without auto-default, Enter in the dialog does not press Add, Edit or Delete.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  layout->addLayout(buttons);
  ok_ = new QPushButton("OK", this);
  ok_->setAutoDefault(false);
  layout->addWidget(ok_);

  connect(add_, &QPushButton::clicked, this, &WindTableDialog::AddRow);
  connect(edit_, &QPushButton::clicked, this, &WindTableDialog::EditRow);
  // A double-click also edits; EditRow works on the selected row.
  connect(list_, &QListWidget::itemDoubleClicked, this, &WindTableDialog::EditRow);
  connect(delete_, &QPushButton::clicked, this, &WindTableDialog::DeleteRow);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

  // The title is set only once the dialog exists and is put back whether it ended with OK or X.
  askRow = [this](const WindRow* initial) -> std::optional<WindRow> {
    WindDataDialog d(initial, messages_, this);
    if (showTitle_) showTitle_(kWindDataTitle);
    const bool ok = d.exec() == QDialog::Accepted;
    if (showTitle_) showTitle_(kWindTableTitle);
    if (!ok) return std::nullopt;
    return d.Row();
  };
  // -1 fills the list with no row current.
  Fill(-1);
}

void WindTableDialog::Fill(int select) {
  list_->clear();
  for (const std::string& line : table_.Lines()) list_->addItem(QString::fromStdString(line));
  list_->setCurrentRow(select);
}

int WindTableDialog::Selected() const {
  const auto selected = list_->selectedItems();
  // Goes by the selection, not the current row; -1 when nothing is selected.
  return selected.isEmpty() ? -1 : list_->row(selected.first());
}

void WindTableDialog::AddRow() {
  const std::optional<WindRow> row = askRow(nullptr);
  if (!row) return;
  // The working copy gives the index where the new row landed, and that row is selected.
  Fill(static_cast<int>(table_.Add(*row)));
}

void WindTableDialog::EditRow() {
  const int index = Selected();
  if (index < 0) return;
  // A copy, so the pointer handed to askRow stays valid while the dialog runs.
  const WindRow current = table_.Row(static_cast<size_t>(index));
  const std::optional<WindRow> row = askRow(&current);
  if (!row) return;
  // Update gives the row's index after the change, which may differ from the one before.
  Fill(static_cast<int>(table_.Update(static_cast<size_t>(index), *row)));
}

void WindTableDialog::DeleteRow() {
  const int index = Selected();
  if (index < 0) return;
  // When the working copy refuses the deletion, the list is left as it was; after a deletion no
  // row is selected.
  if (table_.Delete(static_cast<size_t>(index), messages_)) Fill(-1);
}

void WindTableDialog::accept() {
  // A failed save keeps the dialog open; closing with X never writes the store.
  if (!table_.Save(store_, messages_)) return;
  QDialog::accept();
}

}  // namespace glidex
