// The figures of the GPS data dialog: the position, the ground speed and the
// magnetic track, each in large type inside a magenta frame.
#pragma once

#include <QString>
#include <QWidget>

namespace glidex {

// One framed figure. Its text is shrunk until it fits the frame on one line.
class GpsFigure : public QWidget {
 public:
  // width: the frame's fixed width, logical pixels; the height is kHeight.
  GpsFigure(int width, QWidget* parent);
  static constexpr int kHeight = 42;
  void SetText(const QString& text);
  const QString& Text() const { return text_; }
  // The font the text is drawn in (the large bold face, fitted to the frame).
  QFont TextFont() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
};

}  // namespace glidex
