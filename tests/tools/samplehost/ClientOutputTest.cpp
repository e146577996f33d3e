#include "tools/samplehost/ClientOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace larkspan {
namespace {

// The client's error output reaches the host's whole, except that the missing-audio notice Qt prints at every
// sound shows once; a line split over reads is judged whole.
TEST(ClientOutputTest, ARepeatedAudioNoticeShowsOnceAndOtherLinesPassWhole)
{
    const struct {
        const char* name;
        std::vector<QByteArray> reads;
        QByteArray shown;
    } cases[] = {
        {"other lines, repeated or not", {"a\nb\n", "a\n"}, "a\nb\na\n"},
        {"the notice three times",
         {"No audio device detected\n", "x\nNo audio device detected\n", "No audio device detected\n"},
         "No audio device detected\nx\n"},
        {"the notice split over reads", {"No audio dev", "ice detected\nNo audio device", " detected\ny"},
         "No audio device detected\ny"},
        {"a category in front", {"qt.multimedia: No audio device detected\n", "No audio device detected\n"},
         "qt.multimedia: No audio device detected\n"},
    };
    for (const auto& c : cases) {
        ClientOutput output;
        QByteArray shown;
        for (const QByteArray& read : c.reads)
            shown += output.Take(read);
        shown += output.Flush();
        EXPECT_EQ(shown.toStdString(), c.shown.toStdString()) << c.name;
    }
}

} // namespace
} // namespace larkspan
