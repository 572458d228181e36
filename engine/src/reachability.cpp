/*
 * Tells whether a network can be reached. A forced answer wins, then a recognised environment
 * value, and otherwise the installed status object is asked. The default one looks through the
 * machine's network interfaces and sends nothing, so its answer means a connected interface, not a
 * working route.
 */
#include "engine/reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cstdlib>
#include <string>

#include "engine/text.h"

namespace engine {

namespace {
std::optional<bool>& forced() {
    static std::optional<bool> f;
    return f;
}
std::unique_ptr<NetworkStatus>& installed() {
    static std::unique_ptr<NetworkStatus> s = std::make_unique<LocalNetworkStatus>();
    return s;
}

std::optional<bool> fromEnvironment() {
    const char* e = std::getenv(Reachability::kNetworkEnv);
    if (!e || !*e) return std::nullopt;
    std::string v = toLowerAscii(e);
    if (v == "on" || v == "1" || v == "true") return true;
    if (v == "off" || v == "0" || v == "false") return false;
    // Unrecognised text counts as unset, so the installed status decides.
    return std::nullopt;
}
}  // namespace

NetworkReachability LocalNetworkStatus::reachability() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, and the family is read through this
        // pointer.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        // Loopback is left out because it is normally up even on a machine with no connection.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
}

NetworkReachability Reachability::current() {
    std::optional<bool> f = forced();
    if (!f) f = fromEnvironment();
    if (f) return *f ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
    return installed()->reachability();
}

void Reachability::setForced(std::optional<bool> reachable) { forced() = reachable; }

void Reachability::setStatus(std::unique_ptr<NetworkStatus> status) {
    // Null brings back the default, so current() has an object to call.
    installed() = status ? std::move(status) : std::make_unique<LocalNetworkStatus>();
}

}  // namespace engine
