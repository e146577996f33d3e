/*
 * Keeps a per-thread stock of small QByteArray buffers: Give moves a released body's storage into
 * the stock and Copy refills a stocked buffer instead of allocating a new one.
 */
#include "larkspan/messages/MessageBodyStock.h"

#include <cstring>
#include <utility>
#include <vector>

namespace larkspan {

namespace {

// The calling thread's buffers; null once the thread is ending and its stock is gone, so bodies released
// at exit simply go back to the heap.
std::vector<QByteArray>* Local() noexcept
{
    // A bool has no destructor, so this flag can still be read after Stock is destroyed at thread
    // exit; Stock's destructor sets it and Local then returns null.
    thread_local bool gone = false;
    struct Stock {
        bool& gone;
        std::vector<QByteArray> buffers;
        explicit Stock(bool& flag) : gone(flag) { buffers.reserve(MessageBodyStock::Keep); }
        ~Stock() { gone = true; }
    };
    thread_local Stock stock(gone);
    return gone ? nullptr : &stock.buffers;
}

} // namespace

QByteArray MessageBodyStock::Copy(QByteArrayView bytes)
{
    std::vector<QByteArray>* buffers = bytes.size() <= MaxCapacity ? Local() : nullptr;
    if (!buffers || buffers->empty())
        return QByteArray(bytes.data(), bytes.size());
    QByteArray body = std::move(buffers->back());
    buffers->pop_back();
    body.resize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(body.data(), bytes.data(), static_cast<size_t>(bytes.size()));
    return body;
}

void MessageBodyStock::Give(QByteArray& body) noexcept
{
    QByteArray taken = std::exchange(body, QByteArray());
    // Only storage that nobody else shares, is not empty, holds at most MaxCapacity bytes and has
    // no free room before its data is kept; a 5000-byte capacity body is simply freed.
    if (!taken.isDetached() || taken.capacity() == 0 || taken.capacity() > MaxCapacity
        || taken.data_ptr().freeSpaceAtBegin() != 0)
        return;
    std::vector<QByteArray>* buffers = Local();
    if (buffers && qsizetype(buffers->size()) < Keep)
        buffers->push_back(std::move(taken));
}

qsizetype MessageBodyStock::Count() noexcept
{
    const std::vector<QByteArray>* buffers = Local();
    return buffers ? qsizetype(buffers->size()) : 0;
}

} // namespace larkspan
