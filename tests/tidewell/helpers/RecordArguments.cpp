// Appends its arguments, one line per run joined by "|", to the file named by TIDEWELL_RECORD, then exits
// with the status in TIDEWELL_EXIT (0 when unset). Built twice: as itself and as "regsvr32".
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (const char* path = std::getenv("TIDEWELL_RECORD")) {
        if (FILE* file = std::fopen(path, "a")) {
            for (int i = 1; i < argc; ++i)
                std::fprintf(file, i == 1 ? "%s" : "|%s", argv[i]);
            std::fputc('\n', file);
            std::fclose(file);
        }
    }
    const char* status = std::getenv("TIDEWELL_EXIT");
    return status ? std::atoi(status) : 0;
}
