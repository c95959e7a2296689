/*
 * A signal handler only writes one byte into a socket pair. A QSocketNotifier on the other end
 * wakes the event loop, which reads the byte and emits terminationRequested, so no Qt code runs
 * inside the handler.
 */
#include "shell/ui/unix_signals.h"

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glidex {
namespace {

int pipeFds[2] = {-1, -1};

void OnSignal(int) {
  char one = 1;
  (void)!::write(pipeFds[1], &one, 1);
}

}  // namespace

UnixSignals::UnixSignals(QObject* parent) : QObject(parent) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, pipeFds) != 0) return;
  notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char byte;
    (void)!::read(pipeFds[0], &byte, 1);
    emit terminationRequested();
  });
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  // SA_RESTART resumes system calls that the signal interrupted.
  sa.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

}  // namespace glidex
