#pragma once

#include "platform/core/NumberedError.h"

namespace tidewell {

// The numbered errors of failed file operations, in the numbers and words of the file-system layer the
// update lists were written for: 53 file not found, 58 file exists, 61 disk full, 70 access denied, 75 path
// or file access error, 76 path not found. Only 70 is ever tested by number.
class FileError {
public:
    static constexpr int32_t FileNotFound = 53;
    static constexpr int32_t FileExists = 58;
    static constexpr int32_t DiskFull = 61;
    static constexpr int32_t AccessDenied = 70;
    static constexpr int32_t AccessError = 75;
    static constexpr int32_t PathNotFound = 76;

    static platform::NumberedError FromErrno(int error);
    static platform::NumberedError Make(int32_t number);
};

} // namespace tidewell
