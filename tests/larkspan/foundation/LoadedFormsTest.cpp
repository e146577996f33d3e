// The list of loaded windows: a window destroyed without unloading no longer counts, even when a later
// window takes its address.
#include "larkspan/foundation/LoadedForms.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <cstddef>
#include <new>

namespace larkspan {
namespace {

TEST(LoadedForms, AWindowDestroyedWithoutUnloadingLeavesNothingForTheNextAtItsAddress)
{
    LoadedForms::Clear();
    QWidget kept;
    LoadedForms::Load(&kept);
    alignas(QWidget) std::byte storage[sizeof(QWidget)];
    auto* first = new (storage) QWidget;
    LoadedForms::Load(first);
    EXPECT_TRUE(LoadedForms::Contains(first));
    first->~QWidget();

    auto* second = new (storage) QWidget; // the same address, never loaded
    EXPECT_FALSE(LoadedForms::Contains(second));
    LoadedForms::Load(second);
    EXPECT_TRUE(LoadedForms::Contains(second));
    EXPECT_EQ(LoadedForms::Forms(), (QList<QWidget*>{&kept, second}));
    LoadedForms::Unload(second);
    EXPECT_FALSE(LoadedForms::Contains(second));
    EXPECT_TRUE(LoadedForms::Contains(&kept));
    second->~QWidget();
    LoadedForms::Clear();
}

} // namespace
} // namespace larkspan
