/*
 * Reads one hexadecimal message body a line, parses it and writes its class name and text,
 * optionally followed by the body built again, so each input line yields its own output block.
 */
#include "tools/msgdump/MessageDump.h"

#include "brindle/contract/StandardData.h"
#include "larkspan/messages/MessageCatalogue.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <ostream>

namespace larkspan {

namespace {

void Write(std::ostream& output, const QByteArray& bytes)
{
    output.write(bytes.constData(), bytes.size());
}

} // namespace

int MessageDump::Run(std::istream& input, std::ostream& output, std::ostream& errors)
{
    int status = 0;
    std::string line;
    QByteArray body;
    // A bad line is reported and marked with NO OBJECT but does not stop the run; it only sets the
    // status to 1.
    for (long number = 1; std::getline(input, line); ++number) {
        if (DecodeHex(line, body)) {
            DumpBody(body, output);
        } else {
            errors << "msgdump: line " << number << " is not hexadecimal digits\n";
            output << "NO OBJECT\n";
            status = 1;
        }
    }
    output.flush();
    return status;
}

// Pairs of hexadecimal digits; blanks, tabs and a trailing CR between them are skipped.
bool MessageDump::DecodeHex(const std::string& line, QByteArray& body)
{
    QByteArray digits = QByteArray::fromStdString(line);
    digits.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    const bool hex = std::all_of(digits.cbegin(), digits.cend(), [](char c) { return std::isxdigit(uchar(c)) != 0; });
    // An odd count of digits would leave half a byte, so the line is refused.
    if (!hex || digits.size() % 2 != 0)
        return false;
    body = QByteArray::fromHex(digits);
    return true;
}

void MessageDump::DumpBody(const QByteArray& body, std::ostream& output)
{
    const std::shared_ptr<brindle::StandardData> message = parser_.Parse(body);
    // The catalogue is searched only when the body parses, and either failure prints NO OBJECT.
    const MessageCatalogue::Entry* entry = message ? MessageCatalogue::Find(parser_.GetDataType(body)) : nullptr;
    if (!entry) {
        output << "NO OBJECT\n";
        return;
    }
    output << "CLASS " << entry->className << '\n';
    Write(output, message->ToString().toUtf8());
    if (!rebuild_)
        return;
    // With rebuilding on, the message is built again and its source printed as upper-case hex; an
    // exception from Build is reported on its own line instead of ending the run.
    try {
        message->Build();
        output << "BODY ";
        Write(output, message->GetSource().toHex().toUpper());
        output << '\n';
    } catch (const std::exception& error) {
        output << "BUILD FAILED " << error.what() << '\n';
    }
}

} // namespace larkspan
