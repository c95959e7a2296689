// Keeps the screen from blanking while GPS data flows, through the desktop's
// screensaver interface where there is one; does nothing elsewhere.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace glidex {

class KeepAwake : public QObject {
  Q_OBJECT
 public:
  explicit KeepAwake(QObject* parent = nullptr);
  ~KeepAwake() override;
  // Data flowed just now: inhibit blanking for the next minute.
  void Poke();

 private:
  void Release();
  QTimer expiry_;
  uint32_t cookie_ = 0;
  bool held_ = false;
};

}  // namespace glidex
