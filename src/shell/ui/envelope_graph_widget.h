// The centre-of-gravity envelope graph of an aircraft as a widget: axes,
// weight and arm labels, unit captions, the envelope polygon, the grid and,
// in the weight-and-balance results, the take-off and landing marks. The
// graph is loaded from the store when its dialog opens and after every
// change; painting draws only the loaded copy.
#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <string_view>

#include "aircraft/envelope_graph.h"
#include "aircraft/weight_balance.h"
#include "platform/messages.h"
#include "store/volume.h"

namespace glidex {

class EnvelopeGraphWidget : public QWidget {
 public:
  // The drawing area: the graph's pixels, x from 0 to 239 and y from 0 to
  // 139 (the plotting area is 50..200 by 10..110; the arm caption ends at 138).
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 140;

  explicit EnvelopeGraphWidget(QWidget* parent = nullptr);

  // Reads aircraft `registration` and its envelope points and keeps their
  // graph and what the pilot must be told about it. False when the aircraft
  // is not found (the graph then has its axes and grid only).
  bool Load(Volume& store, Messages& messages, std::string_view registration);
  // The take-off and landing crosses drawn over the graph.
  void SetMarks(const WeightBalanceMarks& marks);

  const EnvelopeGraph& Graph() const { return graph_; }
  // The aircraft as loaded; a default record (no limits, no scale) when it
  // was not found.
  const AircraftRecord& Aircraft() const { return aircraft_; }
  // The envelope's corners as loaded, in point-number order.
  const std::vector<EnvelopePoint>& Points() const { return points_; }
  // Why the centre of gravity cannot be judged against this graph ("" when
  // it can).
  const std::string& Note() const { return note_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  EnvelopeGraph graph_;
  AircraftRecord aircraft_;
  std::vector<EnvelopePoint> points_;
  WeightBalanceMarks marks_;
  std::string note_;
};

// A note in the room left of the dialog frame's "X" (two short lines of
// small red text), hidden while empty: what the pilot must know about the
// graph without taking room from it.
//   layout: the one FullScreenDialogLayout returned for `dialog`.
QLabel* AddNoteBesideClose(QVBoxLayout* layout, QWidget* dialog);
// Shows `note` there; hides the label when it is "".
void ShowNote(QLabel* label, const std::string& note);

}  // namespace glidex
