#pragma once

#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/RequestTable.h"

#include <memory>

namespace larkspan {

// The master requests: the all-master request after login and each family's own request, answered from the
// fixtures. A family with an FX twin answers with both lists, as its reply class carries them.
class MasterService {
public:
    static void Register(RequestTable& table, std::shared_ptr<const MasterFixtures> fixtures);
};

} // namespace larkspan
