#include "net/IpAddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

IpAddress IpAddress::loopback() {
  IpAddress loopback;
  auto* ipv4 = reinterpret_cast<sockaddr_in*>(&loopback.address_);
  ipv4->sin_family = AF_INET;
  ipv4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  loopback.length_ = sizeof(sockaddr_in);
  return loopback;
}

std::optional<IpAddress> IpAddress::fromString(const QString& text) {
  const QByteArray host = text.toLatin1();
  if (host.isEmpty() || host.contains('\0')) return std::nullopt;
  IpAddress parsed;
  if (!host.contains(':')) {
    // inet_pton rather than the resolver's inet_aton: "127.1" and
    // "010.0.0.1" (octal, 8.0.0.1) are not addresses anyone means to give.
    auto* ipv4 = reinterpret_cast<sockaddr_in*>(&parsed.address_);
    if (inet_pton(AF_INET, host.constData(), &ipv4->sin_addr) != 1) return std::nullopt;
    ipv4->sin_family = AF_INET;
    parsed.length_ = sizeof(sockaddr_in);
    return parsed;
  }
  // getaddrinfo for IPv6, which takes a scope ("fe80::1%eth0") as well;
  // AI_NUMERICHOST keeps it from ever asking a name server.
  addrinfo hints{};
  hints.ai_family = AF_INET6;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.constData(), "0", &hints, &found) != 0) return std::nullopt;
  std::memcpy(&parsed.address_, found->ai_addr, found->ai_addrlen);
  parsed.length_ = found->ai_addrlen;
  freeaddrinfo(found);
  return parsed;
}

QString IpAddress::toString() const {
  char text[NI_MAXHOST] = {};
  if (getnameinfo(reinterpret_cast<const sockaddr*>(&address_), length_, text, sizeof text, nullptr,
                  0, NI_NUMERICHOST) != 0)
    return {};
  return QString::fromLatin1(text);
}

sockaddr_storage IpAddress::socketAddress(quint16 port, socklen_t* length) const {
  sockaddr_storage where = address_;
  if (isIpv6())
    reinterpret_cast<sockaddr_in6*>(&where)->sin6_port = htons(port);
  else
    reinterpret_cast<sockaddr_in*>(&where)->sin_port = htons(port);
  *length = length_;
  return where;
}
