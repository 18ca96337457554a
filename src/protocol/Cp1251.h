#pragma once
// Windows-1251, the Cyrillic character set of the traffic log and of the
// channel table's text. Bytes below 80 hex are ASCII.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <optional>

// The character a byte stands for (U+FFFD for the one unassigned byte, 98 hex).
QChar cp1251ToUnicode(std::uint8_t byte);
QString cp1251Decode(const QByteArray& bytes);
// The byte for a character, or nothing when the character set has none.
std::optional<std::uint8_t> unicodeToCp1251(QChar c);
// Encodes text; nothing when any character has no byte.
std::optional<QByteArray> cp1251Encode(const QString& text);
