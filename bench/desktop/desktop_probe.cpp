// Starts a program on an X display and reports, in milliseconds from the exec, when its
// 800 x 600 window is mapped and when the window first shows a picture (a pixel of its
// middle row that is not black). Used by bench/desktop_bench; prints one line:
//   window_ms=<ms> first_picture_ms=<ms> pid=<pid> window=<id>
// and leaves the program running.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

double NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// True when some pixel of the window's middle row is not black.
bool ShowsPicture(Display* x, Window window) {
  XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XImage* row = XGetImage(x, window, 0, 300, 800, 1, AllPlanes, ZPixmap);
  XSync(x, False);
  XSetErrorHandler(old);
  if (!row) return false;
  bool lit = false;
  for (int i = 0; i < 800 && !lit; ++i) lit = (XGetPixel(row, i, 0) & 0xFFFFFF) != 0;
  XDestroyImage(row);
  return lit;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: desktop_probe PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "desktop_probe: cannot open the display\n");
    return 1;
  }
  Window root = DefaultRootWindow(x);
  XSelectInput(x, root, SubstructureNotifyMask);
  XSync(x, False);

  const double start = NowMs();
  pid_t pid = fork();
  if (pid == 0) {
    // The program's output goes nowhere: whoever reads the probe's waits for its end only.
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
      close(null);
    }
    execv(argv[1], argv + 1);
    std::perror("desktop_probe: exec");
    _exit(127);
  }
  const double limit = start + 10000;
  Window window = 0;
  double mapped = -1, pictured = -1;
  while (NowMs() < limit && pictured < 0) {
    while (XPending(x)) {
      XEvent e;
      XNextEvent(x, &e);
      if (e.type != MapNotify || window) continue;
      XWindowAttributes a;
      if (XGetWindowAttributes(x, e.xmap.window, &a) && a.width == 800 && a.height == 600) {
        window = e.xmap.window;
        mapped = NowMs() - start;
      }
    }
    if (window && ShowsPicture(x, window)) pictured = NowMs() - start;
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "desktop_probe: the program ended\n");
      return 1;
    }
    usleep(window ? 1000 : 500);
  }
  if (pictured < 0) {
    std::fprintf(stderr, "desktop_probe: no picture within 10 s\n");
    return 1;
  }
  std::printf("window_ms=%.1f first_picture_ms=%.1f pid=%d window=%lu\n", mapped, pictured,
              static_cast<int>(pid), window);
  return 0;
}
