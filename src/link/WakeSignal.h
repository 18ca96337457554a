#pragma once
// The signal that nudges a helper thread out of a blocking driver call (the
// CTS wait, the drain of a write). Its handler does nothing and is installed
// without SA_RESTART, so the call comes back with EINTR and the thread can
// look at why it was woken. Installed on first use.
int driverWakeSignal();
