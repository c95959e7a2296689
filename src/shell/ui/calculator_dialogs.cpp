/*
 * Builds the calculator dialogs and registers the commands that open them: the E6B dialog in five
 * modes, unit conversions, and sunrise/sunset. Each dialog lays out its widgets from a layout
 * description and hands the typed texts to calculation functions, writing back only the texts
 * those return. A field with a limit is checked when the focus leaves it for another field in the
 * same window. An entry over its limit is replaced by the checked text and gets the focus back.
 * RegisterCalculatorDialogs runs each dialog modally, naming it in the title strip and restoring
 * the running source's title when it ends.
 */
#include "shell/ui/calculator_dialogs.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <string>

#include "display/ui/full_screen_dialog.h"
#include "shell/commands.h"
#include "shell/utility_commands.h"
#include "utils/e6b_altitude.h"
#include "utils/e6b_wind.h"
#include "utils/field_text.h"

namespace glidex {
namespace {

// Converts between std::string and Qt text in both directions.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The width of the entry fields, logical pixels.
constexpr int kEntryWidth = 86;
// The width of the result fields: "no solution" and "360 seconds" fit.
constexpr int kResultWidth = 96;

// Read-only and out of the focus chain, so tabbing moves only between the entries.
QLineEdit* ResultField(QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setReadOnly(true);
  f->setFocusPolicy(Qt::NoFocus);
  f->setFixedWidth(kResultWidth);
  return f;
}

// A field losing the focus to another place in its own window (not to a
// message box or another program, not to its own drop-down list) is
// checked against its limit.
bool LeavesForAnotherField(QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  // ActiveWindowFocusReason means the whole window lost activation; PopupFocusReason means a popup
  // took the focus, such as an editable combo box's own list.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// How many characters an E6B entry may hold: what the calculator reads of
// it (the crosswind entries 9, the others 14), so that nothing typed is
// silently left unread.
int E6bEntryChars(E6bMode mode) {
  // Every mode other than crosswind and holding takes the altitude field's character count.
  switch (mode) {
    case E6bMode::kCrosswind: return static_cast<int>(kCrosswindFieldChars);
    case E6bMode::kHolding: return static_cast<int>(kHoldingFieldChars);
    default: return static_cast<int>(kAltitudeFieldChars);
  }
}

}  // namespace

// ---- E6B ----

E6bDialog::E6bDialog(E6bMode mode, AltitudeUnits& units, Messages& messages, QWidget* parent)
    : QDialog(parent), mode_(mode), units_(units), messages_(messages), layout_(E6bLayoutFor(mode, units)) {
  // layout_ was worked out in the initializer from the mode and the units at opening, so it
  // supplies the title, labels and visibility below.
  setWindowTitle(Q(layout_.title));
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(4);

  // One validator, owned by the dialog and shared by the entries that use it. It allows an
  // optional leading minus and digits only, so "-120" passes and "12.5" cannot be typed.
  auto* wholeNumbers = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), this);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(3);
  grid->setHorizontalSpacing(4);
  // All four rows are built in every mode, and the layout's shown flag hides the unused ones.
  // Indices 0..3 therefore always match layout_.inputs.
  for (int i = 0; i < 4; ++i) {
    const E6bInputLayout& in = layout_.inputs[i];
    inputLabels_[i] = new QLabel(Q(in.label), this);
    auto* box = new QComboBox(this);
    box->setEditable(true);
    // With NoInsert and no completer, Enter does not add the typed text to the list, and the list
    // does not complete what is typed.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setFixedWidth(kEntryWidth);
    box->lineEdit()->setMaxLength(E6bEntryChars(mode));
    // The logbook and the true altitude read whole numbers: a fraction typed
    // there would be dropped without a word, so it cannot be typed.
    if (mode == E6bMode::kLogbook || mode == E6bMode::kTrueAltitude)
      box->lineEdit()->setValidator(wholeNumbers);
    if (in.list == E6bList::kDirections)
      for (const std::string& item : E6bDirectionList()) box->addItem(Q(item));
    if (in.list == E6bList::kSpeeds)
      for (const std::string& item : E6bSpeedList()) box->addItem(Q(item));
    box->setMaxVisibleItems(8);
    // Adding the first item makes it current and puts it in the edit, so the edit is emptied
    // afterwards to start every entry blank.
    box->setEditText("");
    // The filter watches the combo box itself; eventFilter matches `watched` against inputs_.
    box->installEventFilter(this);
    inputs_[i] = box;
    grid->addWidget(inputLabels_[i], i, 0);
    grid->addWidget(box, i, 1);
    inputLabels_[i]->setVisible(in.shown);
    box->setVisible(in.shown);
  }
  layout->addLayout(grid);

