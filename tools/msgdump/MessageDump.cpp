#include "tools/msgdump/MessageDump.h"

#include "brindle/contract/StandardData.h"
#include "larkspan/messages/MessageCatalogue.h"

#include <istream>
#include <ostream>

namespace larkspan {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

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
    body.clear();
    body.reserve(static_cast<qsizetype>(line.size() / 2));
    int high = -1;
    for (char c : line) {
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        const int value = HexValue(c);
        if (value < 0)
            return false;
        if (high < 0) {
            high = value;
        } else {
            body.append(static_cast<char>(high << 4 | value));
            high = -1;
        }
    }
    return high < 0;
}

void MessageDump::DumpBody(const QByteArray& body, std::ostream& output)
{
    const std::shared_ptr<brindle::StandardData> message = parser_.Parse(body);
    const MessageCatalogue::Entry* entry = message ? MessageCatalogue::Find(parser_.GetDataType(body)) : nullptr;
    if (!entry) {
        output << "NO OBJECT\n";
        return;
    }
    output << "CLASS " << entry->className << '\n';
    Write(output, message->ToString().toUtf8());
    if (!rebuild_)
        return;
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
