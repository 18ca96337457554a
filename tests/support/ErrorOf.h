#pragma once
// The text of the PlatformError an operation throws; empty when it throws none.
#include <QString>

#include "link/PlatformError.h"

template <class Operation>
QString errorOf(Operation&& operation) {
  try {
    operation();
  } catch (const PlatformError& e) {
    return e.text();
  }
  return QString();
}
