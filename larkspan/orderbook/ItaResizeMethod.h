#pragma once

#include <array>
#include <cstdint>

namespace larkspan {

class GridControl;

// Fits a ladder book's price grid and order panel to the window: one font size for every cell from a table
// of window sizes, columns as wide as their widest text, the ladder centred and the panel right under it.
// The wide layout shows the open-order columns, the narrow one gives them no width.
class ItaResizeMethod {
public:
    virtual ~ItaResizeMethod() = default;

    // Width and Height: the room for the grids (twips); BorderHeight is not used.
    void ResizeSpread(GridControl& itaSpr1, GridControl& itaSpr2, int32_t Width, int32_t Height,
                      int32_t BorderWidth, int32_t BorderHeight);
    // The largest font size whose minimum width and height the room reaches; 0 when it reaches none.
    int32_t FontSizeFor(int32_t Width, int32_t Height) const;

protected:
    static constexpr int kSizes = 33;
    explicit ItaResizeMethod(bool wide) : wide_(wide) {}

private:
    bool wide_;
};

// The layout with the open-order columns.
class ItaResizeWide final : public ItaResizeMethod {
public:
    ItaResizeWide() : ItaResizeMethod(true) {}
};

// The layout without them.
class ItaResizeNarrow final : public ItaResizeMethod {
public:
    ItaResizeNarrow() : ItaResizeMethod(false) {}
};

} // namespace larkspan
