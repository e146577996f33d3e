#pragma once

#include "larkspan/messages/InfoDataParser.h"

#include <iosfwd>
#include <string>

namespace larkspan {

// Reads captured message bodies, one per line as hexadecimal digits (blanks between them allowed), parses
// each with the client's own parser and writes per line "CLASS <name>" and the object's text exactly as
// ToString gives it (UTF-8, CR LF kept), or "NO OBJECT". With rebuilding on, a parsed object is built
// again and written as "BODY <hex>". A line that is not hexadecimal digits yields "NO OBJECT" and a
// complaint on the error stream.
class MessageDump {
public:
    explicit MessageDump(bool rebuild) : rebuild_(rebuild) {}

    // Dumps every line of input; returns 0, or 1 when some line was not hexadecimal digits.
    int Run(std::istream& input, std::ostream& output, std::ostream& errors);

private:
    static bool DecodeHex(const std::string& line, QByteArray& body);
    void DumpBody(const QByteArray& body, std::ostream& output);

    bool rebuild_;
    InfoDataParser parser_;
};

} // namespace larkspan
