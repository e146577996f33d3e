/*
 * Holds what one run's commands share; Log drops any numbered or standard error that a log write
 * raises, so a failed entry never stops the run.
 */
#include "tidewell/RunContext.h"

#include "platform/core/NumberedError.h"

namespace tidewell {

RunContext::RunContext(RunLog& log, SystemServices& system, RunHost& host, QString ownFolder)
    : log_(log), system_(system), host_(host), ownFolder_(std::move(ownFolder))
{
}

void RunContext::Log(const QString& text) noexcept
{
    try {
        log_.Write(text);
    } catch (const platform::NumberedError&) {
    } catch (const std::exception&) {
    }
}

QString RunContext::OwnPath(const QString& field) const
{
    // A slash is added only when the folder lacks one: folder "/opt/u" or "/opt/u/" with field
    // "a.dat" both give "/opt/u/a.dat".
    return ownFolder_ + (ownFolder_.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + field;
}

} // namespace tidewell
