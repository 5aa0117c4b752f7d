#pragma once
// The one window that a window bench times: made by the shared main()
// (WindowBenchMain.cpp) before the benchmarks run, shown offscreen unless
// QT_QPA_PLATFORM says otherwise, with the recording platform of the tests in
// place of the boxes, so that a bench can check that nothing was reported.

#include "app/Borvik.h"
#include "tests/support/Controls.h"
#include "tests/support/RecordingPlatform.h"
#include "tests/support/WindowRoutines.h"

// Valid while the benchmarks run.
TForm1& benchWindow();
RecordingPlatform& benchPlatform();
