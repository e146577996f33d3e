#pragma once

namespace larkspan {

class MainWindow;
class MessageDispatcher;

// The clear notices that restart several chart kinds at once. Each has one dispatcher row, so the kinds are
// restarted here in turn rather than by rows of their own, which would replace one another.
class ChartClearRows {
public:
    static void Add(MessageDispatcher& dispatcher, MainWindow& main);
};

} // namespace larkspan
