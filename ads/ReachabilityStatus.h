#pragma once
// What an internet check reports.
namespace sp {

enum class ReachabilityStatus { DISCONNECTED = 0, NET_AND_LAN = 1, NET = 2, LAN = 3, UNKNOWN = 4 };

const char* ToString(ReachabilityStatus s);

}  // namespace sp
