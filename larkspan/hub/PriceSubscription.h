#pragma once

#include "brindle/contract/StandardData.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/hub/PriceCache.h"
#include "larkspan/messages/MessageKey.h"
#include "platform/core/KeyedCollection.h"
#include "platform/core/NumberedError.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <variant>

namespace larkspan {

// One server subscription per price key, shared by every board that shows the key. The first subscriber
// sends the request and waits for the server's data; a later one is filled at once from the latest push of
// the key. The last subscriber to leave sends the end request.
//
// The latest pushes are bounded: a push with a text longer than any board shows is malformed and goes
// nowhere, and at most CachedKeys keys keep theirs, a key with a subscriber before one without (PriceCache).
// A push of a key whose latest is not kept is still shown; a later subscriber of it waits for the next push,
// as one does before the key's first.
//
// Data is the pushed message, Request and EndRequest the messages sent, Show the client's operation for
// the cached push. The key is the codes run together: three product codes, and the contract month when
// the messages carry one. Noted is what the caller keeps beside each key's latest push.
template <typename Data, typename Request, typename EndRequest, typename Client, auto Show,
          typename Noted = std::monostate>
class PriceSubscription {
public:
    using Sender = std::function<void(const std::shared_ptr<brindle::StandardData>&)>;
    struct Counter {
        QString ToriCD, ShiCD, ShnCD, Gen;
        int32_t Count = 0;
    };
    struct TraceNames {
        const char* get;
        const char* end;
        const char* store;
    };
    struct Latest {
        std::shared_ptr<Data> data;
        Noted noted;
    };
    // The boards show a value right-aligned in 9 CP932 bytes (a longer one as it is), the codes and the
    // month are a few characters; the longest text a field can sensibly hold, a 64-bit number written out
    // with its sign, thousands separators and a fraction, is under 32 bytes.
    static constexpr qsizetype LongestText = 32;
    // Far more contracts than boards can show at once (the favourites board holds 60, a product board a
    // dozen months). With texts within LongestText a kept push holds at most about 7 KiB (its object of
    // about 0.8 KiB, a body buffer of at most 4 KiB, its texts once decoded and its key), so a cache holds
    // at most about 14 MiB.
    static constexpr qsizetype CachedKeys = 2048;

    PriceSubscription(Sender send, TraceNames names) : send_(std::move(send)), names_(names), cache_(CachedKeys) {}

    void Get(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen, Client& client)
    {
        TraceGuard trace("MainWindow", names_.get);
        const QString key = ToriCD + ShiCD + ShnCD + Gen;
        Counter* counter = counts_.Find(key);
        if (!counter) {
            counts_.Add(key, Counter{ToriCD, ShiCD, ShnCD, Gen, 0});
            counter = counts_.Find(key);
        }
        if (counter->Count == std::numeric_limits<int32_t>::max())
            throw platform::NumberedError::Overflow();
        if (++counter->Count == 1) {
            cache_.SetHeld(key, true);
            send_(Build<Request>(ToriCD, ShiCD, ShnCD, Gen));
            return;
        }
        // The board's own failure to show the copy is no failure of the subscription.
        TolerantBlock block;
        block.Try([&] {
            if (const Latest* cached = cache_.Find(key))
                std::invoke(Show, client, cached->data);
        });
    }

    // An end without a matching subscription does nothing, so it can never end another board's
    // subscription nor keep a later one from being requested.
    void End(const QString& ToriCD, const QString& ShiCD, const QString& ShnCD, const QString& Gen)
    {
        TraceGuard trace("MainWindow", names_.end);
        const QString key = ToriCD + ShiCD + ShnCD + Gen;
        Counter* counter = counts_.Find(key);
        if (!counter || counter->Count <= 0)
            return;
        if (--counter->Count == 0) {
            cache_.SetHeld(key, false);
            send_(Build<EndRequest>(ToriCD, ShiCD, ShnCD, Gen));
        }
    }

    // True, with one error-log line, for a push with a text longer than LongestText: no board shows such a
    // text, and kept it would hold its whole body. Such a push is neither kept nor shown.
    bool IsMalformed(const Data& data) const
    {
        const auto [field, length] = data.TextLongerThan(LongestText);
        if (!field) [[likely]]
            return false;
        LogMalformed(field, length);
        return true;
    }

    // Keeps a push that is not malformed as its key's latest, the same object the boards are given.
    void Store(const std::shared_ptr<Data>& data)
    {
        if (!IsMalformed(*data))
            Store(MessageKey(*data), data);
    }
    // The same for a push that IsMalformed passed, with its key made by the caller. The entry, null when the
    // push is not kept, is valid until the next store.
    Latest* Store(const MessageKey& key, std::shared_ptr<Data> data)
    {
        // Replacing a known key's push cannot fail, so only a new key, which can, is traced: the push
        // of every frame takes no trace entry.
        if (Latest* cached = cache_.FindFolded(key.Folded())) {
            cached->data = std::move(data);
            return cached;
        }
        TraceGuard trace("MainWindow", names_.store);
        const Counter* counter = counts_.FindFolded(key.Folded());
        return cache_.Add(key.Folded(), counter && counter->Count > 0, Latest{std::move(data), Noted()});
    }

    const Counter* FindCounter(const QString& key) const { return counts_.Find(key); }
    std::shared_ptr<Data> Cached(const QString& key) const
    {
        const Latest* cached = cache_.Find(key);
        return cached ? cached->data : nullptr;
    }

private:
    // Kept out of the push's path, which stays small enough for the compiler to inline what it calls.
    // The server sets the pace of malformed pushes: only the first kLoggedMalformed are logged, so that a
    // flood cannot fill the error log before the line that tells why a session ended.
    Q_NEVER_INLINE Q_DECL_COLD_FUNCTION void LogMalformed(const char* field, qsizetype length) const
    {
        if (loggedMalformed_ >= kLoggedMalformed)
            return;
        const bool last = ++loggedMalformed_ == kLoggedMalformed;
        Common::WriteErrorLog(QLatin1String(names_.store) + QStringLiteral(": a push whose ") + QLatin1String(field)
                              + QStringLiteral(" is ") + QString::number(length) + QStringLiteral(" bytes, past the ")
                              + QString::number(LongestText) + QStringLiteral(" a board shows, was dropped")
                              + (last ? QStringLiteral("; later ones are not logged") : QString()));
    }
    static constexpr int32_t kLoggedMalformed = 20;

    template <typename M>
    static std::shared_ptr<brindle::StandardData> Build(const QString& ToriCD, const QString& ShiCD,
                                                        const QString& ShnCD, const QString& Gen)
    {
        auto message = std::make_shared<M>();
        message->SetToriCD(ToriCD);
        message->SetShiCD(ShiCD);
        message->SetShnCD(ShnCD);
        if constexpr (requires { message->SetGen(Gen); })
            message->SetGen(Gen);
        return message;
    }

    Sender send_;
    TraceNames names_;
    platform::KeyedCollection<Counter> counts_;
    PriceCache<Latest> cache_;
    mutable int32_t loggedMalformed_ = 0;
};

} // namespace larkspan
