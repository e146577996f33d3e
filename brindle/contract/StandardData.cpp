/*
 * These are the default bodies of the message contract: no fields are written or read, the source
 * and text are empty, and CreateInstance returns null.
 */
#include "brindle/contract/StandardData.h"

namespace brindle {

StandardData::~StandardData() = default;

void StandardData::Build() {}

void StandardData::Analize() {}

QByteArray StandardData::GetSource() const
{
    return {};
}

void StandardData::SetSource(const QByteArray&) {}

QString StandardData::ToString() const
{
    return {};
}

std::shared_ptr<StandardData> StandardData::CreateInstance() const
{
    return nullptr;
}

QStringList StandardData::GetPropertyNames() const
{
    return {};
}

} // namespace brindle
