#pragma once

#include "tools/infoserver/InfoSession.h"

#include <QObject>
#include <memory>
#include <vector>

namespace larkspan::test {

// A connection as a service sees it: a QObject that keeps what it was sent.
class RecordingSession : public QObject, public InfoSession {
public:
    void Send(const std::shared_ptr<brindle::StandardData>& message) override { sent.push_back(message); }
    void CloseAfter(int) override {}
    void SendAfter(int, std::shared_ptr<brindle::StandardData>) override {}
    template <typename M>
    std::vector<const M*> Of() const
    {
        std::vector<const M*> found;
        for (const auto& message : sent) {
            if (auto* typed = dynamic_cast<const M*>(message.get()))
                found.push_back(typed);
        }
        return found;
    }
    std::vector<std::shared_ptr<brindle::StandardData>> sent;
};

} // namespace larkspan::test
