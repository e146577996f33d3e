#pragma once

#include "brindle/BrindleExport.h"

#include "brindle/subclass/SubClassUtil.h"

#include <QString>
#include <cstdint>

namespace brindle {

// The control a window places to watch another window's input: SubClassUtil with the message names.
class BRINDLE_EXPORT SubClassControl : public SubClassUtil {
    Q_OBJECT

public:
    explicit SubClassControl(QObject* parent = nullptr);
    ~SubClassControl() override;

    QString GetMsgDesc(int32_t uMsg) const;
};

} // namespace brindle
