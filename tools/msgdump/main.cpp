/*
 * Command-line front of the message dump: reads the flags, then hands standard input, output and
 * error to MessageDump::Run and exits with what it returns.
 */
#include "tools/msgdump/MessageDump.h"

#include <cstring>
#include <iostream>

namespace {

const char kUsage[] = "usage: msgdump [--build] < bodies\n"
                      "  Reads one message body per line as hexadecimal digits and prints \"CLASS <name>\"\n"
                      "  with the message's text, or \"NO OBJECT\"; --build also prints the rebuilt body\n"
                      "  as \"BODY <hex>\".\n";

} // namespace

int main(int argc, char* argv[])
{
    bool rebuild = false;
    // Each argument is checked in turn: --build may repeat, a help flag ends at once with status
    // 0, and anything else ends with status 2 before any input is read.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--build") == 0) {
            rebuild = true;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "msgdump: unknown argument " << argv[i] << '\n' << kUsage;
            return 2;
        }
    }
    std::ios::sync_with_stdio(false);
    larkspan::MessageDump dump(rebuild);
    return dump.Run(std::cin, std::cout, std::cerr);
}
