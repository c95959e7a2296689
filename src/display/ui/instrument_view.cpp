/*
 * Keeps the instrument picture current without blocking the interface. StartFrame copies
 * navigation and settings into a job, a worker thread started on first use composes and renders
 * it, and a queued call on the interface thread takes the finished image and the placed waypoint
 * positions. mutex_ guards job_, finished_, busy_ and stop_; pending_, shown_, visit_ and arrays_
 * are used by the calling thread without the lock. An Update arriving while a frame renders sets
 * pending_, and that frame starts once the running one is taken. Entered bumps visit_ so frames
 * begun on an earlier visit are discarded.
 */
#include "display/ui/instrument_view.h"

#include <QApplication>
#include <exception>

#include "display/screen_layout.h"
#include "display/ui/nav_arrays_dialog.h"
#include "display/ui/waypoint_window.h"
#include "planning/flight_log.h"
#include "platform/utc_date.h"

namespace glidex {

InstrumentView::InstrumentView(ViewServices services)
    : services_(std::move(services)),
      arrays_(std::make_shared<NavArrays>()),
      airspace_(std::make_shared<const std::vector<AirspaceRecord>>()),
      queue_(std::make_unique<QObject>()) {}

// stop_ is set under the lock so the worker's wait predicate sees it after the notify. The join
// waits for any frame in progress.
InstrumentView::~InstrumentView() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// Loops because taking a frame may start one an Update queued meanwhile, and the caller waits
// until no frame is rendering.
void InstrumentView::WaitForFrame() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return !busy_; });
    }
    TakeFinishedFrame();  // may start the frame an update asked for meanwhile
    std::lock_guard<std::mutex> lock(mutex_);
    if (!busy_) return;
  }
}

// Any frame still rendering now carries an old visit number and is discarded when taken. Until a
// new frame arrives, Paint shows black.
void InstrumentView::Entered() {
  ++visit_;
  shown_ = QImage();
  pending_ = false;
}

void InstrumentView::Paint(QPainter& p) {
  if (shown_.isNull())
    p.fillRect(QRect(0, 0, kInstrumentFrameWidth, kInstrumentFrameHeight), Qt::black);
  else
    p.drawImage(QPoint(0, 0), shown_);
}

void InstrumentView::Update() {
  bool running = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running = busy_;
  }
  if (running) {
    pending_ = true;
    return;
  }
  pending_ = false;
  StartFrame();
}

// Returns true only when a frame of the current visit was taken. Its positions are applied only if
// the frame was composed from the arrays still in use; after a Reload swaps arrays_, the new
// arrays' positions are cleared instead.
bool InstrumentView::TakeFinishedFrame() {
  bool running = false;
  std::unique_ptr<Finished> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running = busy_;
    done = std::move(finished_);
  }
  bool taken = false;
  if (done && done->visit == visit_) {
    shown_ = std::move(done->image);
    // Taps find the symbols of the frame on screen, and only those.
    if (done->arrays == arrays_)
      ApplyScreenPositions(done->placed, arrays_.get());
    else
      ClearScreenPositions(arrays_.get());
    taken = true;
  }
  if (!running && pending_) {
    pending_ = false;
    StartFrame();
  }
  return taken;
}

// The job holds shared pointers, so the arrays, airspace and plan outlive a Reload that replaces
// them during rendering. Setting job_ replaces any job the worker has not yet picked up.
void InstrumentView::StartFrame() {
  const Settings& settings = services_.session.settings;
  const ShellState& state = services_.state;

  auto job = std::make_unique<Job>();
  InstrumentFrameInputs& in = job->in;
  const NavSnapshot& nav = services_.nav;
  in.fix = nav.fix;
  in.activeSector = nav.activeSector;
  in.invalidSignal = nav.invalidSignal;
  in.rose = {kClientCentreX, state.geometry.roseY, state.geometry.radius};
  in.range = state.range;
  in.direct = nav.direct;
  in.showAirspace = settings.showAirspace;
  in.showLatLong = settings.showLatLongInInstruments;
  in.showScale = settings.showScaleInInstruments;
  in.trackMadeGood = state.dataBoxToggle;
  job->arrays = arrays_;
  job->airspace = airspace_;
  job->plan = nav.plan;
  job->visit = visit_;
  job->pixelRatio = pixelRatio_;

  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
  }
  // The worker starts with the first frame and runs until the destructor stops and joins it.
  if (!worker_.joinable()) worker_ = std::thread([this] { RenderLoop(); });
  wake_.notify_all();
}

