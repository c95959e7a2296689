// The HSI and VYRA views: a track-up instrument composed off the interface
// thread into a 240 x 280 frame and shown in one copy.
#pragma once

#include <memory>

#include "display/ui/moving_view.h"
#include "display/ui/view_services.h"

namespace glidex {

class InstrumentView : public MovingView {
 public:
  explicit InstrumentView(ViewServices services);
  ~InstrumentView() override;
  void Paint(QPainter& p) override;
  void Tap(int x, int y) override;
  // Loads the navigation arrays for the plan's box ("Initialising VYRA
  // arrays - please wait").
  void LoadArrays();

 private:
  ViewServices services_;
};

}  // namespace glidex