  auto* unitRow = new QHBoxLayout;
  pressUnits_ = new QPushButton("Press units", this);
  tempUnits_ = new QPushButton("Temp units", this);
  unitRow->addWidget(pressUnits_);
  unitRow->addWidget(tempUnits_);
  pressUnits_->setVisible(layout_.unitButtons);
  tempUnits_->setVisible(layout_.unitButtons);
  layout->addLayout(unitRow);

  calculate_ = new QPushButton(Q(layout_.buttonText), this);
  calculate_->setDefault(true);
  auto* button = new QHBoxLayout;
  button->addWidget(calculate_);
  button->addStretch();
  layout->addLayout(button);

  group_ = new QGroupBox(Q(layout_.groupTitle), this);
  auto* results = new QGridLayout(group_);
  results->setContentsMargins(6, 4, 6, 6);
  results->setVerticalSpacing(3);
  for (int i = 0; i < 2; ++i) {
    outputLabels_[i] = new QLabel(Q(layout_.outputs[i].label), group_);
    outputs_[i] = ResultField(group_);
    results->addWidget(outputLabels_[i], i, 0);
    results->addWidget(outputs_[i], i, 1);
    outputLabels_[i]->setVisible(layout_.outputs[i].shown);
    outputs_[i]->setVisible(layout_.outputs[i].shown);
  }
  layout->addWidget(group_);
  layout->addStretch();

  // The true altitude shows its one result lower down, out of the group.
  if (layout_.outputXLabelRect && layout_.outputXFieldRect) {
    // setParent hides a widget, so show() follows. Outside any layout, these two sit at the fixed
    // rectangles from layout_. raise() keeps the field above widgets added earlier.
    for (QWidget* w : {static_cast<QWidget*>(outputLabels_[0]), static_cast<QWidget*>(outputs_[0])}) {
      results->removeWidget(w);
      w->setParent(this);
      w->show();
    }
    group_->hide();
    const E6bRect& l = *layout_.outputXLabelRect;
    const E6bRect& f = *layout_.outputXFieldRect;
    outputLabels_[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    outputLabels_[0]->setGeometry(l.x, l.y, l.width, l.height);
    outputs_[0]->setFixedWidth(f.width);
    outputs_[0]->setGeometry(f.x, f.y, f.width, f.height);
    outputs_[0]->raise();
  }

  connect(calculate_, &QPushButton::clicked, this, &E6bDialog::Calculate);
  connect(pressUnits_, &QPushButton::clicked, this, [this] {
    // The flags change in units_, the AltitudeUnits the dialog was given by reference, and
    // Calculate passes them on. Only the QNH label (row 1) and the temperature label (row 2) are
    // retitled.
    units_.millibars = !units_.millibars;
    inputLabels_[1]->setText(Q(QnhLabel(units_)));
  });
  connect(tempUnits_, &QPushButton::clicked, this, [this] {
    units_.celsius = !units_.celsius;
    inputLabels_[2]->setText(Q(TemperatureLabel(units_)));
  });
  inputs_[0]->setFocus();
}

bool E6bDialog::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 4; ++i)
    if (watched == inputs_[i] && layout_.inputs[i].limit > 0 && LeavesForAnotherField(event)) CheckLimit(i);
  return QDialog::eventFilter(watched, event);
}

// CheckFieldLimit returning true means the text passes. Otherwise the text it leaves in `text`
// replaces the entry, and the focus returns to the entry so it can be corrected.
void E6bDialog::CheckLimit(int i) {
  std::string text = S(inputs_[i]->currentText());
  if (CheckFieldLimit(&text, layout_.inputs[i].limit, messages_)) return;
  inputs_[i]->setEditText(Q(text));
  inputs_[i]->setFocus(Qt::OtherFocusReason);
}

