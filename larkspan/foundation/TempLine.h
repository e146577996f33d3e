#pragma once

#include <cstdint>

namespace larkspan {

// A pen line the user drew on a chart: start and end as a time of the chart's axis (as GetJikanFromX
// gives it) and an absolute scaled price. Chart windows make and set them; draw methods only read them.
class TempLine {
public:
    int32_t StartJikan() const { return startJikan_; }
    void SetStartJikan(int32_t value) { startJikan_ = value; }
    int32_t StartNedan() const { return startNedan_; }
    void SetStartNedan(int32_t value) { startNedan_ = value; }
    int32_t EndJikan() const { return endJikan_; }
    void SetEndJikan(int32_t value) { endJikan_ = value; }
    int32_t EndNedan() const { return endNedan_; }
    void SetEndNedan(int32_t value) { endNedan_ = value; }

private:
    int32_t startJikan_ = 0;
    int32_t startNedan_ = 0;
    int32_t endJikan_ = 0;
    int32_t endNedan_ = 0;
};

} // namespace larkspan
