#pragma once

#include "larkspan/foundation/Common.h"
#include "platform/core/NumberedError.h"

#include <utility>

namespace larkspan {

// A block of statements of which each may fail and is then skipped. The block notes the trace depth when
// it begins and cuts the trace back to it when it ends, dropping entries that failed inner procedures left.
// Each block keeps its own depth, so blocks nest: a block inside a procedure called from another block
// never cuts the entries of the procedures that are still running (the single process-wide saved depth of
// TraceSaveDepth/TraceRestoreDepth would).
//
//     TolerantBlock block;
//     block.Try([&] { timer.EndTimer(); });
//     block.Try([&] { config.Save(this, key); });
class TolerantBlock {
public:
    TolerantBlock() noexcept : depth_(Common::TraceDepth()) {}
    ~TolerantBlock() { Common::TraceCutToDepth(depth_); }
    TolerantBlock(const TolerantBlock&) = delete;
    TolerantBlock& operator=(const TolerantBlock&) = delete;

    // Runs one statement; a numbered error it raises is swallowed. Returns false when it failed.
    template <typename F>
    bool Try(F&& statement)
    {
        try {
            std::forward<F>(statement)();
            return true;
        } catch (const platform::NumberedError&) {
            return false;
        }
    }

private:
    int32_t depth_;
};

} // namespace larkspan
