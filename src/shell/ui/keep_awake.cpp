/*
 * Holds a screensaver inhibit over the session D-Bus. The first Poke takes the inhibit, and every
 * Poke restarts a one-minute single-shot timer. The timer's timeout, or the destructor, releases
 * the inhibit with the cookie that Inhibit returned.
 */
#include "shell/ui/keep_awake.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace glidex {
namespace {

constexpr int kHoldMs = 60000;

QDBusInterface* ScreenSaver() {
  if (!QDBusConnection::sessionBus().isConnected()) return nullptr;
  // Built once, on the first call that finds the bus connected, and reused after that.
  static QDBusInterface iface("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                              "org.freedesktop.ScreenSaver");
  return iface.isValid() ? &iface : nullptr;
}

}  // namespace

KeepAwake::KeepAwake(QObject* parent) : QObject(parent) {
  expiry_.setSingleShot(true);
  connect(&expiry_, &QTimer::timeout, this, &KeepAwake::Release);
}

KeepAwake::~KeepAwake() { Release(); }

void KeepAwake::Poke() {
  if (!held_) {
    if (QDBusInterface* saver = ScreenSaver()) {
      QDBusReply<uint32_t> reply = saver->call("Inhibit", "glidex", "GPS data is flowing");
      // A failed Inhibit leaves held_ false, so the next Poke tries again; the timer restarts
      // either way.
      if (reply.isValid()) {
        cookie_ = reply.value();
        held_ = true;
      }
    }
  }
  expiry_.start(kHoldMs);
}

void KeepAwake::Release() {
  if (!held_) return;
  if (QDBusInterface* saver = ScreenSaver()) saver->call("UnInhibit", cookie_);
  held_ = false;
}

}  // namespace glidex
