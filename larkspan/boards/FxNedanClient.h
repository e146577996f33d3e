#pragma once

#include <memory>

namespace larkspan {

class FxNedanData;

// The FX board's side of a shared subscription: the latest values of its product, shown as a push.
class FxNedanClient {
public:
    virtual ~FxNedanClient() = default;
    virtual void ShowFxNedanDataFromCache(const std::shared_ptr<FxNedanData>& data) = 0;
};

} // namespace larkspan
