#pragma once
// Whether the network can be reached. The local check reports reachable when a
// network interface other than loopback is up and has an address. A setting
// forces the answer: setForced, or PLATFORMER_NETWORK = "on" / "off". Tests
// may install their own NetworkStatus.

#include <memory>
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class NetworkStatus {
public:
    virtual ~NetworkStatus() = default;
    virtual NetworkReachability reachability() = 0;
};

// getifaddrs: an interface that is up and running, not loopback, with an
// IPv4 or IPv6 address.
class LocalNetworkStatus : public NetworkStatus {
public:
    NetworkReachability reachability() override;
};

class Reachability {
public:
    static constexpr const char* kNetworkEnv = "PLATFORMER_NETWORK";

    // The forced setting if any, else the installed status.
    static NetworkReachability current();
    static bool isReachable() { return current() != NetworkReachability::NotReachable; }
    // nullopt goes back to the environment and the check.
    static void setForced(std::optional<bool> reachable);
    // Null goes back to the local check.
    static void setStatus(std::unique_ptr<NetworkStatus> status);
};

}  // namespace engine
