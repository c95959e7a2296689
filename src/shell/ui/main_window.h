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

#include "gps/producer_controller.h"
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
  std::atomic<bool>& renderInProgress;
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
  // Paints the PLAN view into `p` (also run by the client area's paint).
  void PaintPlan(QPainter& p);
  // Paints the current view into `p`.
  void PaintView(QPainter& p);

  // ShellHost
  void SetTitle(std::string_view title) override;
  void Repaint(bool erase) override;
  void RepaintSectorArea() override;
  void ShowChild(ChildWindow child, bool shown) override;
  void MoveChild(ChildWindow child, int x, int y, int width, int height) override;
  void SetCommandEnabled(CommandId command, bool enabled) override;
  void SetToolPressed(CommandId command, bool pressed) override;
  int SectorListSelection() override;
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
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus(QWidget* bar);
  void OnCommError(const QString& report);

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
  FlightLog lastLog_;
  bool closing_ = false;
};

}  // namespace glidex