void E6bDialog::Calculate() {
  // A hidden entry passes as an empty string whatever it holds, so a mode never reads a row it
  // does not show.
  auto entry = [this](int i) { return layout_.inputs[i].shown ? S(inputs_[i]->currentText()) : std::string(); };
  const E6bEntries entries{entry(0), entry(1), entry(2), entry(3)};
  // totals_ belongs to the dialog and is handed over by pointer, so its contents carry from one
  // press to the next while the dialog stays open.
  const std::optional<E6bOutputs> out = E6bCalculate(mode_, entries, units_, &totals_);
  if (!out) {
    // A TAS or QNH of 0 gives nothing to show. The results of earlier
    // entries are taken away rather than left beside entries they no longer
    // belong to.
    outputs_[0]->clear();
    outputs_[1]->clear();
    return;
  }
  outputs_[0]->setText(Q(out->x));
  outputs_[1]->setText(Q(out->y));
  // A non-empty xLabel retitles the first result; an empty one keeps the previous label.
  if (!out->xLabel.empty()) outputLabels_[0]->setText(Q(out->xLabel));
  // Only the first two entries are emptied, and the focus returns to the first, ready for the next
  // pair.
  if (out->clearInputs) {
    inputs_[0]->setEditText("");
    inputs_[1]->setEditText("");
    inputs_[0]->setFocus();
  }
}

// ---- Conversions ----

ConversionsDialog::ConversionsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Conversions");
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(4);

  // Index i is ConversionMode i + 1, the same mapping SelectMode uses to find a mode's radio.
  const char* names[7] = {"Volume", "Weight", "Distance", "Temperature", "Pressure", "Airspeed",
                          "Volume to Weight"};
  auto* radios = new QGridLayout;
  radios->setVerticalSpacing(0);
  for (int i = 0; i < 7; ++i) {
    modes_[i] = new QRadioButton(names[i], this);
    // The last, longest name has a row of its own.
    if (i < 6) radios->addWidget(modes_[i], i / 2, i % 2);
    else radios->addWidget(modes_[i], 3, 0, 1, 2);
    // Six radios fill a two-column grid, so i = 4 lands at row 2, column 0; the seventh spans both
    // columns of row 3.
    const auto mode = static_cast<ConversionMode>(i + 1);
    // Chosen by a tap or by the arrow keys; the mode already shown is kept.
    connect(modes_[i], &QRadioButton::toggled, this, [this, mode](bool on) {
      if (on && mode != mode_) SelectMode(mode);
    });
  }
  layout->addLayout(radios);

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(3);
  grid->setHorizontalSpacing(4);
  for (int row = 0; row < kConversionRows; ++row) {
    labels_[row] = new QLabel(this);
    fields_[row] = new QLineEdit(this);
    fields_[row]->setMaxLength(static_cast<int>(kConversionFieldChars));
    fields_[row]->setFixedWidth(kEntryWidth);
    fields_[row]->installEventFilter(this);
    grid->addWidget(labels_[row], row, 0);
    grid->addWidget(fields_[row], row, 1);
    // textEdited fires only for the user's edits, never for setText, so writing results cannot
    // trigger another conversion.
    connect(fields_[row], &QLineEdit::textEdited, this, [this, row] { Typed(row); });
  }
  layout->addLayout(grid);
  layout->addStretch();
  SelectMode(ConversionMode::kVolume);
  source_ = kNoSource;  // each opening starts with no source
}

void ConversionsDialog::SelectMode(ConversionMode mode) {
  // mode_ is set before the radio is checked. setChecked emits toggled, and the slot then finds
  // mode equal to mode_ and does not call SelectMode again.
  mode_ = mode;
  modes_[static_cast<int>(mode) - 1]->setChecked(true);
  const ConversionLayout shown = ConversionLayoutFor(mode);
  for (int row = 0; row < kConversionRows; ++row) {
    labels_[row]->setText(Q(shown.labels[row]));
    labels_[row]->setVisible(shown.shown[row]);
    fields_[row]->setVisible(shown.shown[row]);
  }
  // Every value field starts empty: a number left from the previous mode
  // would stand under a unit it was never converted to. Row 1 takes the
  // typing.
  for (int row = 0; row < kConversionRows; ++row) fields_[row]->clear();
  // The specific gravity goes into row 5 after the clear, so modes that have one show it filled
  // in.
  if (shown.specificGravity) fields_[5]->setText(Q(*shown.specificGravity));
  fields_[0]->setFocus();
  // Row 0 gets the focus and becomes the source, the same row the FocusIn filter would name.
  source_ = ConversionSourceCode(0);
}

