#pragma once

#include <QtCore/qglobal.h>

// Marks what libbrindle.so exports: its public classes and functions. Everything else in the library is
// built hidden, so the library's interface is what these marks say.
#if defined(BRINDLE_LIBRARY)
#define BRINDLE_EXPORT Q_DECL_EXPORT
#else
#define BRINDLE_EXPORT Q_DECL_IMPORT
#endif
