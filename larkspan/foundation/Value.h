#pragma once

namespace larkspan {

// A data point of a chart's value store. It has no operations: each chart kind's store and draw method
// know their own point class (Plot, Candle, OneDay, Inheritance) and convert to it.
class Value {
public:
    virtual ~Value();
};

} // namespace larkspan
