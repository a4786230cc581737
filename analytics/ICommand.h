#pragma once

#include <memory>

namespace qarvel::analytics {

// One hit, ready to go.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

// Runs commands; the caller does not wait for them.
class IInvoker {
public:
    virtual ~IInvoker() = default;
    virtual void Invoke(std::shared_ptr<ICommand> command) = 0;
};

} // namespace qarvel::analytics
