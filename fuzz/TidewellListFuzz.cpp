// The updater's list file and command line: CP932 lines cut at TAB, numeric fields, command lines cut into
// program and arguments, and the launcher's comma-separated fields.
#include "tidewell/CommandLine.h"
#include "tidewell/ListFile.h"
#include "tidewell/ListNumber.h"
#include "tidewell/WindowsCommandLine.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList lines = tidewell::ListFile::CommandLines(bytes);
    for (const QString& line : lines) {
        const QStringList fields = tidewell::ListFile::Fields(line);
        for (const QString& field : fields) {
            tidewell::ListNumber::Read(field);
            tidewell::WindowsCommandLine::Split(field);
        }
        tidewell::CommandLine::Parse(line);
    }
    return 0;
}
