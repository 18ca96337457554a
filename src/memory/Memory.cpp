#include "memory/Memory.h"

#include <QDir>

#include "core/Rig.h"

void Memory::FormCreate(const QString& directory) {
  table.setDirectory(directory);
  r.panel.Form3Caption.set(directory + QDir::separator() + QLatin1String(ChannelTable::FileName));
  if (!table.exists()) {
    table.create();
    r.panel.HomeEnabled.set(false);
    r.prompter.warning(QStringLiteral("Warning"), QStringLiteral("New database created"));
  }
  table.open();
}

void Memory::ToolButton1Click() {
  table.append();
  table.setField(ChannelTable::RXFREQ, QString::number(r.RxFreq));
  table.setField(ChannelTable::TXFREQ, QString::number(r.TxFreq));
  // The record is not stored before the post, so this numbers the records
  // 0, 1, 2 ... in a new table.
  table.setField(ChannelTable::CH, QString::number(table.count()));
  table.post();
  r.panel.HomeEnabled.set(true);
}

void Memory::ToolButton2Click() {
  if (table.count() != 0) table.deleteCurrent();
}

namespace {
// The text of a field, or the conversion error of a blank field or an empty
// table.
QString fieldText(const ChannelTable& table, ChannelTable::Field field) {
  const auto text = table.field(field);
  if (!text)
    throw PlatformError(QStringLiteral("Could not convert variant of type (Null) into type (String)"));
  return *text;
}
}  // namespace

void Memory::DBGrid1DblClick() {
  if (r.Timer2.Enabled()) {
    r.Timer2.setEnabled(false);
    r.panel.TrackBar[3].Enabled.set(true);
  }
  const IntParse rx = parseInteger(fieldText(table, ChannelTable::RXFREQ));
  r.MemRxFreq = static_cast<std::uint32_t>(rx.value);
  if (!rx.ok) {
    r.prompter.warning(QStringLiteral("Warning"), QStringLiteral("Error data"));
    return;
  }
  const IntParse tx = parseInteger(fieldText(table, ChannelTable::TXFREQ));
  r.MemTxFreq = static_cast<std::uint32_t>(tx.value);
  if (!tx.ok) {
    r.prompter.warning(QStringLiteral("Warning"), QStringLiteral("Error data"));
    return;
  }
  r.tuner.TuneTo(r.MemRxFreq, r.MemTxFreq, Colors::clAqua);
  r.panel.StarEnabled.set(true);
  r.panel.VmEnabled.set(true);
}

void Memory::ToolButton14Click() { r.panel.Form3Visible.set(!r.panel.Form3Visible()); }