InstrumentView::Finished InstrumentView::Compose(Job& job) {
  // The raw pointers into the job's shared data are set on the worker, valid as long as the job
  // keeps those pointers.
  job.in.arrays = job.arrays.get();
  job.in.airspace = job.airspace.get();
  job.in.plan = job.plan.get();
  // Measure shares renderer_'s label cache, so labels are sized with the layout they are drawn
  // with; renderer_ is used here, on the worker thread.
  job.in.measureLabel = renderer_.Measure();
  InstrumentFrameModel model = ComposeInstrumentFrame(job.in);
  Finished out;
  out.image = renderer_.Render(model, job.pixelRatio);
  out.placed.reserve(model.waypoints.size());
  for (const WaypointMark& m : model.waypoints) out.placed.push_back(m.place);
  out.arrays = std::move(job.arrays);
  out.visit = job.visit;
  return out;
}

void InstrumentView::RenderLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || job_ != nullptr; });
    if (stop_) return;
    std::unique_ptr<Job> job = std::move(job_);
    // Unlocked while composing, so the interface thread can check busy_ or hand over the next job.
    lock.unlock();
    std::unique_ptr<Finished> done;
    try {
      done = std::make_unique<Finished>(Compose(*job));
    } catch (const std::exception&) {
      // Out of memory: this frame is lost; the next paint tries again.
    }
    // The job and its shared data are released before the lock is taken again.
    job.reset();
    lock.lock();
    // A failed frame leaves finished_ as it was, but busy_ is still cleared so a later Update can
    // start.
    if (done) finished_ = std::move(done);
    busy_ = false;
    // Only a notice posted to the interface thread, which takes the frame.
    QMetaObject::invokeMethod(
        queue_.get(),
        [this] {
          if (TakeFinishedFrame() && frameReady_) frameReady_();
        },
        Qt::QueuedConnection);
    wake_.notify_all();
  }
}

// Hit-tests against the screen positions TakeFinishedFrame applied and copies the tapped entry
// into a direct-to waypoint. Its window opens modally, and the button's callback starts direct-to
// and marks progress.
void InstrumentView::Tap(int x, int y) {
  const int index = HitTestNavArrays(*arrays_, x, y);
  if (index < 0) return;
  const NavArrayEntry& e = arrays_->entries[static_cast<size_t>(index)];
  DirectToWaypoint wpt;
  wpt.name = std::string(e.name.View());
  wpt.ident = std::string(e.ident.View());
  wpt.lat = e.lat;
  wpt.lon = e.lon;
  wpt.type = e.type;
  wpt.freq = std::string(e.text.View());
  const bool source = sourceRunning_ ? sourceRunning_() : false;
  const WaypointInfo info =
      BuildWaypointInfo(wpt, services_.fix.Snapshot(), TodayUtc(), services_.directTo.Active(),
                        source, services_.session.settings.magModel);
  WaypointWindow window(
      info,
      [this, wpt] {
        const bool active =
            PressDirectToButton(services_.directTo, wpt, services_.fix.Snapshot());
        services_.progress.MarkAdvanced();
        return active;
      },
      QApplication::activeWindow());
  window.exec();
  // Asks for a repaint once the modal window closes, as direct-to may have changed.
  if (services_.requestRepaint) services_.requestRepaint();
}

// Nav arrays load for the flight log's box when it has one. Airspace loads only with a box and is
// otherwise replaced by an empty list.
void InstrumentView::Reload() {
  FlightLog log;
  PlanContext ctx = services_.session.PlanCtx(services_.messages);
  BuildFlightLog(ctx, &log);
  std::optional<PlanBox> box;
  if (log.hasBox) box = log.box;
  auto arrays = std::make_shared<NavArrays>();
  // A database that cannot be opened leaves the previous arrays in use.
  if (LoadNavArrays(services_.session.root, services_.messages, services_.session.settings.navDatabaseName,
                    box, arrays.get()))
    arrays_ = arrays;
  auto airspace = std::make_shared<std::vector<AirspaceRecord>>();
  if (box) LoadAirspace(services_.session.root, services_.messages, *box, airspace.get());
  airspace_ = std::move(airspace);
}

void InstrumentView::LoadArrays() {
  // The dialog runs Reload through its callback. navArraysStale is cleared once it closes, however
  // it closed.
  NavArraysDialog dialog([this] { Reload(); }, QApplication::activeWindow());
  dialog.exec();
  services_.state.navArraysStale = false;
}

}  // namespace glidex
