#pragma once

namespace qarvel::analytics {

// Whether the machine is online, as the operating system reports it. Asked on hit threads.
class NetworkState {
public:
    virtual ~NetworkState() = default;
    virtual bool connected() const = 0;
};

} // namespace qarvel::analytics
