// The link label: hover look, and what a click asks the desktop to open.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/TLegacy.h"
#include "shell/about_helpers.h"

TEST(LinkLabel, LeavingRestoresTheColourItHad) {
  TLegacy link;
  link.setText("mail to rs@example.org");
  link.setTextColor(Qt::blue);
  link.setActiveColor(Qt::darkGreen);
  for (int pass = 0; pass < 2; ++pass) {
    sendEnter(link);
    EXPECT_EQ(link.textColor(), QColor(Qt::darkGreen));
    EXPECT_TRUE(link.font().underline());
    sendLeave(link);
    EXPECT_EQ(link.textColor(), QColor(Qt::blue));
    EXPECT_FALSE(link.font().underline());
  }
}

TEST(LinkLabel, ClickAsksTheDesktopToOpenTheAddress) {
  struct Case {
    TLegacy::TAdressType type;
    QString adress;
    QString opened;
  };
  const Case cases[] = {
      {TLegacy::atMail, "rs@example.org", "mailto:rs@example.org"},
      {TLegacy::atWWW, "https://example.org", "https://example.org"},
      // A web link without an address falls back to a mail request.
      {TLegacy::atWWW, "", "mailto:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened.toStdString());
    UrlRecorder desktop;
    TLegacy link;
    link.setText(c.adress);
    link.resize(100, 13);
    link.setAdressType(c.type);
    link.setAdress(c.adress);

    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(desktop.opened, QStringList{c.opened});
    EXPECT_EQ(desktop.cursors, QList<Qt::CursorShape>{Qt::BusyCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  }
}
