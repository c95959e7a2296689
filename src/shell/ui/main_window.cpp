/*
 * Builds the application's main window and makes it the Dispatcher's ShellHost. The constructor
 * creates the producer controller, then the dispatcher, then the instrument and map views,
 * registers every feature's dialogs, and lays out the title strip, the client area with its
 * children and the menu bar. Producer threads reach the window only through queued calls, so
 * navigation steps, warnings and communication errors all run on the interface thread. Menus, tool
 * buttons, keys, taps, drags and the sector list all go to the dispatcher, which calls back
 * through the ShellHost methods. Painting follows the dispatcher's current view, and the PLAN view
 * draws from a flight log cached under a plan key.
 */
#include "shell/ui/main_window.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

#include "display/screen_layout.h"
#include "display/ui/data_boxes.h"
#include "display/ui/instrument_view.h"
#include "display/ui/map_view.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/menu_layout.h"
#include "display/ui/full_screen_dialog.h"
#include "shell/ui/keep_awake.h"
#include "platform/utc_date.h"
#include "shell/ui/plan_view.h"
#include "shell/ui/calculator_dialogs.h"
#include "shell/ui/database_dialogs.h"
#include "shell/ui/exchange_dialogs.h"
#include "shell/ui/sector_dialogs.h"
#include "shell/ui/plan_dialogs.h"
#include "shell/ui/shell_dialogs.h"
#include "shell/ui/weight_balance_dialogs.h"
#include "shell/ui/aircraft_dialogs.h"
#include "shell/ui/wind_dialogs.h"
#include "store/db_access.h"

