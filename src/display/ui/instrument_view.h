// The HSI and VYRA views: a track-up instrument composed off the interface
// thread into a 240 x 280 frame and shown in one copy.
//
// A paint only shows the last frame taken. Update (after a navigation step
// or a command) starts a frame on the view's render thread (one thread for
// the view's life, so that its font and glyph caches last from frame to
// frame), from copies taken on the interface thread (the navigation step's
// snapshot: the fix, the plan, the active sector and the direct-to leg; the
// geometry and settings) and the navigation arrays and airspace, which a
// reload replaces as a whole rather than changes, so a running frame keeps
// reading the set it started with. Composing a frame changes no navigation
// state, and the producers go on writing the shared fix meanwhile. While a
// frame is composed further updates start nothing; one of them is
// remembered, and the frame that follows starts once the current one is
// taken, so that a change made meanwhile (a zoom, say) is never left
// undrawn. A finished frame is taken on the interface thread from the event
// loop (its waypoint positions then become the tap targets) and the window
// asked to repaint; a frame of an earlier visit to the view is thrown away.
#pragma once

#include <QImage>
#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "airspace/airspace.h"
#include "display/instrument_frame.h"
#include "navigation/nav_arrays.h"
#include "navigation/nav_solution.h"
#include "display/ui/instrument_renderer.h"
#include "display/ui/moving_view.h"
#include "display/ui/view_services.h"

namespace glidex {

class InstrumentView : public MovingView {
 public:
  explicit InstrumentView(ViewServices services);
  ~InstrumentView() override;
  // Shows the last frame taken at (0, 0); black before the first.
  void Paint(QPainter& p) override;
  // Starts composing a frame of the present state, or remembers to once the
  // running one is done.
  void Update() override;
  // A tap on a drawn waypoint (within 9 pixels of its symbol's top-left
  // corner) opens its information window with the direct-to button.
  void Tap(int x, int y) override;
  // The view has been entered (HSI or VYRA): frames of an earlier visit are
  // dropped.
  void Entered() override;
  // Rebuilds the navigation arrays and the airspace for the plan's box
  // behind "Initialising VYRA arrays - please wait", and clears the stale flag.
  void LoadArrays();

  // Tells the view whether a GPS data source (live, playback or simulator)
  // runs, which shows the direct-to button. Without it the button is hidden.
  //   running: called on the interface thread when a window opens.
  void SetSourceRunning(std::function<bool()> running) { sourceRunning_ = std::move(running); }

  // Called on the interface thread once a finished frame has been taken, so
  // that the window repaints (and nothing more: a repaint starts no frame).
  void SetFrameReady(std::function<void()> repaint) { frameReady_ = std::move(repaint); }
  // The device pixel ratio that frames are composed for (the window's, or a
  // picture's); 1.0 until set.
  void SetPixelRatio(double ratio) { pixelRatio_ = ratio; }
  // Waits until the frames asked for are composed and takes the last
  // (interface thread): what a picture of the view is made from.
  void WaitForFrame();
  // The navigation arrays in use, with the screen positions of the frame on
  // screen; never null.
  const NavArrays& Arrays() const { return *arrays_; }
  // The frame last shown (null before the first).
  const QImage& ShownFrame() const { return shown_; }

 private:
  // A frame to compose: its inputs and what keeps them alive.
  struct Job {
    InstrumentFrameInputs in;
    std::shared_ptr<NavArrays> arrays;
    std::shared_ptr<const std::vector<AirspaceRecord>> airspace;
    std::shared_ptr<const NavPlan> plan;
    uint64_t visit = 0;
    double pixelRatio = 1.0;  // of the window the frame is painted on
  };
  struct Finished {
    QImage image;
    std::vector<PlacedWaypoint> placed;
    std::shared_ptr<NavArrays> arrays;  // the arrays the positions belong to
    uint64_t visit = 0;
  };

  void StartFrame();
  // Takes the finished frame, if any, for the paint (dropping one of an
  // earlier visit), then starts a remembered frame. True when a frame of
  // this visit was taken.
  bool TakeFinishedFrame();
  void RenderLoop();
  Finished Compose(Job& job);
  // Runs the loads of the "please wait" dialog.
  void Reload();

  ViewServices services_;
  std::function<bool()> sourceRunning_;
  std::function<void()> frameReady_;
  // Replaced as a whole by a reload; the interface thread writes only the
  // entries' screen positions, which a frame never reads.
  std::shared_ptr<NavArrays> arrays_;
  std::shared_ptr<const std::vector<AirspaceRecord>> airspace_;

  uint64_t visit_ = 0;    // raised by every entry into the view
  bool pending_ = false;  // an update came while a frame was composed
  QImage shown_;
  double pixelRatio_ = 1.0;

  InstrumentRenderer renderer_;  // used on the render thread only
  std::thread worker_;           // started with the first frame
  std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by mutex_:
  std::unique_ptr<Job> job_;            // waiting for the render thread
  std::unique_ptr<Finished> finished_;  // composed, not yet shown
  bool busy_ = false;                   // a job is waiting or being composed
  bool stop_ = false;
  // Receives the render thread's notices of finished frames on the
  // interface thread; declared last, so that it goes first, with any
  // notice still queued (the render thread has stopped by then).
  std::unique_ptr<QObject> queue_;
};

}  // namespace glidex
