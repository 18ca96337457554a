#pragma once
// The memory window's logic: the table set-up at start, "Add", "Del", the
// recall (double-click, "HOME", the priority tick) and "MEM".
#include <cstdint>
#include <optional>

#include "memory/ChannelTable.h"

class Rig;

class Memory {
 public:
  explicit Memory(Rig& rig) : r(rig) {}

  ChannelTable table;

  // Set-up of the table in the directory (the working directory at start).
  void FormCreate(const QString& directory);
  void ToolButton1Click();  // "Add"
  void ToolButton2Click();  // "Del"
  void DBGrid1DblClick();   // the recall
  void ToolButton14Click(); // "MEM" of the main window

 private:
  Rig& r;
};

// Reads text as a signed 64-bit integer: leading blanks, one sign, decimal
// digits or hexadecimal after "$", "x", "X", "0x" or "0X". value holds what
// was read up to where the parse stopped, even when it failed.
struct IntParse {
  bool ok;
  std::int64_t value;
};
IntParse parseInteger(const QString& text);