namespace glidex {

// The client area: 240 x 268 logical pixels.
class ViewArea : public QWidget {
 public:
  ViewArea(MainWindow* window, QWidget* parent) : QWidget(parent), window_(window) {
    setObjectName(kViewAreaName);  // dialogs find the client area by it
    setFixedSize(kClientWidth, kClientHeight);
    // No background is filled before PaintView runs; the PLAN branch fills its own white
    // rectangle.
    setAutoFillBackground(false);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    window_->PaintView(p);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Positions are truncated to whole logical pixels, so a press at x = 12.7 becomes 12.
    window_->HandleTap(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // Only moves with the left button held reach HandleDrag; other buttons never drag.
    if (e->buttons() & Qt::LeftButton)
      window_->HandleDrag(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
  }

 private:
  // Not owned: the window is this widget's Qt parent and outlives it.
  MainWindow* window_;
};

namespace {

// Labels start hidden, boxed and opaque. ShowChild only toggles the sector list, so these stay
// hidden and serve as geometry holders that MoveChild sets.
QLabel* MakeChild(QWidget* parent, QRect geometry) {
  auto* l = new QLabel(parent);
  l->setFrameStyle(QFrame::Box | QFrame::Plain);
  l->setGeometry(geometry);
  l->setAutoFillBackground(true);
  l->hide();
  return l;
}

// Hardware buttons and keys as the dispatcher knows them.
int DeviceKey(int qtKey) {
  // Returns 0 for keys the device lacks, and HandleKey drops those. The F keys and the Launch keys
  // map to the same application buttons.
  switch (qtKey) {
    case Qt::Key_F1: case Qt::Key_Launch0: return key::kApp1;
    case Qt::Key_F2: case Qt::Key_Launch1: return key::kApp2;
    case Qt::Key_F3: case Qt::Key_Launch2: return key::kApp3;
    case Qt::Key_F4: case Qt::Key_Launch3: return key::kApp4;
    case Qt::Key_Left: return key::kLeft;
    case Qt::Key_Up: return key::kUp;
    case Qt::Key_Right: return key::kRight;
    case Qt::Key_Down: return key::kDown;
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Select: return key::kSelect;
    default: return 0;
  }
}

}  // namespace

// Order matters: the dispatcher's context and several dialogs take *producers_, and the views and
// dialogs take dispatcher_->State(), so each is made before its users.
MainWindow::MainWindow(AppParts parts, QWidget* parent) : QWidget(parent), parts_(parts) {
  setWindowTitle("Vyra");
  keepAwake_ = new KeepAwake(this);
  ProducerEvents events;
  // Producer threads only post requests; the interface thread acts on them.
  // A fix arrived: the navigation step runs on this thread, then the repaint.
  events.repaint = [this] { QMetaObject::invokeMethod(this, [this] { OnFix(); }, Qt::QueuedConnection); };
  // Pokes are queued, so KeepAwake is touched only on the interface thread.
  events.keepAwake = [this] { QMetaObject::invokeMethod(this, [this] { keepAwake_->Poke(); }, Qt::QueuedConnection); };
  // The report is converted on the producer thread and captured by value, so the queued call never
  // refers to the producer's string.
  events.commError = [this](const std::string& report) {
    QString text = QString::fromStdString(report);
    QMetaObject::invokeMethod(this, [this, text] { OnCommError(text); }, Qt::QueuedConnection);
  };
  // `messages` binds to the application's Messages object that the reference member names, not to
  // the by-value `parts` parameter, so the queued call stays valid after the constructor returns.
  events.recordingFailed = [this, &messages = parts.messages](const std::string& text) {
    QMetaObject::invokeMethod(this, [&messages, text] { messages.Warning(text); }, Qt::QueuedConnection);
  };
  // The end of playback is handled as if the user had issued the stop command.
  events.playbackEnded = [this] {
    QMetaObject::invokeMethod(this, [this] { dispatcher_->Command(cmd::kStopPlayback); }, Qt::QueuedConnection);
  };
  // Made first because the dispatcher's context and the dialog registrations below hold references
  // to *producers_.
  producers_ = std::make_unique<ProducerController>(
      ProducerController::Shared{parts.fix, parts.progress, parts.clock, events},
      parts.session.root.Resolve(kGpsDataPath));
  // The lambdas capture the application-owned DirectToState, not the constructor's parameter.
  DirectToState& directTo = parts.directTo;
  // Gives no leg while direct-to is inactive; otherwise it gives the start latitude, longitude and
  // track from one snapshot, so the three values agree.
  auto directLeg = [&directTo]() -> std::optional<SimDirectLeg> {
    DirectToLeg leg = directTo.Snapshot();
    if (!leg.active) return std::nullopt;
    return SimDirectLeg{leg.directFromLat, leg.directFromLon, leg.directTrack};
  };
  // The dispatcher receives this window as its host, so the ShellHost methods must work before
  // Start is called.
  dispatcher_ = std::make_unique<Dispatcher>(
      ShellContext{parts.session, parts.messages, *producers_, parts.progress, parts.fix,
                   [&directTo] { directTo.Cancel(); }, directLeg},
      *this);
  // The views ask for repaints through a queued call, so a request from any thread runs
  // Repaint(false) on the interface thread.
  ViewServices services{parts.session, parts.messages, parts.fix, parts.progress, parts.directTo,
                        dispatcher_->State(), nav_,
                        [this] { QMetaObject::invokeMethod(this, [this] { Repaint(false); }, Qt::QueuedConnection); }};
  instrumentView_ = std::make_unique<InstrumentView>(services);
  // The source counts as running whenever the producer mode is anything other than kNone.
  instrumentView_->SetSourceRunning([this] { return producers_->Mode() != ProducerMode::kNone; });
  // A finished instrument frame is only shown: the repaint starts nothing.
  instrumentView_->SetFrameReady([this] { area_->update(); });
  mapView_ = std::make_unique<MapView>(services);
  // Each feature registers the dialogs of its commands.
  RegisterShellDialogs(dialogs_, {this, *this, parts.session.settings, parts.fix, stopwatch_, *producers_});
  RegisterDatabaseDialogs(dialogs_, {this, parts.session.root, parts.messages, parts.session.settings});
  RegisterExchangeDialogs(dialogs_, {this, parts.session.root, parts.messages, parts.session.settings});
  RegisterPlanExchangeDialogs(dialogs_, {this, parts.session, parts.messages});
  RegisterPlanDialogs(dialogs_, {this, *this, parts.session, parts.messages, *producers_});
  instrumentView_->RegisterDialogs(dialogs_);
  mapView_->RegisterDialogs(dialogs_);
  RegisterSectorDialogs(dialogs_, {this, *this, parts.session, parts.messages, dispatcher_->State()});
  RegisterWindDialogs(dialogs_, {this, *this, parts.session.store, parts.messages});
  RegisterCalculatorDialogs(dialogs_, {this, *this, *producers_, parts.messages, dispatcher_->State().altitudeUnits});
  RegisterWeightBalanceDialogs(dialogs_, {this, *this, parts.session, parts.messages, *producers_});
  RegisterAircraftDialogs(dialogs_, {this, *this, parts.session, parts.messages});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  titleStrip_ = new QLabel("Vyra", this);
  titleStrip_->setFixedHeight(kTitleStripHeight);
  titleStrip_->setStyleSheet("background: #000050; color: white; padding-left: 4px;");
  layout->addWidget(titleStrip_);
  area_ = new ViewArea(this, this);
  layout->addWidget(area_);
  // Rectangles are in client-area logical pixels. The scale text starts at 1 x 1 until MoveChild
  // places it.
  labels_[ChildWindow::kPositionText] = MakeChild(area_, QRect(42, 44, 158, 16));
  labels_[ChildWindow::kScaleText] = MakeChild(area_, QRect(0, 0, 1, 1));
  labels_[ChildWindow::kTopStrip] = MakeChild(area_, kDataTopBox);
  labels_[ChildWindow::kBottomStrip] = MakeChild(area_, kDataBotBox);
  sectorList_ = new QListWidget(area_);
  sectorList_->setGeometry(0, 59, kClientWidth, 90);
  sectorList_->setFrameStyle(QFrame::Box | QFrame::Plain);
  QFont listFont("Monospace");
  listFont.setStyleHint(QFont::TypeWriter);
  listFont.setPixelSize(10);
  sectorList_->setFont(listFont);
  // LoadPlanLog blocks signals while it refills the list, so only a row change the user makes
  // reaches the dispatcher.
  connect(sectorList_, &QListWidget::currentRowChanged, this, [this](int) {
    if (!sectorList_->signalsBlocked()) dispatcher_->Command(CommandId::kNone, 1);
  });
  auto* bar = new QWidget(this);
  bar->setFixedHeight(kMenuBarHeight);
  BuildMenus(bar);
  layout->addWidget(bar);
  // The window's height is the sum of the three bands: title strip, client area and menu bar.
  setFixedSize(kClientWidth, kTitleStripHeight + kClientHeight + kMenuBarHeight);
  // The accelerators: Ctrl+A for About, Ctrl+Q for the close command.
  auto* about = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), this);
  // An application-wide context keeps the accelerators active while another window of the program
  // has focus.
  about->setContext(Qt::ApplicationShortcut);
  connect(about, &QShortcut::activated, this, [this] { dispatcher_->Command(cmd::kAbout); });
  auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quit->setContext(Qt::ApplicationShortcut);
  connect(quit, &QShortcut::activated, this, [this] { dispatcher_->Command(cmd::kClose); });
  // Started last, so that any host calls the dispatcher makes at start find the menus, tool
  // buttons and labels already built.
  dispatcher_->Start();
}

// The producer is stopped before any member is destroyed, while the dispatcher and the views its
// events lead to still exist.
MainWindow::~MainWindow() { producers_->StopProducer(); }

void MainWindow::BuildMenus(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The std::function is captured by reference, so fill can call itself for each nested submenu.
  std::function<void(QMenu*, const std::vector<MenuItem>&)> fill = [&](QMenu* menu, const std::vector<MenuItem>& items) {
    menu->setToolTipsVisible(true);
    for (const auto& item : items) {
      if (item.IsSeparator()) {
        menu->addSeparator();
      } else if (item.IsSubmenu()) {
        fill(menu->addMenu(QString::fromStdString(item.label)), item.items);
      } else {
        QAction* a = menu->addAction(QString::fromStdString(item.label));
        const CommandId command = item.command;
        // The action carries its command's number as data.
        a->setData(Number(command));
        connect(a, &QAction::triggered, this, [this, command] { dispatcher_->Command(command); });
        // A command that is not yet available gets a disabled action with a tooltip, and
        // SetCommandEnabled keeps it disabled.
        if (NotYetAvailable(command)) {
          a->setEnabled(false);
          a->setToolTip(QString::fromUtf8(kNotAvailableTip.data(), static_cast<int>(kNotAvailableTip.size())));
        }
        // One action per command; if a command appears twice in the menus, the later action
        // replaces the earlier one in the map.
        actions_[command] = a;
      }
    }
  };
  // Each main menu becomes a tool button that opens its menu on the first press.
  for (const auto& m : MainMenus()) {
    auto* button = new QToolButton(bar);
    button->setText(QString::fromStdString(m.title));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    fill(menu, m.items);
    button->setMenu(menu);
    row->addWidget(button);
  }
  // The stretch pushes the tool buttons to the right end of the bar.
  row->addStretch();
  for (const CommandId command : ToolButtonCommands()) {
    // Each entry of ToolButtonCommands must be in the command table, because `t` is used without a
    // check.
    const CommandInfo* t = FindCommand(command);
    auto* b = new QToolButton(bar);
    b->setText(QString::fromUtf8(t->glyph));
    b->setToolTip(QString::fromUtf8(t->label));
    // Starts disabled until the dispatcher enables it through SetCommandEnabled.
    b->setEnabled(false);
    // The zoom buttons show pressed at zoom 1.0; the dispatcher sets that
    // state after every command, whatever a click did to it.
    b->setCheckable(command != cmd::kCentre);
    connect(b, &QToolButton::clicked, this, [this, command] { dispatcher_->Command(command); });
    toolButtons_[command] = b;
    row->addWidget(b);
  }
}

// Each lookup here and below returns nullptr for a command or child that has no widget, so the
// setters quietly skip it.
QAction* MainWindow::Action(CommandId command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

QToolButton* MainWindow::ToolButton(CommandId command) const {
  auto it = toolButtons_.find(command);
  return it == toolButtons_.end() ? nullptr : it->second;
}

QLabel* MainWindow::Child(ChildWindow child) const {
  auto it = labels_.find(child);
  return it == labels_.end() ? nullptr : it->second;
}

QString MainWindow::TitleText() const { return titleStrip_->text(); }

void MainWindow::SetTitle(std::string_view title) {
  // The string is converted with its explicit length, so a view that is not NUL-terminated is read
  // correctly.
  QString t = QString::fromUtf8(title.data(), static_cast<int>(title.size()));
  titleStrip_->setText(t);
  setWindowTitle(t);
}

// The erase flag is ignored; the whole client area is scheduled for repainting.
void MainWindow::Repaint(bool) {
  // A command may have moved the active sector or changed the direct-to leg
  // between fixes; the PLAN view may show another plan or database.
  RefreshNavSnapshot(parts_.directTo.Snapshot(), parts_.progress, &nav_);
  // The flight log is rebuilt only when the plan key has changed.
  if (dispatcher_->State().view == View::kPlan) EnsurePlanLog();
  PrepareView();
  area_->update();
}

// PLAN needs no preparation, since PaintPlan draws straight from planLog_.
void MainWindow::PrepareView() {
  switch (dispatcher_->State().view) {
    case View::kPlan: break;
    case View::kInstrument:
      instrumentView_->SetPixelRatio(area_->devicePixelRatioF());
      instrumentView_->Update();
      break;
    default: mapView_->Update(); break;  // MAP and the chart calibration states
  }
}

bool MainWindow::MovingViewShown() const {
  const View v = dispatcher_->State().view;
  return v == View::kMap || v == View::kInstrument;
}

void MainWindow::Navigate() {
  // nav_ is replaced whole, from the plan read at view entry, the current direct-to snapshot, and
  // whether a moving view is shown.
  nav_ = RunNavStep(navPlan_, parts_.directTo.Snapshot(), MovingViewShown(), parts_.fix,
                    parts_.progress);
}

void MainWindow::OnFix() {
  // Navigation comes before preparation, so the view prepares its frame from the new snapshot.
  Navigate();
  PrepareView();
  area_->update();
}
// Invalidates only the full-width band from y 15 to y 159, which is 145 pixels high.
void MainWindow::RepaintSectorArea() { area_->update(QRect(0, 15, kClientWidth, 145)); }

void MainWindow::ShowChild(ChildWindow child, bool shown) {
  // The data strips, the position text and the scale bar are drawn by the
  // moving views into their own frames, so that a frame appears in one piece;
  // only the sector list is a widget of its own.
  if (child == ChildWindow::kSectorList) sectorList_->setVisible(shown);
}

void MainWindow::MoveChild(ChildWindow child, int x, int y, int width, int height) {
  // The sector list is not kept in labels_, so moving it this way does nothing.
  if (QLabel* l = Child(child)) l->setGeometry(x, y, width, height);
}

void MainWindow::SetCommandEnabled(CommandId command, bool enabled) {
  // NotYetAvailable overrides the dispatcher: such a command stays disabled even when asked to be
  // enabled.
  if (NotYetAvailable(command)) enabled = false;
  if (QAction* a = Action(command)) a->setEnabled(enabled);
  if (QToolButton* b = ToolButton(command)) b->setEnabled(enabled);
}

void MainWindow::SetToolPressed(CommandId command, bool pressed) {
  if (QToolButton* b = ToolButton(command)) b->setChecked(pressed);
}

// Qt gives -1 when no row is current.
int MainWindow::SectorListSelection() { return sectorList_->currentRow(); }

bool MainWindow::RunDialog(CommandId command) { return dialogs_.Run(command); }

void MainWindow::LoadNavArrays() { instrumentView_->LoadArrays(); }

void MainWindow::ViewEntered() {
  View v = dispatcher_->State().view;
  // PLAN reloads the log unconditionally on entry, unlike EnsurePlanLog.
  if (v == View::kPlan) LoadPlanLog();
  if (v == View::kInstrument || v == View::kMap) {
    // The plan cannot change while a moving view is shown: read once per
    // entry, so that a plan whose database has gone is reported once.
    const std::string& name = parts_.session.settings.cuPlanName;
    // With no plan name set, navigation runs on an empty plan; each entry makes a fresh shared
    // plan object.
    navPlan_ = std::make_shared<const NavPlan>(
        name.empty() ? NavPlan{} : ReadNavPlan(parts_.session.store, parts_.messages, name));
    Navigate();
  }
  // The view's own Entered runs after Navigate, so it starts from a current snapshot.
  if (v == View::kInstrument) instrumentView_->Entered();
  if (v == View::kMap) mapView_->Entered();
}

void MainWindow::PaintView(QPainter& p) {
  switch (dispatcher_->State().view) {
    case View::kPlan:
      p.fillRect(QRect(0, 0, kClientWidth, kClientHeight), Qt::white);
      PaintPlan(p);
      break;
    case View::kInstrument: instrumentView_->Paint(p); break;
    default: mapView_->Paint(p); break;  // MAP and the chart calibration states
  }
}

void MainWindow::ShowHelp() {
  // If the manual is missing, nothing happens and no message is shown.
  QString manual = QString::fromStdString(parts_.session.root.Resolve("\\My Documents\\Vyra\\Manual.htm").string());
  if (QFileInfo::exists(manual)) QDesktopServices::openUrl(QUrl::fromLocalFile(manual));
}

void MainWindow::CloseWindow() {
  // The flag tells closeEvent that this close came from the program, not the window manager.
  closing_ = true;
  close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    // The window manager's close: end the program as Exit does.
    closing_ = true;
    dispatcher_->EndProgram();
  }
  // The close is always accepted; nothing here can refuse it.
  event->accept();
}

void MainWindow::OnCommError(const QString& report) {
  // The error is reported first, then the GPS is disconnected through the ordinary command path.
  parts_.messages.Error(report.toStdString());
  dispatcher_->Command(cmd::kDisconnectGps);
}

void MainWindow::HandleKey(int qtKey) {
  if (int k = DeviceKey(qtKey)) dispatcher_->KeyUp(k);
}

void MainWindow::HandleTap(int x, int y) {
  // The dispatcher sees the tap before the view does, so the view acts on any view change the tap
  // caused.
  dispatcher_->StylusDown(x, y);
  View v = dispatcher_->State().view;
  if (v == View::kInstrument) instrumentView_->Tap(x, y);
  // The calibration states share the map view's tap handling.
  if (v == View::kMap || v == View::kCalibration || v == View::kCalibrationPoint) mapView_->Tap(x, y);
}

void MainWindow::HandleDrag(int x, int y) {
  View v = dispatcher_->State().view;
  // In the MAP view the dispatcher moves the home point and the view then
  // holds it on the chart; in the calibration states the view moves the marker.
  if (v == View::kMap) dispatcher_->StylusDrag(x, y);
  if (v == View::kMap || v == View::kCalibration || v == View::kCalibrationPoint) mapView_->Drag(x, y);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
  // A held key acts once, on its real release; auto-repeat releases are dropped.
  if (event->isAutoRepeat()) return;
  HandleKey(event->key());
}

void MainWindow::LoadPlanLog() {
  PlanContext ctx = parts_.session.PlanCtx(parts_.messages);
  FlightLog log;
  // A plan is current while its identifier is set; once its database is
  // found gone it is forgotten, so the failure is reported once.
  const bool hasPlan = parts_.session.settings.currentPlan != 0 && !ctx.planName.empty();
  // Without a plan BuildFlightLog is never called, and the log stays empty.
  bool opened = hasPlan && BuildFlightLog(ctx, &log);
  if (hasPlan && !opened) {
    // The plan is forgotten and the settings saved, so the failure is reported only once.
    parts_.session.settings.currentPlan = 0;
    SaveSettings(parts_.session.registry, parts_.session.settings, parts_.messages);
  }
  // An empty log leaves the fix where it was.
  if (!log.sectors.empty()) {
    // The aircraft waits at the plan's start until a source reports.
    const PlanSector& first = log.sectors.front();
    parts_.fix.Update([&](GpsFix& f) {
      f.latitude = first.fromLat;
      f.longitude = first.fromLon;
      FormatFixPosition(f);
    });
  }
  dispatcher_->SetPlanHasSectors(!log.sectors.empty());
  // Refill the list without treating it as the user's selection.
  sectorList_->blockSignals(true);
  sectorList_->clear();
  for (const auto& line : log.lines) sectorList_->addItem(QString::fromStdString(line));
  const int highlighted = dispatcher_->State().highlighted;
  // A highlighted index past the end leaves no row selected; for example, index 5 with 3 lines
  // selects nothing.
  if (highlighted < sectorList_->count()) sectorList_->setCurrentRow(highlighted);
  sectorList_->blockSignals(false);
  planLog_ = std::move(log);
  const Settings& settings = parts_.session.settings;
  // The key is taken after any reset, so a forgotten plan (currentPlan 0) matches it and is not
  // retried.
  planLogKey_ = PlanKey{settings.cuPlanName, settings.currentPlan, settings.navDatabaseName, settings.acReg};
}

void MainWindow::EnsurePlanLog() {
  const Settings& settings = parts_.session.settings;
  // planLogKey_ starts empty and compares unequal to any key, so the first call always loads.
  if (planLogKey_ !=
      PlanKey{settings.cuPlanName, settings.currentPlan, settings.navDatabaseName, settings.acReg})
    LoadPlanLog();
}

void MainWindow::showEvent(QShowEvent* event) {
  // Covers settings that start-up changed after the constructor, before the first paint.
  if (dispatcher_->State().view == View::kPlan) EnsurePlanLog();
  QWidget::showEvent(event);
}

void MainWindow::PaintPlan(QPainter& p) {
  const Settings& settings = parts_.session.settings;
  // The current UTC year decides both the magnetic model's text and whether it is past its
  // validity.
  const int year = TodayUtc().year;
  PlanViewTexts texts{settings.acReg,
                      settings.cuPlanName,
                      settings.navDatabaseName,
                      parts_.session.active.fuelUnits,
                      dispatcher_->State().highlighted,
                      MagModelText(settings.magModel, year),
                      IsPastValidity(settings.magModel, year)};
  DrawPlanView(p, planLog_, texts);
}

QImage MainWindow::RenderClientArea() {
  if (dispatcher_->State().view == View::kPlan) EnsurePlanLog();
  if (dispatcher_->State().view == View::kInstrument) {
    // The instrument frame is composed on its own thread: compose one of the
    // present state for the picture's pixels and take it once it is done.
    instrumentView_->SetPixelRatio(1.0);
    instrumentView_->Update();
    instrumentView_->WaitForFrame();
  }
  // Filled white first, so any pixels the render leaves unpainted come out white in the image.
  QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  area_->render(&image);
  return image;
}

}  // namespace glidex
