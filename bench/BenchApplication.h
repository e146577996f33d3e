#pragma once

class QApplication;

// The benchmarks' application object, made on first use and never destroyed: the process ends with it. A
// static application object would be torn down after the statics made while the benchmark ran, and its
// clean-up routines would reach them. Offscreen unless QT_QPA_PLATFORM names a platform, so that a
// benchmark's windows can be watched under a display.
class BenchApplication {
public:
    static QApplication& Get();
};
