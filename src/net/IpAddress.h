#pragma once
// A numeric IPv4 or IPv6 address for a listening socket: "127.0.0.1",
// "0.0.0.0", "::1", "::", "fe80::1%eth0". Made from text only and never by
// looking a name up, so that it costs no resolver and no network library.
#include <sys/socket.h>

#include <QString>
#include <QtGlobal>
#include <optional>

class IpAddress {
 public:
  // 127.0.0.1.
  static IpAddress loopback();
  // The address the text writes, IPv4 as four decimal numbers; nothing for
  // anything else (a name, a port, brackets).
  static std::optional<IpAddress> fromString(const QString& text);

  // As it is written: "127.0.0.1", "::1".
  QString toString() const;
  bool isIpv6() const { return address_.ss_family == AF_INET6; }
  // The socket address of this address and the port, for bind().
  sockaddr_storage socketAddress(quint16 port, socklen_t* length) const;

  friend bool operator==(const IpAddress& a, const IpAddress& b) {
    return a.toString() == b.toString();
  }

 private:
  IpAddress() = default;

  sockaddr_storage address_{};  // its port is 0
  socklen_t length_ = 0;
};