bool ConversionsDialog::eventFilter(QObject* watched, QEvent* event) {
  // Focusing a field makes it the source even before anything is typed in it.
  if (event->type() == QEvent::FocusIn)
    for (int row = 0; row < kConversionRows; ++row)
      if (watched == fields_[row]) source_ = ConversionSourceCode(row);
  return QDialog::eventFilter(watched, event);
}

void ConversionsDialog::Typed(int row) {
  // Only the user's typing arrives here (not the results written below); the
  // field typed in is the source even if its focus came unannounced.
  source_ = ConversionSourceCode(row);
  // Every row's text is passed in. Rows with no result from Convert keep what they show, the
  // source included.
  ConversionFields texts;
  for (int r = 0; r < kConversionRows; ++r) texts[r] = S(fields_[r]->text());
  const auto results = Convert(mode_, source_, texts);
  for (int r = 0; r < kConversionRows; ++r)
    if (results[r]) fields_[r]->setText(Q(*results[r]));
}

// ---- Sunrise - Sunset ----

SunDialog::SunDialog(Messages& messages, std::function<UtcDate()> today, DateOrder order,
                     std::function<void()> help, QWidget* parent)
    : QDialog(parent), messages_(messages), today_(std::move(today)), order_(order) {
  setWindowTitle(kSunDialogCaption);
  QVBoxLayout* layout = FullScreenDialogLayout(this);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->setSpacing(4);

  // A default-built SunEntries supplies the starting texts of the six fields.
  const SunEntries start;
  const std::string texts[6] = {start.latDegrees, start.latMinutes, start.latHundredths,
                                start.lonDegrees, start.lonMinutes, start.lonHundredths};
  // Digits only: no sign or separator can be typed; the hemisphere buttons carry the side.
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), this);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  grid->addWidget(new QLabel(kSunCoordinateLabel, this), 0, 1, 1, 3);
  grid->addWidget(new QLabel("Lat", this), 1, 0);
  grid->addWidget(new QLabel("Long", this), 2, 0);
  for (int i = 0; i < 6; ++i) {
    auto* f = new QLineEdit(Q(texts[i]), this);
    f->setValidator(digits);
    // Longitude degrees take three digits, every other field two.
    f->setMaxLength(i == static_cast<int>(SunField::kLonDegrees) ? 3 : 2);
    f->setFixedWidth(36);
    f->installEventFilter(this);
    fields_[i] = f;
    // Fields 0..2 are the latitude parts in row 1 and fields 3..5 the longitude parts in row 2;
    // field 4, for example, sits at row 2, column 2.
    grid->addWidget(f, 1 + i / 3, 1 + i % 3);
  }
  latSide_ = new QPushButton(LatitudeHemisphereText(false), this);
  lonSide_ = new QPushButton(LongitudeHemisphereText(false), this);
  for (QPushButton* b : {latSide_, lonSide_}) b->setFixedWidth(30);
  grid->addWidget(latSide_, 1, 4);
  grid->addWidget(lonSide_, 2, 4);
  grid->setColumnStretch(5, 1);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  calculate_ = new QPushButton("Calculate", this);
  calculate_->setDefault(true);
  help_ = new QPushButton("Help", this);
  buttons->addWidget(calculate_);
  buttons->addWidget(help_);
  buttons->addStretch();
  layout->addLayout(buttons);

  group_ = new QGroupBox(Q(UtcDateTitle(today_(), order_)), this);
  auto* results = new QGridLayout(group_);
  results->setContentsMargins(6, 4, 6, 6);
  sunrise_ = ResultField(group_);
  sunset_ = ResultField(group_);
  results->addWidget(new QLabel("Sunrise", group_), 0, 0);
  results->addWidget(sunrise_, 0, 1);
  results->addWidget(new QLabel("Sunset", group_), 1, 0);
  results->addWidget(sunset_, 1, 1);
  layout->addWidget(group_);
  layout->addStretch();

  // Each tap flips the flag and relabels the button, so the button always shows the side Entries
  // reports.
  connect(latSide_, &QPushButton::clicked, this, [this] {
    south_ = !south_;
    latSide_->setText(LatitudeHemisphereText(south_));
  });
  connect(lonSide_, &QPushButton::clicked, this, [this] {
    east_ = !east_;
    lonSide_->setText(LongitudeHemisphereText(east_));
  });
  connect(calculate_, &QPushButton::clicked, this, &SunDialog::Calculate);
  // The help function is moved into the slot; an empty one makes Help do nothing.
  connect(help_, &QPushButton::clicked, this, [help = std::move(help)] {
    if (help) help();
  });
  fields_[0]->setFocus();
}

