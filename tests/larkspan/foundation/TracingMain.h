#pragma once

#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/LoadedForms.h"

#include <QStringList>
#include <QWidget>

namespace larkspan::test {

// A loaded main window whose log window keeps its Debug lines.
struct TracingMain : QWidget, HubWindow {
    TracingMain() { LoadedForms::Load(this); }
    ~TracingMain() override { LoadedForms::Unload(this); }
    void EndApplicationWithError(const QString&) override {}
    void DebugAppend(const QString& text) override { lines.append(text); }
    QStringList lines;
};

} // namespace larkspan::test
