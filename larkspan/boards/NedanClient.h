#pragma once

#include <memory>

namespace larkspan {

class NedanData;

// What the parent calls on a board that joins a contract that other boards already show: the latest
// values of that contract, to show at once as a push would be shown.
class NedanClient {
public:
    virtual ~NedanClient() = default;
    virtual void ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data) = 0;
};

} // namespace larkspan