// Every field is checked on leaving, each against its own limit from SunFieldLimit.
bool SunDialog::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 6; ++i) {
    if (watched != fields_[i] || !LeavesForAnotherField(event)) continue;
    std::string text = S(fields_[i]->text());
    if (!CheckFieldLimit(&text, SunFieldLimit(static_cast<SunField>(i)), messages_)) {
      fields_[i]->setText(Q(text));
      fields_[i]->setFocus(Qt::OtherFocusReason);
    }
  }
  return QDialog::eventFilter(watched, event);
}

SunEntries SunDialog::Entries() const {
  SunEntries e;
  e.latDegrees = S(fields_[0]->text());
  e.latMinutes = S(fields_[1]->text());
  e.latHundredths = S(fields_[2]->text());
  e.south = south_;
  e.lonDegrees = S(fields_[3]->text());
  e.lonMinutes = S(fields_[4]->text());
  e.lonHundredths = S(fields_[5]->text());
  e.east = east_;
  return e;
}

void SunDialog::Calculate() {
  // The date is read now, and the group names the date the times are for
  // (it may have changed at midnight since the dialog opened).
  const UtcDate date = today_();
  group_->setTitle(Q(UtcDateTitle(date, order_)));
  // The times come from the fields as they read now, for the date just taken.
  const SunTexts times = SunDialogCalculate(Entries(), date);
  sunrise_->setText(Q(times.sunrise));
  sunset_->setText(Q(times.sunset));
}

// ---- registration ----

namespace {

// Runs a calculator named `title` in the title strip; whatever ends it, the
// strip names the running source again.
void RunNamed(const CalculatorDialogParts& parts, QDialog& dialog, std::string_view title) {
  // Takes the title as a string_view, so callers pass either a constant or a dialog's own caption.
  parts.host.SetTitle(title);
  dialog.exec();
  parts.host.SetTitle(ProducerTitle(parts.producers.Mode()));
}

}  // namespace

void RegisterCalculatorDialogs(DialogTable& table, CalculatorDialogParts parts) {
  // Each E6B command's mode is looked up once, at registration, and captured by its entry.
  for (CommandId command : {cmd::kXwind, cmd::kHolding, cmd::kDensityAlt, cmd::kLogbook, cmd::kTrueAltitude}) {
    const E6bMode mode = *E6bModeFor(command);
    table.Register(command, [parts, mode] {
      // Every run builds a new dialog, so entries and totals_ do not carry over from one run to
      // the next.
      E6bDialog d(mode, parts.altitudeUnits, parts.messages, parts.window);
      // The strip shows the caption the mode's layout gave the dialog.
      RunNamed(parts, d, S(d.windowTitle()));
      return true;
    });
  }
  table.Register(cmd::kConversions, [parts] {
    ConversionsDialog d(parts.window);
    RunNamed(parts, d, "Conversions");
    return true;
  });
  table.Register(cmd::kSunriseSunset, [parts] {
    // `today` is passed as a function, so the dialog reads the date on each calculation.
    // dateOrder() is read once per run.
    SunDialog d(parts.messages, parts.today, parts.dateOrder(), [parts] { parts.host.ShowHelp(); },
                parts.window);
    RunNamed(parts, d, kSunDialogTitle);
    return true;
  });
}

}  // namespace glidex
