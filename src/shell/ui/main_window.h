// The main window: a title strip, the 240 x 268 client area where the views
// are painted (with its child windows: the position and scale texts, the data
// strips and the sector list), and the bottom bar with the five drop-down
// menus and the three tool buttons. Everything the user does goes to the
// Dispatcher; the window implements what the dispatcher asks of it.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "display/ui/dialog_table.h"
#include "gps/producer_controller.h"
#include "navigation/nav_step.h"
#include "planning/direct_to.h"
#include "planning/flight_log.h"
#include "shell/dispatcher.h"
#include "shell/small_dialogs.h"

namespace glidex {

class KeepAwake;
class InstrumentView;
class MapView;

// Everything the window works on, owned by the application.
struct AppParts {
  DeviceSession& session;
  Messages& messages;
  SharedFix& fix;
  NavProgress& progress;
  Clock& clock;
  DirectToState& directTo;
};

class ViewArea;

class MainWindow : public QWidget, public ShellHost {
  Q_OBJECT
 public:
  explicit MainWindow(AppParts parts, QWidget* parent = nullptr);
  ~MainWindow() override;

  Dispatcher& Commands() { return *dispatcher_; }
  ProducerController& Producers() { return *producers_; }
  QAction* Action(CommandId command) const;
  QToolButton* ToolButton(CommandId command) const;
  QListWidget* SectorList() const { return sectorList_; }
  QLabel* Child(ChildWindow child) const;
  QString TitleText() const;
  // The client area painted as it is now, at scale 1.
  QImage RenderClientArea();
  // Paints the PLAN view into `p` (also run by the client area's paint) from
  // the flight log loaded beforehand; changes nothing.
  void PaintPlan(QPainter& p);
  // Paints the current view into `p`; changes nothing but the views' own
  // frame caches.
  void PaintView(QPainter& p);
  // What the moving views draw, as the last navigation step left it.
  const NavSnapshot& Navigation() const { return nav_; }
  // The dialogs RunDialog runs, by command.
  const DialogTable& Dialogs() const { return dialogs_; }

  // ShellHost
  void SetTitle(std::string_view title) override;
  void Repaint(bool erase) override;
  void RepaintSectorArea() override;
  void ShowChild(ChildWindow child, bool shown) override;
  void MoveChild(ChildWindow child, int x, int y, int width, int height) override;
  void SetCommandEnabled(CommandId command, bool enabled) override;
  void SetToolPressed(CommandId command, bool pressed) override;
  int SectorListSelection() override;
  // Runs the dialog registered for `command`; false when it has none.
  bool RunDialog(CommandId command) override;
  void LoadNavArrays() override;
  void ShowHelp() override;
  void CloseWindow() override;
  void ViewEntered() override;

  // Keys and taps in the client area's logical pixels.
  void HandleKey(int qtKey);
  void HandleTap(int x, int y);
  void HandleDrag(int x, int y);

 protected:
  void keyReleaseEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus(QWidget* bar);
  void OnCommError(const QString& report);
  // A producer asked for a repaint (a fix arrived or the warning was
  // raised): the navigation step, then the repaint.
  void OnFix();
  bool MovingViewShown() const;
  // Runs the navigation step for the plan read at the moving view's entry.
  void Navigate();
  // Makes the shown view ready for its next paint (MovingView::Update).
  void PrepareView();
  // Loads the PLAN view's flight log, forgets a plan whose database has gone
  // (once, saving the settings), moves the fix to the plan's start, enables
  // the commands that need sectors and fills the sector list.
  void LoadPlanLog();
  // Loads it when the current plan or navigation database differs from the
  // one loaded (start-up may change them after the window is made).
  void EnsurePlanLog();

  AppParts parts_;
  std::unique_ptr<ProducerController> producers_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<InstrumentView> instrumentView_;
  std::unique_ptr<MapView> mapView_;
  KeepAwake* keepAwake_;
  QLabel* titleStrip_;
  ViewArea* area_;
  QListWidget* sectorList_;
  std::map<ChildWindow, QLabel*> labels_;
  std::map<CommandId, QAction*> actions_;
  std::map<CommandId, QToolButton*> toolButtons_;
  Stopwatch stopwatch_;
  // Declared after everything its openers use.
  DialogTable dialogs_;
  // The navigation step's snapshot and the plan it navigates (read when a
  // moving view is entered). Interface thread only.
  NavSnapshot nav_;
  std::shared_ptr<const NavPlan> navPlan_ = std::make_shared<const NavPlan>();
  // The PLAN view's flight log and what it was loaded for.
  FlightLog planLog_;
  struct PlanKey {
    std::string planName;
    uint32_t currentPlan = 0;
    std::string database;
    std::string registration;
    bool operator==(const PlanKey&) const = default;
  };
  std::optional<PlanKey> planLogKey_;  // none: load at the next chance
  bool closing_ = false;
};

}  // namespace glidex
