// The MAP view over calibrated charts, and the chart calibration display.
#pragma once

#include "display/ui/moving_view.h"
#include "display/ui/view_services.h"

namespace glidex {

class MapView : public MovingView {
 public:
  explicit MapView(ViewServices services);
  ~MapView() override;
  void Paint(QPainter& p) override;
  void Tap(int x, int y) override;
  void Drag(int x, int y) override;
  void Entered() override;
  bool RunDialog(int command, bool* handled) override;

 private:
  ViewServices services_;
};

}  // namespace glidex
