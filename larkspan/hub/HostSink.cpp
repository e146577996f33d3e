/*
 * Default Ask maps Raise's true to Answered and false to NoAnswer, ignoring the timeout.
 */
#include "larkspan/hub/HostSink.h"

namespace larkspan {

HostSink::~HostSink() = default;

HostSink::Outcome HostSink::Ask(QStringView event, QVariantList& args, int)
{
    return Raise(event, args) ? Outcome::Answered : Outcome::NoAnswer;
}

} // namespace larkspan
