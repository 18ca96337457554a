// Program start: the core on the serial line (or the simulated radio), then
// the three windows in the order the program has always made them.
#include <QApplication>
#include <QDir>

#include "controls/Fonts.h"
#include "core/Rig.h"
#include "link/RoutedComPort.h"
#include "link/SerialComPort.h"
#include "shell/QtPrompter.h"
#include "shell/TForm1.h"
#include "shell/TForm2.h"
#include "shell/Tform3.h"
#include "sim/SimulatedRadio.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QApplication::setFont(uiFont());

  SerialComPort serial;
  SimulatedRadio sim;
  RoutedComPort port(serial, sim);
  QtPrompter prompter;
  Rig rig(port, prompter);
  rig.panel.ComboBox1Items = SerialComPort::availablePortNames() << QStringLiteral("SIM");
  // The simulated radio numbers its channels in the band the operator chose,
  // as the real radio is programmed for one band.
  auto simBand = [&sim](bool uhf) {
    sim.setBand(uhf ? SimulatedRadio::Band::Uhf : SimulatedRadio::Band::Vhf);
  };
  simBand(rig.panel.UhfSelected());
  rig.panel.UhfSelected.onChange(simBand);
  rig.panel.ApplicationTitle.set(initialApplicationTitle(QString::fromLocal8Bit(argv[0])));

  TForm1 form1(rig);
  TForm2 form2(rig);
  Tform3 form3(rig);
  // The table is set up before the main window shows; its box ("New
  // database created") may come first.
  rig.run([&rig] { rig.memory.FormCreate(QDir::currentPath()); });

  form1.show();
  return app.exec();
}
