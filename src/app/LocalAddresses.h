#pragma once

#include <string>

// This machine's IPv4 addresses others on its networks can reach it at, "192.168.1.20" or
// "192.168.1.20 or 10.0.0.5"; "127.0.0.1" when it has no other.
std::string LocalAddresses();
