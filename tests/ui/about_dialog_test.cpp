// The about window: its design, opening with "?" and closing with "OK", and
// never leaving the main window disabled when it goes away some other way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>

#include "support/LinkLabelHelpers.h"
#include "support/StationHarness.h"
#include "ui/AboutDialog.h"
#include "widgets/LinkLabel.h"

namespace {

class AboutWindow : public ::testing::Test, public StationHarness {
 protected:
  AboutWindow() {
    panel.focusSignalLamp.connect([this] { ++lampFocusRequests; });
  }
  void open() { actions.showAbout(); }
  template <class W = QLabel>
  W* control(const char* name) {
    auto* w = form.findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  AboutDialog form{panel, actions};
  int lampFocusRequests = 0;
};

QRgb textRgb(const QWidget* w) { return w->palette().color(QPalette::WindowText).rgba(); }

}  // namespace

TEST_F(AboutWindow, IsAHiddenToolWindowWithoutTitleBarButtons) {
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("?"));
  EXPECT_EQ(form.size(), QSize(343, 182));
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  const Qt::WindowFlags f = form.windowFlags();
  EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(f & Qt::CustomizeWindowHint);
  EXPECT_TRUE(f & Qt::WindowTitleHint);
  EXPECT_FALSE(f & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(form.parentWidget(), nullptr);
}

TEST_F(AboutWindow, ControlsFollowTheDesign) {
  const QRgb windowText = form.palette().color(QPalette::WindowText).rgba();
  struct Row {
    QWidget* w;
    QRect geometry;
    QString text;   // empty for pictures
    QSize picture;  // natural size of the picture
    QRgb colour;
    bool bold, italic, underline;
    int pixelSize;  // 0: the window's own
  };
  // clang-format off
  const Row rows[] = {
      {control("logoPicture"),         {96, 128, 57, 57},  {}, {50, 41},   0, false, false, false, 0},
      {control("portraitPicture"),     {216, 0, 121, 169}, {}, {119, 167}, 0, false, false, false, 0},
      {control("modelsLabel"),         {0, 0, 210, 13},    "GM900 MC900 GM1100 GM1200 MCS2000", {}, Colors::blue, false, false, false, 0},
      {control("creditLabel"),         {120, 152, 93, 20}, "ribscan", {}, Colors::red, true, true, false, 16},
      {control("versionLabel"),        {120, 64, 90, 13},  "V1.07 sep 2006", {}, windowText, true, false, false, 0},
      {control("mailLink"),            {0, 104, 103, 13},  "mail to rs@example.org", {}, Colors::red, false, false, true, 0},
      {control("webLink"),             {0, 120, 122, 13},  "https://example.org", {}, Colors::red, false, false, true, 0},
      {control("portableModelsLabel"), {8, 16, 165, 13},   "GP900 HT1100 PTX1200 GP1200", {}, Colors::teal, false, false, false, 0},
      {control("moreModelsLabel"),     {8, 32, 180, 13},   "MTS2000 MT2100 PTX3600 GP3600", {}, Colors::teal, false, false, false, 0},
      {control("mobileRadioPicture"),  {0, 48, 105, 33},   {}, {100, 33},  0, false, false, false, 0},
      {control("secondMobileRadioPicture"), {0, 136, 113, 33}, {}, {110, 31}, 0, false, false, false, 0},
      {control("bandsLabel"),          {104, 48, 107, 13}, "136-178, 403-470 Mhz", {}, Colors::green, false, false, false, 0},
      {control("fastScanLabel"),       {32, 88, 156, 13},  "Fast Scan only on fast PC !", {}, Colors::navy, true, false, false, 0},
      {control("scannerLabel"),        {128, 104, 86, 20}, "SCANNER", {}, Colors::blue, true, false, false, 16},
      {control<QPushButton>("okButton"), {160, 128, 41, 17}, "OK", {}, 0, false, false, false, 0},
  };
  // clang-format on

  int previous = -1;
  for (const Row& r : rows) {
    const QString name = r.w->objectName();
    SCOPED_TRACE(name.toStdString());
    if (r.text.isEmpty() || qobject_cast<QPushButton*>(r.w)) {
      EXPECT_EQ(r.w->geometry(), r.geometry);
    }
    // Later controls lie over earlier ones.
    const int index = int(form.children().indexOf(r.w));
    EXPECT_GT(index, previous);
    previous = index;

    if (auto* button = qobject_cast<QPushButton*>(r.w)) {
      EXPECT_EQ(button->text(), r.text);
      EXPECT_EQ(button->accessibleName(), r.text);
      continue;
    }
    auto* label = qobject_cast<QLabel*>(r.w);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    if (r.text.isEmpty()) {
      ASSERT_FALSE(label->pixmap().isNull());
      EXPECT_EQ(label->pixmap().size(), r.picture);
      EXPECT_FALSE(label->hasScaledContents());
      continue;
    }
    EXPECT_FALSE(label->text().isEmpty());
    EXPECT_EQ(label->text(), r.text);
    EXPECT_EQ(label->accessibleName(), r.text);
    EXPECT_EQ(textRgb(label), r.colour);
    EXPECT_EQ(label->font().bold(), r.bold);
    EXPECT_EQ(label->font().italic(), r.italic);
    EXPECT_EQ(label->font().underline(), r.underline);
    EXPECT_EQ(label->font().pixelSize(), r.pixelSize ? r.pixelSize : form.font().pixelSize());
    // A label keeps its place and grows past the design's width only as far
    // as its text needs.
    const int advance = label->fontMetrics().horizontalAdvance(label->text());
    EXPECT_EQ(label->geometry(),
              QRect(r.geometry.topLeft(),
                    QSize(std::max(advance, r.geometry.width()), r.geometry.height())));
  }
}

TEST_F(AboutWindow, PortraitIsDecodedFromTheJpeg) {
  const QImage portrait = AboutDialog::portraitImage();
  ASSERT_EQ(portrait.size(), QSize(119, 167));
  EXPECT_EQ(control("portraitPicture")->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
            portrait.convertToFormat(QImage::Format_RGB32));
}

TEST_F(AboutWindow, LinksAreAMailAndAWebAddress) {
  auto* mail = control<LinkLabel>("mailLink");
  auto* web = control<LinkLabel>("webLink");
  EXPECT_EQ(mail->kind(), LinkLabel::Mail);
  EXPECT_EQ(mail->address(), "rs@example.org");
  EXPECT_EQ(mail->target().toString(), "mailto:rs@example.org");
  EXPECT_EQ(web->kind(), LinkLabel::Web);
  EXPECT_EQ(web->address(), "https://example.org");
  EXPECT_EQ(web->target().toString(), "https://example.org");
  for (LinkLabel* link : {mail, web}) {
    EXPECT_EQ(link->hoverColor().rgba(), Colors::red);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  }
}

TEST_F(AboutWindow, QuestionMarkOpensAndOkCloses) {
  for (int round = 0; round < 2; ++round) {
    open();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(panel.mainWindowEnabled());

    // Centred on the screen (give or take the title bar).
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((form.geometry().center() - centre).manhattanLength(), 40);

    QTest::mouseClick(control<QPushButton>("okButton"), Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(panel.aboutVisible());
    EXPECT_TRUE(panel.mainWindowEnabled());
    EXPECT_EQ(lampFocusRequests, round + 1);
  }
  EXPECT_TRUE(prompter.boxes.isEmpty());
}

TEST_F(AboutWindow, GoingAwayOtherwiseGivesTheMainWindowBack) {
  struct Way {
    const char* what;
    std::function<void(AboutDialog&)> act;
  };
  const Way ways[] = {
      {"close", [](AboutDialog& f) { f.close(); }},
      {"hide", [](AboutDialog& f) { f.hide(); }},
      {"minimise", [](AboutDialog& f) { f.setWindowState(Qt::WindowMinimized); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    open();
    ASSERT_TRUE(form.isVisible());
    ASSERT_FALSE(panel.mainWindowEnabled());
    way.act(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(panel.aboutVisible());
    EXPECT_TRUE(panel.mainWindowEnabled());
  }
  // It opens again as before, not minimised.
  open();
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.isMinimized());
  EXPECT_FALSE(panel.mainWindowEnabled());
  EXPECT_EQ(lampFocusRequests, 0);
}

TEST_F(AboutWindow, MailLinkHoverAndClick) {
  LinkLabel& mail = *control<LinkLabel>("mailLink");
  sendEnter(mail);
  EXPECT_EQ(textRgb(&mail), Colors::red);
  EXPECT_TRUE(mail.font().underline());
  EXPECT_EQ(mail.cursor().shape(), Qt::PointingHandCursor);
  sendLeave(mail);
  EXPECT_EQ(textRgb(&mail), Colors::red);
  EXPECT_FALSE(mail.font().underline());
  EXPECT_EQ(mail.cursor().shape(), Qt::ArrowCursor);

  UrlRecorder desktop;
  QTest::mouseClick(&mail, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(desktop.opened, QStringList{"mailto:rs@example.org"});
  QTest::mouseClick(control<LinkLabel>("webLink"), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(desktop.opened.last(), "https://example.org");
  EXPECT_TRUE(prompter.boxes.isEmpty());
}
