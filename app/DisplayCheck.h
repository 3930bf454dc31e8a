#pragma once
// Whether the program can show a window at all, decided before the toolkit
// starts: without a display server the toolkit gives up by aborting, with
// advice that does not fit (reinstalling the program).

#include <QProcessEnvironment>
#include <QStringList>

// The line the program prints, on its own, when no display is available.
extern const char* const kNoDisplayMessage;

// True when every window system the toolkit would try needs a display server
// (X11 or Wayland) and none is named: neither DISPLAY nor WAYLAND_DISPLAY is
// set and no "-display" argument is given. The window systems are those of a
// "-platform" argument, else of QT_QPA_PLATFORM (either may list several,
// separated by ';'), else the toolkit's default, which is X11 or Wayland.
// Window systems that need no server (offscreen, framebuffer, VNC) pass.
// Always false where the toolkit does not use X11 or Wayland.
bool noDisplayAvailable(const QStringList& arguments, const QProcessEnvironment& environment);
