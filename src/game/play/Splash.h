// The logo splash: the logo faded in, held two seconds and faded out, each
// step shown as a frame is (scaled and placed by the screen). Without a
// readable logo there is nothing to show and it returns at once.
//
// The window's close button cuts it short. The front end's splash can also
// be skipped: skip is asked at every step and ends it when it answers true.
#ifndef SPLASH_H
#define SPLASH_H

#include <functional>

#include "Screen.h"

using SkipAsked = std::function<bool()>;

void showSplash(Screen& display, const SkipAsked& skip = nullptr);

#endif
