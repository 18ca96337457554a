#include "sim/WireEvent.h"

#include <QStringList>

QString WireEvent::text() const {
  QString line = QString::number(ms);
  switch (kind) {
    case Kind::Tx:
    case Kind::Rx:
      line += kind == Kind::Tx ? QStringLiteral(" tx") : QStringLiteral(" rx");
      for (std::uint8_t b : bytes)
        line += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
      break;
    case Kind::Lines:
      line += QStringLiteral(" lines DTR=%1 RTS=%2 CTS=%3")
                  .arg(dtr ? 1 : 0)
                  .arg(rts ? 1 : 0)
                  .arg(cts ? 1 : 0);
      break;
  }
  return line;
}
