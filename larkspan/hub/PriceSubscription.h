#pragma once

#include "brindle/contract/StandardData.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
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
// sends the request and waits for the server's data; a later one is filled at once from the latest push,
// which is kept for every key that ever had one. The last subscriber to leave sends the end request.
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
    static constexpr bool kHasGen = requires(const Data& data) { data.Gen(); };

    PriceSubscription(Sender send, TraceNames names) : send_(std::move(send)), names_(names) {}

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
        Counter* counter = counts_.Find(ToriCD + ShiCD + ShnCD + Gen);
        if (!counter || counter->Count <= 0)
            return;
        if (--counter->Count == 0)
            send_(Build<EndRequest>(ToriCD, ShiCD, ShnCD, Gen));
    }

    // Keeps the push as its key's latest, the same object the boards are given.
    void Store(const std::shared_ptr<Data>& data) { Store(MessageKey(*data), std::shared_ptr<Data>(data)); }
    // The same with the push's key made by the caller. The entry is valid until the next store.
    Latest& Store(const MessageKey& key, std::shared_ptr<Data> data)
    {
        // Replacing a known key's push cannot fail, so only a new key, which can, is traced: the push
        // of every frame takes no trace entry.
        if (Latest* cached = cache_.FindFolded(key.Folded())) {
            cached->data = std::move(data);
            return *cached;
        }
        TraceGuard trace("MainWindow", names_.store);
        const QString text = KeyOf(*data);
        cache_.Add(text, Latest{std::move(data), Noted()});
        return cache_.At(cache_.Count() - 1).second;
    }

    static QString KeyOf(const Data& data)
    {
        QString key = data.ToriCD() + data.ShiCD() + data.ShnCD();
        if constexpr (kHasGen)
            key += data.Gen();
        return key;
    }

    const Counter* FindCounter(const QString& key) const { return counts_.Find(key); }
    std::shared_ptr<Data> Cached(const QString& key) const
    {
        const Latest* cached = cache_.Find(key);
        return cached ? cached->data : nullptr;
    }

private:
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
    platform::KeyedCollection<Latest> cache_;
};

} // namespace larkspan
